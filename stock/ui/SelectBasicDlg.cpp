/*
 * Implements the goods picker. FormShow refills the goods-type tree from [商品类型], resets Accepted
 * and opens [销售库存] under the caller's SqlText. A tree click or the stock query dialog replaces
 * that list. Each move, open or close of ADOQuery1 refreshes the picture, note and colour-size
 * matrix through DataSource1DataChange. 选中 or a double click stores the current row's ID in
 * GoodsId and accepts.
 */
#include "stock/ui/SelectBasicDlg.h"

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmSelectBasic.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmSelectBasic* frmSelectBasic = nullptr;

namespace {

// Field reads in this file go through qm::textOr under this short name.
QString textOf(const qm::DataSet& data, const QString& field)
{
    return qm::textOr(data, field);
}

} // namespace

QList<qm::GridColumn> TfrmSelectBasic::gridColumns()
{
    using qm::GridColumn;
    using qm::GridFooter;
    // Only these two columns get footers here: the stock is summed and the codes are counted.
    GridColumn stock = qm::gridColumn(u"库存总量"_s, 70);
    stock.footer = GridFooter::sum();
    GridColumn code = qm::gridColumn(u"服装编码"_s, 80, u"产品编码"_s);
    code.footer = GridFooter::count();
    return {
        qm::gridColumn(u"所属部门"_s, 80),   stock,
        code,                     qm::gridColumn(u"条形码"_s, 120),
        qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s),
        qm::gridColumn(u"商品类型"_s, 70, u"产品类型"_s),
        qm::gridColumn(u"进货价格"_s, 70),   qm::gridColumn(u"进货折扣"_s, 70),
        qm::gridColumn(u"计量单位"_s, 70),   qm::gridColumn(u"品牌"_s, 70),
        qm::gridColumn(u"季节"_s, 60),       qm::gridColumn(u"颜色名"_s, 70),
        qm::gridColumn(u"尺码名"_s, 70),     qm::gridColumn(u"厂家"_s, 100),
        qm::gridColumn(u"销售价格"_s, 70),   qm::gridColumn(u"会员价格"_s, 70),
        qm::gridColumn(u"库存上限"_s, 70),   qm::gridColumn(u"库存下限"_s, 70),
        qm::gridColumn(u"进货日期"_s, 90),   qm::gridColumn(u"状态"_s, 60),
    };
}

TfrmSelectBasic::TfrmSelectBasic(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(gridColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->Image1->hide();
    // The grids scroll: their many columns must not widen the dialog past the screen.
    ui->DBGridEh1->setMinimumWidth(300);
    ui->Panel5->setMinimumWidth(300);
    resize(1024, 660);

    connect(ui->TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TreeView1Click(node); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSelectBasic::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelectBasic::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSelectBasic::BitBtn3Click);
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &TfrmSelectBasic::BitBtn1Click);
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmSelectBasic::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmSelectBasic::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::closed, this, &TfrmSelectBasic::DataSource1DataChange);
}

TfrmSelectBasic::~TfrmSelectBasic() = default;

void TfrmSelectBasic::FormShow()
{
    fillTree();
    Accepted = false;
    // The clause and its bound values come from the same condition, so the placeholders and values
    // stay matched; an empty condition lists every item.
    openGoods(u"select * from [销售库存]"_s + SqlText.whereClause(), SqlText.values());
}

void TfrmSelectBasic::fillTree()
{
    ui->TreeView1->clear();
    auto* root = new QTreeWidgetItem(ui->TreeView1, {u"产品类型"_s});
    // If the type query fails, only the root node remains, still expanded, and the picker stays
    // usable.
    qm::guarded([&] {
        QSqlQuery q = qm::db().select(u"select * from [商品类型]"_s);
        // The column is looked up once by name, and the loop reads it by index.
        const int name = q.record().indexOf(u"类别名称"_s);
        while (q.next())
            new QTreeWidgetItem(root, {q.value(name).toString()});
    });
    root->setExpanded(true);
}

void TfrmSelectBasic::openGoods(const QString& sql, const QVariantList& values)
{
    qm::openList(ADOQuery1, {sql, values});
}

// A goods type (or the root, which runs the same statement on its own caption).
void TfrmSelectBasic::TreeView1Click(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // a failed click leaves the list closed
    qm::quietly([&] {
        // Closing first means a failure in setSql or open leaves the list closed, which
        // DataSource1DataChange shows as a cleared matrix.
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [销售库存] where [商品类型]=? order by [服装编码]"_s, {node->text(0)});
        ADOQuery1->open();
    });
}

void TfrmSelectBasic::DataSource1DataChange()
{
    // While a row is being edited or inserted, the panels are left as they are.
    if (ADOQuery1->state() == qm::DataSet::State::Edit || ADOQuery1->state() == qm::DataSet::State::Insert)
        return;
    // No list, no rows or no current row clears only the matrix; the picture and note keep what
    // they last showed.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0) {
        ui->Panel5->clear();
        return;
    }
    showPicture(textOf(*ADOQuery1, u"图片"_s));
    ui->Memo1->setPlainText(textOf(*ADOQuery1, u"备注"_s));
    const int idField = ADOQuery1->fieldIndex(u"ID"_s);
    // Without an ID field the matrix is cleared, but the picture and note above are already
    // refreshed.
    if (idField < 0) {
        ui->Panel5->clear();
        return;
    }
    qm::guarded([&] {
        ui->Panel5->showItem(ADOQuery1->currentValue(idField).toLongLong(), textOf(*ADOQuery1, u"所属尺码名称"_s),
                         textOf(*ADOQuery1, u"颜色尺码设置"_s));
    });
}

// An empty name or a file that cannot be read hides the picture; "此处为图片" shows.
void TfrmSelectBasic::showPicture(const QString& file)
{
    QPixmap picture;
    if (file.isEmpty() || !picture.load(qm::homePath(u"photo/"_s + file))) {
        ui->Image1->clear();
        ui->Image1->hide();
        return;
    }
    // Scaled to the label's parent with proportions kept, so a large photo does not grow the
    // dialog.
    ui->Image1->setPixmap(picture.scaled(ui->Image1->parentWidget()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->Image1->show();
}

// 选中 or a double click: only a list with a row gives an item.
void TfrmSelectBasic::BitBtn1Click()
{
    // The same test as DataSource1DataChange: a closed or empty list leaves the dialog open and
    // Accepted false.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0)
        return;
    const int idField = ADOQuery1->fieldIndex(u"ID"_s);
    if (idField < 0)
        return;
    GoodsId = ADOQuery1->currentValue(idField).toLongLong();
    Accepted = true;
    accept();
}

void TfrmSelectBasic::BitBtn2Click()
{
    Accepted = false;
    // GoodsId keeps whatever it held before; callers go by Accepted.
    reject();
}

// 高级查询: the stock query dialog; its statement replaces the list when accepted.
void TfrmSelectBasic::BitBtn3Click()
{
    // Created on first use. If that dialog is not accepted, the current list stays.
    qm::ensureForm(frmSellCunIf);
    qm::services().showModal(frmSellCunIf);
    if (!frmSellCunIf->Accepted)
        return;
    // The dialog's whole statement replaces the list; the caller's SqlText is not combined with
    // it.
    openGoods(frmSellCunIf->SqlText.text, frmSellCunIf->SqlText.values);
}
