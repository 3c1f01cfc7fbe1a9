#include "core/ui/maintenance/SetNameDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/TypedName.h"
#include "core/data/DataSet.h"
#include "core/maintenance/SettingsWrite.h"
#include "ui_TfrmSetName.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmSetName* frmSetName = nullptr;

TfrmSetName::TfrmSetName(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSetName::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSetName::~TfrmSetName() = default;

void TfrmSetName::FormShow()
{
    qm::guarded([this] {
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [系统信息]"_s);
        ADOQuery1->open();
        ui->Edit1->setText(ADOQuery1->isEmpty() ? QString() : ADOQuery1->fieldByName(u"店铺名称"_s).displayText());
    });
}

void TfrmSetName::BitBtn1Click()
{
    // Stored as typed but for a NUL, which no engine keeps; a name of NULs and blanks is
    // no name.
    const QString name = qm::withoutNul(ui->Edit1->text());
    if (name.trimmed().isEmpty()) {
        qm::showWarning(u"请输入店铺名称！"_s);
        ui->Edit1->setFocus();
        return;
    }
    // The name goes onto the receipt printer's tickets, which are GBK as the settings files are.
    if (qm::firstUnsavableBox({{u"店铺名称"_s, name}})) {
        qm::showWarning(qm::unsavableTextMessage(u"店铺名称"_s));
        ui->Edit1->setFocus();
        return;
    }
    const bool saved = qm::guarded([&] {
        if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
            throw qm::DbError(u"系统信息表中没有记录！"_s);
        ADOQuery1->first();
        ADOQuery1->edit();
        ADOQuery1->setFieldValue(u"店铺名称"_s, name);
        ADOQuery1->post();
    });
    if (!saved) {
        if (ADOQuery1->state() == qm::DataSet::State::Edit)
            ADOQuery1->cancel();
        return;
    }
    qm::showInfo(u"保存成功！"_s);
    accept();
}
