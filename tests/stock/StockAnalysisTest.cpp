/*
 * Tests the stock-analysis windows (sizes across, stock age, stock alarm, overstock, stock
 * ranking) against a test database, once for each engine that `testEngines()` lists. Each test
 * adds goods through `add`, then calls `open`, which queues a scripted person and runs a menu
 * item's opener, so the person's lambda runs while the window is shown modally. The helpers read a
 * grid's column text, row tint, hidden columns and header captions, so checks go by what the grid
 * displays. `SetUp` pins the application clock and registers the openers, and `TearDown` sets
 * those menu items back to empty openers before closing the shop.
 */
#include "core/base/Clock.h"
#include "core/base/Paths.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/StockAnalysis.h"
#include "stock/ui/AnalysisOpeners.h"
#include "stock/ui/CunSortDlg.h"
#include "stock/ui/CunhuoDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/UpDownFindDlg.h"
#include "stock/ui/kcHengDlg.h"
#include "stock/ui/klDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/ScrolledList.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_Tfrmkl.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmKcHeng.h"
#include "ui_TfrmCunSort.h"
#include "ui_StockLimitWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qm::MatrixMode;

namespace {

// The order of the fields is the order of brace initialisation, so `{code, department, stock,
// purchased, lower, upper}` in the tests fills them left to right. For example, `{u"L-at", u"一店",
// 5, date, 5, 5}` gives a lower and an upper limit of 5. Fields that are left out keep the
// defaults given here.
struct Item {
    QString code;
    QString department = u"一店"_s;
    double stock = 1;
    QString purchased = u"2026-12-01"_s;
    double lower = 0;
    double upper = 100;
    QString sizeSet = u"女装"_s;
};

class StockAnalysisTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        // The clock is fixed at 2026-12-14 10:00, so stock ages come out the same on every run. An
        // item bought on 2026-12-04 is 10 days old, and one bought on 2026-12-05 is 9 days old.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        openShop();
        qm::loginSession().OperatorName = u"店员甲"_s;
        // "全部" places no department restriction on the lists. The first test later narrows it to
        // one department.
        qm::loginSession().SaleStore = u"全部"_s;
        qm::registerStockAnalysisOpeners();
    }
    void TearDown() override
    {
        // Each menu item opened in this suite gets an empty opener here, so an opener registered
        // in one test does not carry over into the next.
        for (const QString& item : {u"N129"_s, u"KcHeng.goodsList"_s, u"N29"_s, u"N165"_s, u"N163"_s, u"N34"_s,
                                    u"N170"_s, u"N171"_s})
            qm::registerOpener(item, {});
        closeShop();
    }

    static qint64 add(const Item& i)
    {
        // Every item is inserted as colour-and-size goods named after its code plus "名", and the
        // returned value is its new id.
        return qm::test::StockItem(i.code)
            .name(i.code + u"名"_s)
            .department(i.department)
            .stock(i.stock)
            .purchased(i.purchased)
            .lowerLimit(i.lower)
            .upperLimit(i.upper)
            .matrix(MatrixMode::ColourAndSize)
            .sizeSet(i.sizeSet)
            .insert(qm::db());
    }

    // Runs the item's opener with `person` acting in the window it shows.
    template <class W>
    void open(const QString& item, const std::function<void(W*)>& person)
    {
        // The person is queued before the opener runs, because the window is shown modally and
        // `runOpener` returns only after that window closes. A false result from `runOpener` fails
        // the test.
        qm::test::playNextModal<W>(ui, person);
        ASSERT_TRUE(qm::runOpener(item));
    }

    static QStringList column(const qm::ListGrid* grid, const QString& field)
    {
        QStringList out;
        // The values are display texts taken from the model, so they are formatted as the grid
        // shows them (for example "2.5").
        const int c = grid->columnIndex(field);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->displayText(r, c);
        return out;
    }
    static bool tinted(const qm::ListGrid* grid, int row)
    {
        // Only column 1 of the row is compared with the model's tint colour.
        return grid->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>() == qm::GridModel::tintColor();
    }
    static bool hidden(const qm::ListGrid* grid, const QString& field)
    {
        return grid->header()->isSectionHidden(grid->columnIndex(field));
    }
    static QString title(const qm::ListGrid* grid, const QString& field)
    {
        // A caption with several levels is joined with '|'. For example, "尺码|36|x" is a
        // three-level header, which is why `levels()` is expected to be 3.
        return grid->columns()->caption(grid->columnIndex(field));
    }

};

