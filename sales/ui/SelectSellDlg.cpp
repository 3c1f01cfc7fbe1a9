/*
 * The till's goods picker shows the goods data set the till hands over in a grid, with a type tree
 * and, for the current row, a picture and the colour x size panel. On 选择 it either adds the row's
 * lines to the bill or only accepts, leaving that row current. setGoods must run before showing.
 * The grid is bound to the data set only while the picker is visible. Browsing by type or through
 * the stock query form reopens that same data set, so the till reads the picker's last search.
 * pickItemLines builds the unpriced lines for a stock row, going through the colour x size picker
 * for goods kept by colour and size.
 */
#include "sales/ui/SelectSellDlg.h"

#include "core/base/Guarded.h"
#include "core/base/DbError.h"
#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "sales/ui/TillWindow.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/GoodsLookup.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmSelectSell.h"

#include <QLabel>
#include <QHideEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmSelectSell* frmSelectSell = nullptr;

namespace {

const QString kNone = u"无"_s;

QString textOf(const qm::DataSet& data, const QString& field)
{
    return qm::textOr(data, field);
}

void box(const QString& text, const QString& caption, qm::MsgIcon icon)
{
    qm::services().messageBox(text, caption, icon, qm::MsgButtons::Ok);
}

} // namespace

// Each column gets a field, a width and, where one is given, a title. Only the goods code column
// has a footer, which is a row count.
QList<qm::GridColumn> TfrmSelectSell::gridColumns()
{
    const auto column = [](const QString& field, int width, const QString& title = {}) {
        qm::GridColumn c;
        c.field = field;
        c.title = title;
        c.width = width;
        return c;
    };
    qm::GridColumn code = column(u"服装编码"_s, 80, u"产品货号"_s);
    code.footer = qm::GridFooter::count();
    return {
        column(u"所属部门"_s, 80),
        column(u"库存总量"_s, 70),
        column(u"销售价格"_s, 70),
        column(u"条形码"_s, 120),
        code,
        column(u"服装名称"_s, 120, u"产品名称"_s),
        column(u"商品类型"_s, 70, u"产品类型"_s),
        column(u"计量单位"_s, 60),
        column(u"品牌"_s, 70),
        column(u"季节"_s, 60),
        column(u"颜色名"_s, 70, u"颜色"_s),
        column(u"尺码名"_s, 70, u"尺码"_s),
        column(u"厂家"_s, 100),
        column(u"进货价格"_s, 70),
        column(u"会员价格"_s, 70),
        column(u"库存上限"_s, 70),
        column(u"库存下限"_s, 70),
        column(u"进货日期"_s, 90),
        column(u"状态"_s, 60),
    };
}

TfrmSelectSell::TfrmSelectSell(QWidget* parent)
    : FormWindow(parent)
{
    // These two buttons never become the default button on focus, so Enter does not press them.
    ui->BitBtn2->setAutoDefault(false);
    ui->BitBtn3->setAutoDefault(false);
    ui->DBGridEh1->setColumns(gridColumns());

    connect(ui->TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1Click(node); });
    connect(ui->DBGridEh1, &qm::ListGrid::currentRowChanged, this, &TfrmSelectSell::CurrentRowChanged);
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &TfrmSelectSell::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSelectSell::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelectSell::BitBtn2Click);
    // Only BitBtn3 runs inside qm::guarded, because it shows the query form and reopens the data
    // set with that form's text.
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn3Click(); }); });
}

TfrmSelectSell::~TfrmSelectSell() = default;

// The POS runs every scan through the data set it hands over here, and most scans pick
// their one item without showing the picker: the grid follows the data set only while
// the picker shows, so a scan never lays out a hidden grid.
void TfrmSelectSell::setGoods(qm::DataSet* goods)
{
    m_goods = goods;
    // While the picker is hidden the data set is only remembered, and FormShow binds it on the
    // next show.
    if (isVisible() && ui->DBGridEh1->dataSet() != goods)
        ui->DBGridEh1->setDataSet(goods);
}

