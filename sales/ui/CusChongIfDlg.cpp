#include "sales/ui/CusChongIfDlg.h"

#include "sales/MemberRecharge.h"
#include "sales/ui/MemberDateBox.h"
#include "ui_TfrmCusChongIf.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmCusChongIf* frmCusChongIf = nullptr;

TfrmCusChongIf::TfrmCusChongIf(QWidget* parent) : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    DateEdit1 = ui->DateEdit1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    qm::makeOptionalDateBox(DateEdit1);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCusChongIf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCusChongIf::BitBtn2Click);
}

TfrmCusChongIf::~TfrmCusChongIf() = default;

void TfrmCusChongIf::FormShow()
{
    Edit1->clear();
    Edit2->clear();
    qm::clearDateBox(DateEdit1);
    SqlText = {};
    Accepted = false;
    Edit1->setFocus();
}

// 确定
void TfrmCusChongIf::BitBtn1Click()
{
    Accepted = true;
    SqlText = qm::rechargeListStatement({Edit1->text(), Edit2->text(), qm::dateInBox(DateEdit1)});
    accept();
}

// 关闭
void TfrmCusChongIf::BitBtn2Click()
{
    Accepted = false;
    reject();
}
