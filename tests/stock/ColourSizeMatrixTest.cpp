/*
 * Tests the colour/size matrix helpers in two layers: pure functions over a SizeLabels array whose
 * 1-based slot numbers map to labels, then database functions run once for each engine that
 * testEngines lists. Slot lookups return 0 when nothing matches. Colour quantities are stored
 * 0-based in quantities but read 1-based through quantity(slot). The per-operator title and entry
 * rows are replaced whole on each write and cleared per operator.
 */
#include "stock/ColourSizeMatrix.h"
#include "stock/SizeEntry.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::Engine;

namespace {

// labels[i] is slot i + 1
qm::SizeLabels labelsOf(const QStringList& labels)
{
    // Entries past labels.size() stay default-constructed empty strings, so a short list leaves
    // the higher slots unlabelled.
    qm::SizeLabels out;
    for (int i = 0; i < labels.size(); ++i)
        out[i] = labels.at(i);
    return out;
}

TEST(ColourSizeMatrix, MatrixModesRoundTripInTheOrderTheEntryOffersThem)
{
    EXPECT_EQ(qm::matrixModeTexts(),
              (QStringList{u"颜色尺码都需要"_s, u"只需要尺码"_s, u"只需要颜色"_s, u"不用二维表录入"_s}));
    for (qm::MatrixMode m : qm::matrixModes())
        EXPECT_EQ(qm::matrixModeFromText(qm::matrixModeText(m)), m);
    EXPECT_EQ(qm::matrixModeFromText(u"颜色尺码"_s), std::nullopt);
    // only "不用二维表录入" turns the matrix off; only "只需要尺码" hides the colour
    EXPECT_FALSE(qm::keepsColourRows(u"不用二维表录入"_s));
    // "颜色尺码" is not a mode text, yet it keeps the rows, so any text other than the off text keeps
    // them.
    EXPECT_TRUE(qm::keepsColourRows(u"颜色尺码"_s));
    EXPECT_FALSE(qm::showsColourColumn(u"只需要尺码"_s));
    EXPECT_TRUE(qm::showsColourColumn(u"只需要颜色"_s));
}

// slot is the expected 1-based result, with 0 meaning no slot; what names the case in the trace.
struct SlotCase {
    const char* what;
    QStringList labels;
    QString size;
    int slot;
};

TEST(ColourSizeMatrix, FindsTheSlotOfASizeName)
{
    // In the repeated-label case, M sits at indexes 1 and 6, so the expected slot is 7, not 2.
    const SlotCase cases[] = {
        {"plain set", {u"S"_s, u"M"_s, u"L"_s}, u"L"_s, 3},
        {"gaps keep their slot numbers", {u"S"_s, u"M"_s, u""_s, u"XL"_s}, u"XL"_s, 4},
        {"repeated label: the last wins",
         {u"S"_s, u"M"_s, u"L"_s, u"XL"_s, u"XXL"_s, u"3XL"_s, u"M"_s}, u"M"_s, 7},
        {"no label equals", {u"S"_s, u"M"_s}, u"XL"_s, 0},
        {"labels compare exactly", {u"m"_s, u"M "_s}, u"M"_s, 0},
        {"label in the last slot", QStringList(24, u""_s) << u"均码"_s, u"均码"_s, 25},
        // an empty label holds no size, so it is never the slot of anything
        {"empty size name", {u"S"_s, u""_s, u"L"_s}, u""_s, 0},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qm::findSlotByLabel(labelsOf(c.labels), c.size), c.slot);
    }
}

TEST(ColourSizeMatrix, ListsNonEmptyLabelsInSlotOrderWithTheirSlots)
{
    // Slots 3 and 5 are empty and dropped; the duplicate M at slot 6 is still listed.
    const auto listed = qm::listedSizes(labelsOf({u"S"_s, u"M"_s, u""_s, u"XL"_s, u""_s, u"M"_s}));
    EXPECT_EQ(listed, (QList<qm::ListedSize>{{1, u"S"_s}, {2, u"M"_s}, {4, u"XL"_s}, {6, u"M"_s}}));
}

TEST(ColourSizeMatrix, FirstUnlabelledSlot)
{
    EXPECT_EQ(qm::firstUnlabelledSlot(labelsOf({u""_s, u"M"_s})), 1);
    // Index 5 is the first empty label, so the result is slot 6.
    EXPECT_EQ(qm::firstUnlabelledSlot(labelsOf({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u""_s, u"7"_s})), 6);
    // When all 25 slots hold labels, the answer is 26, one past the last slot.
    EXPECT_EQ(qm::firstUnlabelledSlot(labelsOf(QStringList(25, u"均码"_s))), 26);
}

class MatrixDbTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // A fresh database for each test and engine keeps the tests independent; db does not own
        // it and lives only as long as t.
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
    }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(MatrixDbTest, FindSizeSlotReadsTheSetAndSkipsTheSetsWithoutSizes)
{
    qm::test::addSizeSet(*db, u"男装"_s, {u"S"_s, u"M"_s, u""_s, u"L"_s, u""_s, u""_s, u"M"_s});
    // the shipped set "无" labels its one slot "数量": still no slot for a scanned size
    qm::test::addSizeSet(*db, u"不需要"_s, {u"数量"_s});
    // L is at index 3, so slot 4; M resolves to its later copy at slot 7.
    EXPECT_EQ(qm::FindSizeSlot(*db, u"男装"_s, u"L"_s), 4);
    EXPECT_EQ(qm::FindSizeSlot(*db, u"男装"_s, u"M"_s), 7);
    EXPECT_EQ(qm::FindSizeSlot(*db, u"男装"_s, u"XL"_s), 0);
    EXPECT_EQ(qm::FindSizeSlot(*db, u"无"_s, u"数量"_s), 0);
    EXPECT_EQ(qm::FindSizeSlot(*db, u"不需要"_s, u"数量"_s), 0);
    EXPECT_EQ(qm::FindSizeSlot(*db, u"没有这个尺码组"_s, u"S"_s), 0);

    const auto set = qm::loadSizeSet(*db, u"男装"_s);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->label(4), u"L"_s);
    EXPECT_EQ(set->label(3), QString());
    // An out-of-range slot reads as an empty string, the same as an unlabelled one.
    EXPECT_EQ(set->label(26), QString());
}

