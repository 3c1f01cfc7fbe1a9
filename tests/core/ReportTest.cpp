#include "core/base/Clock.h"
#include "core/platform/Report.h"
#include "core/platform/ReportTemplate.h"
#include "tests/core/ReportTestSupport.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;
using qm::PreparedItem;
using qm::Report;
using qm::ReportItemKind;

namespace {

QString goldenRoot()
{
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(u"core/golden/report"_s);
}

// The clock the texts [DATE] and [TIME] read.
struct FixedClock {
    FixedClock() { qm::Clock::setTestNow(QDateTime(QDate(2026, 5, 1), QTime(10, 30, 5))); }
    ~FixedClock() { qm::Clock::clearTestNow(); }
};

// Loads a golden case's template over its data and variables.
bool loadCase(Report& report, const QString& name)
{
    const QDir dir(goldenRoot() + u'/' + name);
    if (!report.loadFromFile(dir.filePath(u"template.frf"_s)))
        return false;
    const qm::test::CaseData data = qm::test::readCaseData(dir.filePath(u"data.json"_s));
    report.setRows(data.rows);
    for (const auto& [n, v] : data.variables)
        report.setVariable(n, v);
    return true;
}

const PreparedItem* findText(const qm::PreparedPage& page, const QString& text)
{
    for (const PreparedItem& item : page.items) {
        if (item.kind != ReportItemKind::Barcode && item.text == text)
            return &item;
    }
    return nullptr;
}

// Each folder under golden/report holds a template, the data it runs over and the pages
// it must prepare (positions in mm, texts resolved). Adding a case is adding a folder;
// QUILLMART_UPDATE_GOLDEN=1 writes expected.txt from what the report gives now.
TEST(ReportPrepare, EveryGoldenCasePreparesItsExpectedPages)
{
    FixedClock clock;
    const bool update = qEnvironmentVariable("QUILLMART_UPDATE_GOLDEN") == u"1";
    const QStringList cases = QDir(goldenRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(cases.size(), 3);
    for (const QString& name : cases) {
        Report report;
        ASSERT_TRUE(loadCase(report, name)) << name.toStdString() << ": " << report.errorString().toStdString();
        ASSERT_TRUE(report.prepare()) << name.toStdString() << ": " << report.errorString().toStdString();
        const QString actual = qm::test::dumpPrepared(report.prepared());
        QFile expected(goldenRoot() + u'/' + name + u"/expected.txt"_s);
        if (update) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expected.write(actual.toUtf8());
            continue;
        }
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
        EXPECT_EQ(actual.toStdString(), expected.readAll().toStdString()) << name.toStdString();
    }
}

// The receipt case read item by item: what the golden file says, spelled out.
TEST(ReportPrepare, FieldsVariablesRowsAndBarcodeOnAReceiptRoll)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(loadCase(report, u"receipt"_s));
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    ASSERT_EQ(report.prepared().pages.size(), 1);
    const qm::PreparedPage& page = report.prepared().pages.first();

    // A roll is as long as its bands: margins 3 + 4, title 12, 3 rows of 8, summary 22, footer 5.
    EXPECT_DOUBLE_EQ(page.size.width(), 58);
    EXPECT_DOUBLE_EQ(page.size.height(), 3 + 12 + 3 * 8 + 22 + 5 + 4);

