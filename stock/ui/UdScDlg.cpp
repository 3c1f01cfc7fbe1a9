/*
 * A dialog for a batch edit, driven by two check boxes. Each box unlocks a column picker and a
 * value box, and request() turns the checked lines into a BatchEditRequest. On 修改 the request goes
 * through checkBatchEdit, then a yes/no question. It is then run by runBatchEdit, scoped by the
 * stock query window's condition when that window exists. The dialog closes only after a run that
 * is not refused.
 */
#include "stock/ui/UdScDlg.h"

#include "core/base/Format.h"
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

// Clearing the choice and the value on every toggle means unchecking a line also discards what was
// typed in it.
void setLine(QCheckBox* box, QComboBox* list, QLineEdit* value)
{
    const bool on = box->isChecked();
    // An index of -1 leaves no column chosen, so the user must pick one again after each toggle.
    list->setCurrentIndex(-1);
    value->clear();
    list->setEnabled(on);
    value->setEnabled(on);
}

} // namespace

TfrmUdSc::TfrmUdSc(QWidget* parent) : FormWindow(parent)
{
    // The column lists are filled once here; FormShow only resets the choice, so repeated showings
    // do not duplicate items.
    ui->ComboBox1->addItems(qm::batchTextColumns());
    ui->ComboBox2->addItems(qm::batchPriceColumns());

    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TfrmUdSc::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TfrmUdSc::CheckBox2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmUdSc::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUdSc::~TfrmUdSc() = default;

void TfrmUdSc::FormShow()
{
    // Both lines start unchecked and empty on each showing, whatever the last use left.
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    setLine(ui->CheckBox1, ui->ComboBox1, ui->Edit1);
    setLine(ui->CheckBox2, ui->ComboBox2, ui->Edit2);
}

void TfrmUdSc::CheckBox1Click()
{
    setLine(ui->CheckBox1, ui->ComboBox1, ui->Edit1);
}

void TfrmUdSc::CheckBox2Click()
{
    setLine(ui->CheckBox2, ui->ComboBox2, ui->Edit2);
}

qm::BatchEditRequest TfrmUdSc::request() const
{
    // An unchecked line leaves its optional empty, so the request carries only the checked lines.
    qm::BatchEditRequest r;
    if (ui->CheckBox1->isChecked())
        r.text = qm::BatchLine{ui->ComboBox1->currentText(), ui->Edit1->text()};
    if (ui->CheckBox2->isChecked())
        r.price = qm::BatchLine{ui->ComboBox2->currentText(), ui->Edit2->text()};
    return r;
}

// 修改: both lines are checked before the question, so that a refused edit changes
// nothing (a text update is never left behind by a faulty price).
void TfrmUdSc::BitBtn1Click()
{
    const qm::BatchEditRequest edit = request();
    if (const auto refusal = qm::checkBatchEdit(edit)) {
        qm::showWarning(*refusal);
        // a price below 0 is mended where it was typed
        if (edit.price && *refusal == qm::belowZeroMessage(edit.price->column))
            ui->Edit2->setFocus();
        return;
    }
    if (!qm::askYesNo(u"是否确定要进行批量修改？"_s))
        return;
    // Without a stock query window the scope is an empty condition.
    const qm::SqlCondition scope = frmSellCunIf ? frmSellCunIf->WhereText : qm::SqlCondition{};
    // done stays false when runBatchEdit refuses or the work inside guarded does not finish, so
    // the dialog stays open with the typed values.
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
