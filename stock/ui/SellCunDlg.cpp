/*
 * Implements the stock list window. It shows [销售库存] in a grid beside a type and brand tree, with a
 * filter combo, four status panels of totals and, for the current row, its colour-size matrix and
 * picture. Every way of narrowing the list goes through openList, and most of them also refresh
 * the panels through showTotals with a matching condition. Edit, delete, bulk-update and barcode
 * actions open other windows modally, then requery or reload the list. DataSource1DataChange
 * follows the current row each time the data set opens or moves.
 */
#include "stock/ui/SellCunDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DbError.h"
#include "core/data/DictionaryNames.h"
#include "core/data/OpenList.h"
#include "core/platform/FlowLayout.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/Report.h"
#include "core/ui/dialogs/InputPsDlg.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "core/ui/dialogs/yulandlg.h"
#include "stock/GoodsPicture.h"
#include "stock/StockTotals.h"
#include "stock/ui/EditSellCunDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/UdScDlg.h"
#include "stock/ui/prtCodeDlg.h"
#include "stock/ui/showpicDlg.h"
#include "stock/ui/StockTint.h"
#include "ui_TfrmSellCun.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmSellCun* frmSellCun = nullptr;

namespace {

// The unfiltered, unordered statement used at show and by 显示全部.
const QString kAllItems = u"select * from [销售库存]"_s;

} // namespace

QList<qm::GridColumn> TfrmSellCun::gridColumns()
{
    return {
        qm::gridColumn(u"库存总量"_s, 70),
        qm::gridColumn(u"服装编码"_s, 80, u"产品货号"_s),
        qm::gridColumn(u"条形码"_s, 130),
        qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
        qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
        qm::gridColumn(u"所属部门"_s, 80),
        qm::gridColumn(u"计量单位"_s, 70),
        qm::gridColumn(u"品牌"_s, 70),
        qm::gridColumn(u"季节"_s, 60),
        qm::gridColumn(u"颜色名"_s, 70, u"颜色"_s),
        qm::gridColumn(u"尺码名"_s, 70, u"尺码"_s),
        qm::gridColumn(u"厂家"_s, 100),
        qm::gridColumn(u"进货价格"_s, 70),
        qm::gridColumn(u"进货折扣"_s, 70),
        qm::gridColumn(u"销售价格"_s, 70),
        qm::gridColumn(u"库存上限"_s, 70),
        qm::gridColumn(u"库存下限"_s, 70),
        qm::gridColumn(u"进货日期"_s, 90),
        qm::gridColumn(u"颜色尺码设置"_s, 100),
        qm::gridColumn(u"提成金额"_s, 70),
    };
}