TEST_P(StockAnalysisTest, SizesAcrossTitleEachSlotByEverySetAndListEachColourRow)
{
    qm::Database& db = qm::db();
    // 女装 is read first: slot 1 of both sets, slot 2 of 女装 only, slot 3 of 童装 only
    qm::test::addSizeSet(db, u"女装"_s, {u"36"_s, u"38"_s, u""_s});
    // Slot 1 is labelled by both sets, giving "尺码|36|x". Slot 2 is empty in 童装, so only "38"
    // shows, and slot 3 is empty in 女装, so only "L" shows. No set labels slot 4, so it keeps the
    // plain caption and stays hidden.
    qm::test::addSizeSet(db, u"童装"_s, {u"x"_s, u""_s, u"L"_s});
    const qint64 dress = add({u"D01"_s});
    // Each pair is a slot and a quantity. The slot-1 footer of 8 is red 2 + black 1 + white 5, and
    // the slot-3 footer of 4 is black's 4.
    qm::test::addColourRow(db, dress, u"红"_s, {{1, 2}, {2, 3}});
    qm::test::addColourRow(db, dress, u"黑"_s, {{1, 1}, {3, 4}});
    add({u"D02"_s});                                      // no colour rows: not listed
    const qint64 other = add({u"K01"_s, u"一店二部"_s});   // another department
    qm::test::addColourRow(db, other, u"白"_s, {{1, 5}});

    open<TfrmKcHeng>(u"N129"_s, [&](TfrmKcHeng* w) {
        EXPECT_EQ(w->windowTitle(), u"库存管理|尺码横向显示"_s);
        EXPECT_FALSE(w->ui->ToolButton1->isHidden());
        // The window opens with its query closed, and rows appear only after 显示全部 is clicked.
        EXPECT_FALSE(w->ADOQuery1->isActive());
        qm::ListGrid* g = w->ui->DBGridEh1;
        // the colour-only set "无" labels slot 1 too, and is left out
        EXPECT_EQ(title(g, u"尺码1"_s), u"尺码|36|x"_s);
        EXPECT_EQ(title(g, u"尺码2"_s), u"尺码|38"_s);
        EXPECT_EQ(title(g, u"尺码3"_s), u"尺码|L"_s);
        EXPECT_EQ(title(g, u"尺码4"_s), u"尺码"_s);
        EXPECT_FALSE(hidden(g, u"尺码3"_s));
        EXPECT_TRUE(hidden(g, u"尺码4"_s));
        EXPECT_TRUE(hidden(g, u"库存总量"_s));
        EXPECT_EQ(g->header()->levels(), 3);

        w->ui->ToolButton4->click();   // 显示全部
        // D01 appears once per colour row, and D02, which has no colour rows, does not appear.
        EXPECT_EQ(column(g, u"服装编码"_s), (QStringList{u"D01"_s, u"D01"_s, u"K01"_s}));
        EXPECT_EQ(g->footerText(g->columnIndex(u"服装编码"_s)), u"合计"_s);
        EXPECT_EQ(g->footerText(g->columnIndex(u"尺码1"_s)), u"8"_s);
        EXPECT_EQ(g->footerText(g->columnIndex(u"尺码3"_s)), u"4"_s);

        w->ui->ToolButton2->click();   // 精简列
        EXPECT_TRUE(hidden(g, u"计量单位"_s));
        EXPECT_TRUE(hidden(g, u"提成金额"_s));
        EXPECT_FALSE(hidden(g, u"商品类型"_s));
        EXPECT_FALSE(hidden(g, u"销售价格"_s));
        w->ui->ToolButton1->click();   // 全部列
        EXPECT_FALSE(hidden(g, u"进货日期"_s));

        // 查询商品 narrows by the dialog's condition
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            d->ui->Edit1->setText(u"K01"_s);
            d->ui->BitBtn1->click();
            return 1;
        });
        w->ui->ToolButton3->click();
        EXPECT_EQ(column(g, u"服装编码"_s), QStringList{u"K01"_s});
    });
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmKcHeng));

    // A set added meanwhile titles its slots at the next show; the list stays as it was.
    qm::test::addSizeSet(db, u"男装"_s, {u""_s, u""_s, u""_s, u"XL"_s});
    open<TfrmKcHeng>(u"N129"_s, [&](TfrmKcHeng* w) {
        EXPECT_EQ(title(w->ui->DBGridEh1, u"尺码4"_s), u"尺码|XL"_s);
        EXPECT_FALSE(hidden(w->ui->DBGridEh1, u"尺码4"_s));
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), QStringList{u"K01"_s});
    });

    // The goods list's opener: 全部列 shown, the list closed and left unopened.
    frmKcHeng->ui->ToolButton1->hide();
    open<TfrmKcHeng>(u"KcHeng.goodsList"_s, [&](TfrmKcHeng* w) {
        EXPECT_FALSE(w->ui->ToolButton1->isHidden());
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), 0);
        EXPECT_TRUE(w->ADOQuery1->sql().startsWith(u"SELECT * FROM [销售库存],[尺码汇总]"_s));
    });

    // A user held to one department sees only it, matched whole.
    qm::loginSession().SaleStore = u"一店"_s;
    open<TfrmKcHeng>(u"N129"_s, [&](TfrmKcHeng* w) {
        w->ui->ToolButton4->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"D01"_s, u"D01"_s}));
    });
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A large catalogue is read as scrolled: the same rows in the same order, the same sums.
TEST_P(StockAnalysisTest, SizesAcrossReadAsScrolledListsAndSumsAsInMemory)
{
    qm::Database& db = qm::db();
    qm::test::addSizeSet(db, u"女装"_s, {u"36"_s, u"38"_s, u"40"_s});
    for (const QString& code : {u"B02"_s, u"A01"_s, u"C03"_s}) {
        const qint64 item = add({code});
        qm::test::addColourRow(db, item, u"红"_s, {{1, 2}, {2, 3}});
        qm::test::addColourRow(db, item, u"黑"_s, {{1, 1}, {3, 4}});
    }
    open<TfrmKcHeng>(u"N129"_s, [&](TfrmKcHeng* w) {
        qm::ListGrid* g = w->ui->DBGridEh1;
        w->ui->ToolButton4->click();
        // With the defaults, the three small items are read in one go and not in pages.
        ASSERT_FALSE(w->ADOQuery1->isPaged());
        const QStringList codes = column(g, u"服装编码"_s), colours = column(g, u"颜色"_s);
        // the footers that show: a hidden column's field is not read
        const auto shownFooters = [g] {
            QStringList out;
            for (int c = 0; c < g->columns()->count(); ++c)
                out << (g->columns()->isVisible(c) ? g->footerText(c) : QString());
            return out;
        };
        const QStringList footers = shownFooters();
        EXPECT_EQ(codes, (QStringList{u"A01"_s, u"A01"_s, u"B02"_s, u"B02"_s, u"C03"_s, u"C03"_s}));

        // After this call the grid reads as if scrolled, so the next 显示全部 pages its rows.
        // `waitForCount` lets the rows past the first page arrive before they are compared with
        // the in-memory read.
        qm::test::readAsScrolled(*g);
        w->ui->ToolButton4->click();
        ASSERT_TRUE(w->ADOQuery1->isPaged());
        w->ADOQuery1->waitForCount();   // the rows past the first ones follow the count
        EXPECT_EQ(column(g, u"服装编码"_s), codes);
        EXPECT_EQ(column(g, u"颜色"_s), colours);
        EXPECT_EQ(shownFooters(), footers);
        // Each of the three items has black 4 in slot 3, so the footer is 3 × 4 = 12.
        EXPECT_EQ(g->footerText(g->columnIndex(u"尺码3"_s)), u"12"_s);
    });
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u" | "_s).toStdString();
}

