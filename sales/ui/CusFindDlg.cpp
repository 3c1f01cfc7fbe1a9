/*
 * Shows the member rows for querying. It uses MemberListWindow with the member grid columns, the
 * member report and six toolbar captions, of which 开始查询 and 显示全部 are wired here. Neither button
 * edits anything: 开始查询 hands this window to runMemberQuery, and 显示全部 opens allMembersStatement.
 */
#include "sales/ui/CusFindDlg.h"

#include "core/platform/ListGrid.h"
#include "sales/MemberCard.h"
#include "sales/ui/CusManDlg.h"
#include "ui_MemberListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmCusFind* frmCusFind = nullptr;

TfrmCusFind::TfrmCusFind(QWidget* parent)
    : MemberListWindow(u"会员资料查询"_s,
                       {{u"ToolButton1"_s, u"开始查询"_s},
                        {u"ToolButton2"_s, u"显示全部"_s},
                        {u"ToolButton3"_s, u"选择输出列"_s},
                        {u"ToolButton4"_s, u"导出数据"_s},
                        {u"ToolButton5"_s, u"报表打印"_s},
                        {u"ToolButton6"_s, u"关闭返回"_s}},
                       qm::memberGridColumns(true), u"cusmanrep.frf"_s, parent)
{
    setObjectName(u"TfrmCusFind"_s);
    // Read as scrolled, as the member list.
    ui->DBGridEh1->setLargeResult({}, qm::memberReportFields());
    ToolButton1 = toolButton(u"开始查询"_s);
    ToolButton2 = toolButton(u"显示全部"_s);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCusFind::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCusFind::ToolButton2Click);
}

TfrmCusFind::~TfrmCusFind() = default;

void TfrmCusFind::ToolButton1Click()
{
    qm::runMemberQuery(*this);
}

void TfrmCusFind::ToolButton2Click()
{
    // 显示全部 replaces whatever the last query showed.
    openList(qm::allMembersStatement());
}
