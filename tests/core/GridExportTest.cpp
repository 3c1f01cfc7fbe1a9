/*
 * Tests the grid exporters and grid printing. Golden cases run each export kind over fixed
 * GridSnapshot grids and compare the bytes with stored files; a workbook is compared through a
 * text dump of its first sheet. A fixture binds a ListGrid to sample data under scripted services.
 * ExportGridToFile's save dialog, questions and file opening are then answered from a queue and
 * recorded, and the tests check that sequence and the file written. The print tests check how
 * GridPrintLayout splits rows and columns into pages, and that the preview goes through the
 * services.
 */
#include "core/base/ExportFormats.h"
#include "core/base/GridSnapshot.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "tests/core/ListGridSample.h"
#include "tests/support/ScriptedServices.h"
#include "tests/core/ZipMember.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::ExportKind;
using qm::GridSnapshot;
using qm::MsgAnswer;
using qm::MsgButtons;
using qm::MsgIcon;
using qm::test::ScopedServices;

namespace {

// ---------------------------------------------------------------- golden cases

// Each case is a grid described here; its expected files are in golden/export/<case>/.
// QUILLMART_UPDATE_GOLDEN=1 writes them from what the exporters give now (then read them).
struct GoldenCase {
    // Serves both as the golden subfolder name and as the label on a failed comparison.
    const char* name;
    GridSnapshot grid;
};

GridSnapshot stockGrid()
{
    // The rows hold quotes, angle brackets, an ampersand, braces, a backslash, a tab and a
    // newline, along with an empty price and a negative stock, so each exporter's escaping is
    // pinned by its golden file.
    GridSnapshot g;
    g.titles = {u"产品货号"_s, u"产品名称"_s, u"库存总量"_s, u"价格|销售价格"_s, u"价格|会员价格"_s, u"所属部门"_s};
    g.widths = {80, 120, 70, 70, 70, 80};
    g.numeric = {false, false, true, true, true, false};
    g.rows = {
        {u"0012"_s, u"衬衫"_s, u"3"_s, QString(), u"60.5"_s, u"一店"_s},
        {u"A01"_s, u"牛仔裤 \"修身\" <新款> & 'XL'"_s, u"0"_s, u"89.9"_s, u"80"_s, u"一店"_s},
        {u"A02"_s, u"童装{外套}\\冬季\t加厚\n特价"_s, u"-2"_s, u"199.99"_s, u"180"_s, u"二店"_s},
    };
    g.footers = {u"3"_s, QString(), u"1"_s, u"289.89"_s, QString(), u"合计"_s};
    // This is set apart from numeric. The first footer is a number under a text column, while the
    // fifth column is numeric but has a blank text footer.
    g.footerNumeric = {true, false, true, true, false, false};
    return g;
}

QList<GoldenCase> goldenCases()
{
    // empty keeps the titles and a zeroed footer but has no rows. plain never sets footers, so a
    // grid without a footer line is covered too.
    GridSnapshot empty = stockGrid();
    empty.rows.clear();
    empty.footers = {u"0"_s, QString(), u"0"_s, u"0.00"_s, QString(), u"合计"_s};

    GridSnapshot plain;
    plain.titles = {u"卡号"_s, u"姓名"_s, u"卡内金额"_s};
    plain.widths = {90, 80, 80};
    plain.numeric = {false, false, true};
    plain.rows = {{u"00088"_s, u"王 小明"_s, u"1500"_s}, {u"00102"_s, QString(), u"0.5"_s}};

    return {{"stock", stockGrid()}, {"empty", empty}, {"plain", plain}};
}

QString goldenFolder(const char* name)
{
    // The folder is found from QT_TESTCASE_SOURCEDIR, so update mode writes into the source tree
    // rather than the build folder.
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(u"core/golden/export/"_s + QString::fromUtf8(name));
}

// The cells of a workbook's first sheet as lines "A1 s text" (s: text, n: number),
// then its merged ranges as "merge A1:B1".
QByteArray sheetDump(const QString& path)
{
    // The shared string table is built first. Each si element starts an entry, and every t inside
    // it is appended, so text split into several runs joins into one string.
    QStringList strings;
    {
        QXmlStreamReader r(qm::test::zipMember(path, u"xl/sharedStrings.xml"_s));
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"si")
                strings.append(QString());
            else if (r.isStartElement() && r.name() == u"t")
                strings.last() += r.readElementText();
    }
    QStringList lines;
    QXmlStreamReader r(qm::test::zipMember(path, u"xl/worksheets/sheet1.xml"_s));
    // ref and type are kept from a c element for its later v child. A cell with no t attribute is
    // printed as a number.
    QString ref, type;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"c") {
            ref = r.attributes().value(u"r"_s).toString();
            type = r.attributes().value(u"t"_s).toString();
        } else if (r.name() == u"v") {
            const QString v = r.readElementText();
            // A newline becomes a literal \n so that each cell stays on one line of the dump.
            // QStringList::value returns an empty string for an index out of range.
            lines.append(type == u"s" ? ref + u" s "_s + strings.value(v.toInt()).replace(u'\n', u"\\n"_s)
                                      : ref + u" n "_s + v);
        } else if (r.name() == u"mergeCell") {
            lines.append(u"merge "_s + r.attributes().value(u"ref"_s).toString());
        }
    }
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray exported(const GridSnapshot& grid, ExportKind kind, const QTemporaryDir& dir)
{
    switch (kind) {
    case ExportKind::Text: return qm::exportAsText(grid);
    case ExportKind::Html: return qm::exportAsHtml(grid);
    case ExportKind::Word: return qm::exportAsRtf(grid);
    case ExportKind::Excel: {
        const QString path = dir.filePath(u"sheet.xlsx"_s);
        QString error;
        // A failed write returns the error text in place of the dump, so the golden comparison
        // prints the reason.
        if (!qm::writeGridXlsx(grid, path, &error))
            return error.toUtf8();
        return sheetDump(path);
    }
    }
    // Reached only for a kind outside the four cases above.
    return {};
}

