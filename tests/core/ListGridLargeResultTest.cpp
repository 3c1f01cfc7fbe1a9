// The list grid's large-result mode shows, sums and sorts exactly as the grid that holds
// every row, while it reads the rows page by page.

#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridFooterBar.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;
using qm::GridColumn;
using qm::GridFooter;
using qm::ListGrid;

namespace {

QList<GridColumn> columns()
{
    return {
        {u"服装编码"_s, u"编码"_s, 80, true, {}, false, GridFooter::count(), {}},
        {u"所属部门"_s, u"部门"_s, 80, true, {}, false, {}, {}},
        {u"库存总量"_s, u"库存"_s, 60, true, {}, false, GridFooter::sum(), {}},
        {u"销售价格"_s, u"售价"_s, 60, true, {}, false, GridFooter::sum(2), {}},
        {u"服装名称"_s, u"名称"_s, 80, false, {}, false, {}, {}},
    };
}

std::string texts(const ListGrid& grid)
{
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns()->count(); ++c)
            cells << (grid.columns()->isVisible(c) ? grid.model()->displayText(r, c) : QString());
        out << cells.join(u'|');
    }
    return out.join(u'\n').toStdString();
}

class ListGridLargeResult : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        const QStringList depts{u"总店"_s, u"一店"_s, u"二店"_s};
        for (int i = 0; i < 47; ++i) {
            qm::test::StockItem(u"G%1"_s.arg((i * 7) % 47, 3, 10, QChar(u'0')))
                .name(u"名%1"_s.arg(i))
                .department(depts.at(i % 3))
                .stock(double(i % 5) - 1.5)
                .price(10.25 + i)
                .insert(t->db());
        }
    }
    void TearDown() override { qm::destroyAllForms(); }

    // A grid over the stock; paged when asked, with a limit far below the 47 rows.
    std::unique_ptr<ListGrid> grid(qm::DataSet& data, bool paged, const QString& sql)
    {
        auto g = std::make_unique<ListGrid>();
        g->setColumns(columns());
        g->setDataSet(&data);
        if (paged)
            g->setLargeResult({.memoryLimit = 10, .pageSize = 7, .fields = {}, .sums = {}}, {u"ID"_s});
        data.setSql(sql);
        data.open();
        g->resize(500, 300);
        return g;
    }
    std::unique_ptr<qm::test::TestDatabase> t;
};

TEST_P(ListGridLargeResult, ShowsSumsAndSortsAsTheGridInMemory)
{
    const QString sql = u"select * from [销售库存] where [库存总量]>-2"_s;
    qm::DataSet whole(&t->db()), paged(&t->db());
    auto a = grid(whole, false, sql);
    auto b = grid(paged, true, sql);
    ASSERT_FALSE(whole.isPaged());
    ASSERT_TRUE(paged.isPaged());
    EXPECT_EQ(paged.recordCount(), 47);
    // only the shown fields and the ones asked for are read
    EXPECT_LT(paged.fieldIndex(u"服装名称"_s), 0);
    EXPECT_LT(paged.fieldIndex(u"厂家"_s), 0);
    EXPECT_GE(paged.fieldIndex(u"ID"_s), 0);

    EXPECT_EQ(texts(*b), texts(*a));
    EXPECT_EQ(b->footerTexts(), a->footerTexts());

    // title clicks: ties keep the table's order both ways, as the sort in memory does
    for (const int column : {1, 1, 2, 0, 3, 2}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(a->toggleTitleSort(column));
        ASSERT_TRUE(b->toggleTitleSort(column));
        EXPECT_EQ(texts(*b), texts(*a));
        EXPECT_EQ(b->sortMarker(column), a->sortMarker(column));
    }
    EXPECT_EQ(b->footerTexts(), a->footerTexts());

    // moving through the rows reads the pages it needs
    paged.last();
    EXPECT_EQ(paged.recNo(), 46);
    EXPECT_EQ(paged.fieldByName(u"服装编码"_s).asString(), whole.value(46, whole.fieldIndex(u"服装编码"_s)).toString());
    EXPECT_TRUE(paged.locate(u"服装编码"_s, u"G003"_s));
    EXPECT_TRUE(whole.locate(u"服装编码"_s, u"G003"_s));
    EXPECT_EQ(paged.recNo(), whole.recNo());

    // such a result is read-only
    EXPECT_THROW(paged.edit(), qm::DbError);
    EXPECT_THROW(paged.append(), qm::DbError);

    // a column shown afterwards is read then
    b->columns()->setVisible(4, true);
    a->columns()->setVisible(4, true);
    ASSERT_GE(paged.fieldIndex(u"服装名称"_s), 0);
    a->toggleTitleSort(0);
    b->toggleTitleSort(0);
    EXPECT_EQ(texts(*b), texts(*a));
}