    // Variables set by the window replace the template's defaults; the others keep them.
    const PreparedItem* head = findText(page, u"单号：20260501-0007  收银：店员甲"_s);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->rect, QRectF(2, 3 + 6.5, 54, 4));
    EXPECT_NE(findText(page, u"会员：（散客）"_s), nullptr);

    // The data band once per row, one under the other, with its line number; [[ prints [.
    const double firstRow = 3 + 12;
    for (const auto& [text, row] : QList<QPair<QString, int>>{
             {u"1. 纯棉T恤"_s, 0}, {u"2. 牛仔裤 \"修身\""_s, 1}, {u"3. 袜子"_s, 2}}) {
        const PreparedItem* item = findText(page, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        EXPECT_EQ(item->rect, QRectF(2, firstRow + row * 8, 54, 4)) << text.toStdString();
    }
    EXPECT_NE(findText(page, u"C03 []"_s), nullptr);   // a null field prints nothing
    // "0.00" rounds halves away from zero on the decimal text: 15.005 -> 15.01.
    const PreparedItem* amount = findText(page, u"15.01"_s);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->rect, QRectF(2 + 32, firstRow + 2 * 8 + 4, 22, 4));
    EXPECT_EQ(amount->align, qm::ReportAlign::Right);
    EXPECT_NE(findText(page, u"3 行 6 件"_s), nullptr);
    EXPECT_NE(findText(page, u"谢谢惠顾 2026-05-01 10:30:05"_s), nullptr);

    // The barcode carries the bill number: bars inside its box, the text under them.
    const PreparedItem* code = nullptr;
    for (const PreparedItem& item : page.items) {
        if (item.kind == ReportItemKind::Barcode)
            code = &item;
    }
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text, u"20260501-0007"_s);
    const QRectF box(2 + 7, firstRow + 3 * 8 + 10, 40, 11);
    EXPECT_EQ(code->rect, box);
    ASSERT_GT(code->bars.size(), 10);
    for (const QRectF& bar : code->bars)
        EXPECT_TRUE(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(bar)) << qm::test::rectText(bar).toStdString();
    EXPECT_EQ(code->textRect.bottom(), box.bottom());
    EXPECT_LT(code->textRect.top(), box.bottom());
}

// Labels across the page: row after row fills the columns, then the next line, then the
// next page; a row with nothing to encode gets no bars.
TEST(ReportPrepare, LabelColumnsFillAcrossThenDownThenOverPages)
{
    Report report;
    ASSERT_TRUE(loadCase(report, u"labels"_s));
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const auto& pages = report.prepared().pages;
    ASSERT_EQ(pages.size(), 2);
    const QList<QPair<QString, QPointF>> expected = {
        {u"T恤 ￥59.00"_s, {4 + 1, 4 + 1}},
        {u"衬衫 ￥128.50"_s, {4 + 42 + 1, 4 + 1}},   // column width (82 - 2) / 2 = 40, gap 2
        {u"无码商品 ￥10.00"_s, {4 + 1, 4 + 26 + 1}},
        {u"外套 ￥299.00"_s, {4 + 42 + 1, 4 + 26 + 1}},
    };
    for (const auto& [text, at] : expected) {
        const PreparedItem* item = findText(pages[0], text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        EXPECT_EQ(item->rect.topLeft(), at) << text.toStdString();
    }
    const PreparedItem* last = findText(pages[1], u"帽子 ￥35.00"_s);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->rect.topLeft(), QPointF(4 + 1, 4 + 1));

    int barcodes = 0;
    QStringList codes;
    for (const PreparedItem& item : pages[0].items) {
        if (item.kind == ReportItemKind::Barcode && !item.textRect.isEmpty())
            codes << item.text;
        barcodes += item.kind == ReportItemKind::Barcode;
    }
    EXPECT_EQ(codes, (QStringList{u"6901234567892"_s, u"A01-RED-L"_s, u"B02"_s}));
    EXPECT_EQ(barcodes, 6);   // a linear code and a QR code for each of three labels
}

// A label row of the shipped label template, as the label window writes it.
qm::ReportRows labelRows(const QString& code)
{
    return {{u"产品编码"_s, u"产品名称"_s, u"单位"_s, u"单价"_s, u"颜色"_s, u"尺码"_s},
            {{code, u"童装夹克"_s, u"童趣"_s, 150.0, u"01"_s, u"11"_s}}};
}

const PreparedItem* barcodeOn(const qm::PreparedPage& page)
{
    for (const PreparedItem& item : page.items) {
        if (item.kind == ReportItemKind::Barcode)
            return &item;
    }
    return nullptr;
}

// What a scanner reads from the page printed at `dpi` dots per inch.
QString scanned(const qm::PreparedPage& page, int dpi)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    if (zbarimg.isEmpty()) {
        ADD_FAILURE() << "zbarimg (zbar-tools) is installed by scripts/setup";
        return {};
    }
    QImage image(qRound(page.size.width() / 25.4 * dpi), qRound(page.size.height() / 25.4 * dpi),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        qm::paintReportPage(painter, page);
    }
    QTemporaryDir dir;
    const QString png = dir.filePath(u"label.png"_s);
    if (!image.save(png))
        return {};
    QProcess scan;
    scan.start(zbarimg, {u"--raw"_s, u"-q"_s, png});
    if (!scan.waitForFinished(60000))
        return {};
    return QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
}

