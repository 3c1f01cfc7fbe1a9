/*
 * Checks receipt bytes against stored golden files. The golden test rebuilds each case's bill from
 * input.json and renders it one of two ways: through the port writer into a temporary file, or as
 * printer lines joined by newlines. The checkout fixture instead drives the POS window from a
 * checkout.json script and compares everything written to the port file. Smaller tests pin how
 * port names map to devices and the byte layout when the drawer and printer share a port. They
 * also cover the not-ready and write-failed statuses and which outputs each copy run gets. On any
 * mismatch actual.bin is left beside expected.bin.
 */
#include "sales/ReceiptPort.h"
#include "sales/ReceiptText.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/StockItem.h"

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "ui_TfrmSellMan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

using test::readFile;
using test::writeFile;

QString goldenRoot()
{
    // Resolves the receipt golden folder relative to this source file; callers treat an empty
    // result as the folder not being found.
    return test::goldenFolder(u"tests/sales/golden/receipt"_s, __FILE__);
}

// Numbers arrive as JSON text: price and amount go through Money::parse, quantity and discount
// through parseNumber. A missing discount key is read as the text "1", so cases only spell it out
// when it differs.
SaleLine lineFrom(const QJsonObject& o)
{
    SaleLine l;
    l.barcode = o[u"barcode"].toString();
    l.goodsCode = o[u"goodsCode"].toString();
    l.goodsName = o[u"goodsName"].toString();
    l.colour = o[u"colour"].toString();
    l.size = o[u"size"].toString();
    l.price = *Money::parse(o[u"price"].toString());
    l.quantity = *parseNumber(o[u"quantity"].toString());
    l.discount = *parseNumber(o[u"discount"].toString(u"1"_s));
    l.amount = *Money::parse(o[u"amount"].toString());
    return l;
}

QList<SaleLine> linesFrom(const QJsonValue& v)
{
    // A missing or non-array key yields an empty list, because QJsonValue::toArray gives an empty
    // array for any other value, so cases may omit giftLines.
    QList<SaleLine> lines;
    for (const QJsonValue& l : v.toArray())
        lines << lineFrom(l.toObject());
    return lines;
}

RetailReceiptData billFrom(const QJsonObject& b)
{
    // Most fields are copied as plain text, so the golden files fix exactly what appears on the
    // receipt. memberMode is read as a bool and pointsRate as an int. Absent keys become empty
    // text, false or 0.
    RetailReceiptData d;
    d.saleLines = linesFrom(b[u"saleLines"]);
    d.giftLines = linesFrom(b[u"giftLines"]);
    // Wraps the char16_t key in a QStringView for the lookup, keeping the long run of text fields
    // to one short call each.
    const auto text = [&](const char16_t* key) { return b[QStringView(key)].toString(); };
    d.receivable = text(u"receivable");
    d.retailDiscount = text(u"retailDiscount");
    d.quantityTotal = text(u"quantityTotal");
    d.memberMode = b[u"memberMode"].toBool();
    d.memberType = text(u"memberType");
    d.cardNo = text(u"cardNo");
    d.points = text(u"points");
    d.storedValue = text(u"storedValue");
    d.cardDeduction = text(u"cardDeduction");
    d.onAccount = text(u"onAccount");
    d.bankCard = text(u"bankCard");
    d.cashReceived = text(u"cashReceived");
    d.change = text(u"change");
    d.salesman = text(u"salesman");
    d.operatorName = text(u"operatorName");
    d.billNo = text(u"billNo");
    // printedAt must use exactly the yyyy-MM-dd HH:mm:ss form; any other text gives an invalid
    // QDateTime.
    d.printedAt = QDateTime::fromString(text(u"printedAt"), u"yyyy-MM-dd HH:mm:ss"_s);
    d.pointsRate = b[u"pointsRate"].toInt();
    return d;
}