TEST_P(StockAnalysisTest, StockAgeCountsWholeDaysFromTheApplicationClock)
{
    add({u"A-today"_s, u"一店"_s, 3, u"2026-12-14"_s});
    add({u"B-9days"_s, u"一店"_s, 3, u"2026-12-05"_s});
    add({u"C-10days"_s, u"二店"_s, 0, u"2026-12-04"_s});
    add({u"D-10days"_s, u"一店"_s, 2, u"2026-12-04"_s});
    // the layout table hides the barcode column
    qm::db().exec(u"update [库存资料_界面] set [显示]=false where [qm_key]=(select min([qm_key]) from [库存资料_界面])+2"_s);

    struct Case {
        QString days;
        QStringList codes;
    };
    // With the clock at 12-14, C and D are 10 days old, B is 9 and A is 0. C is listed even though
    // its stock is 0. " 9.5 " is trimmed and gives the same list as 10, not as 9. Eleven days or
    // more lists nothing.
    const QList<Case> cases{
        {u"0"_s, {u"C-10days"_s, u"D-10days"_s, u"B-9days"_s, u"A-today"_s}},
        {u"10"_s, {u"C-10days"_s, u"D-10days"_s}},
        {u" 9.5 "_s, {u"C-10days"_s, u"D-10days"_s}},
        {u"9"_s, {u"C-10days"_s, u"D-10days"_s, u"B-9days"_s}},
        {u"11"_s, {}},
    };
    open<Tfrmkl>(u"N29"_s, [&](Tfrmkl* w) {
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(hidden(w->ui->DBGridEh1, u"条形码"_s));
        EXPECT_FALSE(hidden(w->ui->DBGridEh1, u"服装名称"_s));
        for (const Case& c : cases) {
            w->ui->Edit1->setText(c.days);
            w->ui->ToolButton1->click();
            EXPECT_TRUE(w->ADOQuery1->isActive()) << c.days.toStdString();
            EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), c.codes) << c.days.toStdString();
        }
        w->ui->Edit1->setText(u"0"_s);
        w->ui->ToolButton1->click();
        // Row 0 is C-10days, which has no stock. Only column 1 is checked.
        EXPECT_TRUE(tinted(w->ui->DBGridEh1, 0));   // no stock left
        EXPECT_FALSE(tinted(w->ui->DBGridEh1, 1));
        // Footer 0 is the stock sum 3+3+0+2 = 8, and footer 1 counts the 4 rows.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(0), u"8"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"4"_s);
        // The matrix panel follows the current record's ID.
        EXPECT_EQ(w->ui->Panel2->itemId(), w->ADOQuery1->fieldByName(u"ID"_s).value().toLongLong());

        // nothing typed, text that is no number (an exponent is none) and more days than a
        // shop counts: no statement, an empty list
        ui.clear();
        w->ui->Edit1->setText(u"  "_s);
        w->ui->ToolButton1->click();
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().at(0).text, u"输入天数！"_s);
        EXPECT_EQ(ui.shown().at(0).caption, u"警告"_s);
        EXPECT_EQ(ui.shown().at(0).icon, qm::MsgIcon::Warning);
        const QList<std::pair<QString, QString>> refused{
            {u"10天"_s, u"“10天”不是有效的数值！"_s},
            {u"1e308"_s, u"“1e308”不是有效的数值！"_s},
            {u"100000"_s, u"“100000”超出允许的范围，大小不能超过 99999！"_s},
        };
        for (const auto& [days, message] : refused) {
            // The list is run with "0" first so the query is open. This shows that the refused
            // text closes it and empties the grid, not that it merely stays closed.
            w->ui->Edit1->setText(u"0"_s);
            w->ui->ToolButton1->click();
            ui.clear();
            w->ui->Edit1->setText(days);
            w->ui->ToolButton1->click();
            EXPECT_FALSE(w->ADOQuery1->isActive()) << days.toStdString();
            EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), 0);
            EXPECT_EQ(ui.messages(), QStringList{message});
            EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Error);
        }
    });
    // every show starts afresh
    open<Tfrmkl>(u"N29"_s, [&](Tfrmkl* w) {
        EXPECT_TRUE(w->ui->Edit1->text().isEmpty());
        EXPECT_FALSE(w->ADOQuery1->isActive());
    });
}

