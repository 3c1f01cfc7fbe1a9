/*
 * Runs the stocktaking windows once per engine from testEngines on a small sample shop. SetUp pins
 * the application clock, opens the shop, sets the session operator and store, registers the stock
 * analysis openers, and seeds one size set, four items and two tasks; TearDown resets the openers
 * to empty ones and closes the shop. Each test drives a window through open, which queues a person
 * callback before runOpener shows the window, so the checks inside the callback run while it is
 * up. Message boxes go through the ui fixture: answerNext scripts the next yes or no, and messages
 * and shown record what appeared.
 */
#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/Stocktaking.h"
#include "stock/ui/AnalysisOpeners.h"
#include "stock/ui/PandianDlg.h"
#include "stock/ui/PandianNewDlg.h"
#include "stock/ui/PandianSelDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmPandianSel.h"
#include "ui_TfrmPandian.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qm::MatrixMode;
using qm::MsgAnswer;

namespace {

const QString kTask = u"年终盘点"_s;

// A shop of three jackets whose codes share "J0", a shirt, and a task with a line kept
// under another task's name.
class StocktakingTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        // Pinned so the date written on a new count line is known in advance and can be compared
        // exactly.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        openShop();
        qm::loginSession().OperatorName = u"店员甲"_s;
        qm::loginSession().SaleStore = u"全部"_s;
        qm::registerStockAnalysisOpeners();

        qm::Database& db = qm::db();
        qm::test::addSizeSet(db, u"男装"_s, {u"S"_s, u"M"_s});
        // The jacket id is kept so later checks can read its red row, whose slots 6 and 4 add up
        // to its stock of 10.
        jacket = add(u"J01"_s, 10, u"6901"_s, u"夹克一"_s);
        qm::test::addColourRow(db, jacket, u"红"_s, {{1, 6}, {2, 4}});
        add(u"J02"_s, 4, u"6902"_s, u"夹克二"_s);
        add(u"J03"_s, 7, u"6903"_s, u"夹克三"_s);
        add(u"C01"_s, 10, u"7701"_s, u"衬衫"_s);
        // Two tasks, so the task combo box holds exactly two entries; the second has an empty
        // description.
        db.exec(u"insert into [库存盘点任务] ([盘点任务],[说明]) values (?,?),(?,?)"_s,
                {kTask, u"全场"_s, u"旧任务"_s, u""_s});
    }
    void TearDown() override
    {
        // Each listed opener name is replaced by an empty function, so the next test does not
        // start with them.
        for (const QString& item : {u"N129"_s, u"KcHeng.goodsList"_s, u"N29"_s, u"N165"_s, u"N163"_s, u"N34"_s,
                                    u"N170"_s, u"N171"_s})
            qm::registerOpener(item, {});
        closeShop();
    }

    // Every item shares department, price, size set, mnemonic JK and the colour-and-size matrix;
    // only code, stock, barcode and note differ. The name becomes code plus 名, e.g. C01名, and the
    // note is what the picker shows in Memo1.
    static qint64 add(const QString& code, double stock, const QString& barcode, const QString& note)
    {
        return qm::test::StockItem(code)
            .name(code + u"名"_s)
            .department(u"一店"_s)
            .stock(stock)
            .price(99.5)
            .purchased(u"2026-12-01"_s)
            .barcode(barcode)
            .note(note)
            .matrix(MatrixMode::ColourAndSize)
            .sizeSet(u"男装"_s)
            .mnemonic(u"JK"_s)
            .insert(qm::db());
    }

    template <class W>
    void open(const QString& item, const std::function<void(W*)>& person)
    {
        // The person is queued first so it is ready when runOpener shows the window; a failing
        // ASSERT here returns only from this helper.
        qm::test::playNextModal<W>(ui, person);
        ASSERT_TRUE(qm::runOpener(item));
    }

    static void enter(QLineEdit* box, const QString& text)
    {
        // Text is set and Return pressed, since the windows act on Return rather than on each
        // keystroke.
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // findText gives -1 for a name the box does not hold, which leaves no task selected.
    static void choose(TfrmPandian* w, const QString& task) { w->ui->ComboBox1->setCurrentIndex(w->ui->ComboBox1->findText(task)); }

    // Each line reads code:book/count, with "*" when the first cell has the tint background; stock
    // 10 counted as 8 gives "C01:10/8*".
    static QStringList lines(const TfrmPandian* w)
    {
        QStringList out;
        const qm::GridModel* m = w->ui->DBGridEh1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->displayText(r, w->ui->DBGridEh1->columnIndex(u"服装编码"_s)) + u':'
                       + m->displayText(r, w->ui->DBGridEh1->columnIndex(u"库存总量"_s)) + u'/'
                       + m->displayText(r, w->ui->DBGridEh1->columnIndex(u"盘点数量"_s))
                       + (m->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == qm::GridModel::tintColor()
                              ? u"*"_s
                              : u""_s);
        return out;
    }
    static int lineCount(const QString& task)
    {
        // Counts the stored lines of a task in the database, not what the grid shows.
        return qm::db().scalar(u"select count(*) from [库存盘点] where [盘点任务]=?"_s, {task}).toInt();
    }

    qint64 jacket = 0;
};