void TfrmSelectSell::hideEvent(QHideEvent* event)
{
    FormWindow::hideEvent(event);
    // Only hides the program causes (accept, reject, hide) unbind the grid. A spontaneous hide
    // from the window system keeps it bound.
    if (!event->spontaneous())
        ui->DBGridEh1->setDataSet(nullptr);
}

void TfrmSelectSell::FormShow()
{
    if (m_goods && ui->DBGridEh1->dataSet() != m_goods)
        ui->DBGridEh1->setDataSet(m_goods);
    // The tree is rebuilt on every show, so types added to the dictionary since the last show
    // appear.
    ui->TreeView1->clear();
    auto* root = new QTreeWidgetItem(ui->TreeView1, QStringList{u"产品类型"_s});
    for (const QString& type : qm::dictionaryNames(u"商品类型"_s, u"类别名称"_s))
        new QTreeWidgetItem(root, QStringList{type});
    ui->TreeView1->expandAll();
    // This fills the picture and the matrix for the row that is already current when the picker
    // opens.
    CurrentRowChanged();
}

void TfrmSelectSell::TreeView1Click(QTreeWidgetItem* node)
{
    qm::DataSet* data = goods();
    if (!node || !data)
        return;
    // Browsing by type lists the goods without stock too.
    qm::SqlCondition where;
    where.andEquals(u"[商品类型]", node->text(0));
    // A login store of 全部 adds no department filter. Any other store limits the list to that
    // department.
    const QString store = qm::loginSession().SaleStore;
    if (store != u"全部")
        where.andEquals(u"[所属部门]", store);
    // a failed browse leaves the list as the query left it
    qm::quietly([&] {
        data->close();
        data->setSql(u"select * from [销售库存]"_s + where.whereClause() + u" order by [服装编码]"_s,
                     where.values());
        data->open();
    });
    CurrentRowChanged();
}

void TfrmSelectSell::CurrentRowChanged()
{
    // The POS search moves the row while the picker is hidden; the picture and colour
    // rows are read when someone can see them.
    if (!isVisible())
        return;
    qm::DataSet* data = goods();
    // A recNo below 0 means there is no current row, so both panels are emptied.
    if (!data || !data->isActive() || data->isEmpty() || data->recNo() < 0) {
        ui->DBGridEh3->clear();
        ui->Image1->clear();
        ui->Image1->hide();
        return;
    }
    // While the row is being edited or inserted, the panels keep what they show.
    if (data->state() == qm::DataSet::State::Edit || data->state() == qm::DataSet::State::Insert)
        return;

    const QString picture = textOf(*data, u"图片"_s);
    QPixmap pix;
    // The picture field holds a file name under photo/ in the home path. An empty name or a file
    // that fails to load hides the image.
    if (!picture.isEmpty() && pix.load(qm::homePath(u"photo/"_s + picture))) {
        ui->Image1->setPixmap(pix);
        ui->Image1->show();
    } else {
        ui->Image1->clear();
        ui->Image1->hide();
    }
    ui->DBGridEh3->showItem(data->fieldByName(u"ID"_s).value().toLongLong(),
                        textOf(*data, u"所属尺码名称"_s), textOf(*data, u"颜色尺码设置"_s));
}

void TfrmSelectSell::BitBtn3Click()
{
    TfrmSellCunIf* query = qm::ensureForm(frmSellCunIf);
    qm::services().showModal(query);
    qm::DataSet* data = goods();
    // If the query form is cancelled, the data set keeps its current search.
    if (!query->Accepted || !data)
        return;
    data->close();
    data->open(query->SqlText);
    CurrentRowChanged();
}

void TfrmSelectSell::BitBtn1Click()
{
    // Refused is reset on every 选择, so it reports only this pick.
    Refused = false;
    qm::DataSet* data = goods();
    if (!data || !data->isActive() || data->isEmpty())
        return;
    // When AddLines is set and nothing is added, the dialog stays open and Accepted keeps its
    // value. When AddLines is not set, the pick only accepts.
    if (AddLines && !addCurrentItem())
        return;
    Accepted = true;
    accept();
}