// Each folder holds input.json (settings texts, the bill, the output) and expected.bin (the
// bytes the receipt printer gets). A missing or different expected.bin leaves actual.bin
// beside it to look at.
TEST(ReceiptGolden, BytesOnThePortMatchTheGoldenFiles)
{
    const QString root = goldenRoot();
    ASSERT_FALSE(root.isEmpty()) << "golden folder not found";
    // Each subfolder is one case, visited in name order so failures always list in the same
    // sequence.
    const QStringList cases = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(cases.isEmpty());
    // One temporary folder serves every case; each case writes its own name.port file, so no case
    // sees another's bytes.
    QTemporaryDir tmp;
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QDir dir(root + u'/' + name);
        // A case sold through the POS window has its own test below.
        if (dir.exists(u"checkout.json"_s))
            continue;
        QJsonParseError err;
        // The parse error is checked before any field is read, so a broken input.json fails with
        // Qt's error text instead of comparing an empty bill.
        const QJsonObject input =
            QJsonDocument::fromJson(readFile(dir.filePath(u"input.json"_s)), &err).object();
        ASSERT_EQ(err.error, QJsonParseError::NoError) << err.errorString().toStdString();

        const QJsonObject t = input[u"texts"].toObject();
        const ReceiptTexts texts{t[u"title"].toString(), t[u"end1"].toString(), t[u"end2"].toString()};
        const RetailReceiptData bill = billFrom(input[u"bill"].toObject());
        // The output key picks the path and defaults to "port" when absent; any other value takes
        // the printer-lines path.
        const QString output = input[u"output"].toString(u"port"_s);

        QByteArray actual;
        if (output == u"port") {
            // through the port writer, into a file standing for the device
            const QString port = tmp.filePath(name + u".port"_s);
            // The port file is created empty first: the not-ready test below shows a missing path
            // gives NotReady and is never created.
            writeFile(port, {});
            ASSERT_EQ(PortPrinter(port, retailReceiptPortLines(bill, texts)), PortStatus::Ok);
            actual = readFile(port);
        } else {
            // Printer lines are joined with "\n" after every line, the last included, so
            // expected.bin ends in a newline for these cases.
            for (const QByteArray& line : retailReceiptPrinterLines(bill, texts))
                actual += line + '\n';
        }

        const QByteArray expected = readFile(dir.filePath(u"expected.bin"_s));
        // actual.bin is written before the assertions, so it is left behind even though the
        // expectations below then fail.
        if (actual != expected)
            writeFile(dir.filePath(u"actual.bin"_s), actual);
        // An empty expected.bin fails here even if the output is also empty, so a forgotten golden
        // file never passes.
        EXPECT_FALSE(expected.isEmpty()) << "no expected.bin";
        EXPECT_EQ(actual, expected) << "see actual.bin";
    }
}

TEST(ReceiptPort, PortNamesMapToDevices)
{
    // Each pair is port name and expected device. COMn maps to /dev/ttyS(n-1), so COM4 gives
    // /dev/ttyS3; LPTn maps to /dev/lp(n-1). Spaces and lower case are accepted, and an absolute
    // path passes through. COM5, LPT3, a bare word or empty text give the empty string.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"COM1", u"/dev/ttyS0"}, {u"COM4", u"/dev/ttyS3"}, {u" com2 ", u"/dev/ttyS1"},
        {u"LPT1", u"/dev/lp0"},   {u"LPT2", u"/dev/lp1"},   {u"/tmp/printer", u"/tmp/printer"},
        {u"COM5", u""},           {u"LPT3", u""},           {u"printer", u""},
        {u"", u""}};
    // The port name is streamed into each failure so the failing row is identifiable.
    for (const auto& [name, device] : cases)
        EXPECT_EQ(portDevicePath(QString::fromUtf16(name)), QString::fromUtf16(device))
            << QString::fromUtf16(name).toStdString();
}

TEST(ReceiptPort, DrawerAndPrinterBytesFollowEachOnTheSamePort)
{
    QTemporaryDir tmp;
    // A plain file stands for the device; both calls write to it in turn.
    const QString port = tmp.filePath(u"lp"_s);
    writeFile(port, {});
    ASSERT_EQ(OpenCashDrawer(port), PortStatus::Ok);
    ASSERT_EQ(PortPrinter(port, {QByteArray("A"), Gbk::encode(u"谢谢"_s)}), PortStatus::Ok);
    // The length 11 is given explicitly because the drawer bytes contain a zero byte, which would
    // otherwise end the literal early.
    const QByteArray drawer("\x1B\x40\r\n\x1B\x70\x00\x3C\xFF\r\n", 11);
    // The receipt repeats the drawer's leading bytes and CR LF, then each line followed by CR LF.
    // The second line is the Gbk::encode form of 谢谢. The whole file must be drawer then receipt,
    // so the second write does not truncate the first.
    const QByteArray receipt = QByteArray("\x1B\x40\r\nA\r\n") + QByteArray("\xD0\xBB\xD0\xBB\r\n");
    EXPECT_EQ(readFile(port), drawer + receipt);
}

