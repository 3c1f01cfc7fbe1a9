/*
 * Edits the shop's sale and points settings, which live in a database row, and the start-up switch
 * of the card reader, which lives in the ini file. showEvent refills the boxes through FormShow
 * whenever the program shows the dialog. The save button runs BitBtn1Click through qm::guarded.
 * That method checks the six values first. A refusal is shown and the offending box gets the
 * focus. Otherwise it writes the database row and then the ini switch.
 */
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
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetMoney::~TfrmSetMoney() = default;

void TfrmSetMoney::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example restoring a minimized window.
    // Only a show the program asks for reloads the boxes, so edits not yet saved are not
    // overwritten.
    if (!event->spontaneous())
        qm::guarded([this] { FormShow(); });
}

void TfrmSetMoney::FormShow()
{
    const qm::IniFile ini(qm::initIniPath());
    ui->CheckBox1->setChecked(qm::readCardReaderOn(ini));
    const qm::ShopSaleSettings s = qm::readShopSaleSettings(qm::db());
    ui->Edit1->setText(s.spendPerPoint);
    ui->Edit2->setText(s.pointsPerStep);
    // findText gives -1 when the stored text is not one of the items, and setCurrentIndex(-1)
    // leaves the combo with no current item.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(s.stackedDiscount));
    ui->ComboBox2->setCurrentIndex(ui->ComboBox2->findText(s.roundAmounts));
    ui->Edit4->setText(s.receiptCopies);
    ui->Edit5->setText(s.defaultDiscount);
}

void TfrmSetMoney::BitBtn1Click()
{
    // The order must follow the fields FormShow reads: spend per point, points per step, stacked
    // discount, rounding, receipt copies, default discount.
    const qm::ShopSaleSettings s{ui->Edit1->text(), ui->Edit2->text(), ui->ComboBox1->currentText(),
                                 ui->ComboBox2->currentText(), ui->Edit4->text(), ui->Edit5->text()};
    if (const auto refusal = qm::checkShopSaleSettings(s)) {
        if (refusal->inBox)
            qm::services().messageBox(refusal->text, u"提示"_s, refusal->icon, qm::MsgButtons::Ok);
        else
            qm::services().messageDlg(refusal->text, refusal->icon, qm::MsgButtons::Ok);
        using F = qm::SaleSettingsRefusal;
        // Only the four line edits can take the focus. A refusal about a combo, or about a field
        // missing from this map, gets nullptr from value() and moves no focus.
        const QHash<int, QLineEdit*> boxes{{F::SpendPerPoint, ui->Edit1}, {F::PointsPerStep, ui->Edit2},
                                           {F::ReceiptCopies, ui->Edit4}, {F::DefaultDiscount, ui->Edit5}};
        if (QLineEdit* box = boxes.value(refusal->field))
            box->setFocus();
        return;
    }
    // The database row is written before the ini switch. If the ini write fails, the row is
    // already saved and the dialog stays open.
    qm::saveShopSaleSettings(qm::db(), s);
    qm::IniFile ini(qm::initIniPath());
    if (!qm::writeCardReaderOn(ini, ui->CheckBox1->isChecked())) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    qm::showInfo(u"设置成功！"_s);
    accept();
}
