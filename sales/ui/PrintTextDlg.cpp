#include "sales/ui/PrintTextDlg.h"

#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "sales/PosSettings.h"
#include "ui_TfrmPrintText.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmPrintText* frmPrintText = nullptr;

TfrmPrintText::TfrmPrintText(QWidget* parent)
    : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;

    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmPrintText::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPrintText::~TfrmPrintText() = default;

void TfrmPrintText::FormShow()
{
    const qm::ReceiptTexts texts = qm::readReceiptTexts(qm::IniFile(qm::initIniPath()));
    Edit1->setText(texts.title);
    Edit2->setText(texts.end1);
    Edit3->setText(texts.end2);
}

void TfrmPrintText::BitBtn1Click()
{
    qm::IniFile ini(qm::initIniPath());
    if (!qm::writeReceiptTexts(ini, {Edit1->text(), Edit2->text(), Edit3->text()})) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    // The login reads the texts once per run.
    qm::showInfo(u"设置成功！请重新运行本软件！"_s);
    accept();
}
