// The exchange catalogue and the payables statements.

#include "core/base/Clock.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/PurchaseSave.h"
#include "stock/ui/AddeditdhspDlg.h"
#include "stock/ui/CatalogueOpeners.h"
#include "stock/ui/dhspDlg.h"
#include "stock/ui/fkdzDlg.h"
#include "stock/ui/fkdzhzDlg.h"
#include "tests/support/ModalPerson.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TableRow.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowFixture.h"
#include "ui_Tfrmfkdzhz.h"
#include "ui_Tfrmfkdz.h"
#include "ui_Tfrmdhsp.h"
#include "ui_TfrmAddeditdhsp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qm::MsgAnswer;

namespace {

class CatalogueTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        // Fixing the clock at 2026-12-31 10:00 makes "today" the same on every run. The payables
        // pickers then default to that date, and the purchase dated 2026-12-31 falls on the
        // period's last day.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 31), QTime(10, 0)));
        openShop();
        qm::loginSession().OperatorName = u"店员甲"_s;
        qm::registerCatalogueOpeners();
        // Clearing the recorded messages and windows left over from setup lets each test compare
        // `ui.messages()` as an exact list. The check after the blank-input click, for example,
        // expects only one message.
        ui.clear();
    }
    void TearDown() override
    {
        // Every answer, input or modal person a test queues must be used. If a test scripts a
        // window that never opens, it fails here rather than passing quietly.
        EXPECT_EQ(ui.pendingAnswers(), 0) << "a scripted answer or window was not used";
        // Registering an empty opener for each menu item these tests run unhooks it, so the
        // catalogue openers do not stay registered after the test.
        for (const QString& item : {u"N110"_s, u"N23"_s, u"N18"_s})
            qm::registerOpener(item, {});
        closeShop();
    }

    // Runs a main-menu item with `person` acting in the modal window it shows.
    template <class T>
    void open(const QString& item, const std::function<void(T*)>& person)
    {
        // The person must be queued before the opener runs, because the opener shows the modal
        // window at once and the person acts inside it.
        next<T>(person);
        ASSERT_TRUE(qm::runOpener(item));
    }
    template <class T>
    void next(const std::function<void(T*)>& person)
    {
        // Queues `person` for the next modal window of type T. Several `next` calls inside one
        // window script the dialogs that window opens later.
        qm::test::playNextModal<T>(ui, person);
    }

    static void trigger(QWidget* w, const QString& action)
    {
        // Actions are found by object name. The ASSERT only leaves this helper, so the test
        // continues after printing the missing name.
        auto* a = w->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action.toStdString();
        a->trigger();
    }

    // A column of the list as the grid shows it, row by row.
    static QStringList column(const qm::DataSet& data, const QString& field)
    {
        QStringList out;
        // Looks up the field index once. Rows are read in the data set's own order, so the result
        // also checks the grid's sort order.
        const int f = data.fieldIndex(field);
        for (int r = 0; r < data.recordCount(); ++r)
            out << data.value(r, f).toString();
        return out;
    }

    static void shoot(QWidget* w)
    {
        // Fails the test if the window does not fit the small screen. The screenshot is saved
        // after the window has settled.
        qm::test::expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w, {}, qm::test::Settle::Yes);
    }

    int sheets() const
    {
        // Counts the spreadsheet exports the test has seen. An export of an empty list must leave
        // this count unchanged.
        return int(std::count_if(ui.shown().begin(), ui.shown().end(),
                                 [](const auto& s) { return s.kind == u"openSheet"; }));
    }

    double number(const QString& sql, const QVariantList& params = {})
    {
        // Every scalar comes back as a double, so counts and stored figures compare alike with
        // integer or decimal literals.
        return qm::db().scalar(sql, params).toDouble();
    }

};

// Edits one item in the fresh dialog the list shows.
void fill(TfrmAddeditdhsp* d, const QString& code, const QString& name, const QString& quantity = {},
          const QString& points = {}, const QString& amount = {})
{
    d->ui->Edit1->setText(code);
    d->ui->Edit2->setText(name);
    // Code and name are always set, and setting a null string empties the box. The three figures
    // are left as the dialog shows them unless given. For example, the add call with `{}` as code
    // clears Edit1 but fills the name.
    if (!quantity.isNull())
        d->ui->Edit3->setText(quantity);
    if (!points.isNull())
        d->ui->Edit4->setText(points);
    if (!amount.isNull())
        d->ui->Edit5->setText(amount);
}