TfrmSellCun::TfrmSellCun(QWidget* parent) : FormWindow(parent)
{
    // The window opens maximized and also gets maximize and minimize buttons.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The fourteen buttons need more than a 1024 pixel screen's width: the row wraps the
    // last ones onto a second row there rather than hide them, in the form's order.
    auto* toolRow = new qm::FlowLayout(ui->ToolBar1);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(2);
    // Only direct children are moved, in the order findChildren returns them.
    for (QToolButton* b : ui->ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        toolRow->addWidget(b);
    ui->verticalLayout->setStretchFactor(ui->Splitter2, 1);

    ui->ComboBox1->addItems({u"显示全部"_s, u"显示不为0"_s, u"显示为0"_s});
    // No filter shows as chosen at start, matching the unordered full list that FormShow opens.
    ui->ComboBox1->setCurrentIndex(-1);

    // Four panels, filled in order by showTotals.
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(ui->StatusBar1);
        panel->setObjectName(u"StatusPanel"_s + QString::number(i + 1));
        panel->setMinimumWidth(180);
        ui->StatusBar1->addWidget(panel);
        StatusPanels << panel;
    }

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setFooterVisible(false);
    ui->DBGridEh1->setDataSet(ADOQuery1);
    // Each row's tint comes from exhaustedStockRow.
    ui->DBGridEh1->setRowTint(qm::exhaustedStockRow);
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter2->setStretchFactor(0, 0);
    ui->Splitter2->setStretchFactor(1, 1);
    // The tree pane starts at 180 pixels and does not stretch; the grid side takes any extra
    // width.
    ui->Splitter2->setSizes({180, 820});
    ui->Panel2->setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton8->setMenu(PopupMenu1);
    // InstantPopup opens the export menu on a plain click, since the button has no action of its
    // own.
    ui->ToolButton8->setPopupMode(QToolButton::InstantPopup);

    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmSellCun::ToolButton3Click);
    connect(ui->ToolButton10, &QToolButton::clicked, this, &TfrmSellCun::ToolButton10Click);
    connect(ui->ToolButton12, &QToolButton::clicked, this, &TfrmSellCun::ToolButton12Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TfrmSellCun::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &TfrmSellCun::ToolButton6Click);
    connect(ui->ToolButton15, &QToolButton::clicked, this, &TfrmSellCun::ToolButton15Click);
    connect(ui->ToolButton7, &QToolButton::clicked, this, &TfrmSellCun::ToolButton7Click);
    connect(ui->ToolButton9, &QToolButton::clicked, this, &TfrmSellCun::ToolButton9Click);
    connect(ui->ToolButton14, &QToolButton::clicked, this, &TfrmSellCun::ToolButton14Click);
    connect(ui->ToolButton16, &QToolButton::clicked, this, &TfrmSellCun::ToolButton16Click);
    connect(ui->ToolButton17, &QToolButton::clicked, this, &TfrmSellCun::ToolButton17Click);
    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmSellCun::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmSellCun::ToolButton2Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfrmSellCun::SpeedButton1Click);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TfrmSellCun::ComboBox1Change);
    connect(ui->TreeView1, &QTreeWidget::itemClicked, this, &TfrmSellCun::TreeView1Click);
    // A double click does the same as 单个修改.
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &TfrmSellCun::ToolButton3Click);
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmSellCun::DataSource1DataChange);
    // Only a move of the current row or an open refresh the matrix and picture; there is no
    // handler for a close.
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmSellCun::DataSource1DataChange);
}

TfrmSellCun::~TfrmSellCun() = default;

void TfrmSellCun::FormShow()
{
    // Tree, list and totals are reloaded at every show; an exception in one step skips the steps
    // after it.
    qm::guarded([&] {
        buildTree();
        openList(kAllItems);
        showTotals();
    });
}

bool TfrmSellCun::hasCurrentRow() const
{
    // Both an open list and a current row are needed; currentText and the row actions rely on this
    // test.
    return ADOQuery1->isActive() && ADOQuery1->recNo() >= 0;
}

QString TfrmSellCun::currentText(const QString& field) const
{
    const int f = ADOQuery1->fieldIndex(field);
    if (f < 0 || !hasCurrentRow())
        return {};
    const QVariant v = ADOQuery1->currentValue(f);
    // Null becomes empty text, so callers cannot tell null from an empty string.
    return v.isNull() ? QString() : v.toString();
}

void TfrmSellCun::openList(const QString& sql, const QVariantList& values)
{
    qm::reopenList(*ADOQuery1, {sql, values}, {u"销售库存"_s, u"ID"_s});
}

void TfrmSellCun::showTotals(const qm::SqlCondition& where)
{
    const QStringList texts = qm::stockTotalsTexts(qm::readStockTotals(qm::db(), where));
    // texts.value(i) gives empty text when fewer texts than panels come back, leaving that panel
    // blank.
    for (int i = 0; i < StatusPanels.size(); ++i)
        StatusPanels.at(i)->setText(texts.value(i));
}

QStringList TfrmSellCun::statusTexts() const
{
    QStringList out;
    for (const QLabel* panel : StatusPanels)
        out << panel->text();
    return out;
}

void TfrmSellCun::buildTree()
{
    ui->TreeView1->clear();
    // Each root gets every name from its dictionary column as a child, and both roots start
    // expanded.
    const auto root = [&](const QString& caption, const QString& table, const QString& column) {
        auto* node = new QTreeWidgetItem(ui->TreeView1, {caption});
        for (const QString& name : qm::dictionaryNames(table, column))
            new QTreeWidgetItem(node, {name});
        node->setExpanded(true);
    };
    root(u"产品类型"_s, u"商品类型"_s, u"类别名称"_s);
    root(u"产品品牌"_s, u"品牌"_s, u"品牌名称"_s);
}

