#include "sales/ui/qzDlg.h"

#include "core/base/Services.h"
#include "ui_Tfrmqz.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmqz* frmqz = nullptr;

Tfrmqz::Tfrmqz(QWidget* parent) : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmqz::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmqz::BitBtn2Click);
}

Tfrmqz::~Tfrmqz() = default;

void Tfrmqz::FormShow()
{
    Accepted = false;
    Edit2->setFocus();
}

// 确定
void Tfrmqz::BitBtn1Click()
{
    if (Edit2->text().isEmpty()) {
        qm::services().messageBox(u"请输入本次结账金额！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        Edit2->setFocus();
        return;
    }
    Accepted = true;
    accept();
}

// 取消
void Tfrmqz::BitBtn2Click()
{
    Accepted = false;
    reject();
}
