/*
 * Defines the transfer grid columns and the modal query call that both transfer windows share. It
 * then defines the transfer register window, which plugs the transfer statement, the add-transfer
 * dialog and the query into the log-list window.
 */
#include "stock/ui/DiaoboDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Services.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "stock/TransferQuery.h"
#include "stock/ui/DiaoBoFindIfDlg.h"
#include "stock/ui/adddoDlg.h"
#include "ui_LogListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmDiaobo* frmDiaobo = nullptr;

namespace qm {

QList<GridColumn> transferGridColumns()
{
    // In the footer, the code column shows a fixed 合计 label, the name column counts rows, and
    // quantity and amount are summed.
    GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = GridFooter::fixed(u"合计"_s);
    GridColumn name = qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s);
    name.footer = GridFooter::count();
    GridColumn quantity = qm::gridColumn(u"调拨数量"_s, 70);
    quantity.footer = GridFooter::sum();
    GridColumn amount = qm::gridColumn(u"调拨金额"_s, 80);
    amount.footer = GridFooter::sum();
    return {code,
            qm::gridColumn(u"条形码"_s, 120),
            name,
            qm::gridColumn(u"所属部门"_s, 80, u"调出部门"_s),
            qm::gridColumn(u"调拨部门"_s, 80, u"调入部门"_s),
            quantity,
            amount,
            qm::gridColumn(u"调拨时间"_s, 90),
            qm::gridColumn(u"销售价格"_s, 70),
            qm::gridColumn(u"提货人"_s, 70),
            qm::gridColumn(u"商品类型"_s, 70),
            qm::gridColumn(u"计量单位"_s, 60),
            qm::gridColumn(u"服装尺码"_s, 60, u"尺码"_s),
            qm::gridColumn(u"服装颜色"_s, 60, u"颜色"_s),
            qm::gridColumn(u"季节"_s, 60),
            qm::gridColumn(u"品牌"_s, 70),
            qm::gridColumn(u"厂家"_s, 100),
            qm::gridColumn(u"操作员"_s, 70),
            qm::gridColumn(u"备注"_s, 120)};
}

std::optional<SqlStatement> askTransferQuery()
{
    // The query dialog is created on first use and reused for every later query.
    ensureForm(frmDiaoBoFindIf);
    services().showModal(frmDiaoBoFindIf);
    if (!frmDiaoBoFindIf->Accepted)
        return std::nullopt;
    if (!frmDiaoBoFindIf->Refusal.isEmpty()) {
        services().messageBox(frmDiaoBoFindIf->Refusal, u"提示"_s, MsgIcon::Warning, MsgButtons::Ok);
        // Returning an empty statement instead of nullopt lets the caller tell a refused query,
        // which has already been explained to the person, apart from backing out.
        return SqlStatement{};
    }
    return frmDiaoBoFindIf->SqlText;
}

} // namespace qm

TfrmDiaobo::TfrmDiaobo(QWidget* parent)
    : LogListWindow(u"商品调拨管理"_s, qm::transferGridColumns(), parent)
{
    setObjectName(u"TfrmDiaobo"_s);
    ui->ToolButton3->setText(u"添加调拨"_s);
}

QString TfrmDiaobo::allSql() const
{
    return qm::transferRegisterSql();
}

void TfrmDiaobo::addRecords()
{
    // Adding transfers happens entirely in the add-transfer dialog, which is created on first use
    // and shown modally.
    qm::services().showModal(qm::ensureForm(frmAddDo));
}

std::optional<qm::SqlStatement> TfrmDiaobo::askQuery()
{
    return qm::askTransferQuery();
}
