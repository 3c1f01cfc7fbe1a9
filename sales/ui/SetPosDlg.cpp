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
    RadioButton7 = ui->RadioButton7;
    RadioButton8 = ui->RadioButton8;
    GroupBox1 = ui->GroupBox1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    RadioButton3 = ui->RadioButton3;
    RadioButton4 = ui->RadioButton4;
    RadioButton5 = ui->RadioButton5;
    RadioButton6 = ui->RadioButton6;
    ComboBox1 = ui->ComboBox1;
    GroupBox2 = ui->GroupBox2;
    ListBox1 = ui->ListBox1;
    ComboBox2 = ui->ComboBox2;
    Button1 = ui->Button1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    Memo1 = ui->Memo1;
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;
    GroupBox2->hide();

    connect(RadioButton7, &QRadioButton::clicked, this, &TfrmSetPos::RadioButton7Click);
    connect(RadioButton8, &QRadioButton::clicked, this, &TfrmSetPos::RadioButton8Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmSetPos::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSetPos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetPos::~TfrmSetPos() = default;

QList<QRadioButton*> TfrmSetPos::ports() const
{
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6};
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
    for (QRadioButton* b : ports())
        if (b->text() == c.port)
            b->setChecked(true);

    ListBox1->clear();
    ListBox1->addItems(TCustPrinter::GetPrinters());

    // Neither switch on keeps the kind the window showed last.
    if (c.toPort) {
        RadioButton7->setChecked(true);
        RadioButton7Click();
    }
    if (c.toPrinter) {
        RadioButton8->setChecked(true);
        RadioButton8Click();
    }
    if (!c.portPaperWidth.isEmpty())
        ComboBox1->setCurrentText(c.portPaperWidth);
    if (!c.printerKind.isEmpty())
        ComboBox2->setCurrentText(c.printerKind);
}

void TfrmSetPos::RadioButton7Click()
{
    GroupBox1->show();
    GroupBox2->hide();
}

void TfrmSetPos::RadioButton8Click()
{
    GroupBox1->hide();
    GroupBox2->show();
}

void TfrmSetPos::Button1Click()
{
    if (RadioButton7->isChecked()) {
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
    if (ListBox1->currentRow() < 0 || !ListBox1->currentItem()->isSelected())
        return;
    CustPrinter1->PrinterIndex = ListBox1->currentRow();
    if (!CustPrinter1->BeginPrint()) {
        qm::showError(CustPrinter1->errorString());
        return;
    }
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
    if (RadioButton7->isChecked()) {
        written = qm::savePortPrinterOutput(ini, checkedPort(), ComboBox1->currentText());
    } else {
        if (ListBox1->currentRow() < 0 || !ListBox1->currentItem()->isSelected()) {
            qm::services().messageBox(u"请选中一个打印机！"_s, u"提示"_s, qm::MsgIcon::Warning,
                                      qm::MsgButtons::Ok);
            return;
        }
        written = qm::saveWindowsPrinterOutput(ini, ListBox1->currentRow(), ComboBox2->currentText());
    }
    if (!written) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    qm::showWarning(u"打印端口设置完毕，请重新运行本软件！"_s);
    accept();
}
