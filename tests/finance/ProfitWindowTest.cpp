// The gross profit and profit analysis windows on the profit fortnight: their openers,
// rows, colours, drill-downs, grids, charts and the calendar's day.

#include "core/base/Clock.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/ui/login/WindowRegistry.h"
#include "finance/ui/ProfitChart.h"
#include "finance/ui/ProfitOpeners.h"
#include "finance/ui/lirunDlg.h"
#include "finance/ui/mlDlg.h"
#include "finance/ui/szDlg.h"
#include "sales/ui/allfindDlg.h"
#include "tests/finance/ProfitSample.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "ui_TfrmMl.h"
#include "ui_TfrmLiRun.h"
#include "ui_SaleLineListWindow.h"

#include <QBarSet>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Reads one field down every row as the grid's model displays it, so the expectations below use
// each column's own formatting: "800.00" in the 金额 column here, but "400" in the detail's 利润
// column.
QStringList column(const ListGrid* grid, const QString& field)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->displayText(r, grid->columnIndex(field));
    return out;
}

// Only column 0 is read. A row given no BackgroundRole yields an invalid QColor, and the detail
// test relies on that for its untinted rows.
QColor background(const ListGrid* grid, int row)
{
    return grid->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

// Each test builds its own data module and a fresh database holding the profit fortnight, fixes
// the clock, and logs in 店员乙. TearDown undoes these steps in reverse.
class ProfitWindowTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        setFastPasswordHashingForTests(true);
        dm = std::make_unique<TDataModule1>();
        database = std::make_unique<TestDatabase>(GetParam());
        // The sample is saved while the test database still holds the connection; release() then
        // hands that connection to the data module, which the windows use from here on.
        sample = std::make_unique<ProfitSample>(database->db());
        dm->useConnection(database->release());
        // ProfitSample clears its own test time, so the clock is set after it. 12-14 is the
        // fortnight's last day, which is why 毛利润's pickers start there.
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9)));
        loginSession() = LoginSession{};
        loginSession().OperatorName = u"店员乙"_s;
        // TearDown later registers empty openers under N81, N55, N70 and N116, so nothing outlives
        // this fixture's module.
        registerProfitOpeners();
        ui.clear();
    }

    void TearDown() override
    {
        registerOpener(u"N81"_s, {});
        for (const QString& item : {u"N55"_s, u"N70"_s, u"N116"_s})
            registerPeriodOpener(item, {});
        // Forms go before the module and database they query.
        destroyAllForms();
        loginSession() = LoginSession{};
        dm.reset();
        database.reset();
        Clock::clearTestNow();
    }

    // Queues a scripted person for the next modal window of type T. It has to be queued before the
    // click or opener that shows that window, as at 382 before 386.
    template <class T>
    void next(const std::function<void(T*)>& person)
    {
        playNextModal<T>(ui, person);
    }

    // Fits the small screen, and is saved as <class>.png when QUILLMART_SCREENSHOTS is set.
    static void checkFitsAndShoot(QWidget* w)
    {
        expectFitsSmallScreen(w);
        saveScreenshot(w, {}, Settle::Yes);
    }

    // The header band's sales, cost and profit for the period, e.g. 800.00, 525.00, 275.00.
    static QStringList band(const TfrmLiRun* w) { return {w->ui->Edit12->text(), w->ui->Edit14->text(), w->ui->Edit2->text()}; }
    // The calendar day's date text, weekday, sales, cost and profit.
    static QStringList day(const TfrmLiRun* w)
    {
        return {w->ui->Label5->text(), w->ui->Label6->text(), w->ui->Label7->text(), w->ui->Label8->text(), w->ui->Label9->text()};
    }

    TestHome home;
    ScopedServices ui;
    // Owns the connection only until SetUp releases it to the module. The sample is kept for its
    // beltId at 381.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<ProfitSample> sample;
    std::unique_ptr<TDataModule1> dm;
};

