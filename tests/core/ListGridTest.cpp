/*
 * Exercises ListGrid over the sample table. The tests cover how titles split into shared header
 * cells, how the Qt model follows each change of the data set, footer sums and counts, sorting by
 * title clicks, and the current row kept in step both ways. They also cover row tints, widths,
 * visibility and order held in the column collection, snapshots, and the look of each column.
 * ShownGrid gives a shown, laid-out grid so that mouse and key events land where a user's would.
 * ModelTesterWatch turns the model tester's warnings into test failures. Each test builds its own
 * sample database and grid.
 */
#include "core/base/GridSnapshot.h"
#include "core/data/DataSet.h"
#include "core/data/GridFooter.h"
#include "core/data/GridSort.h"
#include "core/platform/Forms.h"
#include "core/platform/GridFooterBar.h"
#include "core/platform/GridHeaderView.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "tests/core/ListGridSample.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::GridColumn;
using qm::GridFooter;
using qm::GridHeaderCell;
using qm::ListGrid;
using qm::SortMarker;
using qm::test::ListGridSample;

namespace {

// The texts of one column of the grid, top to bottom.
QStringList columnTexts(const ListGrid& grid, const QString& field)
{
    QStringList out;
    // The display text is what the user sees, with any column format applied.
    const int column = grid.columnIndex(field);
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out.append(grid.model()->displayText(r, column));
    return out;
}

// A shown grid of a fixed size, as a window holds it.
struct ShownGrid {
    ListGridSample sample;
    // Members are built in declaration order, so the sample exists before open runs. They are
    // destroyed in reverse, so the grid goes before the data set it shows.
    std::unique_ptr<qm::DataSet> data = sample.open();
    ListGrid grid;
    ShownGrid()
    {
        grid.setColumns(ListGridSample::columns());
        grid.setDataSet(data.get());
        grid.resize(400, 260);
        grid.show();
        // Processing events lets the header lay out its sections, and clickTitle depends on their
        // positions.
        QApplication::processEvents();
    }
    ~ShownGrid() { qm::destroyAllForms(); }

