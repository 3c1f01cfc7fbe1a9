#include "core/platform/Report.h"
#include "core/platform/ReportTemplate.h"
#include "tests/support/GoldenFiles.h"

#include <QDir>
#include <QFile>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

qm::ReportTemplate parsed(const QByteArray& text)
{
    QString error;
    const auto t = qm::parseReportTemplate(text, u"测试.frf"_s, &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString() << "\n" << text.toStdString();
    return t.value_or(qm::ReportTemplate{});
}

} // namespace

// Every shipped template is written in the writer's form: read and written again it is
// the same bytes, so a shop owner who opens one and saves it unchanged changes nothing.
TEST(ReportTemplateWriter, ShippedTemplatesAreInTheWrittenForm)
{
    const QDir shipped(QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(u"../report"_s));
    const QStringList names = shipped.entryList({u"*.frf"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 7);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = qm::test::readFile(shipped.filePath(name));
        EXPECT_EQ(qm::test::readFile(qm::shippedReportPath(name)), text);   // the copy built into the program
        const qm::ReportTemplate t = parsed(text);
        EXPECT_EQ(qm::writeReportTemplate(t), text);
    }
}

// What parsing used to drop: the paper as named, landscape, the font properties an item
// sets itself and the declared variables in file order. Written out and read again, each
// case is the same template.
TEST(ReportTemplateWriter, KeepsWhatTheTextSaysAndReadsBackEqual)
{
    const QByteArray text = R"({
  "title": "测试",
  "page": {"paper": "a5", "landscape": true, "margins": [1, 2, 3, 4], "columns": 2, "columnGap": 1.25},
  "font": {"name": "宋体", "size": 8, "italic": true},
  "variables": {"zeta": "末", "alpha": "", "mid": 12},
  "bands": [
    {"type": "data", "height": 10, "items": [
      {"type": "text", "x": 0.3, "y": 0, "w": 20, "h": 4, "text": "a \"引号\" \\ [[x]\n二行", "size": 8, "bold": false},
      {"type": "text", "x": 1, "y": 1, "w": 20, "h": 4, "text": "[zeta]", "font": "黑体", "valign": "bottom", "wrap": true, "border": true, "lineWidth": 0.5},
      {"type": "barcode", "x": 0, "y": 4, "w": 30, "h": 5, "text": "[alpha]", "symbology": "qrcode", "showText": false, "size": 6},
      {"type": "picture", "x": 0, "y": 0, "w": 5, "h": 5, "file": "logo.png", "keepAspect": false},
      {"type": "line", "x": 0, "y": 9, "w": 30, "h": 0, "lineWidth": 0.3, "style": "dot"},
      {"type": "rect", "x": 0, "y": 0, "w": 30, "h": 9}
    ]},
    {"type": "title", "height": 5}
  ]
})";
    const qm::ReportTemplate t = parsed(text);
    EXPECT_EQ(t.page.paper, u"A5"_s);
    EXPECT_TRUE(t.page.landscape);
    EXPECT_EQ(t.page.width, 210);
    EXPECT_EQ(t.page.height, 148);
    EXPECT_EQ(t.variables, (QList<QPair<QString, QString>>{{u"zeta"_s, u"末"_s}, {u"alpha"_s, {}}, {u"mid"_s, u"12"_s}}));
    const QList<qm::ReportItem>& items = t.bands.first().items;
    EXPECT_EQ(items.at(0).ownFont, qm::FontSize | qm::FontBold);
    EXPECT_EQ(items.at(0).font, (qm::ReportFontSpec{u"宋体"_s, 8, false, true}));
    EXPECT_EQ(items.at(1).ownFont, qm::FontFamily);
    EXPECT_EQ(items.at(2).ownFont, qm::FontSize);

    const QByteArray written = qm::writeReportTemplate(t);
    EXPECT_EQ(parsed(written), t) << written.toStdString();
    EXPECT_EQ(qm::writeReportTemplate(parsed(written)), written);
    EXPECT_TRUE(written.contains(R"("page": {"paper": "A5", "landscape": true, "margins": [1, 2, 3, 4], "columns": 2, "columnGap": 1.25})"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("    \"zeta\": \"末\",\n    \"alpha\": \"\",\n    \"mid\": \"12\"\n"));
    EXPECT_TRUE(written.contains(R"(    {"type": "title", "height": 5})"));

    // A new default font reaches the items that did not choose their own, and only them.
    qm::ReportTemplate bigger = t;
    bigger.font = {u"楷体"_s, 12, true, false};
    bigger.inheritFont();
    const QList<qm::ReportItem>& now = bigger.bands.first().items;
    EXPECT_EQ(now.at(0).font, (qm::ReportFontSpec{u"楷体"_s, 8, false, false}));
    EXPECT_EQ(now.at(1).font, (qm::ReportFontSpec{u"黑体"_s, 12, true, false}));
    EXPECT_EQ(now.at(2).font.size, 6);
    EXPECT_EQ(parsed(qm::writeReportTemplate(bigger)), bigger);
}

