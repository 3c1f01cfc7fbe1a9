#include "sales/ui/SetCardPostDlg.h"

#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/platform/CardReader.h"
#include "sales/PosSettings.h"
#include "ui_TfrmSetCardPost.h"

#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TfrmSetCardPost* frmSetCardPost = nullptr;

TfrmSetCardPost::TfrmSetCardPost(QWidget* parent)
    : FormWindow(parent)
{
    ui->Button2->setAutoDefault(false);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmSetCardPost::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetCardPost::~TfrmSetCardPost() = default;

QList<QRadioButton*> TfrmSetCardPost::ports() const
{
    return {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4};
}

void TfrmSetCardPost::FormShow()
{
    // 0 (never chosen) or an unknown number leaves the buttons as they were.
    const int port = qm::readCardReaderPort(qm::IniFile(qm::initIniPath()));
    if (port >= 1 && port <= 4)
        ports()[port - 1]->setChecked(true);
}

void TfrmSetCardPost::Button1Click()
{
    int port = 1;
    for (int i = 0; i < ports().size(); ++i)
        if (ports()[i]->isChecked())
            port = i + 1;
    if (qm::cardReader().open(port) != 0) {
        qm::showError(u"初始化失败！请选择其它端口！"_s);
        return;
    }
    // Stored before the success is told, so that a port that could not be stored is
    // never reported as chosen.
    qm::IniFile ini(qm::initIniPath());
    if (!qm::writeCardReaderPort(ini, port)) {
        qm::showError(qm::settingsWriteFailedMessage());
        return;
    }
    qm::showInfo(u"选择成功！请重新运行本软件！"_s);
    accept();
}