TEST(ReceiptPort, PortThatCannotBeOpenedIsNotReady)
{
    QTemporaryDir tmp;
    const QString missing = tmp.filePath(u"no-such-device"_s);
    // The path does not exist, and COM9 maps to no device, so both calls report NotReady.
    EXPECT_EQ(PortPrinter(missing, {QByteArray("x")}), PortStatus::NotReady);
    EXPECT_EQ(OpenCashDrawer(u"COM9"_s), PortStatus::NotReady);
    EXPECT_FALSE(QFileInfo::exists(missing)) << "a missing port must not become a file";

    // a device nobody listens on: opening does not hang, it is not ready
    const QString fifo = tmp.filePath(u"fifo"_s);
    // A FIFO with no reader stands for a device that is switched off; the test expects NotReady
    // rather than a blocked call.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(OpenCashDrawer(fifo), PortStatus::NotReady);

    // The two user-facing texts are pinned exactly, since other tests match messages against them.
    EXPECT_EQ(portNotReadyMessage(), u"小票打印设置未准备好！"_s);
    EXPECT_EQ(cashDrawerMessage(), u"找不到钱箱设置,是否您没有打开电源或是端口设置错误"_s);
}

TEST(ReceiptPort, PrinterThatTakesNoBytesTimesOut)
{
    QTemporaryDir tmp;
    const QString fifo = tmp.filePath(u"fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // a reader that never reads: the pipe fills and the writer must give up
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // With the limit passed as 100, the write must give up and report WriteFailed rather than
    // block.
    EXPECT_EQ(writeToPort(fifo, QByteArray(1 << 20, 'x'), 100), PortStatus::WriteFailed);
    ::close(reader);
}

TEST(ReceiptCopies, EachRunServesEveryOutput)
{
    using O = ReceiptOutput;
    // Each case names the settings and the expected list of runs, one inner list per copy. In the
    // settings, the first flag turns the port on, the second the printer; then come the layout
    // text and the copy count.
    struct Case {
        const char* name;
        ReceiptOutputSettings settings;
        QList<QList<O>> runs;
    } cases[] = {
        {"two copies, both outputs: alternating", {true, true, u"58MM"_s, 2}, {{O::Port, O::PrinterText}, {O::Port, O::PrinterText}}},
        {"port only", {true, false, u"58MM"_s, 1}, {{O::Port}}},
        {"custom template", {false, true, u"自定义"_s, 1}, {{O::CustomTemplate}}},
        {"10CM prints nothing on the printer", {false, true, u"10CM"_s, 3}, {}},
        {"10CM beside the port", {true, true, u"10CM"_s, 1}, {{O::Port}}},
        {"no copies", {true, true, u"58MM"_s, 0}, {}},
        {"nothing on", {false, false, u"58MM"_s, 2}, {}},
    };
    // The case name is streamed into any failure, since the settings structs do not print
    // readably.
    for (const auto& c : cases)
        EXPECT_EQ(ReceiptCopies(c.settings), c.runs) << c.name;
}

} // namespace
} // namespace qm

namespace qm::test {
namespace {

// Receipts sold through the POS window: each folder with a checkout.json says what the
// cashier does (settings, member card, lines scanned, tenders typed) and expected.bin
// holds every byte the receipt port gets from F9 on, the drawer pulse included.
class ReceiptCheckoutGolden : public SellManTest {
protected:
    // Goods whose code, name, colour and size are all longer than their receipt columns.
    void addLongNamedGoods()
    {
        // The item goes through StockItem's builder and is inserted with db(). It is added per
        // case because each case after the first rebuilds the fixture.
        StockItem(u"LX2026WINTERCOAT0099"_s)
            .name(u"加厚羊绒双面呢大衣"_s)
            .department(u"门店"_s)
            .price(1288.0)
            .cost(600.0)
            .stock(5.0)
            .matrixText(u"不用二维表录入"_s)
            .sizeSet(u"不需要"_s)
            .type(u"上衣"_s)
            .brand(u"岚禾"_s)
            .season(u"冬季"_s)
            .maker(u"一厂"_s)
            .unit(u"件"_s)
            .barcode(u"6909999000011"_s)
            .colourName(u"深宝石蓝色"_s)
            .sizeName(u"X加大码"_s)
            .insert(db());
    }

