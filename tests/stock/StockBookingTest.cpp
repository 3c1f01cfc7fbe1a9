/*
 * Exercises BookStockQuantity and BookStockRows once per test engine. Each case builds a fresh
 * item with a total of 10 and, usually, one colour row. It books one change, then checks the item
 * total, the colour's row count and slots, and that no transaction is left open. A refusal must
 * throw StockBookingError and leave everything as it was, and inside a caller's transaction the
 * whole transaction is lost with it. The last test races two connections on the same cell and the
 * same new colour rows, and no booking may be lost and no row added twice.
 */
#include "stock/StockBooking.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace Qt::StringLiterals;
using qm::BookingSource;
using qm::Engine;
using qm::MatrixMode;
using Reason = qm::StockBookingError::Reason;

namespace {

// Fixture parameterised by engine: SetUp opens a fresh test database for every test, so no test
// sees rows another one wrote.
class StockBookingTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        // db is a non-owning pointer into t's database, so it is only valid while t lives, and t
        // must be created before it is taken.
        db = &t->db();
    }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

// One row of the table-driven test: the booking to make, the state the fixture builds before it,
// and the state expected after it.
struct BookingCase {
    const char* what;
    MatrixMode mode;
    BookingSource source;
    QString colour;
    int slot;
    double delta;
    // before: a total of 10 and, unless noRow, a row of `colour` holding 5 in slot 2 only
    bool noRow = false;
    // after
    std::optional<Reason> refused;
    // Expected item total afterwards. The default 10 means the total must not move, which is what
    // every refused case expects.
    double total = 10;
    std::optional<double> slotAfter = std::nullopt;   // the booked slot afterwards
    int rows = 1;                                    // rows of `colour` afterwards
};

TEST_P(StockBookingTest, BooksTheTotalAndOneSlotOrRefusesWithNothingBooked)
{
    // Worked examples: "sale" leaves a total of 10 - 2 = 8 and slot 2 at 5 - 2 = 3. "NULL slot"
    // books slot 3, which the fixture leaves empty, so it reads -1 afterwards. Missing-colour
    // lines expect 0 rows because their source may not add one. TransferIn, Purchase and ItemEdit
    // add a row holding only the booked slot.
    const BookingCase cases[] = {
        {"sale", MatrixMode::ColourAndSize, BookingSource::Sale, u"红"_s, 2, -2, false, {}, 8, 3},
        {"return line", MatrixMode::ColourAndSize, BookingSource::Sale, u"红"_s, 2, 2, false, {}, 12, 7},
        {"NULL slot counts as 0", MatrixMode::ColourAndSize, BookingSource::Sale, u"红"_s, 3, -1, false, {}, 9, -1},
        {"stock may go below 0", MatrixMode::ColourAndSize, BookingSource::Wholesale, u"红"_s, 2, -6, false, {}, 4, -1},
        {"size only: the row 无", MatrixMode::SizeOnly, BookingSource::TransferOut, u"无"_s, 2, -1, false, {}, 9, 4},
        {"colour only: slot 1 of 无", MatrixMode::ColourOnly, BookingSource::StockChange, u"蓝"_s, 1, 3, false, {}, 13, 3},
        {"no matrix: total only", MatrixMode::NoMatrix, BookingSource::Sale, u"红"_s, 0, -4, false, {}, 6, 5},
        {"no matrix adds no row", MatrixMode::NoMatrix, BookingSource::Purchase, u"黑"_s, 0, 4, true, {}, 14, std::nullopt, 0},
        {"sale of a missing colour", MatrixMode::ColourAndSize, BookingSource::Sale, u"黑"_s, 2, -1, true, Reason::NoSuchColour, 10, std::nullopt, 0},
        {"wholesale of a missing colour", MatrixMode::ColourOnly, BookingSource::Wholesale, u"黑"_s, 1, -1, true, Reason::NoSuchColour, 10, std::nullopt, 0},
        {"transfer out of a missing colour", MatrixMode::SizeOnly, BookingSource::TransferOut, u"无"_s, 2, -1, true, Reason::NoSuchColour, 10, std::nullopt, 0},
        {"stock change of a missing colour", MatrixMode::ColourAndSize, BookingSource::StockChange, u"黑"_s, 2, 1, true, Reason::NoSuchColour, 10, std::nullopt, 0},
        {"transfer in adds the row", MatrixMode::ColourAndSize, BookingSource::TransferIn, u"黑"_s, 4, 2, true, {}, 12, 2},
        {"purchase adds the row", MatrixMode::ColourOnly, BookingSource::Purchase, u"黑"_s, 1, 3, true, {}, 13, 3},
        {"item editor adds the row", MatrixMode::ColourAndSize, BookingSource::ItemEdit, u"黑"_s, 2, 1, true, {}, 11, 1},
        {"slot 0", MatrixMode::ColourAndSize, BookingSource::Sale, u"红"_s, 0, -1, false, Reason::NoSuchSlot, 10, 5},
        {"slot 26", MatrixMode::ColourOnly, BookingSource::Purchase, u"红"_s, 26, 1, false, Reason::NoSuchSlot, 10, 5},
    };
    // Every case adds its own item, so the cases share one database without seeing each other's
    // bookings.
    for (const BookingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = qm::test::addStockItem(*db, u"T"_s, c.mode, u"男装"_s, 10);
        if (!c.noRow)
            qm::test::addColourRow(*db, id, c.colour, {{2, 5}});
        // A refused booking must throw, and the exception must carry the expected reason, the
        // colour asked for and a non-empty message to show.
        if (c.refused) {
            try {
                qm::BookStockQuantity(*db, id, c.mode, c.colour, c.slot, c.delta, c.source);
                // Reached only when the call returned instead of throwing.
                ADD_FAILURE() << "booked";
            } catch (const qm::StockBookingError& e) {
                EXPECT_EQ(e.reason(), *c.refused);
                EXPECT_EQ(e.colour(), c.colour);
                EXPECT_FALSE(e.message().isEmpty());
            }
        } else {
            qm::BookStockQuantity(*db, id, c.mode, c.colour, c.slot, c.delta, c.source);
        }
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), c.total);
        EXPECT_EQ(qm::test::colourRowCount(*db, id, c.colour), c.rows);
        // A slot outside 1..kSizeSlots, such as 0, cannot be read, so slot 2 is checked instead.
        // For "slot 0", "slot 26" and the no-matrix lines it must still hold the fixture's 5.
        const int looked = c.slot >= 1 && c.slot <= qm::kSizeSlots ? c.slot : 2;
        EXPECT_EQ(qm::test::slotValue(*db, id, c.colour, looked), c.slotAfter);
        // Only for rows the booking created: every slot other than the booked one must be NULL,
        // not 0.
        if (c.noRow && c.rows == 1) {
            // an added row holds the booked slot only
            for (int s = 1; s <= qm::kSizeSlots; ++s) {
                if (s != c.slot) {
                    EXPECT_EQ(qm::test::slotValue(*db, id, c.colour, s), std::nullopt) << s;
                }
            }
        }
        // Neither a successful booking nor a refusal may leave a transaction open on the
        // connection.
        EXPECT_FALSE(db->inTransaction());
    }
}

