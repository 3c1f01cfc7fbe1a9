// The wholesale receipt: the bytes on the receipt printer's port in both paper widths and
// the lines on the Windows printer, against the golden folders beside this source.

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "sales/ReceiptPort.h"
#include "sales/ReceiptText.h"
#include "tests/support/GoldenFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

using test::readFile;
using test::writeFile;

// Passes __FILE__ so the golden folder can be located beside this source; an empty result means it
// was not found.
QString wholesaleGoldenRoot()
{
    return test::goldenFolder(u"tests/sales/golden/wholesale_receipt"_s, __FILE__);
}

// Builds the receipt data from a case's "bill" object: price, quantity and amount of each line are
// parsed from strings, while the totals and names are copied as text, exactly as they will be
// printed.
WholesaleReceiptData billFrom(const QJsonObject& b)
{
    WholesaleReceiptData d;
    for (const QJsonValue& v : b[u"lines"].toArray()) {
        const QJsonObject o = v.toObject();
        SaleLine l;
        l.goodsCode = o[u"goodsCode"].toString();
        l.goodsName = o[u"goodsName"].toString();
        l.price = *Money::parse(o[u"price"].toString());
        l.quantity = *parseNumber(o[u"quantity"].toString());
        l.amount = *Money::parse(o[u"amount"].toString());
        d.lines << l;
    }
    // Reads a top-level string field; a key absent from the JSON yields an empty string.
    const auto text = [&](const char16_t* key) { return b[QStringView(key)].toString(); };
    d.wholesaler = text(u"wholesaler");
    d.discount = text(u"discount");
    d.quantityTotal = text(u"quantityTotal");
    d.receivable = text(u"receivable");
    d.onAccount = text(u"onAccount");
    d.cashPaid = text(u"cashPaid");
    d.change = text(u"change");
    d.salesman = text(u"salesman");
    d.operatorName = text(u"operatorName");
    d.billNo = text(u"billNo");
    // Needs exactly this format; any other text gives an invalid QDateTime.
    d.printedAt = QDateTime::fromString(text(u"printedAt"), u"yyyy-MM-dd HH:mm:ss"_s);
    return d;
}

// Each folder: input.json (texts, bill, output "76MM", "58MM" or "printer") and
// expected.bin; a difference leaves actual.bin beside it.
TEST(WholesaleReceiptGolden, BytesMatchTheGoldenFiles)
{
    const QString root = wholesaleGoldenRoot();
    ASSERT_FALSE(root.isEmpty()) << "golden folder not found";
    // Folders are taken in name order, and exactly three cases must exist.
    const QStringList cases = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(cases.size(), 3);
    // The temporary folder holds the port files the printer writes into, so no real port is
    // touched.
    QTemporaryDir tmp;
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QDir dir(root + u'/' + name);
        const QJsonObject input = QJsonDocument::fromJson(readFile(dir.filePath(u"input.json"_s))).object();
        const QJsonObject t = input[u"texts"].toObject();
        const ReceiptTexts texts{t[u"title"].toString(), t[u"end1"].toString(), t[u"end2"].toString()};
        const WholesaleReceiptData bill = billFrom(input[u"bill"].toObject());
        const QString output = input[u"output"].toString();

        QByteArray actual;
        // Printer output is compared as its lines, each followed by a newline.
        if (output == u"printer") {
            for (const QByteArray& line : wholesaleReceiptPrinterLines(bill, texts))
                actual += line + '\n';
        } else {
            // The port file is created empty first, PortPrinter writes the receipt bytes into it
            // at the width named by "output", and the file is then read back as the actual result.
            const QString port = tmp.filePath(name + u".port"_s);
            writeFile(port, {});
            ASSERT_EQ(PortPrinter(port, wholesaleReceiptPortLines(bill, texts, wholesalePortWidth(output))),
                      PortStatus::Ok);
            actual = readFile(port);
        }
        const QByteArray expected = readFile(dir.filePath(u"expected.bin"_s));
        // actual.bin is written only on a mismatch, for comparison beside expected.bin.
        if (actual != expected)
            writeFile(dir.filePath(u"actual.bin"_s), actual);
        // Stops the case from passing when both expected.bin and the output are empty.
        EXPECT_FALSE(expected.isEmpty()) << "no expected.bin";
        EXPECT_EQ(actual, expected) << "see actual.bin";
    }
}

TEST(WholesaleReceipt, PaperWidthsAndVariables)
{
    // The width name is trimmed and compared without case; "58MM" and an empty name both give 32
    // columns.
    EXPECT_EQ(wholesalePortWidth(u"76MM"_s), 41);
    EXPECT_EQ(wholesalePortWidth(u" 76mm "_s), 41);
    EXPECT_EQ(wholesalePortWidth(u"58MM"_s), 32);
    EXPECT_EQ(wholesalePortWidth(QString()), 32);

    WholesaleReceiptData d;
    d.wholesaler = u"一批发"_s;
    d.receivable = u"625.5"_s;
    d.onAccount = u"50"_s;
    d.quantityTotal = u"7"_s;
    d.salesman = u"王五"_s;
    d.cashPaid = u"600"_s;
    d.change = u"24.50"_s;
    d.operatorName = u"店员甲"_s;
    d.billNo = u"2026121401000"_s;
    d.printedAt = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15));
    // Variables come back in a fixed order; printedAt is cut to minutes (10:30:15 becomes 10:30),
    // and the text values pass through unchanged, such as "24.50" keeping its trailing zero.
    EXPECT_EQ(wholesaleReceiptVariables(d),
              (QList<QPair<QString, QString>>{{u"dyTime"_s, u"2026-12-14 10:30"_s}, {u"dyDh"_s, u"2026121401000"_s},
                                              {u"dySy"_s, u"店员甲"_s}, {u"dyHy"_s, u"一批发"_s},
                                              {u"dyYs"_s, u"625.5"_s}, {u"dyGz"_s, u"50"_s},
                                              {u"dySlhj"_s, u"7"_s}, {u"dyTxy"_s, u"王五"_s},
                                              {u"dyGkzf"_s, u"600"_s}, {u"dyZl"_s, u"24.50"_s}}));
}

} // namespace
} // namespace qm