    void clickTitle(int column)
    {
        QHeaderView* header = grid.header();
        // The point is the middle of the section, just above the header's bottom edge. With two
        // title levels the click lands on the column's own lowest cell, not on a shared upper one.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() - 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

// Fails the running test on any complaint of the model tester.
class ModelTesterWatch {
public:
    // The previous handler is kept so the destructor can put it back. Messages are not passed on
    // to it while the watch is installed.
    ModelTesterWatch() { s_previous = qInstallMessageHandler(&ModelTesterWatch::handle); }
    ~ModelTesterWatch() { qInstallMessageHandler(s_previous); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Only warnings and worse in the model tester's category count. The tester is created in
        // Warning mode, so it reports through this handler instead of stopping the program.
        if (context.category && QByteArrayView(context.category) == "qt.modeltest" && type >= QtWarningMsg)
            ADD_FAILURE() << text.toStdString();
    }
    // A plain function-pointer handler cannot reach an instance, so the previous handler is kept
    // in a static member.
    static inline QtMessageHandler s_previous = nullptr;
};

// Each expected cell is row, column, row span, column span and text. Adjacent columns whose titles
// share leading '|' parts get one cell spanning them, and a shorter title reaches down through the
// levels below. For example, 销售|金额 in a three-level header gets row 1, column 2, two rows tall.
TEST(ListGrid, HeaderCellsShareUpperTitlesOfAdjacentColumns)
{
    struct Case {
        const char* name;
        QStringList titles;
        int levels;
        QList<GridHeaderCell> cells;
    };
    const Case cases[] = {
        {"one level", {u"货号"_s, u"名称"_s}, 1, {{0, 0, 1, 1, u"货号"_s}, {0, 1, 1, 1, u"名称"_s}}},
        {"shared upper level, single column reaches down",
         {u"货号"_s, u"价格|零售"_s, u"价格|会员"_s, u"部门"_s},
         2,
         {{0, 0, 2, 1, u"货号"_s}, {0, 1, 1, 2, u"价格"_s}, {0, 3, 2, 1, u"部门"_s},
          {1, 1, 1, 1, u"零售"_s}, {1, 2, 1, 1, u"会员"_s}}},
        {"same upper title apart is two cells",
         {u"价格|零售"_s, u"货号"_s, u"价格|会员"_s},
         2,
         {{0, 0, 1, 1, u"价格"_s}, {0, 1, 2, 1, u"货号"_s}, {0, 2, 1, 1, u"价格"_s},
          {1, 0, 1, 1, u"零售"_s}, {1, 2, 1, 1, u"会员"_s}}},
        {"three levels split where the second differs",
         {u"销售|数量|本月"_s, u"销售|数量|上月"_s, u"销售|金额"_s},
         3,
         {{0, 0, 1, 3, u"销售"_s}, {1, 0, 1, 2, u"数量"_s}, {1, 2, 2, 1, u"金额"_s},
          {2, 0, 1, 1, u"本月"_s}, {2, 1, 1, 1, u"上月"_s}}},
        {"a column's own title is never shared",
         {u"合计"_s, u"合计"_s},
         1,
         {{0, 0, 1, 1, u"合计"_s}, {0, 1, 1, 1, u"合计"_s}}},
        {"no columns", {}, 1, {}},
    };
    for (const Case& c : cases) {
        int levels = 0;
        // levels is the depth of the deepest title, and it is 1 even when there are no columns.
        EXPECT_EQ(qm::gridHeaderCells(c.titles, &levels), c.cells) << c.name;
        EXPECT_EQ(levels, c.levels) << c.name;
    }
}

TEST(ListGrid, ModelKeepsStepWithTheDataSetThroughEveryChange)
{
    ModelTesterWatch watch;
    ListGridSample sample;
    auto data = sample.open();
    ListGrid grid;
    grid.setColumns(ListGridSample::columns());
    // The tester checks the model's consistency on each signal it emits. Every sort, edit, append,
    // cancel, remove, close and the data set's destruction below must keep that consistency.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    grid.setDataSet(data.get());
    ASSERT_EQ(grid.model()->rowCount(), 5);

    data->sortBy(u"服装编码"_s, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(grid, u"服装编码"_s), (QStringList{u"0012"_s, u"A01"_s, u"A02"_s, u"A03"_s, u"B02"_s}));

    data->setRecNo(1);
    data->setFieldValue(u"库存总量"_s, 7);
    // The edit already shows in the grid before post.
    EXPECT_EQ(grid.model()->displayText(1, grid.columnIndex(u"库存总量"_s)), u"7"_s);
    data->post();

    data->append();
    data->setFieldValue(u"服装编码"_s, u"C01"_s);
    data->post();
    EXPECT_EQ(grid.model()->rowCount(), 6);
    EXPECT_EQ(grid.model()->displayText(5, grid.columnIndex(u"服装编码"_s)), u"C01"_s);

    data->append();
    // A cancelled append leaves the row count as it was.
    data->cancel();
    EXPECT_EQ(grid.model()->rowCount(), 6);

    data->setRecNo(2);
    // After the sort by code, row 2 is A02.
    data->remove();   // A02
    EXPECT_EQ(columnTexts(grid, u"服装编码"_s), (QStringList{u"0012"_s, u"A01"_s, u"A03"_s, u"B02"_s, u"C01"_s}));
    data->setRecNo(0);
    data->remove();   // the first row
    data->last();
    data->remove();   // the last row
    EXPECT_EQ(columnTexts(grid, u"服装编码"_s), (QStringList{u"A01"_s, u"A03"_s, u"B02"_s}));

    data->close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    data->open();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    // Destroying the data set must empty the grid, not leave it pointing at rows that are gone.
    data.reset();   // a data set that goes away leaves an empty grid
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST(ListGrid, FootersSumCountAndShowFixedTextOverAllRows)
{
    ListGridSample sample;
    auto data = sample.open();
    ListGrid grid;
    grid.setColumns(ListGridSample::columns());
    grid.setDataSet(data.get());
    const int stock = grid.columnIndex(u"库存总量"_s);
    const int code = grid.columnIndex(u"服装编码"_s);
    const int price = grid.columnIndex(u"销售价格"_s);
    const int dept = grid.columnIndex(u"所属部门"_s);
    const int name = grid.columnIndex(u"服装名称"_s);

    // A null price counts 0; the sum of prices keeps two decimals as its column asks.
    EXPECT_EQ(grid.footerText(stock), u"18"_s);
    EXPECT_EQ(grid.footerText(code), u"5"_s);
    // 457.39 is 128.5 + 89.9 + 39 + 199.99. The stock sum above is 5 + 0 - 2 + 12 + 3 = 18.
    EXPECT_EQ(grid.footerText(price), u"457.39"_s);
    EXPECT_EQ(grid.footerText(dept), u"合计"_s);
    EXPECT_EQ(grid.footerText(name), QString());
    EXPECT_TRUE(grid.isFooterVisible());

    // Footers follow every change of the rows.
    data->setRecNo(3);
    data->setFieldValue(u"库存总量"_s, 0.1);
    data->post();
    data->setRecNo(0);
    data->setFieldValue(u"库存总量"_s, 0.2);
    data->post();
    EXPECT_EQ(grid.footerText(stock), u"1.3"_s);   // 0.2 + 0 - 2 + 0.1 + 3, no binary noise
    // Removing row 0 takes away its 0.2, which leaves 1.1 over four rows.
    data->remove();
    EXPECT_EQ(grid.footerText(stock), u"1.1"_s);
    EXPECT_EQ(grid.footerText(code), u"4"_s);

    // An empty result: zero footers; a closed one: none but the fixed text.
    data->setSql(u"select * from [货品] where [服装编码]='无'"_s);
    data->setUpdateTable(u"货品"_s, qm::kHiddenKey);
    data->open();
    EXPECT_EQ(grid.footerText(stock), u"0"_s);
    EXPECT_EQ(grid.footerText(code), u"0"_s);
    // Even with no rows, the price sum keeps the two decimals its column asks for.
    EXPECT_EQ(grid.footerText(price), u"0.00"_s);
    data->close();
    EXPECT_EQ(grid.footerText(stock), QString());
    EXPECT_EQ(grid.footerText(code), QString());
    EXPECT_EQ(grid.footerText(dept), u"合计"_s);

    // A sum over a field the result lacks shows nothing rather than a false zero.
    auto other = sample.open(u"select [服装编码] from [货品]"_s);
    // computeFooters also works on its own, taking pairs of field and footer. The count here is 4
    // because one row was removed above.
    EXPECT_EQ(qm::computeFooters(*other, {{u"库存总量"_s, GridFooter::sum()}, {u"服装编码"_s, GridFooter::count()}}),
              (QStringList{QString(), u"4"_s}));
}

TEST(ListGrid, TitleClicksSortAscendingDescendingAscendingAndMarkersStayPerColumn)
{
    ShownGrid shown;
    ListGrid& grid = shown.grid;
    const int code = grid.columnIndex(u"服装编码"_s);
    const int stock = grid.columnIndex(u"库存总量"_s);
    shown.data->setRecNo(0);   // A03 is the current item through all the sorting
    const QStringList ascending{u"0012"_s, u"A01"_s, u"A02"_s, u"A03"_s, u"B02"_s};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    struct Step {
        int column;
        SortMarker codeMarker;
        SortMarker stockMarker;
        QStringList codes;
    };
    const Step steps[] = {
        {code, SortMarker::Ascending, SortMarker::None, ascending},
        {code, SortMarker::Descending, SortMarker::None, descending},
        {code, SortMarker::Ascending, SortMarker::None, ascending},
        // another column sorts ascending; the first keeps its marker
        {stock, SortMarker::Ascending, SortMarker::Ascending, {u"B02"_s, u"A01"_s, u"0012"_s, u"A03"_s, u"A02"_s}},
        {stock, SortMarker::Ascending, SortMarker::Descending, {u"A02"_s, u"A03"_s, u"0012"_s, u"A01"_s, u"B02"_s}},
    };
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        shown.clickTitle(s.column);
        EXPECT_EQ(grid.sortMarker(code), s.codeMarker) << "click " << n;
        EXPECT_EQ(grid.sortMarker(stock), s.stockMarker) << "click " << n;
        EXPECT_EQ(columnTexts(grid, u"服装编码"_s), s.codes) << "click " << n;
        EXPECT_EQ(shown.data->fieldByName(u"服装编码"_s).asString(), u"A03"_s) << "click " << n;
        // The view's current row follows the data set's record number as A03 moves.
        EXPECT_EQ(grid.view()->currentIndex().row(), shown.data->recNo()) << "click " << n;
    }
}

// A column whose field is missing from the result, a column with no field, and a closed data set
// each make toggleTitleSort return false. Markers and rows stay untouched in every case.
TEST(ListGrid, TitleSortFailuresChangeNothing)
{
    ListGridSample sample;
    auto data = sample.open(u"select [服装编码],[库存总量] from [货品] order by [qm_key]"_s);
    ListGrid grid;
    QList<GridColumn> columns = ListGridSample::columns();
    columns.append(GridColumn());   // a column without a field
    grid.setColumns(columns);
    grid.setDataSet(data.get());
    const QStringList before = columnTexts(grid, u"服装编码"_s);

    // 服装名称 is not in this result; the last column has no field.
    for (const int column : {grid.columnIndex(u"服装名称"_s), int(columns.size()) - 1}) {
        EXPECT_FALSE(grid.toggleTitleSort(column));
        EXPECT_EQ(grid.sortMarker(column), SortMarker::None);
        EXPECT_EQ(columnTexts(grid, u"服装编码"_s), before);
    }
    data->close();
    EXPECT_FALSE(grid.toggleTitleSort(grid.columnIndex(u"服装编码"_s)));
    EXPECT_EQ(grid.sortMarker(grid.columnIndex(u"服装编码"_s)), SortMarker::None);

    // With the title sort off a click only tells the window.
    data->open();
    grid.setTitleSortEnabled(false);
    QSignalSpy clicked(&grid, &ListGrid::titleClicked);
    // The header's signal is emitted directly, so the grid needs neither a show nor a layout.
    Q_EMIT grid.header()->sectionClicked(grid.columnIndex(u"服装编码"_s));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(columnTexts(grid, u"服装编码"_s), before);
}

TEST(ListGrid, CurrentRowFollowsTheDataSetBothWays)
{
    ShownGrid shown;
    QSignalSpy changed(&shown.grid, &ListGrid::currentRowChanged);

    shown.data->setRecNo(3);
    EXPECT_EQ(shown.grid.view()->currentIndex().row(), 3);
    // The selection follows the current row.
    EXPECT_TRUE(shown.grid.view()->selectionModel()->isRowSelected(3, {}));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 3);

    // A click on a row makes it the data set's current row.
    QTableView* view = shown.grid.view();
    const QRect cell = view->visualRect(shown.grid.model()->index(1, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(shown.data->recNo(), 1);
    EXPECT_EQ(changed.last().at(0).toInt(), 1);
    // Whole rows are selected, one at a time.
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);

    // From row 1, the Down key moves to row 2, which is B02 in table order.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(shown.data->recNo(), 2);
    EXPECT_EQ(shown.data->fieldByName(u"服装编码"_s).asString(), u"B02"_s);

    QSignalSpy doubleClicked(&shown.grid, &ListGrid::rowDoubleClicked);
    const QPoint lastRow = view->visualRect(shown.grid.model()->index(4, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, lastRow);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, lastRow);
    ASSERT_EQ(doubleClicked.count(), 1);
    // The signal carries the row that was double-clicked, the last one here.
    EXPECT_EQ(doubleClicked.first().at(0).toInt(), 4);

    shown.data->close();
    // A closed data set leaves no current row, -1, and no selection.
    EXPECT_EQ(shown.grid.currentRow(), -1);
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());
}

TEST(ListGrid, RowsTheWindowPicksAreTinted)
{
    ShownGrid shown;
    // Exhausted stock: nothing or less left.
    shown.grid.setRowTint([](const qm::DataSet& data, int row) {
        return data.value(row, data.fieldIndex(u"库存总量"_s)).toDouble() <= 0;
    });
    shown.data->setRecNo(4);   // keep the selection off the rows looked at
    const QColor tint(0x93, 0xFF, 0xFF);
    EXPECT_EQ(qm::GridModel::tintColor(), tint);
    for (int r = 0; r < 5; ++r) {
        // In table order, A01 at row 1 has stock 0 and B02 at row 2 has stock -2.
        const bool exhausted = r == 1 || r == 2;   // A01 at 0, B02 at -2
        for (int c = 0; c < shown.grid.model()->columnCount(); ++c)
            EXPECT_EQ(shown.grid.model()->index(r, c).data(Qt::BackgroundRole).value<QColor>() == tint, exhausted)
                << r << "," << c;
    }
    // ... and the view paints them so.
    QTableView* view = shown.grid.view();
    const QImage image = view->viewport()->grab().toImage();
    const QRect tinted = view->visualRect(shown.grid.model()->index(2, shown.grid.columnIndex(u"服装名称"_s)));
    const QRect plain = view->visualRect(shown.grid.model()->index(0, shown.grid.columnIndex(u"服装名称"_s)));
    const qreal dpr = image.devicePixelRatio();
    // The pixel is three points inside the cell's top-right corner. It is scaled by the device
    // pixel ratio because the grabbed image holds device pixels.
    EXPECT_EQ(QColor(image.pixel((tinted.topRight() + QPoint(-3, 3)) * dpr)), tint);
    EXPECT_NE(QColor(image.pixel((plain.topRight() + QPoint(-3, 3)) * dpr)), tint);
}

TEST(ListGrid, ColumnsFollowTheCollectionAndTheFooterFollowsTheColumns)
{
    ShownGrid shown;
    ListGrid& grid = shown.grid;
    QHeaderView* header = grid.header();
    qm::GridColumns* columns = grid.columns();
    const int name = grid.columnIndex(u"服装名称"_s);
    const int price = grid.columnIndex(u"销售价格"_s);

    // The footer cell is compared with the title section through global coordinates, so both its
    // position and its width must match the title's.
    auto footerUnderTitle = [&](int column) {
        const QRect cell = grid.footerBar()->cellRect(column);
        const int title = grid.footerBar()->mapFromGlobal(header->viewport()->mapToGlobal(
                              QPoint(header->sectionViewportPosition(column), 0))).x();
        return cell.x() == title && cell.width() == header->sectionSize(column);
    };

    columns->setWidth(name, 150);
    EXPECT_EQ(header->sectionSize(name), 150);
    EXPECT_TRUE(footerUnderTitle(price));
    columns->setVisible(name, false);
    EXPECT_TRUE(header->isSectionHidden(name));
    // A hidden column gets an empty footer cell.
    EXPECT_TRUE(grid.footerBar()->cellRect(name).isEmpty());
    EXPECT_TRUE(footerUnderTitle(price));
    columns->setVisible(name, true);
    EXPECT_EQ(header->sectionSize(name), 150);   // the width survives hiding

    // What the user does to the titles comes back to the collection.
    header->resizeSection(price, 95);
    EXPECT_EQ(columns->width(price), 95);
    // Dragging a title to the front is reported back as the first entry of the collection's order.
    header->moveSection(header->visualIndex(price), 0);
    EXPECT_EQ(columns->order().first(), price);
    EXPECT_TRUE(footerUnderTitle(price));

    // The footer scrolls with the rows.
    ASSERT_TRUE(grid.horizontalScrollBar()->isVisible());
    const int scrolled = grid.horizontalScrollBar()->maximum();
    ASSERT_GT(scrolled, 0);
    // The grid's own bar drives both the view's bar and the header's offset.
    grid.horizontalScrollBar()->setValue(scrolled);
    EXPECT_EQ(grid.view()->horizontalScrollBar()->value(), scrolled);
    EXPECT_EQ(header->offset(), scrolled);
    for (int c = 0; c < columns->count(); ++c)
        EXPECT_TRUE(footerUnderTitle(c)) << c;

    // Two title rows for the shared "价格" title.
    EXPECT_EQ(qobject_cast<qm::GridHeaderView*>(header)->levels(), 2);
    columns->setVisible(price, false);
    columns->setVisible(grid.columnIndex(u"会员价格"_s), false);
    // With both price columns hidden, no shown title has a '|' part, so the header falls back to
    // one level.
    EXPECT_EQ(qobject_cast<qm::GridHeaderView*>(header)->levels(), 1);
}

// Without columns from the window, every field except the hidden key becomes a column. None of
// them has a footer, so the footer bar is hidden.
TEST(ListGrid, WithoutColumnsEveryFieldButTheHiddenKeyShows)
{
    ListGridSample sample;
    auto data = sample.open();
    ListGrid grid;
    grid.setDataSet(data.get());
    QStringList fields;
    for (int c = 0; c < grid.columns()->count(); ++c)
        fields.append(grid.columns()->at(c).field);
    EXPECT_EQ(fields, (QStringList{u"服装编码"_s, u"服装名称"_s, u"库存总量"_s, u"销售价格"_s, u"会员价格"_s,
                                   u"所属部门"_s}));
    EXPECT_FALSE(grid.isFooterVisible());

    // The user's choice survives opening the same statement again.
    grid.columns()->setVisible(1, false);
    // Opening the same statement again keeps the user's column visibility.
    data->open();
    EXPECT_FALSE(grid.columns()->isVisible(1));
    EXPECT_FALSE(grid.snapshot().titles.contains(u"服装名称"_s));
    EXPECT_FALSE(grid.snapshot().titles.contains(qm::kHiddenKey));

    // Even a column the window names after the hidden key stays out.
    GridColumn key;
    key.field = qm::kHiddenKey;
    GridColumn code;
    code.field = u"服装编码"_s;
    // The column on the hidden key is dropped, which leaves one column.
    grid.setColumns({key, code});
    EXPECT_EQ(grid.columns()->count(), 1);
}

// The snapshot holds the shown columns in visual order, with a missing title replaced by the field
// name. It also holds every row in the current sort, the footers, and which columns are numeric.
TEST(ListGrid, SnapshotHoldsVisibleColumnsInOrderAllRowsSortedAndTheFooter)
{
    ShownGrid shown;
    ListGrid& grid = shown.grid;
    grid.columns()->setVisible(grid.columnIndex(u"会员价格"_s), false);
    grid.header()->moveSection(grid.header()->visualIndex(grid.columnIndex(u"所属部门"_s)), 0);
    grid.toggleTitleSort(grid.columnIndex(u"库存总量"_s));
    // The second click on the same title makes the sort descending.
    grid.toggleTitleSort(grid.columnIndex(u"库存总量"_s));   // descending

    const qm::GridSnapshot s = grid.snapshot();
    EXPECT_EQ(s.titles, (QStringList{u"所属部门"_s, u"库存总量"_s, u"产品货号"_s, u"产品名称"_s, u"价格|销售价格"_s}));
    EXPECT_EQ(s.widths, (QList<int>{80, 70, 80, 120, 70}));
    EXPECT_EQ(s.numeric, (QList<bool>{false, true, false, false, true}));
    ASSERT_EQ(s.rows.size(), 5);
    EXPECT_EQ(s.rows.first(), (QStringList{u"二店"_s, u"12"_s, u"A02"_s, u"童装外套"_s, u"199.99"_s}));
    // Descending stock puts 0012 third, with stock 3, and its null price becomes an empty cell.
    EXPECT_EQ(s.rows.at(2), (QStringList{u"一店"_s, u"3"_s, u"0012"_s, u"衬衫"_s, QString()}));
    EXPECT_EQ(s.footers, (QStringList{u"合计"_s, u"18"_s, u"5"_s, QString(), u"457.39"_s}));
    // The count footer of the code column is numeric, although the code column itself is not.
    EXPECT_EQ(s.footerNumeric, (QList<bool>{false, true, true, false, true}));

    // Hiding the footer removes it from the snapshot and hides the bar.
    grid.setFooterVisible(false);
    EXPECT_FALSE(grid.snapshot().hasFooter());
    EXPECT_FALSE(grid.footerBar()->isVisible());
}

TEST(ListGrid, ColumnLooksAndFormats)
{
    ListGridSample sample;
    auto data = sample.open();
    ListGrid grid;
    QList<GridColumn> columns = ListGridSample::columns();
    // Entry 4 of the column list is the member price, so the format applies to the model's column
    // 4.
    columns[4].format = [](const QVariant& v) {
        return v.isNull() ? QString() : u"¥"_s + QString::number(v.toDouble(), 'f', 2);
    };
    grid.setColumns(columns);
    grid.setDataSet(data.get());
    const QModelIndex stock = grid.model()->index(0, grid.columnIndex(u"库存总量"_s));
    EXPECT_EQ(stock.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // The stock column is drawn bold and in its colour, and it is right-aligned because it is
    // numeric.
    EXPECT_TRUE(stock.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(stock.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QModelIndex name = grid.model()->index(0, grid.columnIndex(u"服装名称"_s));
    EXPECT_FALSE(name.data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(name.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Row 4 in table order is 0012, whose member price of 60.5 is formatted to two decimals.
    EXPECT_EQ(grid.model()->index(4, 4).data().toString(), u"¥60.50"_s);
    // The header data of a '|' title is its lowest part.
    EXPECT_EQ(grid.model()->headerData(3, Qt::Horizontal).toString(), u"销售价格"_s);
    EXPECT_FALSE(grid.model()->flags(name) & Qt::ItemIsEditable);
}

// Sorts by code, tints the rows with stock of zero or less, and picks a current row before the
// grid is grabbed and saved as a screenshot.
TEST(ListGrid, SampleListScreenshot)
{
    ShownGrid shown;
    shown.grid.setRowTint([](const qm::DataSet& data, int row) {
        return data.value(row, data.fieldIndex(u"库存总量"_s)).toDouble() <= 0;
    });
    shown.grid.resize(640, 240);
    shown.grid.toggleTitleSort(shown.grid.columnIndex(u"服装编码"_s));
    shown.data->setRecNo(3);
    QApplication::processEvents();
    const QImage image = shown.grid.grab().toImage();
    EXPECT_FALSE(image.isNull());
    qm::test::saveScreenshot(&shown.grid, u"ListGrid"_s);
}

} // namespace
