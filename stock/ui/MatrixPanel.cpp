/*
 * Shows one item's colour rows in a grid made of a colour column and kSizeSlots size slots, with a
 * hidden title grid above and a one-row 合计 footer below. showItem reads the item's size set name
 * and matrix mode from the stock or goods table, chosen by m_table. It then loads the size labels,
 * optionally rebuilt through the operator's title row, along with the colour rows, and hides each
 * slot whose label is empty. refresh repeats the last showItem, clear forgets the item, and close
 * empties the rows. Each path that replaces the rows then calls updateFooter to recompute the slot
 * sums.
 */
#include "stock/ui/MatrixPanel.h"

#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "stock/SizeEntry.h"
#include "stock/ui/ColourRowsModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

constexpr int kColourWidth = 60;
constexpr int kSlotWidth = 50;

// All three grids are built here with the same column widths, so their slot columns line up under
// one another.
QTableView* makeGrid(QWidget* parent, const QString& name, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->setColumnWidth(0, kColourWidth);
    for (int c = 1; c <= kSizeSlots; ++c)
        view->setColumnWidth(c, kSlotWidth);
    return view;
}

} // namespace

MatrixPanel::MatrixPanel(QWidget* parent)
    : QWidget(parent),
      m_model(new ColourRowsModel(this)),
      m_titleModel(new ColourRowsModel(this)),
      m_footerModel(new ColourRowsModel(this))
{
    m_titleGrid = makeGrid(this, u"DBGridEh2"_s, m_titleModel);
    m_titleGrid->hide();
    m_grid = makeGrid(this, u"DBGridEh3"_s, m_model);
    m_footer = makeGrid(this, u"DBGridEh3Footer"_s, m_footerModel);
    m_footer->horizontalHeader()->hide();
    m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setFocusPolicy(Qt::NoFocus);
    m_footer->setSelectionMode(QAbstractItemView::NoSelection);
    // The footer is one row tall plus the frame on both sides, so it never needs to scroll
    // vertically.
    m_footer->setFixedHeight(m_footer->verticalHeader()->defaultSectionSize()
                             + 2 * m_footer->frameWidth());
    {
        ColourRow sums;
        sums.colour = u"合计"_s;
        m_footerModel->setRows({sums});
    }

    // The footer follows the grid's column widths and horizontal scrolling.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, m_footer,
            [this](int section, int, int size) { m_footer->setColumnWidth(section, size); });
    // The footer's own scroll bar is hidden, but its value still follows the grid so the sums stay
    // under their columns.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_footer->horizontalScrollBar(), &QScrollBar::setValue);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleGrid);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);

    // Until an item is read, the default labels and a visible colour column set which columns
    // show.
    showGrid(SizeLabels{}, true);
    updateFooter();
}

MatrixPanel::~MatrixPanel() = default;

void MatrixPanel::showItem(qint64 id)
{
    // The stock table is keyed on [ID] and the goods table on [id], under the same two column
    // names.
    const QString sql = m_table == MatrixTable::Stock
                            ? u"select [所属尺码名称],[颜色尺码设置] from [销售库存] where [ID]=?"_s
                            : u"select [所属尺码名称],[颜色尺码设置] from [商品资料] where [id]=?"_s;
    QSqlQuery q = db().select(sql, {id});
    // An id with no row forgets the item, so refresh does nothing until another showItem.
    if (!q.next()) {
        clear();
        return;
    }
    showItem(id, q.value(0).toString(), q.value(1).toString());
}

void MatrixPanel::showItem(qint64 id, const QString& sizeSetName, const QString& matrixMode)
{
    m_id = id;
    m_sizeSetName = sizeSetName;
    m_matrixMode = matrixMode;
    m_hasItem = true;

    // The panel's own visibility and the colour column both follow the matrix mode.
    setVisible(keepsColourRows(matrixMode));
    const bool colourColumn = showsColourColumn(matrixMode);

    const std::optional<SizeSet> set = loadSizeSet(db(), sizeSetName);
    // The item is still remembered, so refresh tries again, but its rows are emptied and the
    // default labels decide which slots show.
    if (!set) {
        close();
        showGrid(SizeLabels{}, colourColumn);
        return;
    }
    SizeLabels labels = set->labels;
    // In title-row mode the labels are rebuilt for the logged-in operator and read back, falling
    // back to default-constructed labels when nothing can be read.
    if (m_titleSource == TitleSource::TitleRow) {
        const QString op = loginSession().OperatorName;
        BuildSizeTitleRow(db(), op, labels);
        labels = readSizeTitleRow(db(), op).value_or(SizeLabels{});
    }
    m_titleModel->setLabels(labels);
    // The labels are set before the rows, so the rows are read into the new slot layout.
    m_model->setLabels(labels);
    m_model->setRows(loadColourRows(db(), m_table, id));
    m_open = true;
    showGrid(labels, colourColumn);
    updateFooter();
}

void MatrixPanel::refresh()
{
    if (m_hasItem)
        showItem(m_id, m_sizeSetName, m_matrixMode);
}

void MatrixPanel::clear()
{
    m_hasItem = false;
    m_id = 0;
    close();
}

void MatrixPanel::close()
{
    m_open = false;
    m_model->setRows({});
    updateFooter();
}

void MatrixPanel::showGrid(const SizeLabels& labels, bool colourColumn)
{
    for (QTableView* view : {m_titleGrid, m_grid, m_footer}) {
        // Slot s uses label s-1: with labels "S", "M" and then an empty one, the third slot column
        // is hidden in all three grids.
        view->setColumnHidden(0, !colourColumn);
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            view->setColumnHidden(slot, labels[slot - 1].isEmpty());
    }
}

void MatrixPanel::updateFooter()
{
    ColourRow sums;
    sums.colour = u"合计"_s;
    // Each slot's sum covers every colour row; rows holding 3 and 2 in slot 1 give a footer value
    // of 5.
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        sums.setQuantity(slot, m_model->slotSum(slot));
    m_footerModel->setRows({sums});
}

} // namespace qm
