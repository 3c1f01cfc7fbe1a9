/*
 * Checks the barcode helpers from both ends. ComposeBarcode joins the codes in the order of the
 * layout's rules. cutBarcode and cutBarcodePiece take the pieces back out by byte position, where
 * a Chinese character counts two bytes. SplitBarcode adds colour and size name lookups through
 * callbacks. The last suite repeats this with the layout and name tables read from a real database
 * for each test engine.
 */
#include "stock/Barcode.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using qm::BarcodeRule;
using Status = qm::SplitBarcodeResult::Status;

namespace {

// Builds a rule with the leading field left 0 and passes start, width and custom text through, so
// each case can state only what it needs.
BarcodeRule rule(const QString& item, int start, int width, const QString& custom = {})
{
    return BarcodeRule{0, item, start, width, custom};
}

// 产品货号 (1, 5), 颜色 (6, 2), 尺码 (8, 2)
qm::BarcodeLayout plainLayout(int goodsWidth = 5)
{
    // Goods takes bytes 1 to goodsWidth, colour 6 to 7 and size 8 to 9, so the codes() pieces sit
    // side by side as A1234, 01, 03; a goodsWidth of 6 makes goods overlap colour's first byte.
    return {rule(u"产品货号"_s, 1, goodsWidth), rule(u"颜色"_s, 6, 2), rule(u"尺码"_s, 8, 2)};
}

// One fixed set of codes shared by every compose case, each code distinct so a wrong piece shows
// up in the expected string.
qm::BarcodeCodes codes()
{
    qm::BarcodeCodes c;
    c.goodsCode = u"A1234"_s;
    c.typeCode = u"T"_s;
    c.colourCode = u"01"_s;
    c.sizeCode = u"03"_s;
    c.seasonCode = u"S"_s;
    c.brandCode = u"B"_s;
    return c;
}

// A nullopt barcode means ComposeBarcode is expected to give no value at all, not an empty string.
struct ComposeCase {
    const char* what;
    qm::BarcodeLayout layout;
    std::optional<QString> barcode;
};

TEST(Barcode, ComposeJoinsThePiecesInLayoutOrder)
{
    qm::BarcodeCodes noBrand = codes();
    noBrand.brandCode.clear();
    // In "every piece" the order is brand B, season S, type T, goods A1234, size 03, colour 01,
    // giving BSTA12340301. In "an unknown piece" the ZZ text on the 条码前缀 rule is dropped, because
    // custom text only counts on a 自定义 rule.
    const ComposeCase cases[] = {
        {"goods, colour, size", plainLayout(), u"A12340103"_s},
        {"start and width play no part", plainLayout(6), u"A12340103"_s},
        {"a fixed text where it stands",
         {rule(u"产品货号"_s, 1, 5), rule(u"自定义"_s, 0, 0, u"-X-"_s), rule(u"颜色"_s, 9, 2)},
         u"A1234-X-01"_s},
        {"every piece",
         {rule(u"品牌"_s, 0, 0), rule(u"季节"_s, 0, 0), rule(u"商品类型"_s, 0, 0),
          rule(u"产品货号"_s, 0, 0), rule(u"尺码"_s, 0, 0), rule(u"颜色"_s, 0, 0)},
         u"BSTA12340301"_s},
        {"two colour rules add the colour twice",
         {rule(u"颜色"_s, 1, 2), rule(u"产品货号"_s, 3, 5), rule(u"颜色"_s, 8, 2)}, u"01A123401"_s},
        {"an unknown piece adds nothing",
         {rule(u"条码前缀"_s, 1, 2, u"ZZ"_s), rule(u"产品货号"_s, 1, 5), rule(u"货架"_s, 0, 0),
          rule(u"尺码"_s, 6, 2)},
         u"A123403"_s},
        {"empty layout leaves the barcode as it was", {}, std::nullopt},
    };
    for (const ComposeCase& c : cases) {
        // Names the case in any failure message, since the cases share one EXPECT.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qm::ComposeBarcode(c.layout, codes()), c.barcode);
    }
    // a window without a brand code: the brand rule adds nothing
    EXPECT_EQ(qm::ComposeBarcode({rule(u"产品货号"_s, 0, 0), rule(u"品牌"_s, 0, 0)}, noBrand), u"A1234"_s);
    // codes go in untrimmed, as the boxes hold them
    qm::BarcodeCodes spaced = codes();
    // Padded with blanks and shorter than the rule's width of 5: nothing is trimmed or padded, so
    // the colour follows straight after the blank.
    spaced.goodsCode = u" A1 "_s;
    EXPECT_EQ(qm::ComposeBarcode(plainLayout(), spaced), u" A1 0103"_s);
}

struct CutCase {
    const char* what;
    qm::BarcodeLayout layout;
    QString scanned;
    std::optional<qm::BarcodeParts> parts;
};

TEST(Barcode, CutTakesGoodsColourAndSizeByBytePositions)
{
    // The goods piece takes bytes 1 to 4, which is exactly the two characters 童装; 01 takes bytes 5
    // to 6 and L byte 7.
    const qm::BarcodeLayout chinese{rule(u"产品货号"_s, 1, 4), rule(u"颜色"_s, 5, 2),
                                    rule(u"尺码"_s, 7, 1)};
    // For "a code shorter than the layout", A1234012 has 8 bytes, so the size rule at 8 with width
    // 2 gets only "2". In the first-rule case the 颜色 rule at 6 wins over the later one at 1.
    const CutCase cases[] = {
        {"the composed code cuts back", plainLayout(), u"A12340103"_s, {{u"A1234"_s, u"01"_s, u"03"_s}}},
        {"a wider goods rule overlaps, the others keep their places", plainLayout(6), u"A12340103"_s,
         {{u"A12340"_s, u"01"_s, u"03"_s}}},
        {"blanks and control characters trimmed", plainLayout(), u" \tA12340103\r\n"_s,
         {{u"A1234"_s, u"01"_s, u"03"_s}}},
        {"a code shorter than the layout", plainLayout(), u"A1234012"_s, {{u"A1234"_s, u"01"_s, u"2"_s}}},
        {"pieces starting past the end are empty", plainLayout(), u"A12"_s, {{u"A12"_s, u""_s, u""_s}}},
        {"a Chinese character counts two bytes", chinese, u"童装01L"_s, {{u"童装"_s, u"01"_s, u"L"_s}}},
        {"Chinese colour piece", {rule(u"产品货号"_s, 1, 3), rule(u"颜色"_s, 4, 2), rule(u"尺码"_s, 6, 2)},
         u"A01红XL"_s, {{u"A01"_s, u"红"_s, u"XL"_s}}},
        {"the first rule of a name in layout order",
         {rule(u"颜色"_s, 6, 2), rule(u"产品货号"_s, 1, 5), rule(u"颜色"_s, 1, 2), rule(u"尺码"_s, 8, 2)},
         u"A12340103"_s, {{u"A1234"_s, u"01"_s, u"03"_s}}},
        {"a missing size rule", {rule(u"产品货号"_s, 1, 5), rule(u"颜色"_s, 6, 2)}, u"A12340103"_s,
         std::nullopt},
        {"empty layout", {}, u"A12340103"_s, std::nullopt},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A layout without a goods, colour or size rule gives nullopt rather than partial parts.
        EXPECT_EQ(qm::cutBarcode(c.layout, c.scanned), c.parts);
    }
}

// In "童装01L" 童 is bytes 1-2, 装 bytes 3-4, then 0, 1 and L at 5, 6 and 7; starts are 1-based and
// widths are counted in bytes.
TEST(Barcode, PiecesCountGbkBytes)
{
    EXPECT_EQ(qm::cutBarcodePiece(u"童装01L"_s, 5, 2), u"01"_s);
    EXPECT_EQ(qm::cutBarcodePiece(u"童装01L"_s, 3, 2), u"装"_s);
    // A width running past the end stops at the last byte; a start past the end, or a width of 0,
    // gives an empty string.
    EXPECT_EQ(qm::cutBarcodePiece(u"童装01L"_s, 7, 9), u"L"_s);
    EXPECT_EQ(qm::cutBarcodePiece(u"童装01L"_s, 8, 1), QString());
    EXPECT_EQ(qm::cutBarcodePiece(u"童装01L"_s, 1, 0), QString());
    // a cut inside a character keeps the whole one before it and breaks the last
    const QString half = qm::cutBarcodePiece(u"童装01L"_s, 1, 3);
    EXPECT_TRUE(half.startsWith(u"童"_s));
    EXPECT_NE(half, u"童装"_s);
}

TEST(Barcode, SplitLooksUpColourAndSizeNamesButNotEmptyCodes)
{
    const std::map<QString, QString> colours{{u"01"_s, u"红色"_s}};
    const std::map<QString, QString> sizes{{u"03"_s, u"XL"_s}};
    QStringList asked;
    // Makes a lookup that records each code it is asked for in `asked` and answers from the given
    // table, or nullopt when the code is missing.
    auto lookup = [&asked](const std::map<QString, QString>& table) {
        return [&asked, &table](const QString& code) -> std::optional<QString> {
            asked << code;
            const auto it = table.find(code);
            return it == table.end() ? std::nullopt : std::optional<QString>(it->second);
        };
    };

    auto r = qm::SplitBarcode(plainLayout(), u"A12340103"_s, lookup(colours), lookup(sizes));
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.codes.goodsCode, u"A1234"_s);
    EXPECT_EQ(r.colourName, u"红色"_s);
    EXPECT_EQ(r.sizeName, u"XL"_s);

