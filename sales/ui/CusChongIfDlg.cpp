/*
 * Collects the recharge query. Each show empties the two texts, the date box, SqlText and
 * Accepted; 确定 turns the boxes into a statement through rechargeListStatement and closes, while 关闭
 * closes and leaves SqlText empty.
 */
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
    qm::makeOptionalDateBox(ui->DateEdit1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCusChongIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmCusChongIf::BitBtn2Click);
}

TfrmCusChongIf::~TfrmCusChongIf() = default;

void TfrmCusChongIf::FormShow()
{
    ui->Edit1->clear();
    ui->Edit2->clear();
    qm::clearDateBox(ui->DateEdit1);
    SqlText = {};
    Accepted = false;
    ui->Edit1->setFocus();
}

// 确定
void TfrmCusChongIf::BitBtn1Click()
{
    Accepted = true;
    // An empty date box passes an invalid date; the two texts go as typed.
    SqlText = qm::rechargeListStatement({ui->Edit1->text(), ui->Edit2->text(), qm::dateInBox(ui->DateEdit1)});
    accept();
}

// 关闭
void TfrmCusChongIf::BitBtn2Click()
{
    Accepted = false;
    reject();
}
