/*
 * Settlement amount dialog: 确定 refuses an empty Edit2 with a warning and keeps the dialog open,
 * otherwise it sets Accepted and accepts; 取消 and every show clear Accepted.
 */
#include "sales/ui/qzDlg.h"

#include "core/base/Services.h"
#include "ui_Tfrmqz.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmqz* frmqz = nullptr;

Tfrmqz::Tfrmqz(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tfrmqz::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tfrmqz::BitBtn2Click);
}

Tfrmqz::~Tfrmqz() = default;

void Tfrmqz::FormShow()
{
    Accepted = false;
    ui->Edit2->setFocus();
}

// 确定
void Tfrmqz::BitBtn1Click()
{
    // Only an empty text is refused here; any other text is passed on as typed.
    if (ui->Edit2->text().isEmpty()) {
        qm::services().messageBox(u"请输入本次结账金额！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        ui->Edit2->setFocus();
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