// The shipped label printed on a 203 and a 300 dpi label printer scans back, a short and
// a long code alike: every bar lies on the printer's dots, each module the same whole
// number of them, with a blank quiet zone of ten modules inside the box on either side.
TEST(ReportBarcodes, LabelsScanAtThePrintersResolution)
{
    qm::test::TestHome home;
    for (const QString& code : {u"A10010102"_s, u"A100101022026030412345"_s}) {
        for (const int dpi : {203, 300}) {
            SCOPED_TRACE(code.toStdString() + " at " + std::to_string(dpi) + " dpi");
            Report report;
            ASSERT_TRUE(report.loadTemplate(u"new_code.frf"_s));
            report.setRows(labelRows(code));
            report.setResolution(dpi);
            ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
            const qm::PreparedPage& page = report.prepared().pages.first();
            const PreparedItem* label = barcodeOn(page);
            ASSERT_NE(label, nullptr);
            ASSERT_FALSE(label->bars.isEmpty());
            const double k = dpi / 25.4;
            double module = 1e9;
            for (const QRectF& bar : label->bars)
                module = std::min(module, bar.width() * k);
            ASSERT_GE(module, 1 - 1e-6);
            for (const QRectF& bar : label->bars) {
                for (const double edge : {bar.left() * k, bar.right() * k})
                    EXPECT_NEAR(edge, std::round(edge), 1e-6);
                const double modules = bar.width() * k / module;
                EXPECT_NEAR(modules, std::round(modules), 1e-6);
            }
            EXPECT_GE((label->bars.first().left() - label->rect.left()) * k, 10 * module - 1e-6);
            EXPECT_GE((label->rect.right() - label->bars.last().right()) * k, 10 * module - 1e-6);
            EXPECT_EQ(scanned(page, dpi), code);
        }
    }
}