TEST_P(StockAnalysisTest, StockAtALimitIsNeitherLowNorOverstocked)
{
    // L-at has stock 5 and both limits 5, so it is neither low nor overstocked. L-low is 2 below
    // its lower limit of 5, and L-neg is 1 below its lower limit of 0. L-over is 2.5 above its
    // upper limit of 10.
    add({u"L-at"_s, u"一店"_s, 5, u"2026-12-01"_s, 5, 5});
    add({u"L-low"_s, u"一店"_s, 3, u"2026-12-01"_s, 5, 50});
    add({u"L-over"_s, u"二店"_s, 12.5, u"2026-12-01"_s, 5, 10});
    add({u"L-neg"_s, u"二店"_s, -1, u"2026-12-01"_s, 0, 10});

    open<TfrmUpDownFind>(u"N165"_s, [&](TfrmUpDownFind* w) {
        EXPECT_EQ(w->windowTitle(), u"库存报警"_s);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"L-low"_s, u"L-neg"_s}));
        EXPECT_EQ(column(w->ui->DBGridEh1, u"报警数量"_s), (QStringList{u"2"_s, u"1"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(0), u"2"_s);
    });
    open<TfrmCunHuo>(u"N163"_s, [&](TfrmCunHuo* w) {
        EXPECT_EQ(w->windowTitle(), u"库存积压"_s);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), QStringList{u"L-over"_s});
        EXPECT_EQ(column(w->ui->DBGridEh1, u"积压数量"_s), QStringList{u"2.5"_s});
        EXPECT_EQ(w->ui->DBGridEh1->footerText(w->ui->DBGridEh1->columnIndex(u"积压数量"_s)), u"2.5"_s);
    });
    // a change shows at the next show
    qm::db().exec(u"update [销售库存] set [库存总量]=4 where [服装编码]='L-at'"_s);
    open<TfrmUpDownFind>(u"N165"_s, [&](TfrmUpDownFind* w) {
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"L-at"_s, u"L-low"_s, u"L-neg"_s}));
    });
}

