/*
 * Provides the stock-change log window on top of LogListWindow. It supplies the grid's columns and
 * the statement that lists the whole log. It also supplies two actions: the add-records action
 * opens the add dialog, and the query action takes the statement built by the stock-change query
 * dialog. LogListWindow decides when each of these is called.
 */
#include "stock/ui/kcBdDlg.h"

#include "core/platform/GridColumns.h"
#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "stock/ui/AddBdDlg.h"
#include "stock/ui/kcbdIfDlg.h"
#include "ui_LogListWindow.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmkcBd* frmkcBd = nullptr;

QList<qm::GridColumn> TfrmkcBd::gridColumns()
{
    using qm::GridColumn;
    // The footer sums the change quantities of the rows that are listed.
    GridColumn quantity = qm::gridColumn(u"变动数量"_s, 70);
    quantity.footer = qm::GridFooter::sum();
    return {qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s),
            qm::gridColumn(u"条形码"_s, 120),
            qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
            qm::gridColumn(u"变动类型"_s, 70),
            qm::gridColumn(u"出入库"_s, 60),
            quantity,
            qm::gridColumn(u"商品类型"_s, 70),
            qm::gridColumn(u"计量单位"_s, 60),
            qm::gridColumn(u"所属部门"_s, 80),
            qm::gridColumn(u"服装尺码"_s, 60),
            qm::gridColumn(u"服装颜色"_s, 60),
            qm::gridColumn(u"厂家"_s, 100),
            qm::gridColumn(u"品牌"_s, 70),
            qm::gridColumn(u"进货价格"_s, 70),
            qm::gridColumn(u"销售价格"_s, 70),
            qm::gridColumn(u"变动时间"_s, 90),
            qm::gridColumn(u"操作员"_s, 70),
            qm::gridColumn(u"备注"_s, 120)};
}

TfrmkcBd::TfrmkcBd(QWidget* parent) : LogListWindow(u"库存变动管理"_s, gridColumns(), parent)
{
    setObjectName(u"TfrmkcBd"_s);
    // The base window's third tool button is relabelled here, because in this window it adds
    // records.
    ui->ToolButton3->setText(u"添加记录"_s);
}

QString TfrmkcBd::allSql() const
{
    return u"select * from [库存变动]"_s;
}

void TfrmkcBd::addRecords()
{
    // The add dialog is shown modally; nothing is read back from it here.
    qm::services().showModal(qm::ensureForm(frmAddBd));
}

std::optional<qm::SqlStatement> TfrmkcBd::askQuery()
{
    qm::ensureForm(frmkcbdif);
    qm::services().showModal(frmkcbdif);
    // Cancelling the query dialog gives no statement; otherwise its SqlText is passed on as it is.
    if (!frmkcbdif->Accepted)
        return std::nullopt;
    return frmkcbdif->SqlText;
}
