#include "sales/ui/SetMoneyDlg.h"

#include "core/base/Guarded.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "sales/PosSettings.h"
#include "ui_TfrmSetMoney.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TfrmSetMoney* frmSetMoney = nullptr;

TfrmSetMoney::TfrmSetMoney(QWidget* parent)
    : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    CheckBox1 = ui->CheckBox1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;

    connect(BitBtn1, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetMoney::~TfrmSetMoney() = default;

void TfrmSetMoney::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        qm::guarded([this] { FormShow(); });
}

void TfrmSetMoney::FormShow()
{
    const qm::IniFile ini(qm::initIniPath());
    CheckBox1->setChecked(qm::readCardReaderOn(ini));
    const qm::ShopSaleSettings s = qm::readShopSaleSettings(qm::db());
    Edit1->setText(s.spendPerPoint);
    Edit2->setText(s.pointsPerStep);
    ComboBox1->setCurrentIndex(ComboBox1->findText(s.stackedDiscount));
    ComboBox2->setCurrentIndex(ComboBox2->findText(s.roundAmounts));
    Edit4->setText(s.receiptCopies);
    Edit5->setText(s.defaultDiscount);
}

void TfrmSetMoney::BitBtn1Click()
{
    const qm::ShopSaleSettings s{Edit1->text(), Edit2->text(), ComboBox1->currentText(),
                                 ComboBox2->currentText(), Edit4->text(), Edit5->text()};
    if (const auto refusal = qm::checkShopSaleSettings(s)) {
        if (refusal->inBox)
            qm::services().messageBox(refusal->text, u"提示"_s, refusal->icon, qm::MsgButtons::Ok);
        else
            qm::services().messageDlg(refusal->text, refusal->icon, qm::MsgButtons::Ok);
        using F = qm::SaleSettingsRefusal;
        const QHash<int, QLineEdit*> boxes{{F::SpendPerPoint, Edit1}, {F::PointsPerStep, Edit2},
                                           {F::ReceiptCopies, Edit4}, {F::DefaultDiscount, Edit5}};
        if (QLineEdit* box = boxes.value(refusal->field))
            box->setFocus();
        return;
    }
    qm::saveShopSaleSettings(qm::db(), s);
    qm::IniFile ini(qm::initIniPath());
    if (!qm::writeCardReaderOn(ini, CheckBox1->isChecked())) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    qm::showInfo(u"设置成功！"_s);
    accept();
}