TEST_P(StocktakingTest, CountLinesKeepTheBookStockBesideTheCountAndChangeNoStock)
{
    open<TfrmPandian>(u"N171"_s, [&](TfrmPandian* w) {
        EXPECT_EQ(w->windowTitle(), u"库存盘点"_s);
        // The two tasks from SetUp are offered, none is preselected, and the query stays closed
        // until one is picked.
        EXPECT_EQ(w->ui->ComboBox1->count(), 2);
        EXPECT_EQ(w->ui->ComboBox1->currentIndex(), -1);
        EXPECT_FALSE(w->ADOQuery1->isActive());

        // nothing works before a task is chosen
        enter(w->ui->Edit1, u"C01"_s);
        EXPECT_EQ(ui.shown().last().text, u"请先选择盘点任务！"_s);
        EXPECT_EQ(ui.shown().last().caption, u"提示"_s);

        // Picking a task is what opens ADOQuery1.
        choose(w, kTask);
        EXPECT_TRUE(w->ADOQuery1->isActive());
        // the add refuses what is missing, in order
        w->ui->SpeedButton2->click();
        enter(w->ui->Edit1, u"X99"_s);
        enter(w->ui->Edit1, u"C01"_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"10"_s);
        EXPECT_TRUE(w->ui->Edit2->isReadOnly());
        enter(w->ui->Edit3, u" "_s);
        enter(w->ui->Edit3, u"八"_s);
        EXPECT_EQ(lineCount(kTask), 0);
        EXPECT_EQ(ui.messages().mid(1), (QStringList{u"请查找要盘点的库存商品！"_s, u"产品货号输入错误！请检查重新输入！"_s,
                                                     u"请输入盘点数量！"_s, u"“八”不是有效的数值！"_s}));

        // 10 against 8 tinted, 10 against 10 not; the same item twice gives two lines
        enter(w->ui->Edit3, u"8"_s);
        EXPECT_TRUE(w->ui->Edit1->text().isEmpty());
        EXPECT_TRUE(w->ui->Edit2->text().isEmpty());
        EXPECT_TRUE(w->ui->Edit3->text().isEmpty());
        // Edit4 searches by barcode; 7701 is the barcode given to C01.
        enter(w->ui->Edit4, u"7701"_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"10"_s);
        w->ui->Edit3->setText(u"10"_s);
        w->ui->SpeedButton2->click();
        // each further line needs a new search
        w->ui->Edit3->setText(u"3"_s);
        w->ui->SpeedButton2->click();
        EXPECT_EQ(ui.messages().last(), u"请查找要盘点的库存商品！"_s);
        EXPECT_EQ(lines(w), (QStringList{u"C01:10/8*"_s, u"C01:10/10"_s}));
        // Footers total the lines: two lines, counts 8 + 10 = 18, book stock 10 + 10 = 20.
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts().mid(0, 2), (QStringList{u"合计"_s, u"2"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(w->ui->DBGridEh1->columnIndex(u"盘点数量"_s)), u"18"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(w->ui->DBGridEh1->columnIndex(u"库存总量"_s)), u"20"_s);

        // 删除(&D) takes the current line at once
        w->ADOQuery1->setRecNo(0);
        w->ui->BitBtn1->click();
        EXPECT_EQ(lines(w), QStringList{u"C01:10/10"_s});
    });

    // the line is a copy of the item, dated today by the application clock
    QSqlQuery q = qm::db().select(
        u"select [服装编码],[服装名称],[助记符],[所属部门],[销售价格],[所属尺码名称],[盘点日期] from [库存盘点]"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), u"C01名"_s);
    EXPECT_EQ(q.value(2).toString(), u"JK"_s);
    EXPECT_EQ(q.value(3).toString(), u"一店"_s);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 99.5);
    EXPECT_EQ(q.value(5).toString(), u"男装"_s);
    EXPECT_EQ(q.value(6).toDate(), QDate(2026, 12, 14));
    // counting changes no stock
    EXPECT_DOUBLE_EQ(qm::db().scalar(u"select [库存总量] from [销售库存] where [服装编码]='C01'"_s).toDouble(), 10);
    EXPECT_EQ(qm::test::slotValue(qm::db(), jacket, u"红"_s, 1), 6.0);
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmPandian));

    // every show starts without a task
    open<TfrmPandian>(u"N171"_s, [&](TfrmPandian* w) {
        EXPECT_EQ(w->ui->ComboBox1->currentIndex(), -1);
        EXPECT_FALSE(w->ADOQuery1->isActive());
    });
}

