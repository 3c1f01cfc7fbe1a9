/*
 * Shows and saves the salesmen's commission share. FormShow reads the value, "0" when the key is
 * missing, and BitBtn1Click checks the typed text with checkCommissionShare before writing it. A
 * refusal keeps the dialog open with focus on the box.
 */
#include "core/ui/maintenance/tcDlg.h"

#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/maintenance/CommissionShare.h"
#include "core/maintenance/SettingsWrite.h"
#include "ui_TfrmTc.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmTc* frmTc = nullptr;

namespace {

qm::IniFile settingsFile()
{
    // A new IniFile on each call, so every showing reads what the file holds at that moment.
    return qm::IniFile(qm::homePath(u"setini/init_ini.ini"_s));
}

} // namespace

TfrmTc::TfrmTc(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmTc::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTc::~TfrmTc() = default;

void TfrmTc::FormShow()
{
    ui->Edit1->setText(settingsFile().readString(u"SetUserInfo"_s, u"tc"_s, u"0"_s));
}

void TfrmTc::BitBtn1Click()
{
    const QString typed = ui->Edit1->text();
    const qm::CommissionCheck check = qm::checkCommissionShare(typed);
    if (check != qm::CommissionCheck::Valid) {
        const QString message = qm::commissionShareMessage(check, typed);
        // Text that is no number at all is shown as an error; the other refusals are shown as
        // warnings.
        if (check == qm::CommissionCheck::NotANumber)
            qm::showError(message);
        else
            qm::showWarning(message);
        ui->Edit1->setFocus();
        return;
    }
    qm::IniFile ini = settingsFile();
    // The text is written exactly as typed, not as a reformatted number.
    if (!qm::writeSettings(ini, {{u"SetUserInfo"_s, u"tc"_s, typed}})) {
        qm::showError(qm::settingsNotSavedMessage());
        return;
    }
    qm::showInfo(u"保存成功！"_s);
    accept();
}