    asked.clear();
    // Only the goods piece is present, so colour and size come out empty; the result is Ok, the
    // names stay empty and neither callback is called.
    r = qm::SplitBarcode(plainLayout(), u"A1234"_s, lookup(colours), lookup(sizes));
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_TRUE(r.colourName.isEmpty());
    EXPECT_TRUE(r.sizeName.isEmpty());
    EXPECT_TRUE(asked.isEmpty());

    // Colour 09 is not in the table, so the status is UnknownColour; the size 03 would still
    // resolve.
    EXPECT_EQ(qm::SplitBarcode(plainLayout(), u"A12340903"_s, lookup(colours), lookup(sizes)).status,
              Status::UnknownColour);
    EXPECT_EQ(qm::SplitBarcode(plainLayout(), u"A12340109"_s, lookup(colours), lookup(sizes)).status,
              Status::UnknownSize);
    // A layout with only a goods rule gives MissingRule even though the scanned code is long
    // enough.
    EXPECT_EQ(qm::SplitBarcode({rule(u"产品货号"_s, 1, 5)}, u"A12340103"_s, lookup(colours), lookup(sizes)).status,
              Status::MissingRule);
}

// A fresh database for each engine; db points into t, so it is only valid while t lives.
class BarcodeDbTest : public ::testing::TestWithParam<qm::Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
    }
    void addRule(int order, const QString& item, int start, int width, const QString& custom = {})
    {
        // The values are bound as parameters; the order number goes into 顺序号, which decides the
        // layout order when loaded.
        db->exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度],[自定义]) values (?,?,?,?,?)"_s,
                 {order, item, start, width, custom});
    }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(BarcodeDbTest, LayoutIsReadInRuleOrderAndCodesNameTheDictionaryEntries)
{
    // With the rule table still empty, the layout loaded from the database is empty and nothing is
    // composed.
    EXPECT_EQ(qm::ComposeBarcode(*db, codes()), std::nullopt);

    // entered out of order
    addRule(30, u"尺码"_s, 10, 2);
    addRule(10, u"产品货号"_s, 1, 5);
    addRule(20, u"颜色"_s, 8, 2);
    addRule(15, u"自定义"_s, 6, 2, u"童"_s);
    db->exec(u"insert into [服装颜色] ([颜色名称],[代码]) values ('大红','01'),('深蓝','02')"_s);
    db->exec(u"insert into [尺码] ([尺码名称],[代码]) values ('加大','03')"_s);

    // Loading sorts by order 10, 15, 20, 30, giving goods, 自定义, colour, size, whatever order the
    // rows were inserted in.
    const qm::BarcodeLayout layout = qm::loadBarcodeLayout(*db);
    ASSERT_EQ(layout.size(), 4);
    EXPECT_EQ(layout[1].item, u"自定义"_s);
    EXPECT_EQ(layout[1].custom, u"童"_s);
    EXPECT_EQ(layout[3].start, 10);

    const auto composed = qm::ComposeBarcode(*db, codes());
    ASSERT_TRUE(composed);
    // The bytes run A1234 at 1-5, 童 at 6-7, 01 at 8-9 and 03 at 10-11, which match the starts of
    // the stored rules, so the split below recovers every code.
    EXPECT_EQ(*composed, u"A1234童0103"_s);

    auto r = qm::SplitBarcode(*db, *composed);
    EXPECT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.codes, (qm::BarcodeParts{u"A1234"_s, u"01"_s, u"03"_s}));
    // The names come from the 代码 column of 服装颜色 and 尺码: 01 is 大红 and 03 is 加大.
    EXPECT_EQ(r.colourName, u"大红"_s);
    EXPECT_EQ(r.sizeName, u"加大"_s);

    EXPECT_EQ(qm::SplitBarcode(*db, u"A1234童0903"_s).status, Status::UnknownColour);
    EXPECT_EQ(qm::SplitBarcode(*db, u"A1234童0209"_s).status, Status::UnknownSize);
    // a quote in a scanned code is only a character
    EXPECT_EQ(qm::SplitBarcode(*db, u"A1234童'1"_s).status, Status::UnknownColour);
}

// Runs every BarcodeDbTest once for each engine that testEngines lists, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, BarcodeDbTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