TEST_P(StocktakingTest, SeveralMatchesOpenThePickerWhoseCurrentRowIsUsed)
{
    qm::Database& db = qm::db();
    // Only J02 gets a picture, so Image1 is hidden for J01 and shown once J02 becomes current.
    QDir(home.file(QString())).mkpath(u"photo"_s);
    QImage(8, 8, QImage::Format_RGB32).save(home.file(u"photo/j02.png"_s));
    db.exec(u"update [销售库存] set [图片]='j02.png' where [服装编码]='J02'"_s);

    open<TfrmPandian>(u"N171"_s, [&](TfrmPandian* w) {
        choose(w, kTask);
        // three jackets match: the person moves to the second and closes the picker
        ui.onModal([](QObject* o) {
            auto* p = qobject_cast<TfrmPandianSel*>(o);
            EXPECT_EQ(p->windowTitle(), u"选择盘点商品"_s);
            EXPECT_EQ(p->ui->DBGridEh1->model()->rowCount(), 3);
            EXPECT_EQ(p->ui->DBGridEh1->footerText(1), u"21"_s);
            EXPECT_EQ(p->ui->Memo1->toPlainText(), u"夹克一"_s);
            EXPECT_TRUE(p->ui->Image1->isHidden());
            p->ui->DBGridEh1->view()->setCurrentIndex(p->ui->DBGridEh1->model()->index(1, 0));
            EXPECT_EQ(p->ui->Memo1->toPlainText(), u"夹克二"_s);
            EXPECT_FALSE(p->ui->Image1->isHidden());
            p->ui->BitBtn2->click();
            return 0;
        });
        // "J0" matches three codes, which opens the picker; the picked J02 shows book stock 4.
        enter(w->ui->Edit1, u"J0"_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"4"_s);
        enter(w->ui->Edit3, u"4"_s);

        // the stock query dialog finds items too; nothing found is said so
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            // Searching J03 through the query dialog loads it into the count window with book
            // stock 7.
            d->ui->Edit1->setText(u"J03"_s);
            d->ui->BitBtn1->click();
            return 1;
        });
        w->ui->Button3->click();
        EXPECT_EQ(w->ui->Edit2->text(), u"7"_s);
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            // A code matching nothing clears the book stock box and shows the not-found message.
            d->ui->Edit1->setText(u"none"_s);
            d->ui->BitBtn1->click();
            return 1;
        });
        w->ui->Button3->click();
        EXPECT_EQ(ui.messages().last(), u"没有找到匹配的库存商品！"_s);
        EXPECT_TRUE(w->ui->Edit2->text().isEmpty());
        // Only J02 was counted; J03 was loaded but never given a count.
        EXPECT_EQ(lines(w), QStringList{u"J02:4/4"_s});
    });
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmPandianSel));
}