TEST_P(StockBookingTest, AnItemThatDoesNotExistIsRefused)
{
    // No item was given id 4711 in this fresh database. Even TransferIn, which adds rows for
    // missing colours, must refuse, and no row may appear.
    EXPECT_THROW(qm::BookStockQuantity(*db, 4711, MatrixMode::ColourAndSize, u"红"_s, 1, 2,
                                       BookingSource::TransferIn),
                 qm::StockBookingError);
    EXPECT_EQ(qm::test::colourRowCount(*db, 4711, u"红"_s), 0);
}

// A bill books line by line inside its own transaction, without a savepoint per line: a
// refused line takes the whole bill with it, even when the caller swallows the refusal.
TEST_P(StockBookingTest, InsideTheCallersTransactionARefusedBookingEndsTheWholeDocument)
{
    const qint64 id = qm::test::addStockItem(*db, u"T"_s, MatrixMode::ColourAndSize, u"男装"_s, 10);
    qm::test::addColourRow(*db, id, u"红"_s, {{2, 5}});
    // The first pass drops the Transaction uncommitted, and the second tries to commit and must
    // get DbError. Both times the first sale, which itself succeeded, must be undone, as the
    // checks after the loop show: the total stays 10 and slot 2 stays 5.
    for (const bool tryToCommit : {false, true}) {
        qm::Transaction bill(*db);
        qm::BookStockQuantity(*db, id, MatrixMode::ColourAndSize, u"红"_s, 2, -1, BookingSource::Sale);
        EXPECT_THROW(qm::BookStockQuantity(*db, id, MatrixMode::ColourAndSize, u"黑"_s, 2, -1,
                                           BookingSource::Sale),
                     qm::StockBookingError);
        // The refusal does not end the caller's transaction by itself; it is still open until the
        // Transaction object commits or goes out of scope.
        EXPECT_TRUE(db->inTransaction());
        if (tryToCommit) {
            EXPECT_THROW(bill.commit(), qm::DbError);
        }
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), 10);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 2), 5.0);
}