// A code whose bars would be less than a dot of the printer: refused when preparing for
// that resolution, in the shop's words, and by a print on such a printer before a page
// is started.
TEST(ReportBarcodes, ACodeTooLongForItsBoxAtTheResolutionIsRefused)
{
    qm::test::TestHome home;
    const QString code = u"JK2026SPRING-RED-XL-01"_s;   // 277 modules and the quiet zones
    Report report;
    ASSERT_TRUE(report.loadTemplate(u"new_code.frf"_s));
    report.setRows(labelRows(code));
    report.setResolution(203);
    EXPECT_FALSE(report.prepare());
    ASSERT_TRUE(report.barcodeFailure().has_value());
    EXPECT_EQ(report.barcodeFailure()->content, code);
    EXPECT_EQ(report.barcodeFailure()->reason,
              u"在 203 dpi 的打印机上，宽 35.0 毫米的位置放不下这么长的条码（至少要 37.4 毫米）"_s);
    EXPECT_TRUE(report.errorString().contains(report.barcodeFailure()->reason)) << report.errorString().toStdString();

    report.setResolution(300);
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    EXPECT_FALSE(report.barcodeFailure().has_value());
    EXPECT_EQ(scanned(report.prepared().pages.first(), 300), code);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"labels.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(203);
    QString error;
    EXPECT_FALSE(qm::printReport(report.prepared(), printer, &error));
    EXPECT_TRUE(error.startsWith(u"条码“JK2026SPRING-RED-XL-01”在 203 dpi 的打印机上"_s)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    printer.setResolution(300);
    EXPECT_TRUE(qm::printReport(report.prepared(), printer, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// A broken template or text is reported, in words that say where, instead of crashing;
// the report keeps the template it had.
TEST(ReportErrors, BrokenTemplatesGiveAClearMessage)
{
    const QByteArray good = R"({"bands": [{"type": "data", "height": 5, "items": [
        {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "[名称]"}]}]})";
    struct Case {
        const char* what;
        QByteArray source;
        QStringList expected;   // parts of the message
        bool failsAtPrepare = false;
    };
    const QList<Case> cases = {
        {"missing comma", "{\n  \"title\": \"x\"\n  \"bands\": []\n}", {u"坏.frf 第 3 行"_s, u"缺少逗号"_s}},
        {"unclosed text", "{\"title\": \"x}", {u"第 1 行"_s, u"双引号"_s}},
        {"not an object", "[1, 2]", {u"{ 开头"_s}},
        {"empty file", "", {u"坏.frf"_s}},
        {"misspelt property", R"({"bands": [{"type": "data", "hieght": 5}]})", {u"第1个区段"_s, u"hieght"_s}},
        {"unknown band", R"({"bands": [{"type": "detail", "height": 5}]})",
         {u"第1个区段"_s, u"“type”只能是 title、pageHeader、data、summary、pageFooter"_s, u"detail"_s}},
        {"two data bands", R"({"bands": [{"type": "data", "height": 5}, {"type": "data", "height": 5}]})",
         {u"第2个区段（data）"_s, u"只能有一个"_s}},
        {"text for a number", R"({"bands": [{"type": "data", "height": "五"}]})", {u"“height”应当是一个数字"_s}},
        {"band taller than the page", R"({"page": {"paper": "A5"}, "bands": [{"type": "data", "height": 300}]})",
         {u"高度超过了一页"_s}},
        {"margins wider than the paper", R"({"page": {"width": 40, "margins": [25, 0, 25, 0]}, "bands": []})",
         {u"页面（page）"_s, u"左右页边距"_s}},
        {"unknown item", R"({"bands": [{"type": "data", "height": 5, "items": [{"type": "memo"}]}]})",
         {u"第1个区段（data）的第1个项目"_s, u"memo"_s}},
        {"unclosed bracket", R"({"bands": [{"type": "data", "height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "单号：[dyDh"}]}]})",
         {u"第1个项目"_s, u"没有对应的 ]"_s, u"请写 [["_s}},
        {"bad format", R"({"bands": [{"type": "data", "height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "[单价:#,##0]"}]}]})",
         {u"格式“#,##0”不对"_s}},
        {"unknown field", R"({"bands": [{"type": "summary", "height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "[产品名]"}]}]})",
         {u"坏.frf"_s, u"第1个区段（summary）的第1个项目"_s, u"没有名为“产品名”的字段或变量"_s}, true},
        {"letters in an EAN-13", R"({"bands": [{"type": "data", "height": 20, "items": [
            {"type": "barcode", "x": 0, "y": 0, "w": 40, "h": 20, "text": "[名称]", "symbology": "ean13"}]}]})",
         {u"条码内容“衬衫”无法编码：EAN-13 条码只能是数字"_s}, true},
        {"Chinese in a Code 128", R"({"bands": [{"type": "data", "height": 20, "items": [
            {"type": "barcode", "x": 0, "y": 0, "w": 40, "h": 20, "text": "货号[名称]"}]}]})",
         {u"条码内容“货号衬衫”无法编码：里面有汉字或其它条码不能表示的字符"_s}, true},
    };
    for (const Case& c : cases) {
        Report report;
        ASSERT_TRUE(report.loadFromText(good, u"好.frf"_s));
        report.setRows({{u"名称"_s}, {{u"衬衫"_s}}});
        const bool loaded = report.loadFromText(c.source, u"坏.frf"_s);
        QString message = report.errorString();
        if (c.failsAtPrepare) {
            ASSERT_TRUE(loaded) << c.what << ": " << message.toStdString();
            EXPECT_FALSE(report.prepare()) << c.what;
            EXPECT_TRUE(report.prepared().pages.isEmpty()) << c.what;
            message = report.errorString();
        } else {
            EXPECT_FALSE(loaded) << c.what;
            // The good template is still there and still prepares.
            EXPECT_TRUE(report.prepare()) << c.what;
        }
        for (const QString& part : c.expected)
            EXPECT_TRUE(message.contains(part)) << c.what << ": " << message.toStdString();
        // the barcode library's own texts ("Error 204: Invalid character...") stay out
        EXPECT_FALSE(message.contains(u"Error"_s) || message.contains(u"Invalid"_s)) << message.toStdString();
    }

    Report nothing;
    EXPECT_FALSE(nothing.prepare());
    EXPECT_EQ(nothing.errorString(), u"没有载入报表模板"_s);
    EXPECT_FALSE(nothing.loadTemplate(u"nosuch.frf"_s));
    EXPECT_EQ(nothing.errorString(), u"找不到报表模板 report/nosuch.frf"_s);
}

