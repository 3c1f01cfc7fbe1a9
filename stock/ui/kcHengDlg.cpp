#include "stock/ui/kcHengDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "stock/StockAnalysis.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmKcHeng.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

TfrmKcHeng* frmKcHeng = nullptr;

namespace {

qm::GridColumn column(const QString& field, int width, const QString& title = {})
{
    qm::GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    return c;
}

} // namespace

const QStringList& TfrmKcHeng::attributeFields()
{
    static const QStringList fields{u"计量单位"_s, u"所属部门"_s, u"品牌"_s,     u"季节"_s,     u"厂家"_s,    u"进货价格"_s,
                                    u"进货日期"_s, u"库存上限"_s, u"库存下限"_s, u"进货折扣"_s, u"提成金额"_s};
    return fields;
}

QList<qm::GridColumn> TfrmKcHeng::gridColumns(const qm::SizesAcrossTitles& titles)
{
    QList<qm::GridColumn> out;
    qm::GridColumn code = column(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = qm::GridFooter::fixed(u"合计"_s);
    out << code << column(u"服装名称"_s, 120, u"产品名称"_s) << column(u"颜色"_s, 60);
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot) {
        qm::GridColumn c = column(qm::sizeSlotColumn(slot), 70, titles.titles.at(slot - 1));
        c.visible = titles.visible.at(slot - 1);
        c.footer = qm::GridFooter::sum();
        out << c;
    }
    qm::GridColumn total = column(u"库存总量"_s, 70, u"合计数量"_s);
    total.visible = false;
    total.footer = qm::GridFooter::sum();
    out << total << column(u"商品类型"_s, 70) << column(u"销售价格"_s, 70);
    for (const QString& f : attributeFields())
        out << column(f, f == u"进货日期" ? 90 : 70);
    return out;
}

TfrmKcHeng::TfrmKcHeng(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns({}));
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // "显示全部" on a large catalogue gives a row for every item and colour: read as
    // scrolled. The window reads no field of the rows itself.
    ui->DBGridEh1->setLargeResult();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton6->setMenu(PopupMenu1);

    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton3Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton4Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton5Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TfrmKcHeng::ToolButton7Click);
}

TfrmKcHeng::~TfrmKcHeng() = default;

// The size sets may have changed since the last show: the slot titles are read again,
// while the list, the attribute columns' choice and the widths stay as they were.
void TfrmKcHeng::FormShow()
{
    qm::guarded([&] {
        QList<qm::GridColumn> columns = gridColumns(qm::sizesAcrossTitles(qm::db()));
        const qm::GridColumns* now = ui->DBGridEh1->columns();
        for (qm::GridColumn& c : columns) {
            const int i = now->indexOf(c.field);
            if (i < 0)
                continue;
            c.width = now->width(i);
            if (!c.field.startsWith(u"尺码"))
                c.visible = now->isVisible(i);
        }
        ui->DBGridEh1->setColumns(columns);
    });
}

void TfrmKcHeng::openList(const qm::SqlStatement& statement)
{
    ADOQuery1->close();
    qm::guarded([&] {
        ADOQuery1->open(statement);
    });
}

// 查询商品: the items of the stock query dialog's condition, each colour row of them.
void TfrmKcHeng::ToolButton3Click()
{
    qm::services().showModal(qm::ensureForm(frmSellCunIf));
    if (!frmSellCunIf->Accepted)
        return;
    openList(qm::sizesAcrossStatement(frmSellCunIf->WhereText));
}

// 显示全部: a user who sells for one department sees that department only, as the stock
// query dialog holds it for the user.
void TfrmKcHeng::ToolButton4Click()
{
    openList(qm::sizesAcrossStatement({}, qm::lockedDepartment(qm::loginSession().SaleStore)));
}

// 报表打印
void TfrmKcHeng::ToolButton5Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 全部列
void TfrmKcHeng::ToolButton1Click()
{
    setAttributesVisible(true);
}

// 精简列
void TfrmKcHeng::ToolButton2Click()
{
    setAttributesVisible(false);
}

void TfrmKcHeng::setAttributesVisible(bool visible)
{
    qm::GridColumns* columns = ui->DBGridEh1->columns();
    for (const QString& f : attributeFields()) {
        const int i = columns->indexOf(f);
        if (i >= 0)
            columns->setVisible(i, visible);
    }
}

// 关闭返回
void TfrmKcHeng::ToolButton7Click()
{
    reject();
}