// Add (a name alone is enough, neither code nor name is refused with the row kept
// pending), edit, the exact-match queries, 显示全部 by code, delete on a Yes only.
TEST_P(CatalogueTest, AddEditQueryAndDelete)
{
    // The rows are inserted out of code order, but the list shows A01 first, so it is sorted by
    // code. Footer 1 counts the rows (2) and footer 2 sums the quantities (5+3=8).
    qm::db().exec(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                  "values ('B02','保温杯',5,100,0),('A01','雨伞',3,50,10)"_s);
    open<Tfrmdhsp>(u"N110"_s, [&](Tfrmdhsp* w) {
        shoot(w);
        qm::DataSet& list = *w->ADOQuery1;
        EXPECT_EQ(column(list, u"商品编号"_s), (QStringList{u"A01"_s, u"B02"_s}));
        EXPECT_EQ(w->ui->DBGrid1->footerText(1), u"2"_s);
        EXPECT_EQ(w->ui->DBGrid1->footerText(2), u"8"_s);

        // F3: neither code nor name, then a name alone
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            shoot(d);
            // A fresh add dialog starts with quantity 0.
            EXPECT_EQ(d->ui->Edit3->text(), u"0"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"商品编号和商品名称必须填写一项！"_s);
            // A refused save leaves the dialog open, so its result stays Rejected.
            EXPECT_EQ(d->result(), QDialog::Rejected);
            // blanks are neither
            fill(d, u" "_s, u"\u3000 "_s, u"12"_s, u"30"_s, u"0"_s);
            // Clearing first makes the next check prove that exactly one message was shown. A
            // space and an ideographic space count as empty, just as empty boxes do.
            ui.clear();
            d->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages(), QStringList{u"商品编号和商品名称必须填写一项！"_s});
            EXPECT_EQ(d->result(), QDialog::Rejected);
            fill(d, {}, u"钥匙扣"_s, u"12"_s, u"30"_s, u"abc"_s);
            d->ui->BitBtn1->click();
            // The amount is checked as a number before anything is written. The row only appears
            // after 2.5 is typed.
            EXPECT_EQ(ui.messages().last(), u"“abc”不是有效的数值！"_s);
            d->ui->Edit5->setText(u"2.5"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"操作成功！"_s);
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        trigger(w, u"Action1"_s);
        // The code left empty is stored as an empty string, not null, as the `[商品编号]=''` match
        // requires.
        EXPECT_EQ(number(u"select count(*) from [兑换商品] where [商品名称]='钥匙扣' and [商品编号]='' "
                         "and [库存总量]=12 and [兑换积分]=30 and [兑换金额]=2.5"_s),
                  1);

        // F4 on the current row; 取消 writes nothing
        list.first();
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            // The edit dialog opened by Action2 shows the current row, here A01 after `first()`.
            EXPECT_EQ(d->ui->Edit1->text(), u"A01"_s);
            EXPECT_EQ(d->ui->Edit2->text(), u"雨伞"_s);
            d->ui->Edit4->setText(u"60"_s);
            d->ui->BitBtn1->click();
        });
        trigger(w, u"Action2"_s);
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            d->ui->Edit4->setText(u"999"_s);
            d->ui->BitBtn2->click();
        });
        // The second edit is cancelled with BitBtn2, so 999 is never written. Points stay at the
        // 60 saved just before, and the data set is left in Browse rather than in edit.
        w->ui->ToolButton2->click();
        EXPECT_EQ(number(u"select [兑换积分] from [兑换商品] where [商品编号]='A01'"_s), 60);
        EXPECT_EQ(list.state(), qm::DataSet::State::Browse);

        // the queries match exactly; a cancelled box shows nothing
        ui.answerInput(u"B0"_s);
        // N1 queries by code with an exact match, so "B0" finds nothing although B02 starts with
        // it.
        w->N1->trigger();
        EXPECT_TRUE(list.isEmpty());
        const qsizetype asked = ui.messages().size();
        trigger(w, u"Action3"_s);   // F5 on an empty list
        // Delete on an empty list asks no question, so the message count is unchanged.
        EXPECT_EQ(ui.messages().size(), asked);
        ui.answerInput(u"雨伞"_s);
        // N2 queries by name. "雨伞" matches only A01.
        w->N2->trigger();
        EXPECT_EQ(column(list, u"商品编号"_s), QStringList{u"A01"_s});
        ui.answerInput(std::nullopt);   // cancelled: the items without a code
        w->N1->trigger();
        // With the input cancelled, the code query lists only the item added with no code.
        EXPECT_EQ(column(list, u"商品名称"_s), QStringList{u"钥匙扣"_s});

        w->ui->ToolButton5->click();
        // Showing all again sorts by code, so the empty code comes first.
        EXPECT_EQ(column(list, u"商品编号"_s), (QStringList{u""_s, u"A01"_s, u"B02"_s}));
        list.last();
        ui.answerNext(MsgAnswer::No);
        trigger(w, u"Action3"_s);
        EXPECT_EQ(ui.messages().last(), u"是否确定删除商品？"_s);
        // A No to the question keeps all three rows.
        EXPECT_EQ(list.recordCount(), 3);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton3->click();
        EXPECT_EQ(list.recordCount(), 2);
    });
    // B02, the last row, was deleted in the database, not only in the list.
    EXPECT_EQ(number(u"select count(*) from [兑换商品] where [商品编号]='B02'"_s), 0);
}