TEST_P(StockAnalysisTest, RankingListsTheItemsWithTheMostStock)
{
    // R1 to R7 hold 10 to 70 units, so the top five are R7 to R3, with 70+60+50+40+30 = 250 in the
    // footer.
    for (int i = 1; i <= 7; ++i)
        add({u"R%1"_s.arg(i), u"一店"_s, double(i * 10)});

    open<TfrmCunSort>(u"N34"_s, [&](TfrmCunSort* w) {
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(w->ui->Edit1->text(), u"10"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        w->ui->Edit1->setText(u"5"_s);
        w->ui->Button1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s),
                  (QStringList{u"R7"_s, u"R6"_s, u"R5"_s, u"R4"_s, u"R3"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(0), u"250"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"5"_s);

        // the ranking printed through its template, over the listed rows
        ui.onModal([](QObject*) { return 0; });
        w->ui->Button2->click();
        EXPECT_EQ(ui.shown().last().text, u"TfrmYulan"_s);

        // a shop's template the program cannot read is named in the shop's words, the
        // reader's own only in the details
        QDir().mkpath(qm::homePath(u"report"_s));
        {
            // A file that is not a valid template is written to the shop's report path. It is
            // removed after the check so later runs do not pick it up.
            QFile broken(qm::shopReportPath(u"sellcunrep.frf"_s));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("{ not a template");
        }
        ui.clear();
        w->ui->Button2->click();
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().text, u"报表模板 sellcunrep.frf 有错误，没有打印。请用“报表设计”改正它。"_s);
        EXPECT_FALSE(ui.shown().first().detail.isEmpty());
        QFile::remove(qm::shopReportPath(u"sellcunrep.frf"_s));

        ui.clear();
        // an empty count stops before anything changes; a count that is no whole number
        // runs no statement and leaves the list closed
        w->ui->Edit1->clear();
        // An empty count shows "请输入数值！" and leaves the list from the earlier run open.
        w->ui->Button1->click();
        EXPECT_TRUE(w->ADOQuery1->isActive());
        for (const QString& text : {u"五"_s, u"-1"_s}) {
            w->ui->Edit1->setText(text);
            w->ui->Button1->click();
            EXPECT_FALSE(w->ADOQuery1->isActive());
        }
        EXPECT_EQ(ui.messages(),
                  (QStringList{u"请输入数值！"_s, u"“五”不是有效的整数！"_s, u"“-1”不是有效的整数！"_s}));
        EXPECT_EQ(w->ui->Button3->menu()->actions().size(), 7);   // four kinds, three separators
    });
    // A second opening starts again from the default count of 10, with the query closed.
    open<TfrmCunSort>(u"N34"_s, [&](TfrmCunSort* w) {
        EXPECT_EQ(w->ui->Edit1->text(), u"10"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
    });
}

// The main menu's items (which the navigation pages click) open their windows.
TEST_P(StockAnalysisTest, MenuItemsOpenTheirWindows)
{
    // Opening a menu item does not depend on the database engine, so this runs once.
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "the engine plays no part";
    qm::ensureForm(frmMain);
    const QList<std::pair<QString, QString>> items{
        {u"N129"_s, u"TfrmKcHeng"_s},     {u"N29"_s, u"Tfrmkl"_s},           {u"N165"_s, u"TfrmUpDownFind"_s},
        {u"N163"_s, u"TfrmCunHuo"_s},     {u"N34"_s, u"TfrmCunSort"_s},      {u"N170"_s, u"TfrmPandianNew"_s},
        {u"N171"_s, u"TfrmPandian"_s}};
    for (const auto& [item, window] : items) {
        ui.clear();
        ui.onModal([](QObject*) { return 0; });
        // `clickIfEnabled` must find the item enabled. The scripted modal answer then records the
        // name of the window that was opened.
        EXPECT_TRUE(frmMain->clickIfEnabled(item)) << item.toStdString();
        ASSERT_FALSE(ui.shown().isEmpty()) << item.toStdString();
        EXPECT_EQ(ui.shown().last().text, window);
    }
}

// Shows every window of stock analysis on a small shop: each fits 1024x700; saved as
// pictures when QUILLMART_SCREENSHOTS names a folder.
TEST_P(StockAnalysisTest, Screenshot)
{
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    qm::Database& db = qm::db();
    qm::test::addSizeSet(db, u"女装"_s, {u"S"_s, u"M"_s, u"L"_s});
    const qint64 a = add({u"A01"_s, u"一店"_s, 6, u"2026-10-01"_s, 8, 100});
    qm::test::addColourRow(db, a, u"红"_s, {{1, 2}, {2, 4}});
    const qint64 b = add({u"B01"_s, u"二店"_s, 140, u"2026-11-20"_s, 5, 100});
    qm::test::addColourRow(db, b, u"蓝"_s, {{2, 100}, {3, 40}});

    // Each window must fit the small screen as it opens. It is then resized to 1000x600 so the
    // saved pictures share one size.
    const auto check = [&](QWidget* w) {
        qm::test::expectFitsSmallScreen(w);
        w->resize(1000, 600);
        qm::test::saveScreenshot(w);
    };
    open<TfrmKcHeng>(u"N129"_s, [&](TfrmKcHeng* w) {
        w->ui->ToolButton4->click();
        check(w);
    });
    open<Tfrmkl>(u"N29"_s, [&](Tfrmkl* w) {
        w->ui->Edit1->setText(u"0"_s);
        w->ui->ToolButton1->click();
        check(w);
    });
    open<TfrmUpDownFind>(u"N165"_s, [&](TfrmUpDownFind* w) { check(w); });
    open<TfrmCunHuo>(u"N163"_s, [&](TfrmCunHuo* w) { check(w); });
    open<TfrmCunSort>(u"N34"_s, [&](TfrmCunSort* w) {
        w->ui->Button1->click();
        check(w);
    });
}

// Runs every test above once per engine from `testEngines()`, naming each instance with
// `engineParamName`.
INSTANTIATE_TEST_SUITE_P(Engines, StockAnalysisTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