TEST_P(MatrixDbTest, ColourRowsReadNullSlotsAsEmpty)
{
    const qint64 id = qm::test::addStockItem(*db, u"A1"_s, qm::MatrixMode::ColourAndSize, u"男装"_s, 3);
    qm::test::addColourRow(*db, id, u"红"_s, {{2, 1}, {4, 2}});
    qm::test::addColourRow(*db, id, u"蓝"_s, {});
    // This row belongs to another item, so the load below must filter it out by id.
    qm::test::addColourRow(*db, id + 1, u"红"_s, {{1, 9}});

    const auto rows = qm::loadColourRows(*db, qm::MatrixTable::Stock, id);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].colour, u"红"_s);
    // addColourRow's slot 2 lands in quantities[1]; total sums 1 + 2 = 3 and skips the NULLs.
    EXPECT_EQ(rows[0].quantities[1], 1.0);
    EXPECT_EQ(rows[0].quantities[2], std::nullopt);
    EXPECT_DOUBLE_EQ(rows[0].total(), 3);
    EXPECT_EQ(rows[1].colour, u"蓝"_s);
    // Blue has no quantities at all, so slot 3 is NULL and reads as 0.
    EXPECT_DOUBLE_EQ(rows[1].quantity(3), 0);

    EXPECT_FALSE(qm::loadColourRow(*db, id, u"黑"_s));
    EXPECT_DOUBLE_EQ(qm::loadColourRow(*db, id, u"红"_s)->quantity(4), 2);
}

TEST_P(MatrixDbTest, TitleRowIsRebuiltForItsOperatorOnly)
{
    const qm::SizeLabels men = labelsOf({u"S"_s, u"M"_s, u""_s, u"L"_s});
    qm::BuildSizeTitleRow(*db, u"店员甲"_s, labelsOf({u"110"_s}));
    qm::BuildSizeTitleRow(*db, u"店员乙"_s, labelsOf({u"均码"_s}));
    // Building again for the same operator replaces that operator's row, so the count below stays
    // 1.
    qm::BuildSizeTitleRow(*db, u"店员甲"_s, men);

    EXPECT_EQ(db->scalar(u"select count(*) from [尺码录入] where [操作员]='店员甲'"_s).toInt(), 1);
    EXPECT_EQ(db->scalar(u"select [颜色] from [尺码录入] where [操作员]='店员甲'"_s).toString(), u"颜色"_s);
    EXPECT_EQ(qm::readSizeTitleRow(*db, u"店员甲"_s), men);
    EXPECT_EQ(qm::readSizeTitleRow(*db, u"店员乙"_s)->at(0), u"均码"_s);
    EXPECT_FALSE(qm::readSizeTitleRow(*db, u"店员丙"_s));

    qm::clearSizeEntry(*db, u"店员甲"_s);
    EXPECT_FALSE(qm::readSizeTitleRow(*db, u"店员甲"_s));
    EXPECT_TRUE(qm::readSizeTitleRow(*db, u"店员乙"_s));
}

TEST_P(MatrixDbTest, EntryRowsAreReplacedPerOperatorAndSummedWithNullsAsZero)
{
    qm::ColourRow red{u"红"_s, {}};
    // Red holds 2 in slot 1 and 1.5 in slot 3, so the slot 1 sum is 2 + 4 from blue = 6.
    red.setQuantity(1, 2);
    red.setQuantity(3, 1.5);
    qm::ColourRow blue{u"蓝"_s, {}};
    blue.setQuantity(1, 4);
    qm::writeEntryRows(*db, u"店员乙"_s, {blue});
    qm::writeEntryRows(*db, u"店员甲"_s, {blue, red});
    // This write reverses the order, and the read below returns red first, so rows come back in
    // the order last written.
    qm::writeEntryRows(*db, u"店员甲"_s, {red, blue});

    const auto rows = qm::readEntryRows(*db, u"店员甲"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].colour, u"红"_s);
    EXPECT_EQ(rows[0].quantities, red.quantities);
    EXPECT_DOUBLE_EQ(qm::entrySlotSum(*db, u"店员甲"_s, 1), 6);
    EXPECT_DOUBLE_EQ(qm::entrySlotSum(*db, u"店员甲"_s, 3), 1.5);
    EXPECT_DOUBLE_EQ(qm::entrySlotSum(*db, u"店员甲"_s, 2), 0);    // every row NULL
    EXPECT_DOUBLE_EQ(qm::entrySlotSum(*db, u"店员丙"_s, 1), 0);    // no rows at all

    // a row without a colour is refused and the rows written before stay
    EXPECT_THROW(qm::writeEntryRows(*db, u"店员甲"_s, {red, qm::ColourRow{u" "_s, {}}}), qm::DbError);
    // Both earlier rows survive, so a refused write changes nothing.
    EXPECT_EQ(qm::readEntryRows(*db, u"店员甲"_s).size(), 2);

    qm::clearEntryRows(*db, u"店员甲"_s);
    EXPECT_TRUE(qm::readEntryRows(*db, u"店员甲"_s).isEmpty());
    EXPECT_EQ(qm::readEntryRows(*db, u"店员乙"_s).size(), 1);
}

// Each test runs once per engine, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, MatrixDbTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