// The till exchanges items while the edit dialog is open over a list read before: 保存
// writes what was typed, the quantity as the difference from the one shown, and keeps
// the exchange.
TEST_P(CatalogueTest, EditKeepsExchangesMadeMeanwhile)
{
    // Each case gives a typing person, the quantity and points expected afterwards in both the
    // list and the table, and the last message.
    struct Case {
        const char* name;
        std::function<void(TfrmAddeditdhsp*)> person;
        double quantity, points;
        QString message;
    };
    // The dialog shows quantity 10 and the till then takes 2, leaving 8. Typing 15 is +5 over the
    // shown 10, so 8+5=13 is stored. An untouched quantity keeps the till's 8, and points are
    // either the typed 60 or the stored 50.
    const Case cases[] = {
        {"points alone", [](TfrmAddeditdhsp* d) { d->ui->Edit4->setText(u"60"_s); }, 8, 60, u"操作成功！"_s},
        {"quantity typed", [](TfrmAddeditdhsp* d) { d->ui->Edit3->setText(u"15"_s); }, 13, 50, u"操作成功！"_s},
        {"nothing typed", [](TfrmAddeditdhsp*) {}, 8, 50, u"操作成功！"_s},
    };
    // A second connection stands for the till, so its change lands while the dialog still holds
    // the values it read.
    const std::unique_ptr<qm::Database> till = database->openAnother();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a single row, A01, with quantity 10.
        qm::db().exec(u"delete from [兑换商品]"_s);
        qm::db().exec(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                      "values ('A01','雨伞',10,50,10)"_s);
        open<Tfrmdhsp>(u"N110"_s, [&](Tfrmdhsp* w) {
            next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
                EXPECT_EQ(d->ui->Edit3->text(), u"10"_s);
                // Coalesce lets a null stock count as 0 before the 2 are taken.
                till->exec(u"update [兑换商品] set [库存总量]=coalesce([库存总量],0)-2 where [商品编号]='A01'"_s);
                c.person(d);
                d->ui->BitBtn1->click();
                EXPECT_EQ(d->result(), QDialog::Accepted);
            });
            trigger(w, u"Action2"_s);
            // After saving, the list shows the stored quantity (13 in the second case), not the
            // figure that was typed.
            EXPECT_EQ(column(*w->ADOQuery1, u"库存总量"_s), QStringList{QString::number(c.quantity)});
        });
        EXPECT_EQ(ui.messages().last(), c.message);
        EXPECT_EQ(number(u"select [库存总量] from [兑换商品]"_s), c.quantity);
        EXPECT_EQ(number(u"select [兑换积分] from [兑换商品]"_s), c.points);
        // The amount box is never typed in, so it stays at 10 in every case.
        EXPECT_EQ(number(u"select [兑换金额] from [兑换商品]"_s), 10);
    }

    // deleted meanwhile: said so, and nothing comes back
    open<Tfrmdhsp>(u"N110"_s, [&](Tfrmdhsp* w) {
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            till->exec(u"delete from [兑换商品]"_s);
            d->ui->Edit4->setText(u"70"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(d->result(), QDialog::Rejected);
        });
        trigger(w, u"Action2"_s);
        // The list is reread and comes back empty.
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
    });
    EXPECT_EQ(ui.messages().last(), u"没有找到要修改的商品，它可能已被删除！"_s);
    EXPECT_EQ(number(u"select count(*) from [兑换商品]"_s), 0);
}