// 毛利润统计 starts empty on today; 统计 gives the four coloured rows; a double-click lists
// what a row is made of for the period shown, and on 毛利润 nothing.
TEST_P(ProfitWindowTest, GrossProfitRowsAndDrillDowns)
{
    next<TfrmMl>([&](TfrmMl* w) {
        EXPECT_EQ(w->windowTitle(), u"毛利润分析"_s);
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->DateTimePicker2->date(), QDate(2026, 12, 14));
        EXPECT_FALSE(w->ADOQuery1->isActive());
        const qsizetype before = ui.shown().size();
        w->ui->BitBtn4->click();   // Excel before 统计: nothing
        EXPECT_EQ(ui.shown().size(), before);

        // The end stays at 12-14, so this covers the whole fortnight: 800, 50, 80 and 770.
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        w->ui->BitBtn1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"项目类型"_s),
                  (QStringList{u"销售额"_s, u"收入"_s, u"支出"_s, u"毛利润"_s}));
        EXPECT_EQ(column(w->ui->DBGridEh1, u"金额"_s),
                  (QStringList{u"800.00"_s, u"50.00"_s, u"80.00"_s, u"770.00"_s}));
        // The three figure rows are light cyan and the 毛利润 row is red.
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(background(w->ui->DBGridEh1, r), QColor(147, 255, 255));
        EXPECT_EQ(background(w->ui->DBGridEh1, 3), QColor(Qt::red));
        checkFitsAndShoot(w);

        // After 统计, the export records exactly one openSheet.
        w->ui->BitBtn4->click();
        ASSERT_EQ(ui.shown().size(), before + 1);
        EXPECT_EQ(ui.shown().last().kind, u"openSheet"_s);

        // the belt is deleted since: its lines leave the list, its bills stay in 销售额
        db().exec(u"delete from [销售库存] where [ID]=?"_s, {sample->sales.beltId});
        // Record 0 is 销售额. With the belts gone, only the shirt lines remain: 900 on 12-01 and the
        // free one on 12-05.
        next<TfrmAllFind>([](TfrmAllFind* lines) {
            EXPECT_EQ(column(lines->ui->DBGridEh1, u"合计"_s), (QStringList{u"900"_s, u"0"_s}));
        });
        w->ADOQuery1->setRecNo(0);
        w->DBGridEh1DblClick();

        // the pickers as they stand at the double-click
        w->ui->DateTimePicker2->setDate(QDate(2026, 12, 31));
        // Record 2 is 支出. With the end moved to 12-31, it picks up the 80 of 12-04 and the 500 of
        // 12-15, which makes 2.
        next<Tfrmsz>([](Tfrmsz* entries) { EXPECT_EQ(entries->ADOQuery1->recordCount(), 2); });
        w->ADOQuery1->setRecNo(2);
        w->DBGridEh1DblClick();
        // Record 1 is 收入. Only the 50 of 12-02 falls in range, because the 999 entry is on 11-30.
        next<Tfrmsz>([](Tfrmsz* entries) { EXPECT_EQ(entries->ADOQuery1->recordCount(), 1); });
        w->ADOQuery1->setRecNo(1);
        w->DBGridEh1DblClick();
        const qsizetype shown = ui.shown().size();
        // 毛利润 has no drill-down, so the shown count stays the same.
        w->ADOQuery1->setRecNo(3);
        w->DBGridEh1DblClick();
        EXPECT_EQ(ui.shown().size(), shown);
    });
    ASSERT_TRUE(runOpener(u"N81"_s));

    // every showing starts empty again
    next<TfrmMl>([](TfrmMl* w) {
        EXPECT_FALSE(w->ADOQuery1->isActive());
        w->DBGridEh1DblClick();
    });
    ASSERT_TRUE(runOpener(u"N81"_s));
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

