/*
 * Chooses where receipts go and prints a test page on that choice. The output is either one of six
 * port buttons, with a paper width in ComboBox1, or an installed printer picked from ListBox1,
 * with a kind in ComboBox2. RadioButton7 and RadioButton8 only swap which group box is visible.
 * FormShow restores the stored choice from the ini file and refreshes the printer list.
 * Button1Click prints the test page on the current choice without saving anything. BitBtn1Click
 * asks for confirmation, writes the choice to the ini file and closes the dialog only when the
 * write succeeds.
 */
#include "sales/ui/SetPosDlg.h"

#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "sales/PosSettings.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "ui_TfrmSetPos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TfrmSetPos* frmSetPos = nullptr;

TfrmSetPos::TfrmSetPos(QWidget* parent) : FormWindow(parent)
{
    // The dialog owns this printer object, which serves only the test page on an installed
    // printer.
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;
    // The port group stays visible until a kind is chosen or restored.
    ui->GroupBox2->hide();

    connect(ui->RadioButton7, &QRadioButton::clicked, this, &TfrmSetPos::RadioButton7Click);
    connect(ui->RadioButton8, &QRadioButton::clicked, this, &TfrmSetPos::RadioButton8Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmSetPos::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSetPos::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetPos::~TfrmSetPos() = default;

QList<QRadioButton*> TfrmSetPos::ports() const
{
    return {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5, ui->RadioButton6};
}

QString TfrmSetPos::checkedPort() const
{
    for (QRadioButton* b : ports())
        if (b->isChecked())
            return b->text();
    return {};
}

void TfrmSetPos::FormShow()
{
    const qm::ReceiptOutputChoice c = qm::readReceiptOutputChoice(qm::IniFile(qm::initIniPath()));
    // The stored port is matched against the button captions. A value that matches no caption
    // leaves every button as it was.
    for (QRadioButton* b : ports())
        if (b->text() == c.port)
            b->setChecked(true);

    ui->ListBox1->clear();
    // The list is read again at each show. The saved value is a row of this list, so its order
    // must match the order in which the printer index is used.
    ui->ListBox1->addItems(TCustPrinter::GetPrinters());

    // Neither switch on keeps the kind the window showed last.
    if (c.toPort) {
        ui->RadioButton7->setChecked(true);
        RadioButton7Click();
    }
    // When both switches are on, this branch runs last, so the printer kind is what stays shown.
    if (c.toPrinter) {
        ui->RadioButton8->setChecked(true);
        RadioButton8Click();
    }
    // An empty stored value keeps the combo's current text.
    if (!c.portPaperWidth.isEmpty())
        ui->ComboBox1->setCurrentText(c.portPaperWidth);
    if (!c.printerKind.isEmpty())
        ui->ComboBox2->setCurrentText(c.printerKind);
}

void TfrmSetPos::RadioButton7Click()
{
    ui->GroupBox1->show();
    ui->GroupBox2->hide();
}

void TfrmSetPos::RadioButton8Click()
{
    ui->GroupBox1->hide();
    ui->GroupBox2->show();
}

void TfrmSetPos::Button1Click()
{
    if (ui->RadioButton7->isChecked()) {
        // The checked port, not the stored one: the test decides which port to save.
        switch (qm::writeToPort(checkedPort().trimmed(), qm::portTestPageBytes())) {
        case qm::PortStatus::Ok:
            break;
        case qm::PortStatus::NotReady:
            qm::showWarning(u"此端口不能进行打印！"_s);
            break;
        case qm::PortStatus::WriteFailed:
            qm::showError(qm::receiptPortWriteMessage());
            break;
        }
        return;
    }
    // A current row can exist without a selection, so both are required before a test page is
    // printed.
    if (ui->ListBox1->currentRow() < 0 || !ui->ListBox1->currentItem()->isSelected())
        return;
    // The row number doubles as the printer index, which relies on GetPrinters giving the same
    // order it filled the list with.
    CustPrinter1->PrinterIndex = ui->ListBox1->currentRow();
    if (!CustPrinter1->BeginPrint()) {
        qm::showError(CustPrinter1->errorString());
        return;
    }
    // The page is printed only after BeginPrint succeeds. A failure at either end shows the
    // printer's own error text.
    for (const QString& line : qm::printerTestPageLines())
        CustPrinter1->WriteLine(line);
    if (!CustPrinter1->EndPrint())
        qm::showError(CustPrinter1->errorString());
}

void TfrmSetPos::BitBtn1Click()
{
    if (qm::services().messageDlg(u"是否已经确定好端口？"_s, qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    qm::IniFile ini(qm::initIniPath());
    bool written = false;
    if (ui->RadioButton7->isChecked()) {
        written = qm::savePortPrinterOutput(ini, checkedPort(), ui->ComboBox1->currentText());
    } else {
        // This branch runs whenever RadioButton7 is not checked, so a printer must be selected in
        // the list.
        if (ui->ListBox1->currentRow() < 0 || !ui->ListBox1->currentItem()->isSelected()) {
            qm::services().messageBox(u"请选中一个打印机！"_s, u"提示"_s, qm::MsgIcon::Warning,
                                      qm::MsgButtons::Ok);
            return;
        }
        written = qm::saveWindowsPrinterOutput(ini, ui->ListBox1->currentRow(), ui->ComboBox2->currentText());
    }
    // On a failed write the dialog stays open, and the new choice is not reported as set.
    if (!written) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    qm::showWarning(u"打印端口设置完毕，请重新运行本软件！"_s);
    accept();
}
