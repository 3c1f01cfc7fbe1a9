// The sales queries' statements and figures, without windows.

#include "core/base/Gbk.h"
#include "core/data/DataSet.h"
#include "sales/ReceiptText.h"
#include "sales/SaleQueries.h"
#include "tests/sales/SaleQueryFixture.h"

namespace qm::test {
namespace {

// Runs the sales queries straight against the fixture's eight lines on each engine, with no window
// involved.
class SaleQueries : public SaleQueryTest {
protected:
    // The goods codes and bills the all-lines list shows under the condition.
    QStringList linesOf(const SqlCondition& where)
    {
        // Uses the all-lines list so that the condition alone decides which rows come back.
        const SqlStatement s = saleLineListStatement(SaleLineList::All, where);
        DataSet data(&db());
        data.open(s);
        QStringList out;
        for (int r = 0; r < data.recordCount(); ++r)
            out << data.value(r, data.fieldIndex(u"单据号"_s)).toString() + u'/'
                       + data.value(r, data.fieldIndex(u"服装编码"_s)).toString();
        return out;
    }
    QStringList linesOf(const SaleLineQueryInput& in)
    {
        QString error;
        // A refused condition is reported through the error text; returning a single "refused"
        // entry then makes the comparison fail readably.
        const std::optional<SqlCondition> where = saleLineCondition(in, &error);
        EXPECT_TRUE(where.has_value()) << error.toStdString();
        return where ? linesOf(*where) : QStringList{u"refused"_s};
    }
};

TEST_P(SaleQueries, TheConditionMatchesExactlyOrLiterallyWithinText)
{
    struct Case {
        const char* what;
        std::function<void(SaleLineQueryInput&)> fill;
        QStringList expected;
    };
    // The expectations come from the fixture. T01 exactly matches B001 and B002, but T0 matches
    // nothing. Fuzzy "0" matches every code containing 0, which leaves out a%b_c and axb_c. Fuzzy
    // "%" finds only a%b_c, so % is matched as a character, not a wildcard. Fuzzy "a_" finds
    // nothing: the codes contain "a%" and "ax", not "a_".
    const QList<Case> cases{
        {"nothing filled: every line by bill", [](SaleLineQueryInput&) {},
         {u"B001/J01"_s, u"B001/T01"_s, u"B001/G01"_s, u"B002/T01"_s, u"B003/a%b_c"_s, u"B003/axb_c"_s,
          u"B004/A01"_s, u"B004/A02"_s}},
        {"exact code", [](SaleLineQueryInput& i) { i.goodsCode = u"T01"_s; }, {u"B001/T01"_s, u"B002/T01"_s}},
        {"exact code is not a part of one", [](SaleLineQueryInput& i) { i.goodsCode = u"T0"_s; }, {}},
        {"fuzzy code", [](SaleLineQueryInput& i) { i.goodsCode = u"0"_s; i.fuzzy = true; },
         {u"B001/J01"_s, u"B001/T01"_s, u"B001/G01"_s, u"B002/T01"_s, u"B004/A01"_s, u"B004/A02"_s}},
        {"fuzzy % only where it stands", [](SaleLineQueryInput& i) { i.goodsCode = u"%"_s; i.fuzzy = true; },
         {u"B003/a%b_c"_s}},
        {"fuzzy _ only where it stands", [](SaleLineQueryInput& i) { i.goodsCode = u"a_"_s; i.fuzzy = true; }, {}},
        {"exact % code", [](SaleLineQueryInput& i) { i.goodsCode = u"a%b_c"_s; }, {u"B003/a%b_c"_s}},
        {"a name with a quote", [](SaleLineQueryInput& i) { i.goodsName = u"O'Neil衬衫"_s; }, {u"B003/a%b_c"_s}},
        {"fuzzy name with a quote", [](SaleLineQueryInput& i) { i.goodsName = u"'N"_s; i.fuzzy = true; },
         {u"B003/a%b_c"_s}},
        {"quantity", [](SaleLineQueryInput& i) { i.quantity = u"2"_s; }, {u"B001/T01"_s}},
        {"amount of a return", [](SaleLineQueryInput& i) { i.amount = u"-50"_s; }, {u"B002/T01"_s}},
        {"amount with cents", [](SaleLineQueryInput& i) { i.amount = u"234567.79"_s; }, {u"B004/A02"_s}},
        {"wholesaler", [](SaleLineQueryInput& i) { i.wholesaler = u"批发商甲"_s; },
         {u"B003/a%b_c"_s, u"B003/axb_c"_s}},
        {"card and bill together",
         [](SaleLineQueryInput& i) {
             i.cardNo = u"无"_s;
             i.billNo = u"B001"_s;
         },
         {u"B001/J01"_s, u"B001/T01"_s, u"B001/G01"_s}},
        {"dates, both days included",
         [](SaleLineQueryInput& i) {
             // Only the ticked byDate flag applies the dates; with from and to both 2026-12-13,
             // only B003's day matches.
             i.byDate = true;
             i.from = QDate(2026, 12, 13);
             i.to = QDate(2026, 12, 13);
         },
         {u"B003/a%b_c"_s, u"B003/axb_c"_s}},
        {"dates unticked are ignored",
         [](SaleLineQueryInput& i) {
             // The dates would match nothing, yet A01 still comes back, showing that unticked
             // dates add no condition.
             i.from = QDate(2020, 1, 1);
             i.to = QDate(2020, 1, 1);
             i.goodsCode = u"A01"_s;
         },
         {u"B004/A01"_s}},
        {"dictionary boxes",
         [](SaleLineQueryInput& i) {
             // Every fixture line shares the same season, colour, size, department, maker, brand,
             // type and unit, so only the barcode G01-BC narrows this case to one line.
             i.season = u"冬"_s;
             i.colour = u"红"_s;
             i.size = u"M"_s;
             i.department = u"门店"_s;
             i.maker = u"一厂"_s;
             i.brand = u"岚禾"_s;
             i.goodsType = u"上衣"_s;
             i.unit = u"件"_s;
             i.barcode = u"G01-BC"_s;
         },
         {u"B001/G01"_s}},
    };
    for (const Case& c : cases) {
        SaleLineQueryInput in;
        c.fill(in);
        EXPECT_EQ(linesOf(in), c.expected) << c.what;
    }
}

// The two boxes read numbers as every number box does: no exponent, and no figure beyond
// what a line's quantity or an amount box takes.
TEST_P(SaleQueries, AQuantityOrAmountThatIsNoNumberIsRefusedBeforeTheDatabase)
{
    // Exponent forms such as 2e0 and -5E1 are refused like letters. Quantity is capped at 999999
    // and amount at 99999999.99, so 1000000 and -100000000000 get the out-of-range text. Both
    // parts are checked before any statement is built.
    const QString notANumber = u"“%1”不是有效的数字"_s;
    const struct {
        QString quantity;
        QString amount;
        QString error;
    } cases[] = {
        {u"abc"_s, {}, notANumber.arg(u"abc"_s)},
        {{}, u"1;drop"_s, notANumber.arg(u"1;drop"_s)},
        {u"1e999"_s, {}, notANumber.arg(u"1e999"_s)},
        {u"2e0"_s, {}, notANumber.arg(u"2e0"_s)},
        {{}, u"-5E1"_s, notANumber.arg(u"-5E1"_s)},
        {u"1000000"_s, {}, u"“1000000”超出允许的范围，大小不能超过 999999！"_s},
        {{}, u"-100000000000"_s, u"“-100000000000”超出允许的范围，大小不能超过 99999999.99！"_s},
    };
    for (const auto& c : cases) {
        SaleLineQueryInput in;
        in.quantity = c.quantity;
        in.amount = c.amount;
        QString error;
        // Only one box is filled per case, so the error text tells which box refused its value.
        EXPECT_FALSE(saleLineCondition(in, &error).has_value()) << c.quantity.toStdString() << c.amount.toStdString();
        EXPECT_EQ(error, c.error);
    }
}

TEST_P(SaleQueries, TheFourListsSplitTheLinesByAmount)
{
    // Builds each list with no condition and reads only the goods codes, in the list's order.
    const auto codes = [&](SaleLineList list) {
        const SqlStatement s = saleLineListStatement(list);
        DataSet data(&db());
        data.open(s);
        QStringList out;
        for (int r = 0; r < data.recordCount(); ++r)
            out << data.value(r, data.fieldIndex(u"服装编码"_s)).toString();
        return out;
    };
    // the wholesale lines are sales too; a line priced at 0 is a gift
    EXPECT_EQ(codes(SaleLineList::Sales),
              (QStringList{u"J01"_s, u"T01"_s, u"a%b_c"_s, u"axb_c"_s, u"A01"_s, u"A02"_s}));
    EXPECT_EQ(codes(SaleLineList::Returns), QStringList{u"T01"_s});
    EXPECT_EQ(codes(SaleLineList::Gifts), QStringList{u"G01"_s});
    EXPECT_EQ(codes(SaleLineList::All).size(), 8);
}

TEST_P(SaleQueries, CashierRecordsByOperatorAndKind)
{
    struct Case {
        CashierKind kind;
        QString op;
        QDate from, to;
        QStringList bills;
    };
    // The bills' days: B001 and B002 on 2026-12-14, B003 on 2026-12-13, B004 on 2026-11-30.
    const QDate d13(2026, 12, 13), d14(2026, 12, 14), d30(2026, 11, 30);
    // Within 13 to 14 December all operators give B001 to B003, and 店员甲 alone gives B001 and B002.
    // Sales from 30 November are B001, B003 and B004; B002 with -50 is the only return. 店员乙 has no
    // return, and an operator name with a quote simply matches nothing.
    const QList<Case> cases{
        {CashierKind::All, {}, d13, d14, {u"B001"_s, u"B002"_s, u"B003"_s}},
        {CashierKind::All, u"店员甲"_s, d13, d14, {u"B001"_s, u"B002"_s}},
        {CashierKind::Sales, {}, d30, d14, {u"B001"_s, u"B003"_s, u"B004"_s}},
        {CashierKind::Returns, {}, d30, d14, {u"B002"_s}},
        {CashierKind::Returns, u"店员乙"_s, d30, d14, {}},
        {CashierKind::All, u"O'Brien"_s, d30, d14, {}},
    };
    for (const Case& c : cases) {
        const SqlStatement s = cashierBillsStatement(c.kind, c.op, c.from, c.to);
        DataSet data(&db());
        data.open(s);
        QStringList bills;
        for (int r = 0; r < data.recordCount(); ++r)
            bills << data.value(r, data.fieldIndex(u"单号"_s)).toString();
        EXPECT_EQ(bills, c.bills) << c.op.toStdString();
    }
    // cashierKindOf turns the kind box's text into a CashierKind; text it does not know gives no
    // value.
    EXPECT_EQ(cashierKindOf(u"退货"_s), CashierKind::Returns);
    EXPECT_FALSE(cashierKindOf(u"其他"_s).has_value());
}

TEST_P(SaleQueries, DailyReportFiguresAreExactToTheCent)
{
    struct Case {
        QDate from, to;
        double qs, qr;
        const char* as;
        const char* ar;
    };
    // For 2026-12-14 the sales quantity is 1+2+1=4 and the amount 200+100+0=300, with the gift
    // counted at no amount. The return is -1 and -50. For 2026-11-30 the quantity is 1+3=4 and the
    // amount 1000000.1+234567.79=1234567.89. The January period has no lines and gives zeros.
    const QList<Case> cases{
        // gifts count among the sales: their quantity, no amount
        {QDate(2026, 12, 14), QDate(2026, 12, 14), 4, -1, "300", "-50"},
        {QDate(2026, 11, 30), QDate(2026, 11, 30), 4, 0, "1234567.89", "0"},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), 0, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        const DailySalesFigures f = dailySalesFigures(db(), c.from, c.to);
        EXPECT_EQ(f.salesQuantity, c.qs);
        EXPECT_EQ(f.returnQuantity, c.qr);
        EXPECT_EQ(f.salesAmount, m(c.as));
        EXPECT_EQ(f.returnAmount, m(c.ar));
    }
    // The net amount of 30 November keeps all its cents when formatted to two places.
    EXPECT_EQ(dailySalesFigures(db(), QDate(2026, 11, 30), QDate(2026, 11, 30)).netAmount().format2(),
              u"1234567.89"_s);
    // Month and day are zero-padded in the period text, so March 1 reads 03月01日.
    EXPECT_EQ(dailyReportPeriodText(QDate(2024, 3, 1), QDate(2024, 3, 31)), u"2024年03月01日 到 2024年03月31日"_s);
}

TEST_P(SaleQueries, TheReportSummaryIsInByteOrderOfTheGoodsCode)
{
    // The summary covers November and December, so all seven distinct codes appear.
    const SqlStatement s = dailyReportSummaryStatement(QDate(2026, 11, 1), QDate(2026, 12, 31));
    DataSet data(&db());
    data.open(s);
    QStringList rows;
    for (int r = 0; r < data.recordCount(); ++r)
        rows << data.value(r, 0).toString() + u'=' + Money::fromVariant(data.value(r, 3)).toString();
    // Byte order puts the upper-case codes A, G, J, T before the lower-case a, so a%b_c and axb_c
    // come last.
    EXPECT_EQ(rows, (QStringList{u"A01=1000000.1"_s, u"A02=234567.79"_s, u"G01=0"_s, u"J01=200"_s, u"T01=50"_s,
                                 u"a%b_c=150"_s, u"axb_c=80"_s}));
}

TEST_P(SaleQueries, AStoredBillReadsBackForItsReprint)
{
    // B001's three lines give quantity 1+2+1=4 and amount 200+100+0=300, listed in the order they
    // were written. Its salesman is read from the stored lines.
    const ReprintReceiptData b = storedBillReceipt(db(), u"B001"_s, u"店长"_s);
    EXPECT_EQ(b.quantityTotal, u"4"_s);
    EXPECT_EQ(b.amountTotal, u"300"_s);
    EXPECT_EQ(b.salesman, u"小王"_s);
    EXPECT_EQ(b.saleDate, u"2026-12-14"_s);
    ASSERT_EQ(b.lines.size(), 3);
    EXPECT_EQ(b.lines.at(0).goodsCode, u"J01"_s);
    EXPECT_EQ(b.lines.at(2).goodsCode, u"G01"_s);

    // a bill sold without a salesman stores empty text: the receipt says "无"
    for (const auto& [stored, printed] : QList<QPair<QString, QString>>{
             {u""_s, u"无"_s}, {u"  "_s, u"无"_s}, {u"小李"_s, u"小李"_s}}) {
        // Rewrites the salesman on B002's stored line before each read.
        db().exec(u"update [销售管理] set [推销员]=? where [单据号]='B002'"_s, {stored});
        const ReprintReceiptData r = storedBillReceipt(db(), u"B002"_s, u"店长"_s);
        EXPECT_EQ(r.salesman, printed) << '"' << stored.toStdString() << '"';
        // The port lines must hold the salesman line as Gbk bytes, with the label padded to the
        // same width as in the stored text.
        EXPECT_TRUE(reprintReceiptPortLines(r, {}).contains(Gbk::encode(u"推销员:   "_s + printed)));
    }

    // An unknown bill gives no lines and totals of "0", not empty text.
    const ReprintReceiptData gone = storedBillReceipt(db(), u"B999"_s, u"店长"_s);
    EXPECT_TRUE(gone.lines.isEmpty());
    EXPECT_EQ(gone.quantityTotal, u"0"_s);
    EXPECT_EQ(gone.amountTotal, u"0"_s);
}

// Runs every test above once per engine that testEngines() lists, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SaleQueries, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