// Figures stored beyond what their boxes take (data carried over) do not stop a change of
// the name; a box the person changes is still held to its size.
TEST_P(CatalogueTest, BoxesLeftAsShownAreNotHeldToTheirSizes)
{
    // The stored points of 1000000000 are one above the 999999999 limit the later message names.
    // Changing only the name must still save.
    qm::db().exec(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                  "values ('A01','雨伞',1000000,1000000000,100000000)"_s);
    open<Tfrmdhsp>(u"N110"_s, [&](Tfrmdhsp* w) {
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            d->ui->Edit2->setText(u"长柄雨伞"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        trigger(w, u"Action2"_s);
        next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
            d->ui->Edit4->setText(u"1000000001"_s);
            d->ui->BitBtn1->click();
            // The refused figure keeps the focus in its own box. The dialog is then cancelled, so
            // the stored 1e9 points remain.
            EXPECT_EQ(d->focusWidget(), d->ui->Edit4);
            d->ui->BitBtn2->click();
        });
        trigger(w, u"Action2"_s);
    });
    // Exactly two messages appear: the success of the name change, then the range refusal.
    EXPECT_EQ(ui.messages(),
              (QStringList{u"操作成功！"_s, u"“1000000001”超出允许的范围，大小不能超过 999999999！"_s}));
    QSqlQuery row = qm::db().select(u"select [商品名称],[库存总量],[兑换积分],[兑换金额] from [兑换商品]"_s);
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), u"长柄雨伞"_s);
    EXPECT_EQ(row.value(1).toDouble(), 1e6);
    EXPECT_EQ(row.value(2).toDouble(), 1e9);
    EXPECT_EQ(row.value(3).toDouble(), 1e8);
    // The table still holds a single row, with only its name changed.
    EXPECT_FALSE(row.next());
}

// The points an item costs and the money paid with them are 0 or more: below 0 the member
// would be paid for taking goods. Refused in the box's name however large the figure, as
// an item is added or changed: the box has the focus, the dialog stays and nothing is
// written. 0 is taken.
TEST_P(CatalogueTest, PointsOrAmountBelowZeroAreRefused)
{
    qm::db().exec(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                  "values ('A01','雨伞',3,50,10)"_s);
    // Each entry pairs a pointer-to-member into the generated Ui struct with the caption used in
    // its message, so one loop can test both boxes.
    const struct {
        QLineEdit* Ui::TfrmAddeditdhsp::*box;
        QString caption;
    } boxes[] = {{&Ui::TfrmAddeditdhsp::Edit4, u"兑换积分"_s}, {&Ui::TfrmAddeditdhsp::Edit5, u"兑换金额"_s}};
    QStringList expected;
    open<Tfrmdhsp>(u"N110"_s, [&](Tfrmdhsp* w) {
        // Action1 adds B01 and Action2 edits A01. The list is positioned on A01 before each
        // trigger.
        for (const QString& action : {u"Action1"_s, u"Action2"_s}) {   // 添加, 修改 of A01
            SCOPED_TRACE(action.toStdString());
            next<TfrmAddeditdhsp>([&](TfrmAddeditdhsp* d) {
                if (action == u"Action1")
                    fill(d, u"B01"_s, u"钥匙扣"_s, u"5"_s, u"30"_s, u"2"_s);
                for (const auto& b : boxes) {
                    // `ui` is held by a smart pointer, so `.get()` gives the struct the member
                    // pointer applies to.
                    QLineEdit* box = d->ui.get()->*b.box;
                    // The box's text is restored after its checks. Otherwise its negative value
                    // would get the next box refused under the wrong caption.
                    const QString kept = box->text();
                    // The three figures are a plain negative, one with a leading space, and one
                    // far beyond any range. All three must give the below-zero message, not a
                    // range or number message.
                    for (const QString& typed : {u"-50"_s, u" -0.01"_s, u"-99999999999999999999"_s}) {
                        SCOPED_TRACE((b.caption + u' ' + typed).toStdString());
                        box->setText(typed);
                        // Moving the focus away first lets the focus check prove that the refusal
                        // put it back on the box.
                        d->ui->Edit1->setFocus();
                        d->ui->BitBtn1->click();
                        // `expected` collects every message across both actions, so each refusal
                        // must add exactly one message.
                        expected << b.caption + u"不能小于0！"_s;
                        EXPECT_EQ(ui.messages(), expected);
                        EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Error);
                        EXPECT_TRUE(d->isVisible());
                        EXPECT_EQ(d->focusWidget(), box);
                    }
                    box->setText(kept);
                }
                // Nothing has been written yet. During the add there is one row (A01 only); during
                // the edit there are two, since B01 was added in the first pass. A01 still holds
                // 50+10=60.
                EXPECT_EQ(number(u"select count(*) from [兑换商品]"_s), action == u"Action1" ? 1 : 2);
                EXPECT_EQ(number(u"select [兑换积分]+[兑换金额] from [兑换商品] where [商品编号]='A01'"_s), 60);
                d->ui->Edit4->setText(u"0"_s);
                // "-0" is not below 0 and is taken. Both rows end at 0 points and 0 amount.
                d->ui->Edit5->setText(u"-0"_s);
                d->ui->BitBtn1->click();
                expected << u"操作成功！"_s;
                EXPECT_EQ(d->result(), QDialog::Accepted);
            });
            ASSERT_TRUE(w->ADOQuery1->locate(u"商品编号"_s, u"A01"_s));
            trigger(w, action);
        }
    });
    EXPECT_EQ(ui.messages(), expected);
    for (const QString& code : {u"A01"_s, u"B01"_s})
        EXPECT_EQ(number(u"select count(*) from [兑换商品] where [商品编号]=? and [兑换积分]=0 and [兑换金额]=0"_s, {code}),
                  1)
            << code.toStdString();
}