TEST_P(StocktakingTest, DeletingATaskTakesItsLinesAndARenameLeavesThemBehind)
{
    qm::Database& db = qm::db();
    qm::DataSet item(&db);
    item.setSql(u"select * from [销售库存] where [服装编码]='J01'"_s);
    item.open();
    // Two lines go under kTask and one under 旧任务, each with book stock 10.
    qm::addCountLine(db, kTask, item, 10, 9, QDate(2026, 12, 13));
    qm::addCountLine(db, kTask, item, 10, 10, QDate(2026, 12, 13));
    qm::addCountLine(db, u"旧任务"_s, item, 10, 10, QDate(2026, 12, 13));

    open<TfrmPandianNew>(u"N170"_s, [&](TfrmPandianNew* w) {
        EXPECT_EQ(w->windowTitle(), u"盘点任务"_s);
        ASSERT_TRUE(w->ADOQuery1->locate(u"盘点任务"_s, kTask));
        // Answering No keeps both lines; the Yes that follows removes the task row and its two
        // lines, leaves 旧任务's line, and the grid shrinks to one row.
        ui.answerNext(MsgAnswer::No);
        w->BitBtn3Click();
        EXPECT_EQ(lineCount(kTask), 2);
        ui.answerNext(MsgAnswer::Yes);
        w->BitBtn3Click();
        EXPECT_EQ(ui.messages().last(), u"是否确定删除当前盘点任务？盘点管理中相应的盘点明细也将删除！"_s);
        EXPECT_EQ(lineCount(kTask), 0);
        EXPECT_EQ(db.scalar(u"select count(*) from [库存盘点任务]"_s).toInt(), 1);
        EXPECT_EQ(lineCount(u"旧任务"_s), 1);
        EXPECT_EQ(w->gridModel()->rowCount(), 1);

        // a new task needs a name
        w->BitBtn1Click();
        w->BitBtn4Click();
        EXPECT_EQ(ui.messages().last(), u"请输入任务名称！"_s);
        w->findChild<QLineEdit*>(u"DBEdit1"_s)->setText(u"春季盘点"_s);
        w->BitBtn4Click();
        EXPECT_EQ(ui.messages().last(), u"保存成功！"_s);

        // renaming the old task leaves its line under the old name
        ASSERT_TRUE(w->ADOQuery1->locate(u"盘点任务"_s, u"旧任务"_s));
        w->BitBtn2Click();
        w->findChild<QLineEdit*>(u"DBEdit1"_s)->setText(u"改名任务"_s);
        w->BitBtn4Click();
    });
    // The list now holds the renamed task and the new one, in the order stocktakingTasks returns.
    EXPECT_EQ(qm::stocktakingTasks(db), (QStringList{u"改名任务"_s, u"春季盘点"_s}));
    open<TfrmPandian>(u"N171"_s, [&](TfrmPandian* w) {
        choose(w, u"改名任务"_s);
        EXPECT_TRUE(w->ADOQuery1->isActive());
        EXPECT_TRUE(lines(w).isEmpty());
    });
    EXPECT_EQ(lineCount(u"旧任务"_s), 1);
}