// 单个修改 and a double click: the item editor on the current item. The list keeps its
// query; only the row shows what was saved.
void TfrmSellCun::ToolButton3Click()
{
    if (!hasCurrentRow())
        return;
    // The id is read before the editor opens; if editItem fails, the editor is not shown.
    const qint64 id = ADOQuery1->fieldByName(u"ID"_s).value().toLongLong();
    TfrmEditSellCun* editor = qm::ensureForm(frmEditSellCun);
    if (!qm::guarded([&] { editor->editItem(id); }))
        return;
    qm::services().showModal(editor);
    qm::guarded([&] {
        if (editor->Saved) {
            // Only a save requeries the list. The totals are recomputed either way, with
            // qm::inStockWhere() as their condition.
            ADOQuery1->requery();
            DataSource1DataChange();
        }
        showTotals(qm::inStockWhere());
    });
}

// 批量修改
void TfrmSellCun::ToolButton10Click()
{
    // The stock query dialog is made to exist before the bulk-update window opens. Afterwards the
    // list goes back to every item through ToolButton6Click, whatever that window did.
    qm::ensureForm(frmSellCunIf);
    qm::services().showModal(qm::ensureForm(frmUdSc));
    ToolButton6Click();
}

// 商品删除: the item row goes; its colour rows stay.
void TfrmSellCun::ToolButton12Click()
{
    if (!hasCurrentRow())
        return;
    const QVariant total = ADOQuery1->fieldByName(u"库存总量"_s).value();
    // A positive stock only warns; the question below still decides.
    if (!total.isNull() && total.toDouble() > 0)
        qm::services().messageBox(u"提示：当前库存大于0！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
    qm::guarded([&] {
        if (qm::services().messageDlg(u"是否确定删除销售库存当前记录？"_s, qm::MsgIcon::Question,
                                      qm::MsgButtons::YesNo)
            == qm::MsgAnswer::Yes) {
            // The removal runs inside a transaction that is committed only once remove() has
            // returned.
            qm::Transaction tx(qm::db());
            ADOQuery1->remove();
            tx.commit();
        }
        showTotals(qm::inStockWhere());
    });
}

// 查询商品
void TfrmSellCun::ToolButton5Click()
{
    qm::services().showModal(qm::ensureForm(frmSellCunIf));
    if (!frmSellCunIf->Accepted)
        return;
    qm::guarded([&] {
        openList(frmSellCunIf->SqlText.text, frmSellCunIf->SqlText.values);
        // The list takes the dialog's whole statement, while the totals take its WhereText.
        showTotals(qm::inStockWhere(frmSellCunIf->WhereText));
    });
}

// 显示全部
void TfrmSellCun::ToolButton6Click()
{
    qm::guarded([&] {
        openList(kAllItems);
        showTotals();
    });
}

// 放大图片
void TfrmSellCun::ToolButton15Click()
{
    if (!hasCurrentRow())
        return;
    showGoodsPicture(currentText(u"图片"_s));
}

// 选择输出列
void TfrmSellCun::ToolButton7Click()
{
    qm::ensureForm(fmselectitem);
    // The column chooser's window is created before chooseGridColumns runs on the grid.
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void TfrmSellCun::ToolButton9Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 打印条码: the listed items through report/code.frf.
void TfrmSellCun::ToolButton14Click()
{
    // The report is bound to ADOQuery1, which is the list under whatever filter is current.
    qm::Report report;
    report.loadTemplate(u"code.frf"_s);
    report.setDataSet(ADOQuery1);
    showReportPreview(report);
}

// 条码设计
void TfrmSellCun::ToolButton16Click()
{
    qm::designReport(u"code.frf"_s, ADOQuery1);
}

// 生成条码: the label window, filled from the current item.
void TfrmSellCun::ToolButton17Click()
{
    if (!hasCurrentRow())
        return;
    TfrmprtCode* w = qm::ensureForm(frmprtCode);
    // the price as plain decimal text, never in exponent form: the label window reads it back
    const QString stored = currentText(u"销售价格"_s);
    // Example: a stored 59.5 becomes "59.5", while an empty price stays empty instead of becoming
    // 0.
    const QString price = stored.isEmpty() ? stored : qm::shortestText(stored.toDouble());
    w->setItem(currentText(u"服装编码"_s), currentText(u"服装名称"_s), price,
               currentText(u"类型代码"_s), currentText(u"季节代码"_s), currentText(u"品牌"_s),
               currentText(u"品牌代码"_s));
    qm::services().showModal(w);
}

// 清空数据: behind the operation password and a second question; the list stays as it is.
void TfrmSellCun::ToolButton1Click()
{
    if (!askOperationPassword())
        return;
    if (qm::services().messageDlg(u"警告：是否确定清空库存表！清空后将不可恢复！"_s, qm::MsgIcon::Error,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // Neither the grid nor the status panels are reopened afterwards, so both keep their old
    // figures.
    qm::guarded([] { qm::db().exec(u"delete from [销售库存]"_s); });
}

// 关闭返回
void TfrmSellCun::ToolButton2Click()
{
    reject();
}

// 尺码横向显示: the stock with sizes across, prepared for the goods list by whoever
// provides that window; nothing happens without it.
void TfrmSellCun::SpeedButton1Click()
{
    qm::runOpener(u"KcHeng.goodsList"_s);
}

void TfrmSellCun::ComboBox1Change()
{
    QString sql;
    // Index -1, meaning nothing chosen, returns without touching the list. None of these choices
    // refreshes the totals.
    switch (ui->ComboBox1->currentIndex()) {
    case 0:
        sql = u"select * from [销售库存] order by [服装编码]"_s;
        break;
    case 1:
        sql = u"select * from [销售库存] where [库存总量]>0 order by [服装编码]"_s;
        break;
    case 2:
        sql = u"select * from [销售库存] where [库存总量]=0 order by [服装编码]"_s;
        break;
    default:
        return;
    }
    qm::guarded([&] { openList(sql); });
}

// A node's text is tried as a goods type first and as a brand only when no item of that
// type is in stock. Failures here are not worth a message: the list stays as it was.
void TfrmSellCun::TreeView1Click()
{
    const QTreeWidgetItem* node = ui->TreeView1->currentItem();
    if (!node)
        return;
    const QString text = node->text(0);
    qm::quietly([&] {
        // Example: clicking 衬衫 lists in-stock items of that type. If there are none, the same text
        // is tried as a brand, and the totals follow whichever condition produced the rows. Root
        // captions are tried the same way.
        openList(u"select * from [销售库存] where [库存总量]>0 and [商品类型]=? order by [服装编码]"_s, {text});
        qm::SqlCondition where;
        // Tested after the first open, so a brand click opens the list twice.
        if (ADOQuery1->isEmpty()) {
            openList(u"select * from [销售库存] where [库存总量]>0 and [品牌]=? order by [服装编码]"_s, {text});
            where.andEquals(u"[品牌]", text);
        } else {
            where.andEquals(u"[商品类型]", text);
        }
        showTotals(qm::inStockWhere(where));
    });
}

void TfrmSellCun::showPicture(const QString& picture)
{
    // A file that fails to load gives a null pixmap, which hides the label just as an empty name
    // does.
    const QPixmap pixmap = picture.isEmpty() ? QPixmap() : QPixmap(qm::photoPath(picture));
    ui->Image1->setPixmap(pixmap);
    ui->Image1->setVisible(!pixmap.isNull());
}

void TfrmSellCun::DataSource1DataChange()
{
    // Without a current row, both the matrix and the picture are cleared.
    if (!hasCurrentRow()) {
        ui->Panel2->clear();
        showPicture({});
        return;
    }
    qm::guarded([&] {
        const qint64 id = ADOQuery1->fieldByName(u"ID"_s).value().toLongLong();
        ui->Panel2->showItem(id, currentText(u"所属尺码名称"_s), currentText(u"颜色尺码设置"_s));
    });
    // The picture is set outside guarded, so it still updates when the matrix lookup fails.
    showPicture(currentText(u"图片"_s));
}