TEST_P(ListGridLargeResult, RemovingTheCurrentRowDeletesItByKeyAndKeepsTheOrder)
{
    const QString sql = u"select * from [销售库存]"_s;
    qm::DataSet whole(&t->db()), paged(&t->db());
    auto a = grid(whole, false, sql);
    auto b = grid(paged, true, sql);
    ASSERT_TRUE(paged.isPaged());
    ASSERT_TRUE(a->toggleTitleSort(2));
    ASSERT_TRUE(b->toggleTitleSort(2));
    // the first row, one inside a later page, the last
    for (const int row : {0, 20, 44}) {
        SCOPED_TRACE(row);
        paged.setRecNo(row);
        ASSERT_NO_THROW(paged.remove());
        whole.setRecNo(row);
        whole.remove();   // gone from the table already: deletes nothing more
        EXPECT_EQ(paged.recNo(), whole.recNo());
        EXPECT_EQ(paged.recordCount(), whole.recordCount());
        EXPECT_EQ(texts(*b), texts(*a));
        EXPECT_EQ(b->footerTexts(), a->footerTexts());
    }
    EXPECT_EQ(t->db().scalar(u"select count(*) from [销售库存]"_s).toInt(), 44);
}

TEST_P(ListGridLargeResult, SmallResultIsHeldWholeAsAlways)
{
    qm::DataSet data(&t->db());
    auto g = grid(data, true, u"select * from [销售库存] where [所属部门]='一店' and [库存总量]>0"_s);
    EXPECT_FALSE(data.isPaged());
    EXPECT_GT(data.recordCount(), 0);
    EXPECT_LE(data.recordCount(), 10);
    EXPECT_GE(data.fieldIndex(u"厂家"_s), 0);   // every field, editable as before
    EXPECT_NO_THROW(data.edit());
    data.cancel();
}