void TfrmSelectSell::PickOnly()
{
    // Accepted is cleared first, so a pick that adds nothing leaves it false for the till.
    Accepted = false;
    BitBtn1Click();
    hide();
}

bool TfrmSelectSell::addLine(const qm::SaleLine& line)
{
    // With no bill, nothing is added and Refused stays false.
    if (!Bill)
        return false;
    if (const std::optional<qm::EntryFault> fault = Bill->addLine(line, Entry)) {
        qm::showEntryFault(*fault);
        Refused = true;
        return false;
    }
    return true;
}

bool TfrmSelectSell::addCurrentItem()
{
    qm::DataSet& item = *goods();
    // A stock total of 0 or below refuses the item before any line is built.
    if (item.fieldByName(u"库存总量"_s).value().toDouble() <= 0) {
        box(u"当前商品库存不足！"_s, u"提示"_s, qm::MsgIcon::Information);
        return false;
    }
    const std::optional<QList<qm::SaleLine>> lines = qm::pickItemLines(item, Entry.quantity, Entry.salesman);
    if (!lines)
        return false;
    // Lines from the colour x size picker stop at the first one refused, the pick stands.
    const bool fromMatrix = qm::keepsColourRows(textOf(item, u"颜色尺码设置"_s));
    for (const qm::SaleLine& line : *lines) {
        if (!addLine(line))
            return fromMatrix;
    }
    return true;
}

std::optional<QList<qm::SaleLine>> qm::pickItemLines(const DataSet& item, const QString& quantityText,
                                                     const QString& salesman)
{
    const QString barcode = qm::textOr(item, u"条形码"_s, kNone);
    const QString mode = textOf(item, u"颜色尺码设置"_s);
    const QString cashier = qm::loginSession().OperatorName;

    // For goods not kept by colour rows, one line is built from the row's own colour and size
    // names with slot 0, and the quantity text is not parsed here.
    if (!qm::keepsColourRows(mode)) {
        return QList<SaleLine>{qm::stockSaleLine(item, barcode, qm::textOr(item, u"颜色名"_s, kNone),
                                                 qm::textOr(item, u"尺码名"_s, kNone), 0,
                                                 qm::textOr(item, u"计量单位"_s, kNone), cashier, salesman)};
    }

    // A quantity that fails to parse or exceeds kQuantityPerLine is reported, and nothing is
    // returned.
    const std::optional<double> quantity = qm::parseQuantity(quantityText, qm::limits::kQuantityPerLine);
    if (!quantity) {
        qm::showError(qm::entryFaultMessage({qm::EntryFault::Quantity, quantityText}));
        return std::nullopt;
    }
    const qint64 id = item.fieldByName(u"ID"_s).value().toLongLong();
    const QString sizeSet = textOf(item, u"所属尺码名称"_s);
    // Any colour row with an empty colour stops the pick before the picker opens.
    for (const qm::ColourRow& row : qm::loadColourRows(qm::db(), qm::MatrixTable::Stock, id)) {
        if (row.colour.isEmpty()) {
            box(u"此产品有颜色未填，请到[库存资料管理]里修改颜色！"_s, u"警告"_s, qm::MsgIcon::Warning);
            return std::nullopt;
        }
    }
    TfrmSelCC* picker = qm::ensureForm(frmSelCC);
    picker->LoadItem(id, sizeSet, mode, *quantity);
    qm::services().showModal(picker);
    if (!picker->Accepted)
        return std::nullopt;

    // One line per ticked colour x ticked size, colour by colour.
    const QString unit = qm::textOr(item, u"计量单位"_s, QString());
    QList<SaleLine> lines;
    for (const TfrmSelCC::Cell& cell : picker->PickedCells())
        lines << qm::stockSaleLine(item, barcode, cell.colour, cell.size, cell.slot, unit, cashier, salesman);
    return lines;
}

void TfrmSelectSell::BitBtn2Click()
{
    Accepted = false;
    // QDialog::reject is called directly, because this class's reject() calls BitBtn2Click and
    // calling it here would recurse.
    QDialog::reject();
}

void TfrmSelectSell::reject()
{
    BitBtn2Click();
}
