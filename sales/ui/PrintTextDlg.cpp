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
    const QList<QLineEdit*> edits{Edit1, Edit2, Edit3};
    const QList<qm::SettingsBox> boxes{{u"第一行标题"_s, Edit1->text()},
                                       {u"结束行标语（第一行）"_s, Edit2->text()},
                                       {u"结束行标语（第二行）"_s, Edit3->text()}};
    if (const auto bad = qm::firstUnsavableBox(boxes)) {
        qm::showWarning(qm::unsavableTextMessage(boxes.at(*bad).label));
        edits.at(*bad)->setFocus();
        return;
    }
    qm::IniFile ini(qm::initIniPath());
    if (!qm::writeReceiptTexts(ini, {Edit1->text(), Edit2->text(), Edit3->text()})) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    // The login reads the texts once per run.
    qm::showInfo(u"设置成功！请重新运行本软件！"_s);
    accept();
}
