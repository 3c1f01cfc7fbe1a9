/*
 * Lets the user edit the receipt's title and its two closing lines, which are kept in the ini file
 * at initIniPath(). FormShow reads the three texts into the edits each time the dialog shows.
 * BitBtn1Click checks them, writes all three back and closes the dialog; BitBtn2 cancels.
 */
#include "sales/ui/PrintTextDlg.h"

#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/maintenance/SettingsWrite.h"
#include "sales/PosSettings.h"
#include "ui_TfrmPrintText.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmPrintText* frmPrintText = nullptr;

TfrmPrintText::TfrmPrintText(QWidget* parent)
    : FormWindow(parent)
{
    ui->BitBtn2->setAutoDefault(false);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmPrintText::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPrintText::~TfrmPrintText() = default;

void TfrmPrintText::FormShow()
{
    const qm::ReceiptTexts texts = qm::readReceiptTexts(qm::IniFile(qm::initIniPath()));
    ui->Edit1->setText(texts.title);
    ui->Edit2->setText(texts.end1);
    ui->Edit3->setText(texts.end2);
}

void TfrmPrintText::BitBtn1Click()
{
    // Edits and boxes list the same fields in the same order, so the index firstUnsavableBox
    // returns picks both the label for the warning and the edit to focus.
    const QList<QLineEdit*> edits{ui->Edit1, ui->Edit2, ui->Edit3};
    const QList<qm::SettingsBox> boxes{{u"第一行标题"_s, ui->Edit1->text()},
                                       {u"结束行标语（第一行）"_s, ui->Edit2->text()},
                                       {u"结束行标语（第二行）"_s, ui->Edit3->text()}};
    if (const auto bad = qm::firstUnsavableBox(boxes)) {
        qm::showWarning(qm::unsavableTextMessage(boxes.at(*bad).label));
        edits.at(*bad)->setFocus();
        return;
    }
    // The ini file is opened only after all three texts pass the check, so nothing is written when
    // any box fails.
    qm::IniFile ini(qm::initIniPath());
    // When the write fails, the error is shown and the dialog stays open with the typed texts.
    if (!qm::writeReceiptTexts(ini, {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text()})) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    // The login reads the texts once per run.
    qm::showInfo(u"设置成功！请重新运行本软件！"_s);
    accept();
}
