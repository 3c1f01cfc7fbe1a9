#include "stock/ui/UdScDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmUdSc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmUdSc* frmUdSc = nullptr;

namespace {

void setLine(QCheckBox* box, QComboBox* list, QLineEdit* value)
{
    const bool on = box->isChecked();
    list->setCurrentIndex(-1);
    value->clear();
    list->setEnabled(on);
    value->setEnabled(on);
}

} // namespace

TfrmUdSc::TfrmUdSc(QWidget* parent) : FormWindow(parent)
{
    CheckBox1 = ui->CheckBox1;
    ComboBox1 = ui->ComboBox1;
    Edit1 = ui->Edit1;
    CheckBox2 = ui->CheckBox2;
    ComboBox2 = ui->ComboBox2;
    Edit2 = ui->Edit2;
    Memo1 = ui->Memo1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ComboBox1->addItems(qm::batchTextColumns());
    ComboBox2->addItems(qm::batchPriceColumns());

    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmUdSc::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmUdSc::CheckBox2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmUdSc::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUdSc::~TfrmUdSc() = default;

void TfrmUdSc::FormShow()
{
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    setLine(CheckBox1, ComboBox1, Edit1);
    setLine(CheckBox2, ComboBox2, Edit2);
}

void TfrmUdSc::CheckBox1Click()
{
    setLine(CheckBox1, ComboBox1, Edit1);
}

void TfrmUdSc::CheckBox2Click()
{
    setLine(CheckBox2, ComboBox2, Edit2);
}

qm::BatchEditRequest TfrmUdSc::request() const
{
    qm::BatchEditRequest r;
    if (CheckBox1->isChecked())
        r.text = qm::BatchLine{ComboBox1->currentText(), Edit1->text()};
    if (CheckBox2->isChecked())
        r.price = qm::BatchLine{ComboBox2->currentText(), Edit2->text()};
    return r;
}

// 修改: both lines are checked before the question, so that a refused edit changes
// nothing (a text update is never left behind by a faulty price).
void TfrmUdSc::BitBtn1Click()
{
    const qm::BatchEditRequest edit = request();
    if (const auto refusal = qm::checkBatchEdit(edit)) {
        qm::showWarning(*refusal);
        return;
    }
    if (!qm::askYesNo(u"是否确定要进行批量修改？"_s))
        return;
    const qm::SqlCondition scope = frmSellCunIf ? frmSellCunIf->WhereText : qm::SqlCondition{};
    bool done = false;
    qm::guarded([&] {
        if (const auto refusal = qm::runBatchEdit(qm::db(), edit, scope)) {
            qm::showWarning(*refusal);
            return;
        }
        done = true;
    });
    if (!done)
        return;
    qm::showInfo(u"批量修改成功！"_s);
    accept();
}