// Counting and summing a million rows takes a second: the first rows show at once, and the
// count, the rest of the rows and the footer's figures follow from a second connection
// while the window goes on; a caller that needs them gets them at once.
TEST_P(ListGridLargeResult, CountAndFooterFollowTheFirstRows)
{
    const QString sql = u"select * from [销售库存] where [库存总量]>-2"_s;
    qm::DataSet whole(&t->db()), paged(&t->db());
    auto a = grid(whole, false, sql);
    auto b = grid(paged, true, sql);
    ASSERT_TRUE(paged.isPaged());
    const QStringList expected = a->footerTexts();
    EXPECT_FALSE(a->footersPending());
    const std::string rows = texts(*a);

    // the rows read before the count (the memory limit and one more), no count nor sums yet
    ASSERT_TRUE(paged.isCounting());
    ASSERT_TRUE(b->footersPending());
    EXPECT_EQ(b->model()->rowCount(), 11);
    EXPECT_EQ(texts(*b), rows.substr(0, texts(*b).size()));
    EXPECT_TRUE(b->footerBar()->texts().value(0).isEmpty());
    EXPECT_TRUE(b->footerBar()->texts().value(2).isEmpty());
    // moving among them does not wait
    paged.setRecNo(5);
    EXPECT_TRUE(paged.isCounting());
    EXPECT_EQ(b->currentRow(), 5);

    // the count comes in through the event loop: every row, the figures, the row kept
    QSignalSpy counted(&paged, &qm::DataSet::counted);
    ASSERT_TRUE(counted.wait(60000));
    EXPECT_FALSE(paged.isCounting());
    EXPECT_FALSE(b->footersPending());
    EXPECT_EQ(b->model()->rowCount(), 47);
    EXPECT_EQ(texts(*b), rows);
    EXPECT_EQ(b->footerBar()->texts(), expected);
    EXPECT_EQ(b->currentRow(), 5);

    // opened again: a reader of the footer, or a move past the first rows, waits for it
    paged.close();
    paged.open();
    ASSERT_TRUE(b->footersPending());
    EXPECT_EQ(b->footerTexts(), expected);
    EXPECT_FALSE(b->footersPending());
    EXPECT_EQ(b->footerBar()->texts(), expected);
    paged.close();
    paged.open();
    paged.setRecNo(30);
    EXPECT_FALSE(paged.isCounting());
    EXPECT_EQ(paged.recNo(), 30);
    EXPECT_EQ(b->model()->rowCount(), 47);
    // a closed list has nothing left to count
    paged.open();
    paged.close();
    EXPECT_FALSE(b->footersPending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(b->footerBar()->texts().value(2).isEmpty());
}

// Grouped and sorted statements are read with the plan they have on their own: the same
// rows in the same order as the statement read whole, whether they fit the memory limit
// (one statement) or not (pages).
TEST_P(ListGridLargeResult, GroupedStatementGivesTheRowsOfTheWholeRead)
{
    const QStringList statements{
        u"select [服装编码],[所属部门],sum([库存总量]) as [库存],count(*) as [件数] from [销售库存] "
        "group by [服装编码],[所属部门] order by 1"_s,
        u"select [所属部门],sum([销售价格]) as [金额],min([服装编码]) as [首码] from [销售库存] group by [所属部门] "
        "order by 2 desc"_s,
        u"select distinct [库存总量] from [销售库存] order by 1"_s,
        u"select [服装名称],[销售价格] from [销售库存] where [库存总量]>=0 order by [销售价格] desc"_s,
    };
    const auto rowsOf = [](qm::DataSet& data) {
        QStringList rows;
        for (int r = 0; r < data.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < data.fieldCount(); ++c)
                cells << data.value(r, c).toString();
            rows << cells.join(u'|');
        }
        return rows;
    };
    for (const QString& sql : statements) {
        qm::DataSet whole(&t->db());
        whole.setSql(sql);
        whole.open();
        const QStringList expected = rowsOf(whole);
        ASSERT_FALSE(expected.isEmpty());
        for (const int limit : {1000, int(expected.size()), int(expected.size()) - 1, 2}) {
            SCOPED_TRACE(sql.toStdString() + " limit " + std::to_string(limit));
            qm::DataSet data(&t->db());
            data.setLargeResult(qm::LargeResult{.memoryLimit = limit, .pageSize = 3, .fields = {}, .sums = {}});
            data.setSql(sql);
            data.open();
            EXPECT_EQ(data.isPaged(), limit < expected.size());
            EXPECT_EQ(rowsOf(data), expected);
        }
    }
}