// Values equal to their defaults are left out; the rest of the form is the shipped one.
TEST(ReportTemplateWriter, LeavesDefaultsOut)
{
    const QByteArray verbose = R"({"title": "", "page": {"width": 210, "height": 297, "margins": [10, 10, 10, 10], "columns": 1, "columnGap": 0},
        "font": {"name": "", "size": 9, "bold": false, "italic": false}, "variables": {},
        "bands": [{"type": "summary", "height": 6, "items": [
          {"type": "text", "x": 0, "y": 0, "w": 10, "h": 4, "text": "", "align": "left", "valign": "top", "wrap": false, "border": false, "lineWidth": 0.2},
          {"type": "line", "x": 0, "y": 0, "w": 10, "h": 0, "style": "solid"},
          {"type": "barcode", "x": 0, "y": 0, "w": 10, "h": 4, "symbology": "code128", "showText": true}
        ]}]})";
    const qm::ReportTemplate t = parsed(verbose);
    const QByteArray expected = "{\n"
                                "  \"bands\": [\n"
                                "    {\"type\": \"summary\", \"height\": 6, \"items\": [\n"
                                "      {\"type\": \"text\", \"x\": 0, \"y\": 0, \"w\": 10, \"h\": 4},\n"
                                "      {\"type\": \"line\", \"x\": 0, \"y\": 0, \"w\": 10, \"h\": 0},\n"
                                "      {\"type\": \"barcode\", \"x\": 0, \"y\": 0, \"w\": 10, \"h\": 4}\n"
                                "    ]}\n"
                                "  ]\n"
                                "}\n";
    EXPECT_EQ(qm::writeReportTemplate(t), expected);
    EXPECT_EQ(parsed(expected), t);
}

// Equality is for what prints and is written: where an item sits in the file for
// messages does not count, every property does.
TEST(ReportTemplateWriter, EqualityComparesEveryWrittenProperty)
{
    const qm::ReportTemplate base = parsed(R"({"bands": [{"type": "data", "height": 5, "items": [
        {"type": "text", "x": 1, "y": 1, "w": 10, "h": 4, "text": "[a]"}]}]})");
    qm::ReportTemplate other = base;
    other.bands[0].items[0].where = u"别处"_s;
    EXPECT_EQ(other, base);
    const QList<std::function<void(qm::ReportTemplate&)>> changes{
        [](qm::ReportTemplate& t) { t.bands[0].items[0].x = 1.01; },
        [](qm::ReportTemplate& t) { t.bands[0].items[0].ownFont = qm::FontSize; },
        [](qm::ReportTemplate& t) { t.bands[0].items[0].align = qm::ReportAlign::Right; },
        [](qm::ReportTemplate& t) { t.bands[0].height = 6; },
        [](qm::ReportTemplate& t) { t.page.paper = u"A4"_s; },
        [](qm::ReportTemplate& t) { t.page.landscape = true; },
        [](qm::ReportTemplate& t) { t.variables.append({u"v"_s, {}}); },
    };
    for (const auto& change : changes) {
        qm::ReportTemplate changed = base;
        change(changed);
        EXPECT_FALSE(changed == base);
    }
}
