// The members' birthday reminder of the main window, on both engines, with today taken
// from the application clock.
#include "core/base/Clock.h"
#include "core/data/DataSet.h"
#include "tests/core/MainWindowTestSupport.h"

using namespace Qt::StringLiterals;

namespace {

using qm::test::MainWindowFixture;

// Each instance runs on one engine from testEngines() and seeds six members into 会员资料 before the
// window is driven.
class MainWindowBirthdays : public MainWindowFixture,
                            public ::testing::WithParamInterface<qm::Engine> {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs first, and then this instance's engine is chosen, so the
        // members are inserted into the engine under test.
        MainWindowFixture::SetUp();
        useEngine(GetParam());
        // born in other years; one without a birthday
        const QList<std::pair<QString, QVariant>> members{
            {u"A001"_s, u"1990-12-31"_s}, {u"A002"_s, u"1985-01-01"_s}, {u"A003"_s, u"2001-01-01"_s},
            {u"A004"_s, u"1979-03-15"_s}, {u"A005"_s, u"1999-01-15"_s}, {u"A006"_s, QVariant()},
        };
        // The birth years differ from the years being tested, so a member matches on month and day
        // alone. A006 gets a null QVariant, so a member without a birthday must never be counted.
        for (const auto& [card, birthday] : members)
            qm::db().exec(u"insert into [会员资料] ([卡号],[姓名],[生日]) values (?,?,?)"_s,
                          {card, u"会员"_s + card, birthday});
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // The test clock is cleared after the base teardown, so later tests read the real time
        // again.
        qm::Clock::clearTestNow();
    }

    // The time is fixed at 23:30 of the given day, late in that day, so the count must still use
    // d's date.
    static void setToday(const QDate& d) { qm::Clock::setTestNow(QDateTime(d, QTime(23, 30))); }
};

TEST_P(MainWindowBirthdays, SaysHowManyMembersHaveTheirBirthdayToday)
{
    struct Case {
        QDate today;
        QString message;
        QStringList cards;
    };
    // For example, 2026-01-01 matches A002 (1985-01-01) and A003 (2001-01-01), which gives the
    // count 2. A001 (12-31) and A005 (01-15) share only the month or only the day with some case,
    // and neither counts.
    const QList<Case> cases{
        {QDate(2026, 1, 1), u"今天有2个会员过生日!"_s, {u"A002"_s, u"A003"_s}},
        {QDate(2026, 12, 31), u"今天有1个会员过生日!"_s, {u"A001"_s}},
        // same day of another month, same month on another day
        {QDate(2026, 3, 16), u"今天没有过生日的会员!"_s, {}},
        {QDate(2026, 1, 2), u"今天没有过生日的会员!"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        setToday(c.today);
        // Both records are cleared for each case, so the assertions see only this case's dialog
        // and opened list.
        ui.clear();
        openers->opened.clear();
        frmMain->menuItem(u"N64"_s)->trigger();
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().kind, u"messageDlg"_s);
        EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Warning);
        EXPECT_EQ(ui.shown().first().text, c.message);
        // the member list shows them
        EXPECT_EQ(openers->openedText(), "N64");
        QStringList cards;
        // The cards are read from the list the opener received and then sorted, because the
        // query's row order is not part of the expectation.
        for (openers->list.first(); !openers->list.eof(); openers->list.next())
            cards.append(openers->list.fieldByName(u"卡号"_s).asString());
        cards.sort();
        EXPECT_EQ(cards, c.cards);
    }
}

TEST_P(MainWindowBirthdays, WithoutAMemberListTheCountIsStillSaid)
{
    // The recording openers are dropped and N64 is registered with an empty opener, so no list can
    // open, yet the count must still be said.
    openers.reset();
    qm::registerListOpener(u"N64"_s, {});
    // 2027-03-15 matches only A004 (1979-03-15).
    setToday(QDate(2027, 3, 15));
    frmMain->menuItem(u"N64"_s)->trigger();
    EXPECT_EQ(ui.messages(), QStringList{u"今天有1个会员过生日!"_s});
}

TEST_P(MainWindowBirthdays, TheMembersPageAsksTheSame)
{
    // 2026-01-15 matches only A005. The member page's 会员生日提醒 icon must give the same message as
    // the N64 menu item.
    setToday(QDate(2026, 1, 15));
    frmMain->ui->SpeedButton15->click();
    iconOf(shownPage(), u"会员生日提醒"_s)->click();
    EXPECT_EQ(ui.messages(), QStringList{u"今天有1个会员过生日!"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, MainWindowBirthdays,
                         ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