// The example in docs/report-templates.md is a working template.
TEST(ReportTemplates, DocumentedExamplePrepares)
{
    QFile doc(QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(u"../docs/report-templates.md"_s));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    const qsizetype start = text.indexOf(u"```json\n"_s);
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(u"```"_s, start + 8);
    Report report;
    ASSERT_TRUE(report.loadFromText(text.mid(start + 8, end - start - 8).toUtf8(), u"例子"_s))
        << report.errorString().toStdString();
    report.setRows({{u"产品名称"_s, u"数量"_s, u"打折价"_s}, {{u"纯棉圆领T恤"_s, 2.0, 160.2}, {u"修身牛仔裤"_s, 1.0, 179.1}}});
    report.setVariable(u"dyDh"_s, u"20260501007"_s);
    report.setVariable(u"dyYs"_s, u"339.30"_s);
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    const qm::PreparedPage& page = report.prepared().pages.first();
    for (const QString& line : {u"岚禾服饰"_s, u"单号：20260501007"_s, u"纯棉圆领T恤 ×2"_s, u"160.20"_s, u"179.10"_s,
                                u"应收：339.30"_s})
        EXPECT_NE(findText(page, line), nullptr) << line.toStdString();
}

// The prepared pages go to a printer; a PDF printer stands in for the paper.
TEST(ReportPrint, PrintsEveryPageToAPdfFile)
{
    FixedClock clock;
    Report report;
    ASSERT_TRUE(loadCase(report, u"list"_s));
    ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
    ASSERT_EQ(report.prepared().pages.size(), 2);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"list.pdf"_s));
    ASSERT_TRUE(report.print(printer)) << report.errorString().toStdString();

    QFile pdf(dir.filePath(u"list.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
    // The paper is the template's: 100 x 80 mm, 283 x 227 points.
    EXPECT_TRUE(QRegularExpression(u"/MediaBox \\[0 0 283(\\.0+)? 227(\\.0+)?\\]"_s)
                    .match(QString::fromLatin1(bytes)).hasMatch())
        << bytes.mid(bytes.indexOf("/MediaBox"), 40).toStdString();

    Report unprepared;
    ASSERT_TRUE(unprepared.loadFromFile(goldenRoot() + u"/list/template.frf"_s));
    EXPECT_FALSE(unprepared.print(printer));
    EXPECT_FALSE(unprepared.errorString().isEmpty());
}

// Every template the program opens by name is shipped; each loads and prepares over
// the fields its window hands it. A shop's own copy under report/ comes first.
TEST(ReportTemplates, ShippedTemplatesPrepareOverTheirWindowsData)
{
    qm::test::TestHome home;
    const QStringList printTable{u"条形码"_s, u"产品货号"_s, u"产品名称"_s, u"颜色"_s, u"尺码"_s, u"单位"_s,
                                 u"单价"_s,   u"数量"_s,     u"折扣"_s,     u"合计"_s, u"打折价"_s, u"操作员"_s};
    const QStringList stock{u"ID"_s,       u"服装编码"_s, u"服装名称"_s, u"助记符"_s,   u"所属部门"_s, u"厂家"_s,
                            u"进货日期"_s, u"进货价格"_s, u"销售价格"_s, u"库存总量"_s, u"备注"_s,     u"状态"_s,
                            u"品牌"_s,     u"商品类型"_s, u"计量单位"_s, u"季节"_s,     u"所属尺码名称"_s,
                            u"库存上限"_s, u"库存下限"_s, u"会员价格"_s, u"颜色尺码设置"_s, u"进货折扣"_s,
                            u"提成金额"_s, u"图片"_s,     u"类型代码"_s, u"品牌代码"_s, u"季节代码"_s,
                            u"颜色名"_s,   u"颜色代码"_s, u"尺码名"_s,   u"尺码代码"_s, u"条形码"_s};
    const QStringList members{u"卡号"_s,   u"姓名"_s,     u"性别"_s,     u"类型"_s,     u"押金"_s,
                              u"积分"_s,   u"累计消费"_s, u"消费次数"_s, u"证件类型"_s, u"证件号码"_s,
                              u"联系电话"_s, u"生日"_s,   u"办卡日期"_s, u"状态"_s,     u"备注"_s};
    const QStringList recharges = members + QStringList{u"ID"_s, u"会员卡号"_s, u"充值金额"_s, u"奖励金额"_s,
                                                        u"奖励积分"_s, u"充值日期"_s, u"操作员"_s};
    const QStringList labels{u"产品编码"_s, u"产品名称"_s, u"单位"_s, u"单价"_s, u"颜色"_s, u"尺码"_s};

    // One row of plausible values for every field.
    const auto rowFor = [](const QStringList& fields) {
        QVariantList row;
        for (const QString& f : fields) {
            if (f.contains(u"价"_s) || f.contains(u"金额"_s) || f == u"押金"_s || f == u"合计"_s
                || f == u"累计消费"_s)
                row << 128.5;
            else if (f.contains(u"数量"_s) || f == u"库存总量"_s || f.contains(u"积分"_s) || f == u"数量"_s)
                row << 3.0;
            else if (f == u"产品编码"_s || f == u"服装编码"_s || f == u"条形码"_s)
                row << u"A0123"_s;
            else
                row << f + u"值"_s;
        }
        return row;
    };
    const QList<QPair<QString, QStringList>> templates = {
        {u"chkreport.frf"_s, printTable}, {u"chkreportpf.frf"_s, printTable}, {u"code.frf"_s, stock},
        {u"new_code.frf"_s, labels},      {u"cusmanrep.frf"_s, members},      {u"cuschongrep.frf"_s, recharges},
        {u"sellcunrep.frf"_s, stock},
    };
    for (const auto& [name, fields] : templates) {
        EXPECT_EQ(qm::reportTemplatePath(name), qm::shippedReportPath(name)) << name.toStdString();
        Report report;
        ASSERT_TRUE(report.loadTemplate(name)) << report.errorString().toStdString();
        QList<QVariantList> rows;
        for (int i = 0; i < 40; ++i)
            rows << rowFor(fields);
        report.setRows({fields, rows});
        ASSERT_TRUE(report.prepare()) << report.errorString().toStdString();
        EXPECT_FALSE(report.prepared().pages.isEmpty()) << name.toStdString();
        // Nothing spills off the paper.
        for (const qm::PreparedPage& page : report.prepared().pages) {
            const QRectF paper = QRectF(QPointF(0, 0), page.size).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
            for (const PreparedItem& item : page.items)
                EXPECT_TRUE(paper.contains(item.rect.topLeft()) && paper.contains(item.rect.bottomRight())) << name.toStdString() << " " << item.text.toStdString() << " "
                                                       << qm::test::rectText(item.rect).toStdString() << " on "
                                                       << qm::test::rectText(paper).toStdString();
        }
    }

    // The receipt's variables are declared, so a preview without them still prepares.
    Report receipt;
    ASSERT_TRUE(receipt.loadTemplate(u"chkreport.frf"_s));
    for (const char* v : {"dyTime", "dyDh", "dySy", "dyHy", "dyYe", "dyJf", "dyJfbc", "dyYs", "dySk", "dyKk", "dyYhq",
                          "dyGz", "dySlhj", "dyTxy", "dyGkzf", "dyZl"})
        EXPECT_TRUE(receipt.reportTemplate().variable(QString::fromLatin1(v)).has_value()) << v;

    // A shop's own copy replaces the shipped one.
    QDir().mkpath(home.file(u"report"_s));
    QFile own(home.file(u"report/chkreport.frf"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(R"({"title": "本店小票", "bands": []})");
    own.close();
    EXPECT_EQ(qm::reportTemplatePath(u"chkreport.frf"_s), home.file(u"report/chkreport.frf"_s));
    ASSERT_TRUE(receipt.loadTemplate(u"chkreport.frf"_s));
    EXPECT_EQ(receipt.reportTemplate().title, u"本店小票"_s);
    EXPECT_EQ(receipt.fileName(), home.file(u"report/chkreport.frf"_s));
}

} // namespace
