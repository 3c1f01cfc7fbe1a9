/*
 * Shows the 会员充值 rows for looking at only. It uses the register's columns and report, with six
 * toolbar captions, of which the query and show-all buttons are wired here. Unlike the register it
 * reads no ID column and has no delete.
 */
#include "sales/ui/CusChongFindDlg.h"

#include "core/platform/ListGrid.h"
#include "sales/MemberRecharge.h"
#include "sales/ui/CusChongDlg.h"
#include "ui_MemberListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCusChongFind* frmCusChongFind = nullptr;

TfrmCusChongFind::TfrmCusChongFind(QWidget* parent)
    : MemberListWindow(u"会员充值查询"_s,
                       {{u"ToolButton1"_s, u"充值查询"_s},
                        {u"ToolButton2"_s, u"显示全部"_s},
                        {u"ToolButton3"_s, u"选择输出列"_s},
                        {u"ToolButton4"_s, u"导出数据"_s},
                        {u"ToolButton5"_s, u"报表打印"_s},
                        {u"ToolButton6"_s, u"关闭返回"_s}},
                       qm::rechargeGridColumns(), u"cuschongrep.frf"_s, parent)
{
    setObjectName(u"TfrmCusChongFind"_s);
    // The recharges grow without end: read as scrolled.
    ui->DBGridEh1->setLargeResult({}, qm::rechargeReportFields());
    ToolButton1 = toolButton(u"充值查询"_s);
    ToolButton2 = toolButton(u"显示全部"_s);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCusChongFind::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCusChongFind::ToolButton2Click);
}

TfrmCusChongFind::~TfrmCusChongFind() = default;

void TfrmCusChongFind::ToolButton1Click()
{
    // This uses the same modal dialog and instance as the register, so a statement confirmed here
    // is also what the register's 删除 reopens on.
    qm::runRechargeQuery(*this);
}

void TfrmCusChongFind::ToolButton2Click()
{
    openList(qm::rechargeListStatement());
}