// The list deletes the row it shows, by its key, whatever other desks did with the name
// it shows: a new task given that name keeps its row and lines. The lines that go are
// those of the name the row holds when it goes.
TEST_P(StocktakingTest, TheTaskListDeletesTheRowItShowsNotTheNameItShows)
{
    qm::Database& db = qm::db();
    qm::DataSet item(&db);
    item.setSql(u"select * from [销售库存] where [服装编码]='J01'"_s);
    item.open();
    const QString renamed = u"年终盘点一"_s;
    open<TfrmPandianNew>(u"N170"_s, [&](TfrmPandianNew* w) {
        // Each case names the row the window shows, what another desk does to the table meanwhile,
        // and the task names expected after the delete.
        struct Case {
            const char* name;
            QString shown;
            std::function<void()> otherDesk;
            QStringList tasksAfter;
        };
        const Case cases[] = {
            {"renamed, its name given to a new task", kTask,
             [&] {
                 db.exec(u"update [库存盘点任务] set [盘点任务]=? where [盘点任务]=?"_s, {renamed, kTask});
                 qm::addCountLine(db, renamed, item, 10, 9, QDate(2026, 12, 13));
                 db.exec(u"insert into [库存盘点任务] ([盘点任务],[说明]) values (?,'')"_s, {kTask});
                 qm::addCountLine(db, kTask, item, 10, 8, QDate(2026, 12, 14));
             },
             {u"旧任务"_s, kTask}},
            {"deleted, and a new task of its name", u"旧任务"_s,
             [&] {
                 db.exec(u"delete from [库存盘点任务] where [盘点任务]=?"_s, {u"旧任务"_s});
                 db.exec(u"insert into [库存盘点任务] ([盘点任务],[说明]) values (?,'')"_s, {u"旧任务"_s});
                 qm::addCountLine(db, u"旧任务"_s, item, 10, 7, QDate(2026, 12, 14));
             },
             {kTask, u"旧任务"_s}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Locate runs before the other desk acts, so the grid still holds the old row and its
            // key when the delete runs.
            ASSERT_TRUE(w->ADOQuery1->locate(u"盘点任务"_s, c.shown));
            c.otherDesk();
            ui.answerNext(MsgAnswer::Yes);
            w->BitBtn3Click();
            EXPECT_EQ(qm::stocktakingTasks(db), c.tasksAfter);
            EXPECT_EQ(lineCount(c.shown), 1);
            // The grid shows the two rows the table holds after each delete.
            EXPECT_EQ(w->gridModel()->rowCount(), 2);
        }
        EXPECT_EQ(lineCount(renamed), 0);
    });
}

// A task whose row cannot be deleted keeps its lines: both go, or neither.
TEST_P(StocktakingTest, ATaskAndItsLinesAreDeletedTogetherOrNotAtAll)
{
    qm::Database& db = qm::db();
    qm::DataSet item(&db);
    item.setSql(u"select * from [销售库存] where [服装编码]='C01'"_s);
    item.open();
    qm::addCountLine(db, kTask, item, 10, 9, QDate(2026, 12, 13));
    // A trigger refuses every delete on the task table; PostgreSQL needs a trigger function first,
    // SQLite raises inline.
    if (GetParam() == qm::Engine::Sqlite) {
        db.execNative(u"CREATE TRIGGER refuse BEFORE DELETE ON \"库存盘点任务\" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    } else {
        db.execNative(u"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"_s);
        db.execNative(u"CREATE TRIGGER refuse BEFORE DELETE ON \"库存盘点任务\" FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
    }
    // The key is read from the kHiddenKey column, which is what deleteStocktakingTask takes.
    const QVariant key =
        db.scalar(u"select ["_s + qm::kHiddenKey + u"] from [库存盘点任务] where [盘点任务]=?"_s, {kTask});
    // The refused delete throws DbError, and the task's line and the task both remain.
    EXPECT_THROW(qm::deleteStocktakingTask(db, key), qm::DbError);
    EXPECT_EQ(lineCount(kTask), 1);
    EXPECT_TRUE(qm::stocktakingTasks(db).contains(kTask));
}

// Shows both windows and the picker on the sample shop: each fits 1024x700; saved as
// pictures when QUILLMART_SCREENSHOTS names a folder.
TEST_P(StocktakingTest, Screenshot)
{
    // Pictures are the same on every engine, so only SQLite takes them.
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    // The fit check runs before the resize to 1000x600 that the saved picture uses.
    const auto check = [&](QWidget* w) {
        qm::test::expectFitsSmallScreen(w);
        w->resize(1000, 600);
        qm::test::saveScreenshot(w);
    };
    open<TfrmPandianNew>(u"N170"_s, [&](TfrmPandianNew* w) { check(w); });
    open<TfrmPandian>(u"N171"_s, [&](TfrmPandian* w) {
        choose(w, kTask);
        // Typing "J0" opens the picker, which is checked from its modal handler.
        ui.onModal([&](QObject* o) {
            check(qobject_cast<QWidget*>(o));
            return 0;
        });
        // Two lines are added, so the window is shown with a filled grid.
        enter(w->ui->Edit1, u"J0"_s);
        enter(w->ui->Edit3, u"9"_s);
        enter(w->ui->Edit1, u"C01"_s);
        enter(w->ui->Edit3, u"10"_s);
        check(w);
    });
}

// One instantiation per engine from testEngines, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StocktakingTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
