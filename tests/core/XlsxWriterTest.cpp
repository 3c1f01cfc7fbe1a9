#include "core/platform/XlsxWriter.h"
#include "tests/core/ZipMember.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One member of the workbook's zip, through the unzip program.
QStringList sharedStrings(const QString& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"t")
            out.append(r.readElementText());
    }
    return out;
}

// Column (0-based) -> width, from the <col> elements of a sheet.
QMap<int, double> columnWidths(const QString& xml)
{
    QMap<int, double> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"col") {
            const int min = r.attributes().value(u"min"_s).toInt();
            const int max = r.attributes().value(u"max"_s).toInt();
            for (int c = min; c <= max; ++c)
                out.insert(c - 1, r.attributes().value(u"width"_s).toDouble());
        }
    }
    return out;
}

TEST(XlsxWriter, WritesTextsAndFitsColumnsBeforeTheTitle)
{
    if (QStandardPaths::findExecutable(u"unzip"_s).isEmpty())
        GTEST_SKIP() << "no unzip program";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"sheet.xlsx"_s);

    qm::SheetData sheet;
    sheet.cells = {
        {1, 0, u"货号"_s, 10},
        {1, 1, u"名称"_s, 10},
        {2, 0, u"0012"_s, 10},                 // stays text: leading zeros kept
        {2, 1, u"羊毛衫 <XL> & 童装"_s, 10},
        {3, 1, u"=SUM(A1:A2)"_s, 10},           // text, not a formula
    };
    sheet.afterAutofit = {{0, 0, u"库存管理表——二〇二四年全年汇总报表"_s, 16}};

    QString error;
    ASSERT_TRUE(qm::writeXlsx(sheet, path, &error)) << error.toStdString();

    const QString strings = qm::test::zipMember(path, u"xl/sharedStrings.xml"_s);
    const QStringList texts = sharedStrings(strings);
    for (const auto& cell : sheet.cells + sheet.afterAutofit)
        EXPECT_TRUE(texts.contains(cell.text)) << cell.text.toStdString();

    const QString xml = qm::test::zipMember(path, u"xl/worksheets/sheet1.xml"_s);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_FALSE(xml.contains(u"<f>"_s));

    // Column A fits "0012", not the wide title written after the fit. The file stores a
    // width rounded to whole pixels (7 to a unit) plus the 5-pixel cell margin.
    const QMap<int, double> widths = columnWidths(xml);
    ASSERT_TRUE(widths.contains(0) && widths.contains(1));
    const double margin = 5.0 / 7.0;
    EXPECT_NEAR(widths[0] - margin, qm::xlsxColumnWidth(u"0012"_s, 10), 1.0 / 7.0);
    EXPECT_NEAR(widths[1] - margin, qm::xlsxColumnWidth(u"羊毛衫 <XL> & 童装"_s, 10), 1.0 / 7.0);
    EXPECT_LT(widths[0], qm::xlsxColumnWidth(sheet.afterAutofit[0].text, 16));
}

TEST(XlsxWriter, ColumnWidthCountsChineseTwiceAndScalesWithFont)
{
    // What one unit of text at the base size adds is 1; the rest is the cell's margin.
    const double padding = qm::xlsxColumnWidth(u"a"_s, 11) - 1.0;
    EXPECT_GE(padding, 0.0);
    struct Case {
        QString text;
        int fontSize;
        double units; // width without the margin
    };
    const Case cases[] = {
        {u"abcd"_s, 11, 4},
        {u"羊毛衫"_s, 11, 6},
        {u"L码（大）"_s, 11, 9},       // full-width brackets are wide too
        {u"短\n长一些的行"_s, 11, 10},  // the longest line counts
        {u"abcd"_s, 22, 8},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qm::xlsxColumnWidth(c.text, c.fontSize), c.units + padding, 1e-9) << c.text.toStdString();
    EXPECT_EQ(qm::xlsxColumnWidth(QString(), 10), 0.0);
    EXPECT_LE(qm::xlsxColumnWidth(QString(400, u'x'), 10), 255.0);
}

TEST(XlsxWriter, ReportsAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qm::SheetData sheet;
    sheet.cells = {{0, 0, u"x"_s, 10}};
    QString error;
    EXPECT_FALSE(qm::writeXlsx(sheet, dir.filePath(u"missing/folder/a.xlsx"_s), &error));
    EXPECT_FALSE(error.isEmpty());

    sheet.cells = {{-1, 0, u"x"_s, 10}};
    error.clear();
    EXPECT_FALSE(qm::writeXlsx(sheet, dir.filePath(u"b.xlsx"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