TEST(GridExport, EveryKindMatchesItsGoldenFile)
{
    // The whole test skips without unzip on the path, the text kinds included.
    if (QStandardPaths::findExecutable(u"unzip"_s).isEmpty())
        GTEST_SKIP() << "no unzip program";
    const bool update = qEnvironmentVariable("QUILLMART_UPDATE_GOLDEN") == u"1";
    const QList<QPair<ExportKind, QString>> kinds = {{ExportKind::Text, u"expected.txt"_s},
                                                     {ExportKind::Html, u"expected.htm"_s},
                                                     {ExportKind::Word, u"expected.rtf"_s},
                                                     {ExportKind::Excel, u"expected.xlsx.txt"_s}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const GoldenCase& c : goldenCases()) {
        const QDir folder(goldenFolder(c.name));
        for (const auto& [kind, file] : kinds) {
            const QByteArray actual = exported(c.grid, kind, dir);
            QFile expected(folder.filePath(file));
            // In update mode each file is rewritten and nothing is compared in that run.
            if (update) {
                QDir().mkpath(folder.path());
                ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
                expected.write(actual);
                continue;
            }
            ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
            // Comparing as std::string makes a failure print both texts in full.
            EXPECT_EQ(actual.toStdString(), expected.readAll().toStdString()) << c.name << "/" << file.toStdString();
        }
    }
}

