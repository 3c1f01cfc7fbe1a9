/*
 * Shows the 会员充值 rows in a MemberListWindow with eight toolbar captions, four of them wired here.
 * DataSource1DataChange keeps CurrentId on the ID of the current row. 删除 deletes by that ID and
 * then reopens the list on the query dialog's last statement, or on all rows. runRechargeQuery is
 * shared with the recharge query window: it shows the one TfrmCusChongIf modally and opens its
 * statement only when the person confirmed.
 */
#include "sales/ui/CusChongDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "sales/MemberRecharge.h"
#include "sales/ui/CusChongIfDlg.h"
#include "sales/ui/CusChongOkDlg.h"
#include "ui_MemberListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCusChong* frmCusChong = nullptr;

namespace qm {

void runRechargeQuery(MemberListWindow& list)
{
    services().showModal(ensureForm(frmCusChongIf));
    // Closing the dialog with 关闭 leaves the list as it was.
    if (frmCusChongIf->Accepted)
        list.openList(frmCusChongIf->SqlText);
}

} // namespace qm

TfrmCusChong::TfrmCusChong(QWidget* parent)
    : MemberListWindow(u"会员充值管理"_s,
                       {{u"ToolButton1"_s, u"会员充值"_s},
                        {u"ToolButton2"_s, u"删除"_s},
                        {u"ToolButton3"_s, u"充值查询"_s},
                        {u"ToolButton4"_s, u"显示全部"_s},
                        {u"ToolButton5"_s, u"选择输出列"_s},
                        {u"ToolButton6"_s, u"导出数据"_s},
                        {u"ToolButton7"_s, u"报表打印"_s},
                        {u"ToolButton8"_s, u"关闭返回"_s}},
                       qm::rechargeGridColumns(), u"cuschongrep.frf"_s, parent)
{
    setObjectName(u"TfrmCusChong"_s);
    // The recharges grow without end: read as scrolled, with the key 删除 deletes by.
    ui->DBGridEh1->setLargeResult({}, qm::rechargeReportFields() << u"ID"_s);
    ToolButton1 = toolButton(u"会员充值"_s);
    ToolButton2 = toolButton(u"删除"_s);
    ToolButton3 = toolButton(u"充值查询"_s);
    ToolButton4 = toolButton(u"显示全部"_s);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCusChong::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCusChong::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmCusChong::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmCusChong::ToolButton4Click);
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmCusChong::DataSource1DataChange);
    // Also connected to opened, so CurrentId follows the first row of a freshly opened list and
    // not only later moves.
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmCusChong::DataSource1DataChange);
}

TfrmCusChong::~TfrmCusChong() = default;

void TfrmCusChong::FormShow()
{
    openList(qm::rechargeListStatement());
}

void TfrmCusChong::DataSource1DataChange()
{
    // With no current row, CurrentId keeps its last value; a list without an ID column leaves it
    // untouched too.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    const int f = ADOQuery1->fieldIndex(u"ID"_s);
    if (f >= 0)
        CurrentId = ADOQuery1->currentValue(f).toLongLong();
}

// 会员充值
void TfrmCusChong::ToolButton1Click()
{
    qm::services().showModal(qm::ensureForm(frmCusChongOk));
    // The list is reopened on all rows whether or not a recharge was booked.
    openList(qm::rechargeListStatement());
}

// 删除: the card keeps its stored value and points.
void TfrmCusChong::ToolButton2Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (!qm::askYesNo(u"确实要删除当前记录？"_s))
        return;
    // A failed delete leaves the list as it was.
    if (!qm::guarded([&] { qm::db().exec(u"delete from [会员充值] where [ID]=?"_s, {CurrentId}); }))
        return;
    // The query dialog empties SqlText at every show, so after a query closed with 关闭 the register
    // falls back to all rows.
    if (frmCusChongIf && !frmCusChongIf->SqlText.isEmpty())
        openList(frmCusChongIf->SqlText);
    else
        openList(qm::rechargeListStatement());
}

// 充值查询
void TfrmCusChong::ToolButton3Click()
{
    qm::runRechargeQuery(*this);
}

// 显示全部
void TfrmCusChong::ToolButton4Click()
{
    openList(qm::rechargeListStatement());
}