// The red row starts with 5 in slots 2 and 3, and the total is 10.
TEST_P(StockBookingTest, PurchaseRowsAddSlotBySlotAndAppendNewColours)
{
    const qint64 id = qm::test::addStockItem(*db, u"T"_s, MatrixMode::ColourAndSize, u"男装"_s, 10);
    qm::test::addColourRow(*db, id, u"红"_s, {{2, 5}, {3, 5}});
    qm::ColourRow red{u"红"_s, {}};
    red.setQuantity(2, 1);
    red.setQuantity(4, 2);
    qm::ColourRow white{u"白"_s, {}};
    white.setQuantity(1, 4);
    // BookStockRows takes the total change apart from the rows: 7 is red's 1 + 2 plus white's 4.
    // Red's set slots add to the stored ones, and unset slots stay as they are. White, which the
    // item lacks, is appended because the source is Purchase.
    qm::BookStockRows(*db, id, MatrixMode::ColourAndSize, 7, {red, white}, BookingSource::Purchase);

    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), 17);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 2), 6.0);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 3), 5.0);         // nothing entered: unchanged
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 4), 2.0);         // NULL + 2
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 1), std::nullopt);
    EXPECT_EQ(qm::test::colourRowCount(*db, id, u"白"_s), 1);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"白"_s, 1), 4.0);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"白"_s, 2), std::nullopt);

    // a purchase return takes the slots down again
    red.setQuantity(2, -1);
    red.setQuantity(4, -2);
    // -3 is red's -1 - 2. Red slot 4 goes from 2 to 0 and stays stored as 0 rather than NULL.
    qm::BookStockRows(*db, id, MatrixMode::ColourAndSize, -3, {red}, BookingSource::Purchase);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), 14);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 2), 5.0);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 4), 0.0);

    // a row for a colour the item lacks is refused to everyone but purchases and incoming
    // transfers, and nothing of that booking stays
    EXPECT_THROW(qm::BookStockRows(*db, id, MatrixMode::ColourAndSize, -1, {red, qm::ColourRow{u"黑"_s, {}}},
                                   BookingSource::StockChange),
                 qm::StockBookingError);
    // The red row came first in the refused list, yet its -1 on slot 2 did not stay: the whole
    // call is undone, not just the row that failed.
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), 14);
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 2), 5.0);

    // goods without a matrix keep no rows
    const qint64 plain = qm::test::addStockItem(*db, u"P"_s, MatrixMode::NoMatrix, u"不需要"_s, 0);
    // The NoMatrix item takes only the total, 0 + 5, and the white row passed in is not stored.
    qm::BookStockRows(*db, plain, MatrixMode::NoMatrix, 5, {white}, BookingSource::Purchase);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, plain), 5);
    EXPECT_EQ(qm::test::colourRowCount(*db, plain, u"白"_s), 0);
}

// Two programs book the same item at the same moment, each booking in its own
// transaction: every sale counts, and a colour row both add at once is added once.
TEST_P(StockBookingTest, TwoProgramsBookingTheSameCellLoseNothing)
{
    // Each of the two threads books kTimes sales and kTimes transfers, so the sale slot drops by
    // 400 while 400 units come in as new rows.
    constexpr int kTimes = 200;
    const qint64 id = qm::test::addStockItem(*db, u"T"_s, MatrixMode::ColourAndSize, u"男装"_s, 1000);
    qm::test::addColourRow(*db, id, u"红"_s, {{2, 1000}});

    // The latch holds both threads until each has its own connection open, so their bookings
    // overlap instead of running one after the other.
    std::latch start(2);
    // One list per thread, indexed by its number, so the two threads never write to the same list.
    QStringList errors[2];
    auto program = [&](int which) {
        try {
            std::unique_ptr<qm::Database> conn = t->openAnother();
            start.arrive_and_wait();
            for (int i = 0; i < kTimes; ++i) {
                qm::BookStockQuantity(*conn, id, MatrixMode::ColourAndSize, u"红"_s, 2, -1,
                                      BookingSource::Sale);
                // Both threads use the same colour names in the same order, so for each i both try
                // to add the 色i row at about the same time. Exactly one row must result, holding 1
                // + 1 = 2 in slot 3.
                qm::BookStockQuantity(*conn, id, MatrixMode::ColourAndSize,
                                      u"色%1"_s.arg(i), 3, 1, BookingSource::TransferIn);
            }
        } catch (const qm::DbError& e) {
            errors[which] << e.message();
        }
    };
    std::thread a(program, 0);
    std::thread b(program, 1);
    a.join();
    b.join();
    // Errors are collected inside the threads and asserted here on the main thread, only after
    // both joins.
    ASSERT_TRUE(errors[0].isEmpty()) << errors[0].join(u'\n').toStdString();
    ASSERT_TRUE(errors[1].isEmpty()) << errors[1].join(u'\n').toStdString();

    EXPECT_DOUBLE_EQ(qm::test::stockTotal(*db, id), 1000);   // -400 sold, +400 transferred in
    // 1000 - 2 × 200 = 600 left in the sold slot.
    EXPECT_EQ(qm::test::slotValue(*db, id, u"红"_s, 2), 1000.0 - 2 * kTimes);
    int duplicated = 0;
    int wrong = 0;
    for (int c = 0; c < kTimes; ++c) {
        const QString colour = u"色%1"_s.arg(c);
        duplicated += qm::test::colourRowCount(*db, id, colour) != 1;
        wrong += qm::test::slotValue(*db, id, colour, 3) != 2.0;
    }
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(wrong, 0);
}

// Runs every test above once for each engine testEngines returns, with test names made by
// engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StockBookingTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