// The opener sums before showing: band, detail (returns tinted, footers), the groupings and
// their charts. A calendar click shows one day and leaves the band at the period; 统计
// brings the period back and the calendar to its first day.
TEST_P(ProfitWindowTest, ProfitAnalysisPeriodAndCalendarDay)
{
    next<TfrmLiRun>([&](TfrmLiRun* w) {
        EXPECT_EQ(w->windowTitle(), u"利润分析"_s);
        // The calendar starts on the period's first day, and all five day labels are empty.
        EXPECT_EQ(w->ui->MonthCalendar1->selectedDate(), QDate(2026, 12, 1));
        EXPECT_EQ(band(w), (QStringList{u"800.00"_s, u"525.00"_s, u"275.00"_s}));
        EXPECT_EQ(day(w), QStringList(5));
        const ListGrid* detail = w->ui->DBGridEh2;
        EXPECT_EQ(column(detail, u"利润"_s), (QStringList{u"400"_s, u"50"_s, u"-100"_s, u"-50"_s, u"-25"_s}));
        EXPECT_EQ(column(detail, u"抹零"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"90"_s, u"50"_s}));
        // Row 2 is the return of 4 belts, tinted 0x93FFFF, which is the same colour as
        // 147,255,255. The given-away line in row 3 has no tint.
        EXPECT_EQ(background(detail, 2), QColor(0x93, 0xFF, 0xFF));
        EXPECT_FALSE(background(detail, 3).isValid());
        const QStringList footers = detail->footerTexts();
        EXPECT_EQ(footers.value(0), u"合计"_s);
        EXPECT_EQ(footers.value(detail->columnIndex(u"合计"_s)), u"800.00"_s);
        EXPECT_EQ(footers.value(detail->columnIndex(u"成本"_s)), u"525.00"_s);
        EXPECT_EQ(footers.value(detail->columnIndex(u"利润"_s)), u"275.00"_s);

        // The lines with no goods type form a last group with an empty key, and Chart2 leaves that
        // group out.
        EXPECT_EQ(column(w->ui->DBGridEh3, u"商品类型"_s), (QStringList{u"配饰"_s, u"上衣"_s, QString()}));
        EXPECT_EQ(column(w->ui->DBGridEh5, u"品牌"_s), (QStringList{u"岚禾"_s, QString()}));
        EXPECT_EQ(w->ui->Chart2->bars().labels, (QStringList{u"配饰"_s, u"上衣"_s}));
        EXPECT_EQ(w->ui->Chart4->bars(), (ProfitBars{{u"岚禾"_s}, {900}, {550}, {350}}));
        EXPECT_EQ(w->ui->Chart1->bars().labels, (QStringList{u"12-01"_s, u"12-03"_s, u"12-05"_s}));
        EXPECT_EQ(w->ui->Chart3->seriesNames(), (QStringList{u"BarSeries4"_s, u"BarSeries5"_s, u"BarSeries6"_s}));

        // the calendar's day alone
        w->ui->MonthCalendar1->setSelectedDate(QDate(2026, 12, 3));
        // On 12-03 only the return is left: -200, -100, -100.
        w->MonthCalendar1Click();
        EXPECT_EQ(day(w), (QStringList{u"2026年12月03日"_s, u" 星期四"_s, u"-200.00"_s, u"-100.00"_s, u"-100.00"_s}));
        EXPECT_EQ(band(w), (QStringList{u"800.00"_s, u"525.00"_s, u"275.00"_s}));
        EXPECT_EQ(column(w->ui->DBGridEh2, u"合计"_s), QStringList{u"-200"_s});
        EXPECT_EQ(column(w->ui->DBGridEh1, u"销售日期"_s).size(), 1);
        EXPECT_EQ(w->ui->Chart1->bars().labels, QStringList{u"12-03"_s});
        EXPECT_TRUE(w->ui->Chart4->bars().labels.isEmpty());   // its one brand is none

        // 统计 reloads the period: five detail lines, three day bars, and the calendar back on
        // 12-01.
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->MonthCalendar1->selectedDate(), QDate(2026, 12, 1));
        EXPECT_EQ(w->ui->DBGridEh2->model()->rowCount(), 5);
        EXPECT_EQ(w->ui->Chart1->bars().labels.size(), 3);

        w->ui->PageControl2->setCurrentIndex(1);
        checkFitsAndShoot(w);
        EXPECT_TRUE(w->ui->Chart1->isDrawn());
    });
    // The period comes from the opener, and the sums are ready before the person runs.
    ASSERT_TRUE(runPeriodOpener(u"N116"_s, QDate(2026, 12, 1), QDate(2026, 12, 14)));

    // shown again: the day labels are emptied, the rest kept; a period without sales
    next<TfrmLiRun>([&](TfrmLiRun* w) {
        EXPECT_EQ(day(w), QStringList(5));
        EXPECT_EQ(band(w), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s}));
        EXPECT_EQ(w->ui->DBGridEh2->model()->rowCount(), 0);
        for (ProfitChart* c : {w->ui->Chart1, w->ui->Chart2, w->ui->Chart3, w->ui->Chart4})
            EXPECT_TRUE(c->bars().labels.isEmpty());
    });
    // Between 12-07 and 12-14 there are no bills, so the band is all zeros and every grid and
    // chart is empty.
    ASSERT_TRUE(runPeriodOpener(u"N55"_s, QDate(2026, 12, 7), QDate(2026, 12, 14)));
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProfitWindowTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