// Purchases, a return and a payment to two suppliers, a row without a supplier, one row
// after the period.
class PayablesTest : public CatalogueTest {
protected:
    // The base setup runs first, so the clock and shop are ready before the rows are inserted.
    // Suppliers are listed with 乙厂 before 甲厂.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        qm::Database& db = qm::db();
        db.exec(u"insert into [供应商] ([供应商名称]) values ('乙厂'),('甲厂')"_s);
        // Each purchase is priced at 10 with discount 1. The amount is passed as given, so the
        // return carries -80.
        const auto purchase = [&](const QString& supplier, const QString& code, const QString& day, double qty,
                                  double amount) {
            db.exec(u"insert into [商品资料] ([服装编码],[服装名称],[厂家],[进货日期],[进货数量],[进货价格],"
                    "[进货折扣],[进货金额],[所属部门]) values (?,?,?,?,?,?,?,?,?)"_s,
                    {code, u"货品"_s + code, supplier, day, qty, 10.0, 1.0, amount, u"总店"_s});
        };
        // For December, 甲厂 owes 100+50.5=150.5 (J3 falls after the period), 乙厂 owes 30-80=-50, and
        // the row with no supplier owes 20. Together that is 120.5.
        purchase(u"甲厂"_s, u"J1"_s, u"2026-12-01"_s, 10, 100);
        purchase(u"甲厂"_s, u"J2"_s, u"2026-12-31"_s, 5, 50.5);   // the period's last day
        purchase(u"甲厂"_s, u"J3"_s, u"2027-01-01"_s, 1, 999);    // after it
        purchase(u"乙厂"_s, u"Y1"_s, u"2026-12-05"_s, 3, 30);
        purchase(u"乙厂"_s, u"Y1"_s, u"2026-12-06"_s, -8, -80);   // a return
        purchase(u""_s, u"N1"_s, u"2026-12-10"_s, 2, 20);
        // The 100 paid to 甲厂 within the period leaves its 150.5 unchanged, which shows that
        // payments are not subtracted.
        db.exec(u"insert into [付款管理] ([供应商],[金额],[日期]) values ('甲厂',100,'2026-12-15')"_s);
    }
};