// The export of a large result reads its rows from the database as it writes them: every
// row, in the grid's order, the same file as from the grid that holds them all.
TEST_P(ListGridLargeResult, ExportsEveryRowAsTheGridInMemory)
{
    const QString sql = u"select * from [销售库存] where [库存总量]>-2"_s;
    qm::DataSet whole(&t->db()), paged(&t->db());
    auto a = grid(whole, false, sql);
    auto b = grid(paged, true, sql);
    ASSERT_TRUE(paged.isPaged());
    ASSERT_TRUE(a->toggleTitleSort(2));
    ASSERT_TRUE(b->toggleTitleSort(2));
    paged.setRecNo(30);   // a row of a later page is the current one

    QTemporaryDir dir;
    const auto exportOf = [&](ListGrid& g, qm::ExportKind kind, const QString& name) {
        qm::test::ScopedServices ui;
        ui.answerFile(dir.filePath(name));
        ui.answerNext(qm::MsgAnswer::No);   // not opened
        qm::ExportGridToFile(g, kind);
        EXPECT_EQ(ui.shown().size(), 2) << name.toStdString();
        QFile f(dir.filePath(name) + qm::exportKindInfo(kind).extension);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    for (const qm::ExportKind kind : {qm::ExportKind::Text, qm::ExportKind::Html, qm::ExportKind::Word}) {
        const QByteArray fromPaged = exportOf(*b, kind, u"paged"_s);
        EXPECT_EQ(fromPaged.toStdString(), exportOf(*a, kind, u"whole"_s).toStdString());
        if (kind == qm::ExportKind::Text) {
            const QStringList lines = QString::fromUtf8(fromPaged).split(u'\n', Qt::SkipEmptyParts);
            EXPECT_EQ(lines.size(), 1 + 47 + 1);
        }
    }
    EXPECT_EQ(paged.recNo(), 30);   // the export leaves the current row where it was

    // The workbook of the large result: its rows go out one by one, every cell there.
    const QByteArray workbook = exportOf(*b, qm::ExportKind::Excel, u"sheet"_s);
    ASSERT_NE(workbook, QByteArray("<missing>"));
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    if (unzip.isEmpty())
        GTEST_SKIP() << "no unzip program";
    QProcess p;
    p.start(unzip, {u"-p"_s, dir.filePath(u"sheet.xlsx"_s), u"xl/worksheets/sheet1.xml"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString sheet = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(sheet.count(u"<row "_s), 1 + 47 + 1);
    const QByteArray text = exportOf(*a, qm::ExportKind::Text, u"order"_s);
    const QStringList lines = QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
    // the codes in the grid's order
    QStringList codes;
    static const QRegularExpression code(u"G\\d{3}"_s);
    for (auto it = code.globalMatch(sheet); it.hasNext();)
        codes << it.next().captured();
    QStringList expected;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        expected << lines.at(i).section(u'\t', 0, 0);
    EXPECT_EQ(codes, expected);
}

// The print of a large result paints each block of rows as it reads them: the same pages,
// cell for cell, as the grid that holds every row, and the current row stays.
TEST_P(ListGridLargeResult, PrintsThePagesOfTheGridInMemory)
{
    const QString sql = u"select * from [销售库存] where [库存总量]>-2"_s;
    qm::DataSet whole(&t->db()), paged(&t->db());
    auto a = grid(whole, false, sql);
    auto b = grid(paged, true, sql);
    ASSERT_TRUE(paged.isPaged());
    ASSERT_TRUE(a->toggleTitleSort(2));
    ASSERT_TRUE(b->toggleTitleSort(2));
    paged.setRecNo(30);

    // A small page: several blocks of rows, and the columns in more than one band.
    QImage paper(QSize(260, 300), QImage::Format_RGB32);
    const qm::GridSnapshot all = a->snapshot();
    const qm::GridSnapshot heading = b->heading();
    const int rows = b->model()->rowCount();
    ASSERT_EQ(rows, all.rows.size());
    const qm::GridPrintLayout fromAll(all, u"标题"_s, paper.size(), &paper);
    const qm::GridPrintLayout fromCount(heading, rows, u"标题"_s, paper.size(), &paper);
    ASSERT_EQ(fromCount.pageCount(), fromAll.pageCount());
    ASSERT_GT(fromAll.blockCount(), 2);
    ASSERT_GT(fromAll.pageCount(), fromAll.blockCount());
    const auto page = [&](const qm::GridPrintLayout& layout, int p, const QList<QStringList>* block) {
        paper.fill(Qt::white);
        QPainter painter(&paper);
        block ? layout.paintPage(painter, p, *block) : layout.paintPage(painter, p);
        painter.end();
        return paper.copy();
    };
    for (int p = 0; p < fromAll.pageCount(); ++p) {
        const qm::GridPrintLayout::Range r = fromCount.rowsOf(p);
        const QList<QStringList> block = all.rows.mid(r.first, r.count);
        EXPECT_EQ(page(fromCount, p, &block), page(fromAll, p, nullptr)) << "page " << p;
    }

    // Printed through the feed, every page is there.
    QTemporaryDir dir;
    const auto pdfPages = [&](qm::ListGrid& g, const QString& name) {
        QPdfWriter pdf(dir.filePath(name));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter));
        int read = 0;
        qm::printGrid(pdf, g.heading(), g.model()->rowCount(), [&](const qm::GridRowSink& sink) {
            g.forEachRowText([&](const QStringList& cells) {
                ++read;
                return sink(cells);
            });
        });
        EXPECT_EQ(read, rows);
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("/Type /Page\n") : -1;
    };
    const qsizetype printed = pdfPages(*b, u"paged.pdf"_s);
    EXPECT_GT(printed, 1);
    EXPECT_EQ(printed, pdfPages(*a, u"whole.pdf"_s));
    EXPECT_EQ(paged.recNo(), 30);
}

INSTANTIATE_TEST_SUITE_P(Engines, ListGridLargeResult, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
