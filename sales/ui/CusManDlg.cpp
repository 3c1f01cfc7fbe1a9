/*
 * The member management list on MemberListWindow, plus runMemberQuery, which the member query
 * window shares. FormShow and 显示全部 open every member. 查询会员 runs the query dialog and reopens the
 * list on its statement. 会员开户 and 资料修改 set AddMode and then show the card form modally. 资料修改 and a
 * grid double-click need a current row with a non-zero hidden key. 删除会员 removes the current row
 * after a yes/no question.
 */
#include "sales/ui/CusManDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberCard.h"
#include "sales/ui/AddEditCusDlg.h"
#include "sales/ui/CusFindIfDlg.h"
#include "ui_MemberListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCusMan* frmCusMan = nullptr;

namespace qm {

void runMemberQuery(MemberListWindow& list)
{
    services().showModal(ensureForm(frmCusFindIf));
    // A dialog left by 返回 or its close box after 返回 leaves the list as it was.
    if (!frmCusFindIf->Accepted)
        return;
    if (!frmCusFindIf->BadNumber.isEmpty()) {
        // The list is closed, so rows from the earlier query are not taken for the result of this
        // refused one.
        list.ADOQuery1->close();
        // The message names the refused text and the amount limit of a box.
        showError(numberRefusalMessage(frmCusFindIf->BadNumber, limits::kAmountPerBox.toDouble()));
        return;
    }
    // Only reached with an accepted dialog and no refused number, so SqlText holds a built
    // statement.
    list.openList(frmCusFindIf->SqlText);
}

} // namespace qm

TfrmCusMan::TfrmCusMan(QWidget* parent)
    : MemberListWindow(u"会员资料管理"_s,
                       {{u"ToolButton1"_s, u"会员开户"_s},
                        {u"ToolButton2"_s, u"资料修改"_s},
                        {u"ToolButton3"_s, u"删除会员"_s},
                        {u"ToolButton4"_s, u"查询会员"_s},
                        {u"ToolButton5"_s, u"显示全部"_s},
                        {u"ToolButton6"_s, u"选择输出列"_s},
                        {u"ToolButton7"_s, u"导出数据"_s},
                        {u"ToolButton8"_s, u"报表打印"_s},
                        {u"ToolButton9"_s, u"关闭返回"_s}},
                       qm::memberGridColumns(false), u"cusmanrep.frf"_s, parent)
{
    setObjectName(u"TfrmCusMan"_s);
    // Read as scrolled, with the key 资料修改 and 删除会员 work on.
    ui->DBGridEh1->setLargeResult({}, qm::memberReportFields() << qm::kHiddenKey);
    // The buttons are found by the captions given to the base constructor above, so a caption
    // changed there must change here too.
    ToolButton1 = toolButton(u"会员开户"_s);
    ToolButton2 = toolButton(u"资料修改"_s);
    ToolButton3 = toolButton(u"删除会员"_s);
    ToolButton4 = toolButton(u"查询会员"_s);
    ToolButton5 = toolButton(u"显示全部"_s);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCusMan::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCusMan::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmCusMan::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmCusMan::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmCusMan::ToolButton5Click);
    // A double-click goes through the same key check as 资料修改.
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &TfrmCusMan::ToolButton2Click);
}

TfrmCusMan::~TfrmCusMan() = default;

void TfrmCusMan::FormShow()
{
    openList(qm::allMembersStatement());
}

qint64 TfrmCusMan::currentKey() const
{
    // 0 is returned when the list is closed, when there is no current record, or when the hidden
    // key column is missing. Callers take 0 as no row.
    const int f = ADOQuery1->fieldIndex(qm::kHiddenKey);
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0 || f < 0)
        return 0;
    return ADOQuery1->currentValue(f).toLongLong();
}

void TfrmCusMan::showCardForm(bool add)
{
    // AddMode is set before the modal show, so it holds while the card form is open.
    AddMode = add;
    TfrmAddEditCus* form = qm::ensureForm(frmAddEditCus);
    form->setWindowTitle(add ? u"添加"_s : u"修改"_s);
    qm::services().showModal(form);
}

// 会员开户
void TfrmCusMan::ToolButton1Click()
{
    showCardForm(true);
}

// 资料修改
void TfrmCusMan::ToolButton2Click()
{
    if (currentKey() == 0)
        return;
    showCardForm(false);
}

// 删除会员: the member's recharges, purchases and exchanges stay where they are.
void TfrmCusMan::ToolButton3Click()
{
    // Nothing happens on a closed or empty list.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (!qm::askYesNo(u"是否确定删除当前记录？"_s))
        return;
    qm::guarded([&] { ADOQuery1->remove(); });
}

// 查询会员
void TfrmCusMan::ToolButton4Click()
{
    qm::runMemberQuery(*this);
}

// 显示全部
void TfrmCusMan::ToolButton5Click()
{
    openList(qm::allMembersStatement());
}