TEST_P(PayablesTest, SummaryPerSupplierPaymentsNotSubtracted)
{
    open<Tfrmfkdzhz>(u"N23"_s, [&](Tfrmfkdzhz* w) {
        shoot(w);
        // Opening the window runs no query, and the start date defaults to the fixed today.
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 31));
        w->ui->Button3->click();   // nothing to export
        w->ui->Button1->click();   // today alone
        // With today alone, only J2, dated 2026-12-31, is in range, so only 甲厂 appears.
        EXPECT_EQ(column(*w->ADOQuery1, u"厂家"_s), QStringList{u"甲厂"_s});
        w->ui->DateTimePicker1->setDate(QDate(2026, 11, 1));
        w->ui->DateTimePicker2->setDate(QDate(2026, 11, 30));
        w->ui->Button1->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        // An empty period totals 0 in the footer.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"0"_s);
        w->ui->Button3->click();
        EXPECT_EQ(sheets(), 0);

        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        w->ui->DateTimePicker2->setDate(QDate(2026, 12, 31));
        w->ui->Button1->click();
        const qm::DataSet& list = *w->ADOQuery1;
        // 甲厂 comes before 乙厂 although 乙厂 was listed first, and the row with no supplier comes
        // last.
        EXPECT_EQ(column(list, u"厂家"_s), (QStringList{u"甲厂"_s, u"乙厂"_s, u""_s}));
        QStringList owed;
        for (int r = 0; r < list.recordCount(); ++r)
            owed << qm::Money::fromVariant(list.value(r, list.fieldIndex(u"应付金额"_s))).toString();
        EXPECT_EQ(owed, (QStringList{u"150.5"_s, u"-50"_s, u"20"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(0), u"合计"_s);
        // 150.5 - 50 + 20 = 120.5.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"120.5"_s);
        w->ui->Button3->click();
        EXPECT_EQ(sheets(), 1);
        // The exported sheet must hold the summary title among its cells after autofit.
        EXPECT_TRUE(std::any_of(ui.lastSheet().afterAutofit.begin(), ui.lastSheet().afterAutofit.end(),
                                [](const qm::SheetCell& c) { return c.text == u"应付款对帐单汇总"; }));
    });
}