// The text exports stand on their own as documents a program can read back.
TEST(GridExport, HtmlAndRtfAreWellFormed)
{
    const GridSnapshot grid = stockGrid();
    // The markup is made into XML for QXmlStreamReader: the doctype is dropped and the void meta,
    // br and col tags are closed. Any remaining parse error then means unbalanced or unescaped
    // markup.
    QXmlStreamReader html(QString::fromUtf8(qm::exportAsHtml(grid)).remove(u"<!DOCTYPE html>\n"_s)
                              .replace(u"<meta charset=\"utf-8\">"_s, u"<meta charset=\"utf-8\"/>"_s)
                              .replace(u"<br>"_s, u"<br/>"_s)
                              .replace(QRegularExpression(u"<col (style=\"[^\"]*\")>"_s), u"<col \\1/>"_s));
    QStringList cells;
    while (!html.atEnd()) {
        html.readNext();
        if (html.isStartElement() && html.name() == u"td")
            cells.append(html.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    EXPECT_FALSE(html.hasError()) << html.errorString().toStdString();
    EXPECT_TRUE(cells.contains(u"牛仔裤 \"修身\" <新款> & 'XL'"_s));
    // The extra row is one more row of td beyond the data rows. With 3 rows and 6 columns that is
    // (3 + 1) * 6 = 24 cells.
    EXPECT_EQ(cells.size(), (grid.rows.size() + 1) * grid.columnCount());

    const QByteArray rtf = qm::exportAsRtf(grid);
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // The byte after a backslash is skipped, so \{ and \} do not change the depth.
        if (rtf[i] == '\\') {
            ++i;   // an escaped brace does not open or close a group
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // Only ASCII bytes may appear, so the Chinese text has to reach the RTF in escaped form.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF carries only ASCII";
}

// ---------------------------------------------------------------- the export of a window

struct ExportFixture {
    qm::test::ListGridSample sample;
    // Declared after sample, so the sample exists before open() runs. grid is bound to data in the
    // constructor.
    std::unique_ptr<qm::DataSet> data = sample.open();
    qm::ListGrid grid;
    QTemporaryDir dir;
    ScopedServices ui;
    ExportFixture()
    {
        grid.setColumns(qm::test::ListGridSample::columns());
        grid.setDataSet(data.get());
    }
    // Clears any forms the export left open before the next fixture.
    ~ExportFixture() { qm::destroyAllForms(); }
    QByteArray read(const QString& name) const
    {
        QFile f(dir.filePath(name));
        // A missing file reads as "<missing>", so it cannot match an expected empty result.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST(GridExport, WritesTheWholeGridAppendsTheExtensionAndOffersToOpen)
{
    struct Case {
        ExportKind kind;
        QString filter;
        QString extension;
    };
    const Case cases[] = {
        {ExportKind::Excel, u"Excel文件(*.xlsx)|*.xlsx"_s, u".xlsx"_s},
        {ExportKind::Word, u"Word文件(*.rtf)|*.rtf"_s, u".rtf"_s},
        {ExportKind::Text, u"文本文件(*.txt)|*.txt"_s, u".txt"_s},
        {ExportKind::Html, u"网页文件(*.htm)|*.htm"_s, u".htm"_s},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        // Sorting by stock first shows that the export keeps the grid's displayed order.
        f.grid.toggleTitleSort(f.grid.columnIndex(u"库存总量"_s));
        f.data->setRecNo(2);   // all rows go out, not only the current one
        const QString name = f.dir.filePath(u"库存表"_s);
        // The name is queued without an extension, and Yes answers the later question about
        // opening the file.
        f.ui.answerFile(name);
        f.ui.answerNext(MsgAnswer::Yes);
        qm::ExportGridToFile(f.grid, c.kind);

        const QString file = name + c.extension;
        // Three steps in order: the save dialog, the success question, and opening the written
        // path.
        ASSERT_EQ(f.ui.shown().size(), 3);
        EXPECT_EQ(f.ui.shown()[0].kind, u"saveFileName"_s);
        EXPECT_EQ(f.ui.shown()[0].detail, c.filter);
        EXPECT_EQ(f.ui.shown()[1].text, u"文件导出成功！路径为【"_s + file + u"】是否现在打开此文件？"_s);
        EXPECT_EQ(f.ui.shown()[1].caption, u"提示确认"_s);
        EXPECT_EQ(f.ui.shown()[1].icon, MsgIcon::Information);
        EXPECT_EQ(f.ui.shown()[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(f.ui.shown()[2].kind, u"openPath"_s);
        EXPECT_EQ(f.ui.shown()[2].text, file);

        QByteArray expected;
        if (c.kind == ExportKind::Excel)
            expected = QStandardPaths::findExecutable(u"unzip"_s).isEmpty() ? QByteArray() : sheetDump(file);
        else
            expected = f.read(u"库存表"_s + c.extension);
        QTemporaryDir scratch;
        const QByteArray fromGrid = exported(f.grid.snapshot(), c.kind, scratch);
        if (!expected.isEmpty()) {
            // The file ExportGridToFile writes must equal a direct export of the grid's snapshot.
            EXPECT_EQ(expected.toStdString(), fromGrid.toStdString());
        }
        if (c.kind == ExportKind::Text) {
            // Sorted by stock; every row, the footer last.
            const QStringList lines = QString::fromUtf8(expected).split(u'\n', Qt::SkipEmptyParts);
            // Two lines come before the five rows and the footer line is last. lines[2] is
            // therefore the first row, which holds the lowest stock, -2.
            ASSERT_EQ(lines.size(), 2 + 5 + 1);
            EXPECT_TRUE(lines[2].startsWith(u"-2\tB02\t"_s));
            EXPECT_EQ(lines.last(), u"18\t5\t\t457.39\t\t合计"_s);
        }
    }

    // No to the open question opens nothing; a name typed with the extension gets it twice.
    ExportFixture f;
    f.ui.answerFile(f.dir.filePath(u"a.txt"_s));
    f.ui.answerNext(MsgAnswer::No);
    qm::ExportGridToFile(f.grid, ExportKind::Text);
    // The typed extension is kept, and the kind's extension is appended again.
    EXPECT_TRUE(QFile::exists(f.dir.filePath(u"a.txt.txt"_s)));
    // After No, the last thing recorded is the success message box, with no openPath after it.
    EXPECT_EQ(f.ui.shown().last().kind, u"messageBox"_s);
}

TEST(GridExport, AnExistingFileIsReplacedOnlyAfterYes)
{
    // A fresh fixture for each answer keeps queues and files from leaking between the two runs.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        ExportFixture f;
        const QString file = f.dir.filePath(u"旧表.htm"_s);
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        f.ui.answerFile(f.dir.filePath(u"旧表"_s));
        f.ui.answerNext(answer);
        // The third queued answer is consumed only when a success question follows the replace
        // question.
        f.ui.answerNext(MsgAnswer::No);   // the open question, if it comes
        qm::ExportGridToFile(f.grid, ExportKind::Html);

        ASSERT_GE(f.ui.shown().size(), 2);
        EXPECT_EQ(f.ui.shown()[1].text, u"已经存在此文件【"_s + file + u"】，是否替换？"_s);
        EXPECT_EQ(f.ui.shown()[1].caption, u"确认"_s);
        EXPECT_EQ(f.ui.shown()[1].icon, MsgIcon::Warning);
        EXPECT_EQ(f.ui.shown()[1].buttons, MsgButtons::YesNo);
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(f.read(u"旧表.htm"_s), QByteArray("old contents"));
            // After No the old bytes stay and nothing more is asked.
            EXPECT_EQ(f.ui.shown().size(), 2);   // no success question
        } else {
            EXPECT_EQ(f.read(u"旧表.htm"_s), qm::exportAsHtml(f.grid.snapshot()));
            EXPECT_EQ(f.ui.shown().size(), 3);
        }
    }
}

TEST(GridExport, CancelOrAFailedWriteEndsWithoutTheOpenQuestion)
{
    {
        // With no file answer queued the save dialog counts as cancelled: it is the only step
        // recorded and the folder stays empty.
        ExportFixture f;   // the save dialog cancelled
        qm::ExportGridToFile(f.grid, ExportKind::Excel);
        ASSERT_EQ(f.ui.shown().size(), 1);
        EXPECT_TRUE(QDir(f.dir.path()).isEmpty());
    }
    for (const ExportKind kind : qm::kAllExportKinds) {
        ExportFixture f;   // a folder that is not there
        // A subfolder that does not exist makes the write fail for every kind.
        f.ui.answerFile(f.dir.filePath(u"无此目录/表"_s));
        qm::ExportGridToFile(f.grid, kind);
        ASSERT_EQ(f.ui.shown().size(), 2);
        EXPECT_EQ(f.ui.shown()[1].kind, u"messageDlg"_s);
        EXPECT_EQ(f.ui.shown()[1].icon, MsgIcon::Error);
        EXPECT_TRUE(f.ui.shown()[1].text.contains(u"无此目录"_s)) << f.ui.shown()[1].text.toStdString();
        EXPECT_FALSE(f.ui.shown()[1].detail.isEmpty());   // why, in the library's words
        // No question was left waiting, so the failure path asks nothing further.
        EXPECT_EQ(f.ui.unansweredQuestions(), 0);
    }
}

TEST(GridExport, TheMenuOffersTheKindsWithSeparatorsBetween)
{
    ExportFixture f;
    QMenu menu;
    const QList<QAction*> items = qm::addExportActions(&menu, &f.grid);
    QStringList texts;
    for (QAction* a : menu.actions())
        texts.append(a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(texts, (QStringList{u"导出数据到Excel"_s, u"-"_s, u"导出数据到Word"_s, u"-"_s,
                                  u"导出数据到文本文件(.txt)"_s, u"-"_s, u"导出数据到网页文件(.htm)"_s}));
    ASSERT_EQ(items.size(), 4);

    // An item runs the export of its kind on the grid.
    f.ui.answerFile(f.dir.filePath(u"m"_s));
    // items follows the menu's kind order, so index 2 is the text export.
    items[2]->trigger();
    EXPECT_EQ(f.read(u"m.txt"_s), qm::exportAsText(f.grid.snapshot()));

    QMenu some;
    // Given one kind, the menu gets one item and no separator.
    EXPECT_EQ(qm::addExportActions(&some, &f.grid, {ExportKind::Excel}).size(), 1);
    EXPECT_EQ(some.actions().size(), 1);
}

// ---------------------------------------------------------------- print preview

GridSnapshot manyRows(int n)
{
    // Rows are numbered A0000 onwards and the stock column holds the row index, so page order can
    // be traced.
    GridSnapshot g = stockGrid();
    g.rows.clear();
    for (int i = 0; i < n; ++i)
        g.rows.append({u"A"_s + QString::number(i).rightJustified(4, u'0'), u"羊毛衫"_s, QString::number(i), u"9.9"_s, u"8"_s, u"一店"_s});
    return g;
}

TEST(GridPrint, PagesHoldTheRowsTheFooterAndTheTitleOnce)
{
    // 3780 dots per meter is about 96 dots per inch. The print area leaves 76 dots free in each
    // direction.
    QImage page(794, 1123, QImage::Format_RGB32);   // A4 at 96 dots per inch
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    const QSizeF area(page.width() - 76, page.height() - 76);

    const GridSnapshot grid = manyRows(100);
    const qm::GridPrintLayout plain(grid, QString(), area, &page);
    const qm::GridPrintLayout titled(grid, u"库存盘点报表"_s, area, &page);
    ASSERT_GE(plain.pageCount(), 2);
    for (const qm::GridPrintLayout* layout : {&plain, &titled}) {
        // Every row once, in order, and the footer after the last.
        int next = 0;
        for (int p = 0; p < layout->pageCount(); ++p) {
            EXPECT_EQ(layout->rowsOf(p).first, next);
            EXPECT_EQ(layout->columnsOf(p).count, grid.columnCount());
            next += layout->rowsOf(p).count;
        }
        // 101 is the 100 rows plus the footer, which is counted as one more row.
        EXPECT_EQ(next, 101);
        EXPECT_FALSE(layout->hasTitle(1));
    }
    EXPECT_TRUE(titled.hasTitle(0));
    EXPECT_FALSE(plain.hasTitle(0));
    // The title takes room on the first page only, so later pages hold as many rows as the
    // untitled layout does.
    EXPECT_LT(titled.rowsOf(0).count, plain.rowsOf(0).count);
    EXPECT_EQ(titled.rowsOf(1).count, plain.rowsOf(1).count);

    // A grid wider than the paper goes on pages side by side.
    GridSnapshot wide = grid;
    // Six columns of 200 exceed the 718-dot width, so the columns are split into bands.
    for (int& w : wide.widths)
        w = 200;
    const qm::GridPrintLayout bands(wide, QString(), area, &page);
    EXPECT_EQ(bands.columnsOf(0).first, 0);
    EXPECT_EQ(bands.columnsOf(1).first, bands.columnsOf(0).count);
    // The second page is the next band of columns over the same rows, so its rows start again at
    // 0.
    EXPECT_EQ(bands.rowsOf(1).first, 0);

    // An empty grid still prints its titles and footer on one page.
    GridSnapshot empty = grid;
    empty.rows.clear();
    const qm::GridPrintLayout none(empty, u"标题"_s, area, &page);
    EXPECT_EQ(none.pageCount(), 1);
    // The one row counted is the footer.
    EXPECT_EQ(none.rowsOf(0).count, 1);

    // The title stands above the column titles of the first page only: the top left
    // corner is blank paper there and the grey of the column titles elsewhere.
    auto topLeft = [&](const qm::GridPrintLayout& layout, int p) {
        page.fill(Qt::white);
        QPainter painter(&page);
        layout.paintPage(painter, p);
        painter.end();
        return QColor(page.pixel(5, 5));
    };
    const QColor paper(Qt::white);
    EXPECT_EQ(topLeft(titled, 0), paper);
    EXPECT_NE(topLeft(titled, 1), paper);
    EXPECT_NE(topLeft(plain, 0), paper);

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(u"grid.pdf"_s));
    qm::printGrid(pdf, grid, u"库存盘点报表"_s);
    // A PDF writer stands in for a printer, and a non-empty file shows that pages were painted.
    EXPECT_GT(QFileInfo(dir.filePath(u"grid.pdf"_s)).size(), 0);
}

TEST(GridPrint, ThePreviewIsShownThroughTheServicesWithEveryPage)
{
    ExportFixture f;
    int pages = -1;
    // The handler receives the dialog in place of running it modally. updatePreview makes the
    // widget build its pages so they can be counted, and 0 is returned as the dialog's result.
    f.ui.onModal([&pages](QObject* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview) {
            preview->updatePreview();
            pages = preview->pageCount();
        }
        return 0;
    });
    qm::showGridPrintPreview(f.grid, u"库存盘点报表"_s);
    ASSERT_EQ(f.ui.shown().size(), 1);
    EXPECT_EQ(f.ui.shown()[0].kind, u"modal"_s);
    EXPECT_EQ(f.ui.shown()[0].text, u"QPrintPreviewDialog"_s);
    EXPECT_EQ(f.ui.shown()[0].caption, u"打印预览"_s);
    // The sample data fits on one page.
    EXPECT_EQ(pages, 1);
}

} // namespace
