/*
 * Tests that the size-matrix panel shows an item's colour rows under its size set's labels, with a
 * footer of column sums. Before each test the fixture opens a SQLite test database, sets the
 * operator name and adds one colour-and-size item with two colour rows. Each test then calls
 * showItem and reads cells back through row and footer.
 */
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "stock/SizeEntry.h"
#include "stock/StockBooking.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::MatrixMode;

namespace {

class MatrixPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ownership of the connection passes to the data module, and the test then reaches it
        // through qm::db().
        auto t = std::make_unique<qm::test::TestDatabase>(qm::Engine::Sqlite);
        dm = std::make_unique<TDataModule1>();
        dm->useConnection(t->release());
        // The operator name picks whose size title row is later checked or written.
        qm::loginSession().OperatorName = u"店员甲"_s;
        qm::Database& db = qm::db();
        // The middle label is blank, so its column is expected hidden; 白 has 2 in slot 1 and 1.5
        // in slot 3, and 黑 has 4 in slot 1.
        qm::test::addSizeSet(db, u"男装"_s, {u"S"_s, u""_s, u"L"_s});
        shirt = qm::test::addStockItem(db, u"C01"_s, MatrixMode::ColourAndSize, u"男装"_s, 9);
        qm::test::addColourRow(db, shirt, u"白"_s, {{1, 2}, {3, 1.5}});
        qm::test::addColourRow(db, shirt, u"黑"_s, {{1, 4}});
        panel.resize(400, 200);
        panel.show();
    }

    // Reads every slot column but keeps only the colour and the first three slots, the ones the
    // set labels.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c <= qm::kSizeSlots; ++c)
            out << panel.model()->index(r, c).data().toString();
        return out.mid(0, 4);
    }
    QStringList footer() const
    {
        // Footer column 0 holds the 合计 caption, and columns 1 to 3 hold the slot sums.
        QStringList out;
        for (int c = 0; c <= 3; ++c)
            out << panel.footerModel()->index(0, c).data().toString();
        return out;
    }

    // By member order the panel is built after the home and services and destroyed before them.
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    std::unique_ptr<TDataModule1> dm;
    qm::MatrixPanel panel;
    qint64 shirt = 0;
};

TEST_F(MatrixPanelTest, ShowsTheItemsColourRowsUnderItsLabelsWithSums)
{
    // Fatal mode stops the test at the first inconsistency the model shows while it is filled,
    // refreshed and cleared.
    QAbstractItemModelTester tester(panel.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    panel.showItem(shirt);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isOpen());
    ASSERT_EQ(panel.model()->rowCount(), 2);
    EXPECT_EQ(row(0), (QStringList{u"白"_s, u"2"_s, u""_s, u"1.5"_s}));
    EXPECT_EQ(row(1), (QStringList{u"黑"_s, u"4"_s, u""_s, u""_s}));
    // Slot sums: 2 + 4 = 6, an empty slot 2 gives 0, and 1.5 comes from 白 alone.
    EXPECT_EQ(footer(), (QStringList{u"合计"_s, u"6"_s, u"0"_s, u"1.5"_s}));
    EXPECT_EQ(panel.model()->headerData(3, Qt::Horizontal).toString(), u"L"_s);
    for (QTableView* v : {panel.grid(), panel.footer()}) {
        EXPECT_FALSE(v->isColumnHidden(0));
        EXPECT_FALSE(v->isColumnHidden(1));
        // Column 2 has a blank label and column 4 lies past the set's three labels, so both are
        // hidden in grid and footer alike.
        EXPECT_TRUE(v->isColumnHidden(2));
        EXPECT_FALSE(v->isColumnHidden(3));
        EXPECT_TRUE(v->isColumnHidden(4));
    }
    // straight from the set: the operator's title row is left alone
    EXPECT_FALSE(qm::readSizeTitleRow(qm::db(), u"店员甲"_s));

    // after a booking the panel reads the rows again
    qm::BookStockQuantity(qm::db(), shirt, MatrixMode::ColourAndSize, u"黑"_s, 3, 2,
                          qm::BookingSource::StockChange);
    panel.refresh();
    // Booking 2 into 黑 slot 3 shows after refresh, and the slot-3 sum becomes 1.5 + 2 = 3.5.
    EXPECT_EQ(row(1), (QStringList{u"黑"_s, u"4"_s, u""_s, u"2"_s}));
    EXPECT_EQ(footer().at(3), u"3.5"_s);
    EXPECT_EQ(panel.grid()->columnWidth(3), 50);   // refreshing keeps the widths

    panel.clear();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(panel.model()->rowCount(), 0);
    EXPECT_EQ(footer().at(1), u"0"_s);
}

TEST_F(MatrixPanelTest, FollowsTheMatrixModeAndAnUnknownSetShowsNothing)
{
    qm::Database& db = qm::db();
    const qint64 sizesOnly = qm::test::addStockItem(db, u"K"_s, MatrixMode::SizeOnly, u"男装"_s, 1);
    qm::test::addColourRow(db, sizesOnly, u"无"_s, {{3, 1}});
    panel.showItem(sizesOnly);
    // Size-only goods hide the colour column.
    EXPECT_TRUE(panel.grid()->isColumnHidden(0));
    EXPECT_EQ(panel.model()->rowCount(), 1);

    const qint64 plain = qm::test::addStockItem(db, u"P"_s, MatrixMode::NoMatrix, u"不需要"_s, 3);
    panel.showItem(plain);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.isOpen());

    // An unknown set name leaves the panel visible but closed and empty.
    panel.showItem(shirt, u"没有的尺码组"_s, u"颜色尺码都需要"_s);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(panel.model()->rowCount(), 0);

    panel.showItem(4711);   // no such item
    EXPECT_FALSE(panel.isOpen());
}

TEST_F(MatrixPanelTest, PurchaseEntriesShowTheirOwnRowsAndTheTitleRowFormWritesTheOperatorsRow)
{
    qm::Database& db = qm::db();
    // This purchase row keeps its colour rows in 进货尺码明细, which the panel reads only after
    // setMatrixTable switches to Purchase.
    const qint64 purchase = db.insertReturning(
        u"insert into [商品资料] ([服装编码],[所属尺码名称],[颜色尺码设置]) values (?,?,?)"_s,
        {u"C01"_s, u"男装"_s, u"颜色尺码都需要"_s}, u"id"_s);
    qm::test::addColourRow(db, purchase, u"红"_s, {{1, 7}}, u"进货尺码明细"_s);
    panel.setMatrixTable(qm::MatrixTable::Purchase);
    panel.setTitleSource(qm::MatrixPanel::TitleSource::TitleRow);
    panel.showItem(purchase);
    ASSERT_EQ(panel.model()->rowCount(), 1);
    EXPECT_EQ(row(0), (QStringList{u"红"_s, u"7"_s, u""_s, u""_s}));
    // With TitleSource::TitleRow, showing the item writes the set's labels into the operator's
    // title row, so index 2 holds L.
    const auto title = qm::readSizeTitleRow(db, u"店员甲"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->at(2), u"L"_s);
}

} // namespace