// The detail of one supplier, newest first, sums equal to the summary's; with no supplier
// in the list, the rows without one.
TEST_P(PayablesTest, DetailOfOneSupplierAndOfNone)
{
    open<Tfrmfkdz>(u"N18"_s, [&](Tfrmfkdz* w) {
        shoot(w);
        // The combo offers the two listed suppliers and starts on the first listed, 乙厂.
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"乙厂"_s);
        EXPECT_EQ(w->ui->ComboBox1->count(), 2);
        w->ui->ComboBox1->setCurrentText(u"甲厂"_s);
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        w->ui->Button1->click();
        const qm::DataSet& list = *w->ADOQuery1;
        // The list is newest first: J2 on 12-31, then J1 on 12-01. J3, dated 2027, is outside the
        // range.
        EXPECT_EQ(column(list, u"服装编码"_s), (QStringList{u"J2"_s, u"J1"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(2), u"2"_s);
        // Footer 2 counts the rows, footer 5 sums the quantity (10+5=15) and footer 8 sums the
        // amount (100+50.5).
        EXPECT_EQ(w->ui->DBGridEh1->footerText(5), u"15"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(8), u"150.5"_s);
        w->ui->ComboBox1->setCurrentText(u"乙厂"_s);
        w->ui->Button1->click();
        // 乙厂's return outweighs its purchase: 30-80=-50.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(8), u"-50"_s);
    });
    qm::db().exec(u"delete from [供应商]"_s);
    open<Tfrmfkdz>(u"N18"_s, [&](Tfrmfkdz* w) {
        // With no supplier listed the combo is empty, and the query shows the purchases stored
        // with no supplier.
        EXPECT_EQ(w->ui->ComboBox1->count(), 0);
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        w->ui->Button1->click();
        EXPECT_EQ(column(*w->ADOQuery1, u"服装编码"_s), QStringList{u"N1"_s});
    });
}

// A listed supplier's purchases are those under its name as listed and those stored under
// that name trimmed before purchases kept the listed name: the detail lists both and the
// summary counts both under the listed name. A trimmed name that is listed itself ("二厂"),
// or that two listed names stand for ("南山"), keeps its own rows.
TEST_P(PayablesTest, AListedSupplierKeepsThePurchasesStoredUnderItsNameTrimmed)
{
    qm::Database& db = qm::db();
    // "二厂 " and "二厂" are both listed. "南山 " and " 南山" both trim to 南山.
    for (const QString& name : {u"一厂 "_s, u"二厂 "_s, u"二厂"_s, u"南山 "_s, u" 南山"_s})
        qm::test::TableRow(u"供应商"_s).set(u"供应商名称"_s, name).insert(db);
    const auto stored = [&](const QString& supplier, const QString& code, const QString& day, double amount) {
        qm::test::TableRow(u"商品资料"_s)
            .set(u"服装编码"_s, code)
            .set(u"厂家"_s, supplier)
            .set(u"进货日期"_s, day)
            .set(u"进货数量"_s, 1)
            .set(u"进货金额"_s, amount)
            .insert(db);
    };
    // These rows are stored under names with the spaces already trimmed, or under the listed name.
    stored(u"一厂"_s, u"A1"_s, u"2026-12-02"_s, 10);   // stored trimmed before
    stored(u"二厂"_s, u"B1"_s, u"2026-12-02"_s, 5);
    stored(u"二厂 "_s, u"B2"_s, u"2026-12-03"_s, 6);
    stored(u"南山"_s, u"C1"_s, u"2026-12-02"_s, 3);
    stored(u"南山 "_s, u"C2"_s, u"2026-12-03"_s, 4);
    qm::PurchaseEntry bought;
    bought.goodsCode = u"A2"_s;
    bought.goodsName = u"货品A2"_s;
    bought.supplier = u"一厂 "_s;
    bought.purchaseDate = QDate(2026, 12, 3);
    bought.matrixMode = qm::matrixModeText(qm::MatrixMode::NoMatrix);
    bought.quantity = 2;
    bought.purchasePrice = qm::Money::fromUnits(70000);
    // Saving through the purchase path for "一厂 " stores A2 under the listed name. Its amount is
    // 24-10=14, from quantity 2 at that price.
    qm::savePurchase(db, bought, {});

    // "一厂 " gets A2 and A1 (10+14=24). "二厂 " keeps only B2, because "二厂" is listed itself and
    // keeps B1. Neither 南山 name takes C1, and " 南山" gets nothing.
    const struct {
        QString supplier;
        QStringList codes;
        QString sum;
    } details[] = {
        {u"一厂 "_s, {u"A2"_s, u"A1"_s}, u"24"_s},
        {u"二厂 "_s, {u"B2"_s}, u"6"_s},
        {u"二厂"_s, {u"B1"_s}, u"5"_s},
        {u"南山 "_s, {u"C2"_s}, u"4"_s},
        {u" 南山"_s, {}, u"0"_s},
    };
    open<Tfrmfkdz>(u"N18"_s, [&](Tfrmfkdz* w) {
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        for (const auto& d : details) {
            SCOPED_TRACE(d.supplier.toStdString());
            w->ui->ComboBox1->setCurrentText(d.supplier);
            // A combo that is not editable only selects an existing item, so this confirms the
            // spaced name is listed.
            ASSERT_EQ(w->ui->ComboBox1->currentText(), d.supplier);
            w->ui->Button1->click();
            EXPECT_EQ(column(*w->ADOQuery1, u"服装编码"_s), d.codes);
            EXPECT_EQ(w->ui->DBGridEh1->footerText(8), d.sum);
        }
    });
    open<Tfrmfkdzhz>(u"N23"_s, [&](Tfrmfkdzhz* w) {
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
        w->ui->Button1->click();
        const qm::DataSet& list = *w->ADOQuery1;
        QStringList owed;
        for (int r = 0; r < list.recordCount(); ++r)
            owed << list.value(r, list.fieldIndex(u"厂家"_s)).toString() + u'='
                        + qm::Money::fromVariant(list.value(r, list.fieldIndex(u"应付金额"_s))).toString();
        // 南山=3 stays a row of its own, while 一厂's two purchases are counted together under the
        // listed name "一厂 ".
        EXPECT_EQ(owed, (QStringList{u"甲厂=150.5"_s, u"南山 =4"_s, u"南山=3"_s, u"二厂 =6"_s, u"二厂=5"_s,
                                     u"乙厂=-50"_s, u"一厂 =24"_s, u"=20"_s}));
    });
}

// Each suite runs once per engine returned by `testEngines()`, and each run is named by
// `engineParamName`.
INSTANTIATE_TEST_SUITE_P(Engines, CatalogueTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, PayablesTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