    void sell(const QJsonObject& c, const QString& port)
    {
        const QJsonObject settings = c[u"settings"].toObject();
        // Points rate and default discount go into 系统信息, defaulting to 10 and 1 when the case
        // leaves them out.
        db().exec(u"update [系统信息] set [消费金额]=?,[默认折扣]=?"_s,
                  {settings[u"pointsRate"].toDouble(10), settings[u"discount"].toDouble(1)});
        // Receipt texts and copy count go into the login session, and the port is always on,
        // pointing at this case's file. All of this is set before showPos opens the window.
        qm::loginSession().PrintTitle = settings[u"title"].toString();
        qm::loginSession().PrintEnd1 = settings[u"end1"].toString();
        qm::loginSession().PrintEnd2 = settings[u"end2"].toString();
        qm::loginSession().ReceiptCopies = settings[u"copies"].toInt(1);
        qm::loginSession().PrintToPort = true;
        qm::loginSession().PrintPost = port;

        TfrmSellMan* pos = showPos();
        pos->ui->CheckBox1->setChecked(true);
        // The drawer box follows the case's drawer flag; when it is ticked the drawer bytes land
        // in the same port file as the receipt.
        pos->ui->CheckBox2->setChecked(settings[u"drawer"].toBool());
        pos->ui->CheckBox3->click();   // the gift list
        // A non-empty member card switches the window to member mode and enters the card with
        // Return; an empty one keeps retail mode.
        if (const QString card = c[u"member"].toString(); !card.isEmpty()) {
            pos->ui->RadioButton2->click();
            pos->ui->Edit1->setText(card);
            QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        }
        // If the salesman is not in the list, findText gives -1 and setCurrentIndex(-1) leaves no
        // salesman selected.
        pos->ui->ComboBox1->setCurrentIndex(pos->ui->ComboBox1->findText(c[u"salesman"].toString()));
        for (const QJsonValue& v : c[u"lines"].toArray()) {
            const QJsonObject line = v.toObject();
            // F3 is pressed only when the line's gift flag differs from RadioButton4's state, so
            // runs of same-kind lines press nothing and gift and sale lines may mix in any order.
            if (line[u"gift"].toBool() != pos->ui->RadioButton4->isChecked())
                press(Qt::Key_F3);
            // The quantity is typed before the scan so that it applies to the scanned line; it
            // defaults to "1".
            pos->ui->Edit7->setText(line[u"quantity"].toString(u"1"_s));
            scan(line[u"code"].toString());
        }
        for (const QJsonValue& v : c[u"tenders"].toArray()) {
            // Each tender is a two-element array: a QLineEdit's object name and the text to type.
            // An unknown name fails the case instead of skipping the tender.
            const QJsonArray t = v.toArray();
            QLineEdit* box = pos->findChild<QLineEdit*>(t.at(0).toString());
            ASSERT_NE(box, nullptr) << t.at(0).toString().toStdString();
            // Focus is moved into the box before the text is set, as a cashier tabbing into it
            // would.
            box->setFocus();
            box->setText(t.at(1).toString());
        }
        // Return in Edit18 completes the checkout; every byte the port receives follows from here.
        pos->ui->Edit18->setFocus();
        QTest::keyClick(pos->ui->Edit18, Qt::Key_Return);
    }
};

TEST_F(ReceiptCheckoutGolden, BytesOnThePortMatchTheGoldenFiles)
{
    const QString root = goldenRoot();
    ASSERT_FALSE(root.isEmpty()) << "golden folder not found";
    // Counts the checkout cases run, so the first can reuse the fixture gtest already set up.
    int checked = 0;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root + u'/' + name);
        // Folders without checkout.json belong to the plain golden test above.
        if (!dir.exists(u"checkout.json"_s))
            continue;
        SCOPED_TRACE(name.toStdString());
        // every case on a fresh shop: its bill is the day's first
        if (checked++ > 0) {
            // Every case after the first tears the fixture down and sets it up again, giving each
            // bill a fresh database and session.
            TearDown();
            SetUp();
        }
        // Added after any reset, since SetUp starts from a shop without this item.
        addLongNamedGoods();
        QJsonParseError err;
        const QJsonObject c = QJsonDocument::fromJson(readFile(dir.filePath(u"checkout.json"_s)), &err).object();
        ASSERT_EQ(err.error, QJsonParseError::NoError) << err.errorString().toStdString();
        // The port file lives in the fixture's home folder and starts empty, so it holds only this
        // checkout's bytes.
        const QString port = home.file(name + u".port"_s);
        writeFile(port, {});
        // Clears earlier messages so the exact-message check below sees only this sale.
        ui.clear();

        sell(c, port);
        // A successful checkout shows exactly one message, the success box; any extra warning
        // fails the case.
        EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
        const QByteArray actual = readFile(port);
        const QByteArray expected = readFile(dir.filePath(u"expected.bin"_s));
        if (actual != expected)
            writeFile(dir.filePath(u"actual.bin"_s), actual);
        EXPECT_FALSE(expected.isEmpty()) << "no expected.bin";
        EXPECT_EQ(actual, expected) << "see actual.bin";
    }
    // At least two checkout cases must exist, so a missing or emptied golden folder cannot pass by
    // running nothing.
    EXPECT_GE(checked, 2);
}

} // namespace
} // namespace qm::test
