// The points exchange: the basket per operator, the booking in one transaction, the
// exchange window at the till and the exchange records.

#include "core/base/Money.h"
#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillSave.h"
#include "sales/PointsExchange.h"
#include "sales/ui/ExchangeOpeners.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/SelDhDlg.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/cusdhfindDlg.h"
#include "sales/ui/cusdhfindifDlg.h"
#include "sales/ui/dhDlg.h"
#include "tests/sales/MemberFixture.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SmallScreen.h"
#include "ui_Tfrmdh.h"
#include "ui_Tfrmcsdhfind.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmSelDh.h"
#include "ui_Tcusdhfindif.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace qm::test {
namespace {

void trigger(QWidget* w, const QString& action)
{
    auto* a = w->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action.toStdString();
    a->trigger();
}

QStringList column(const DataSet& data, const QString& field)
{
    QStringList out;
    const int f = data.fieldIndex(field);
    for (int r = 0; r < data.recordCount(); ++r)
        out << data.value(r, f).toString();
    return out;
}

// The catalogue: a thermos for 100 points or 12.35, 5 in stock; an umbrella for 30 points
// or 8, 2 in stock.
class PointsExchangeTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        thermos = db().insertReturning(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                                       "values ('BX01','保温杯',5,100,12.35)"_s,
                                       {}, u"id"_s);
        umbrella = db().insertReturning(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                                        "values ('YS02','雨伞',2,30,8)"_s,
                                        {}, u"id"_s);
        registerExchangeOpeners();
    }
    void TearDown() override
    {
        for (const char16_t* item : {u"N111", u"N26", u"N27"})
            registerOpener(QString::fromUtf16(item), {});
        registerPosOpener(u"SpeedButton10"_s, {});
        EXPECT_EQ(ui.pendingAnswers(), 0) << "a scripted answer or window was not used";
        MemberTest::TearDown();
    }

    ExchangeMember member(const QString& card)
    {
        QSqlQuery q = db().select(u"select [姓名],[积分],[累计消费],[类型] from [会员资料] where [卡号]=?"_s, {card});
        EXPECT_TRUE(q.next());
        ExchangeMember m;
        m.cardNo = card;
        m.name = q.value(0).toString();
        m.type = q.value(3).toString();
        m.points = q.value(1).toDouble();
        m.spent = Money::fromVariant(q.value(2));
        return m;
    }
    double points(const QString& card) { return number(u"select [积分] from [会员资料] where [卡号]=?"_s, {card}); }
    Money spent(const QString& card)
    {
        return Money::fromVariant(value(u"select [累计消费] from [会员资料] where [卡号]=?"_s, {card}));
    }
    Money stored(const QString& card)
    {
        return Money::fromVariant(value(u"select [押金] from [会员资料] where [卡号]=?"_s, {card}));
    }
    double stock(qint64 id) { return number(u"select [库存总量] from [兑换商品] where [id]=?"_s, {id}); }
    qint64 logRows() { return count(u"select count(*) from [会员兑换]"_s); }

    // The exchange window on a member, with `person` acting in it.
    void exchangeWindow(const ExchangeMember& m, const std::function<void(Tfrmdh*)>& person)
    {
        Tfrmdh* w = ensureForm(frmdh);
        w->Member = m;
        next<Tfrmdh>(person);
        services().showModal(w);
    }
    // 新增兑换 from the exchange window: `quantity` of the item found by `search`, then 确定保存.
    void exchange(Tfrmdh* w, const QString& search, const QString& quantity, bool byPoints = true)
    {
        next<TfrmSelDh>([&](TfrmSelDh* p) {
            p->ui->Edit1->setText(search);
            p->ui->Edit2->setText(quantity);
            (byPoints ? p->ui->RadioButton1 : p->ui->RadioButton2)->setChecked(true);
            trigger(p, u"Action3"_s);   // F4
            trigger(p, u"Action4"_s);   // F6
        });
        trigger(w, u"Action1"_s);   // F6
    }

    qint64 thermos = 0;
    qint64 umbrella = 0;
};

// 100 points x 2 at 150 points: refused, nothing written; at 200 points: booked, 0 left,
// 累计消费 unchanged, stock down 2. A second exchange from the same window is refused on
// the balance left; deleting the record gives nothing back.
TEST_P(PointsExchangeTest, PointsExampleRefusedThenBooked)
{
    db().exec(u"update [会员资料] set [积分]=150 where [卡号]='M002'"_s);
    exchangeWindow(member(u"M002"_s), [&](Tfrmdh* w) {
        checkFitsAndShoot(w);
        EXPECT_EQ(w->ui->Edit5->text(), u"150"_s);
        next<TfrmSelDh>([&](TfrmSelDh* p) {
            checkFitsAndShoot(p);
            EXPECT_EQ(p->ui->Edit2->text(), u"1"_s);
            EXPECT_EQ(p->ADOQuery1->recordCount(), 2);
            p->ui->Edit1->setText(u"保温"_s);   // no code holds it: the names are searched
            EXPECT_EQ(column(*p->ADOQuery1, u"商品编号"_s), QStringList{u"BX01"_s});
            p->ui->Edit2->setText(u"2"_s);
            p->ui->BitBtn1->click();
            EXPECT_EQ(p->ui->DBGridEh2->footerText(3), u"200"_s);
            p->ui->BitBtn2->click();
            EXPECT_EQ(ui.messages().last(), u"会员积分不够，无法完成兑换！"_s);
            EXPECT_EQ(p->result(), QDialog::Rejected);
        });
        w->ui->BitBtn1->click();
        EXPECT_EQ(points(u"M002"_s), 150);
        EXPECT_EQ(stock(thermos), 5);
        EXPECT_EQ(logRows(), 0);
    });

    db().exec(u"update [会员资料] set [积分]=200 where [卡号]='M002'"_s);
    exchangeWindow(member(u"M002"_s), [&](Tfrmdh* w) {
        exchange(w, u"BX"_s, u"2"_s);
        EXPECT_EQ(ui.messages().last(), u"商品兑换成功！"_s);
        EXPECT_EQ(w->ui->Edit5->text(), u"0"_s);
        EXPECT_EQ(w->ADOQuery1->recordCount(), 1);
        EXPECT_EQ(points(u"M002"_s), 0);
        EXPECT_EQ(spent(u"M002"_s), Money());
        EXPECT_EQ(stock(thermos), 3);

        exchange(w, u"YS"_s, u"1"_s);   // 30 more points than are left
        EXPECT_EQ(ui.messages().last(), u"会员积分不够，无法完成兑换！"_s);
        EXPECT_EQ(logRows(), 1);

        ui.answerNext(MsgAnswer::Yes);
        trigger(w, u"Action2"_s);   // Del
        EXPECT_EQ(ui.messages().last(), u"是否确定删除当前记录？"_s);
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
    });
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(points(u"M002"_s), 0);
    EXPECT_EQ(stock(thermos), 3);
}

// 用金额兑换: 累计消费 goes down by the money total computed exactly, 押金 stays; one basket
// mixes both kinds, and the log keeps each row as the basket held it.
TEST_P(PointsExchangeTest, AmountExchangeLowersSpendNeverStoredValue)
{
    const QString op = u"店员甲"_s;
    db().exec(u"update [会员资料] set [积分]=40 where [卡号]='M001'"_s);
    ASSERT_EQ(addToExchangeBasket(db(), op, thermos, u"3"_s, false), BasketAdd::Added);
    ASSERT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, true), BasketAdd::Added);
    const ExchangeResult r = bookExchange(db(), member(u"M001"_s), op, QDate(2026, 12, 14));
    ASSERT_EQ(r.outcome, ExchangeOutcome::Booked);
    EXPECT_EQ(r.amount, *Money::parse(u"37.05"_s));
    EXPECT_EQ(r.points, 30);
    EXPECT_EQ(spent(u"M001"_s), *Money::parse(u"462.95"_s));
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(30 * Money::kScale));
    EXPECT_EQ(points(u"M001"_s), 10);
    EXPECT_EQ(stock(thermos), 2);
    EXPECT_EQ(stock(umbrella), 1);
    QSqlQuery log = db().select(u"select [会员卡号],[会员姓名],[商品编号],[兑换数量],[兑换积分],[兑换金额],[spid],"
                                "[兑换日期],[操作员] from [会员兑换] order by [商品编号]"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), u"M001"_s);
    EXPECT_EQ(log.value(1).toString(), u"张三"_s);
    EXPECT_EQ(log.value(2).toString(), u"BX01"_s);
    EXPECT_EQ(log.value(3).toDouble(), 3);
    EXPECT_EQ(log.value(4).toDouble(), 0);
    EXPECT_EQ(Money::fromVariant(log.value(5)), *Money::parse(u"37.05"_s));
    EXPECT_EQ(log.value(6).toLongLong(), thermos);
    EXPECT_EQ(log.value(7).toString().left(10), u"2026-12-14"_s);
    EXPECT_EQ(log.value(8).toString(), op);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(4).toDouble(), 30);
    EXPECT_EQ(count(u"select count(*) from [临时兑换]"_s), 0);
}

// Refusals write nothing: balances shown at the till that another till has spent since,
// two additions of one item that together exceed its stock, quantities that are no whole
// number above 0, an empty basket.
TEST_P(PointsExchangeTest, RefusalsWriteNothing)
{
    const QString op = u"店员甲"_s;
    const QDate today(2026, 12, 14);
    const struct {
        QString quantity;
        BasketAdd outcome;
        QString message;
    } additions[] = {{u"0"_s, BasketAdd::NotPositive, u"兑换数量必须大于零！"_s},
                     {u"-1"_s, BasketAdd::NotPositive, u"兑换数量必须大于零！"_s},
                     {u"1.5"_s, BasketAdd::BadQuantity, u"“1.5”不是有效的数值！"_s},
                     {u"1000000"_s, BasketAdd::BadQuantity, u"“1000000”超出允许的范围，大小不能超过 999999！"_s},
                     {u"3"_s, BasketAdd::OutOfStock, u"库存量不足，无法完成兑换！"_s}};
    for (const auto& a : additions) {
        EXPECT_EQ(addToExchangeBasket(db(), op, umbrella, a.quantity, true), a.outcome) << a.quantity.toStdString();
        EXPECT_EQ(basketAddMessage(a.outcome, a.quantity), a.message);
    }
    EXPECT_EQ(bookExchange(db(), member(u"M001"_s), op, today).outcome, ExchangeOutcome::EmptyBasket);

    ExchangeMember shown = member(u"M001"_s);   // 10 points, 500 spent, as the till showed them
    db().exec(u"update [会员资料] set [积分]=5,[累计消费]=20 where [卡号]='M001'"_s);
    ASSERT_EQ(addToExchangeBasket(db(), op, thermos, u"2"_s, false), BasketAdd::Added);   // 24.7
    EXPECT_EQ(bookExchange(db(), shown, op, today).outcome, ExchangeOutcome::NotEnoughSpend);
    clearExchangeBasket(db(), op);
    shown.points = 1000;
    ASSERT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, true), BasketAdd::Added);   // 30 > 5
    EXPECT_EQ(bookExchange(db(), shown, op, today).outcome, ExchangeOutcome::NotEnoughPoints);
    clearExchangeBasket(db(), op);

    db().exec(u"update [会员资料] set [积分]=100 where [卡号]='M001'"_s);
    ASSERT_EQ(addToExchangeBasket(db(), op, umbrella, u"2"_s, true), BasketAdd::Added);
    ASSERT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, true), BasketAdd::Added);   // 3 of 2
    EXPECT_EQ(bookExchange(db(), shown, op, today).outcome, ExchangeOutcome::OutOfStock);
    clearExchangeBasket(db(), op);

    // an item priced below 0 in older data would pay the member for taking it; priced in
    // the other measure, it is taken
    db().exec(u"update [兑换商品] set [兑换积分]=-30 where [id]=?"_s, {umbrella});
    db().exec(u"update [兑换商品] set [兑换金额]=-12.35 where [id]=?"_s, {thermos});
    EXPECT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, true), BasketAdd::PointsBelowZero);
    EXPECT_EQ(basketAddMessage(BasketAdd::PointsBelowZero, u"1"_s), u"兑换积分不能小于0！"_s);
    EXPECT_EQ(addToExchangeBasket(db(), op, thermos, u"1"_s, false), BasketAdd::AmountBelowZero);
    EXPECT_EQ(basketAddMessage(BasketAdd::AmountBelowZero, u"1"_s), u"兑换金额不能小于0！"_s);
    EXPECT_EQ(bookExchange(db(), shown, op, today).outcome, ExchangeOutcome::EmptyBasket);
    EXPECT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, false), BasketAdd::Added);
    EXPECT_EQ(addToExchangeBasket(db(), op, thermos, u"1"_s, true), BasketAdd::Added);
    clearExchangeBasket(db(), op);

    EXPECT_EQ(points(u"M001"_s), 100);
    EXPECT_EQ(spent(u"M001"_s), Money::fromUnits(20 * Money::kScale));
    EXPECT_EQ(stock(umbrella), 2);
    EXPECT_EQ(stock(thermos), 5);
    EXPECT_EQ(logRows(), 0);
}

// Two operators' baskets side by side: the picker shown to one empties that operator's
// basket only, and each booking takes its own rows.
TEST_P(PointsExchangeTest, TwoOperatorsBasketsSideBySide)
{
    db().exec(u"update [会员资料] set [积分]=1000"_s);
    ASSERT_EQ(addToExchangeBasket(db(), u"店员乙"_s, umbrella, u"2"_s, true), BasketAdd::Added);
    ASSERT_EQ(addToExchangeBasket(db(), u"店员甲"_s, thermos, u"4"_s, true), BasketAdd::Added);
    exchangeWindow(member(u"M001"_s), [&](Tfrmdh* w) {
        next<TfrmSelDh>([&](TfrmSelDh* p) {
            EXPECT_TRUE(p->ADOQuery2->isEmpty());   // 店员甲's was emptied
            p->ui->Edit1->setText(u"BX01"_s);
            p->ui->Edit2->setText(u"1"_s);
            p->ui->BitBtn1->click();
            p->ui->BitBtn1->click();   // the same item again: a row of its own
            EXPECT_EQ(p->ADOQuery2->recordCount(), 2);
            ui.answerNext(MsgAnswer::Yes);
            trigger(p, u"Action6"_s);   // Del
            EXPECT_EQ(p->ADOQuery2->recordCount(), 1);
            p->ui->BitBtn2->click();
        });
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(count(u"select count(*) from [临时兑换] where [操作员]='店员乙'"_s), 1);
    EXPECT_EQ(stock(thermos), 4);
    EXPECT_EQ(points(u"M001"_s), 900);
    const ExchangeResult r = bookExchange(db(), member(u"M002"_s), u"店员乙"_s, QDate(2026, 12, 14));
    EXPECT_EQ(r.outcome, ExchangeOutcome::Booked);
    EXPECT_EQ(points(u"M002"_s), 940);
    EXPECT_EQ(stock(umbrella), 0);
    EXPECT_EQ(count(u"select count(*) from [临时兑换]"_s), 0);
}

// Two tills on one login, each with its basket: the other till opens its picker (which
// empties its basket) and fills it while this till's picker holds the thermos. Each till's
// booking takes the goods its own picker showed.
TEST_P(PointsExchangeTest, TwoTillsOnOneLoginBookTheirOwnBaskets)
{
    const QString op = u"店员甲"_s;
    db().exec(u"update [会员资料] set [积分]=1000"_s);
    const std::unique_ptr<Database> otherTill = database->openAnother();
    exchangeWindow(member(u"M001"_s), [&](Tfrmdh* w) {
        next<TfrmSelDh>([&](TfrmSelDh* p) {
            p->ui->Edit1->setText(u"BX01"_s);
            p->ui->BitBtn1->click();
            clearExchangeBasket(*otherTill, op);
            ASSERT_EQ(addToExchangeBasket(*otherTill, op, umbrella, u"2"_s, true), BasketAdd::Added);
            p->ui->BitBtn2->click();
        });
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages().last(), u"商品兑换成功！"_s);
    });
    EXPECT_EQ(value(u"select [商品编号] from [会员兑换] where [会员卡号]='M001'"_s).toString(), u"BX01"_s);
    EXPECT_EQ(points(u"M001"_s), 900);
    const ExchangeResult r = bookExchange(*otherTill, member(u"M002"_s), op, QDate(2026, 12, 14));
    EXPECT_EQ(r.outcome, ExchangeOutcome::Booked);
    EXPECT_EQ(value(u"select [商品编号] from [会员兑换] where [会员卡号]='M002'"_s).toString(), u"YS02"_s);
    EXPECT_EQ(points(u"M002"_s), 940);
    EXPECT_EQ(stock(thermos), 4);
    EXPECT_EQ(stock(umbrella), 0);
    EXPECT_EQ(logRows(), 2);
}

// A member kept with a held bill carries no key: the exchange books the row that stores the
// held card exactly, still under the held name and type, of a type the till sells to. One
// deleted (a look-alike added or not), renumbered (another member onto its card or not) or
// left without its type is refused, and nobody's points move; a changed phone or balance
// is no other member.
TEST_P(PointsExchangeTest, AHeldMemberIsBookedByItsCardAsHeldOrRefused)
{
    const QString op = u"店员甲"_s;
    const struct {
        const char* name;
        QStringList meanwhile;
        ExchangeOutcome outcome;
        QString message;
    } cases[] = {
        {"still there", {}, ExchangeOutcome::Booked, u"商品兑换成功！"_s},
        {"deleted", {u"delete from [会员资料] where [卡号]='H5 '"_s}, ExchangeOutcome::MemberGone,
         memberCardGoneMessage(u"H5 "_s)},
        {"deleted, a look-alike added",
         {u"delete from [会员资料] where [卡号]='H5 '"_s,
          u"insert into [会员资料] ([卡号],[姓名],[类型],[积分],[累计消费]) values ('H5','赵六','金卡',500,0)"_s},
         ExchangeOutcome::MemberGone, memberCardGoneMessage(u"H5 "_s)},
        {"renumbered, a look-alike added",
         {u"update [会员资料] set [卡号]='H9' where [卡号]='H5 '"_s,
          u"insert into [会员资料] ([卡号],[姓名],[类型],[积分],[累计消费]) values ('H5','赵六','金卡',500,0)"_s},
         ExchangeOutcome::MemberGone, memberCardGoneMessage(u"H5 "_s)},
        {"its type deleted", {u"delete from [会员类型] where [类型名称]='银卡'"_s}, ExchangeOutcome::CardRefused,
         u"会员卡号输入错误！请检查重新输入！"_s},
        {"renumbered crosswise with another member",
         {u"insert into [会员资料] ([卡号],[姓名],[类型],[积分],[累计消费]) values ('Y5','钱八','银卡',500,0)"_s,
          u"update [会员资料] set [卡号]='H9' where [卡号]='H5 '"_s,
          u"update [会员资料] set [卡号]='H5 ' where [卡号]='Y5'"_s},
         ExchangeOutcome::MemberGone, memberCardGoneMessage(u"H5 "_s)},
        {"its phone and balance changed", {u"update [会员资料] set [联系电话]='13900000000',[押金]=80 where [卡号]='H5 '"_s},
         ExchangeOutcome::Booked, u"商品兑换成功！"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"delete from [会员资料] where [卡号] in ('H5 ','H5','H9','Y5')"_s);
        db().exec(u"delete from [会员类型] where [类型名称]='银卡'"_s);
        db().exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values ('银卡',0.9)"_s);
        db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[积分],[累计消费]) values ('H5 ','孙七','银卡',500,0)"_s);
        ExchangeMember held = member(u"H5 "_s);   // as the held bill kept it: no key
        for (const QString& sql : c.meanwhile)
            db().exec(sql);
        const double before = number(u"select sum([积分]) from [会员资料]"_s, {});
        clearExchangeBasket(db(), op);
        ASSERT_EQ(addToExchangeBasket(db(), op, umbrella, u"1"_s, true), BasketAdd::Added);
        const ExchangeResult r = bookExchange(db(), held, op, QDate(2026, 12, 14));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(exchangeMessage(r.outcome, held.cardNo), c.message);
        const bool booked = c.outcome == ExchangeOutcome::Booked;
        EXPECT_EQ(number(u"select sum([积分]) from [会员资料]"_s, {}), before - (booked ? 30 : 0));
        if (booked) {
            EXPECT_EQ(points(u"H5 "_s), 470);
        }
        EXPECT_EQ(logRows(), booked ? 1 : 0);
        db().exec(u"delete from [会员兑换]"_s);
        db().exec(u"update [兑换商品] set [库存总量]=2 where [id]=?"_s, {umbrella});
    }
}

// The exchange records: empty until a query; the query dialog's conditions (texts
// contained, numbers equal, the period when ticked); a number box holding no number (an
// exponent too) or a figure beyond its size is refused; 显示全部 by card; the close box
// after a 查询 repeats it.
TEST_P(PointsExchangeTest, ExchangeRecordsAndTheirQuery)
{
    db().exec(u"insert into [会员兑换] ([会员卡号],[会员姓名],[商品编号],[商品名称],[兑换数量],[兑换积分],[兑换金额],"
              "[spid],[兑换日期],[操作员]) values ('M002','李四','YS02','雨伞',1,30,0,2,'2026-12-01','店员甲'),"
              "('M001','张三','BX01','保温杯',2,200,0,1,'2026-12-10','店员甲'),"
              "('V003','王五','BX01','保温杯',1,0,12.35,1,'2026-12-14','店员乙')"_s);
    open<Tfrmcsdhfind>(u"N111"_s, [&](Tfrmcsdhfind* w) {
        checkFitsAndShoot(w);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        w->ui->ToolButton2->click();
        EXPECT_EQ(column(*w->ADOQuery1, u"会员卡号"_s), (QStringList{u"M001"_s, u"M002"_s, u"V003"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"3"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(6), u"12.35"_s);

        next<Tcusdhfindif>([&](Tcusdhfindif* d) {
            checkFitsAndShoot(d);
            d->ui->Edit3->setText(u"bx"_s);
            d->ui->Edit5->setText(u"x"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"“x”不是有效的数值！"_s);
            // each number box reads as its kind of box does: no exponent, nothing beyond its size
            const struct {
                QLineEdit* box;
                QString typed;
                QString message;
            } refused[] = {
                {d->ui->Edit5, u"2e0"_s, u"“2e0”不是有效的数值！"_s},
                {d->ui->Edit6, u"1.235E1"_s, u"“1.235E1”不是有效的数值！"_s},
                {d->ui->Edit7, u"1000000000"_s, u"“1000000000”超出允许的范围，大小不能超过 999999999！"_s},
            };
            for (const auto& r : refused) {
                for (QLineEdit* e : {d->ui->Edit5, d->ui->Edit6, d->ui->Edit7})
                    e->clear();
                r.box->setText(r.typed);
                d->ui->BitBtn1->click();
                EXPECT_EQ(ui.messages().last(), r.message);
                EXPECT_TRUE(d->isVisible()) << r.typed.toStdString();
            }
            d->ui->Edit6->clear();
            d->ui->Edit7->clear();
            d->ui->Edit5->setText(QString());
            d->ui->Edit7->setText(u"200"_s);
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton1->click();
        EXPECT_EQ(column(*w->ADOQuery1, u"会员卡号"_s), QStringList{u"M001"_s});

        next<Tcusdhfindif>([&](Tcusdhfindif* d) {
            EXPECT_TRUE(d->ui->Edit7->text().isEmpty());   // emptied at each show
            d->ui->Edit1->setText(u"0"_s);
            d->ui->CheckBox1->setChecked(true);
            d->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
            d->ui->DateTimePicker2->setDate(QDate(2026, 12, 10));
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton1->click();
        EXPECT_EQ(column(*w->ADOQuery1, u"会员卡号"_s).size(), 2);

        w->ui->ToolButton2->click();
        next<Tcusdhfindif>([&](Tcusdhfindif*) {});   // the close box
        w->ui->ToolButton1->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 2);
        next<Tcusdhfindif>([&](Tcusdhfindif* d) { trigger(d, u"Action1"_s); });   // Esc: 取消
        w->ui->ToolButton2->click();
        w->ui->ToolButton1->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 3);
    });
}

// Two tills exchanging on one card at once, 100 times each, with points for 150
// exchanges: the balance is tested in the update itself, so exactly 150 go through.
TEST(PointsExchangeConcurrency, TwoTillsNeverOverspendOnPostgres)
{
    if (!pgServerNamed())
        GTEST_SKIP() << "QUILLMART_PG names no server";
    TestDatabase tdb(Engine::Postgres);
    Database& db = tdb.db();
    const qint64 member = db.insertReturning(
        u"insert into [会员资料] ([卡号],[姓名],[积分],[累计消费]) values ('C1','张三',1500,0)"_s, {}, kHiddenKey);
    const qint64 item = db.insertReturning(
        u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) values ('T1','毛巾',1000,10,0)"_s,
        {}, u"id"_s);
    constexpr int kEach = 100;
    std::atomic<int> booked{0};
    std::atomic<int> refused{0};
    std::vector<std::string> failures(2);
    std::vector<std::thread> tills;
    for (int t = 0; t < 2; ++t) {
        tills.emplace_back([&, t] {
            try {
                auto conn = tdb.openAnother();
                const QString op = u"店员"_s + QString::number(t);
                ExchangeMember m;
                m.cardNo = u"C1"_s;
                m.key = member;   // the row the till's look-up found
                m.name = u"张三"_s;
                m.points = 1500;   // as the till showed them before any exchange
                for (int i = 0; i < kEach; ++i) {
                    if (addToExchangeBasket(*conn, op, item, u"1"_s, true) != BasketAdd::Added)
                        throw DbError(u"not added"_s);
                    const ExchangeResult r = bookExchange(*conn, m, op, QDate(2026, 12, 14));
                    if (r.outcome == ExchangeOutcome::Booked)
                        ++booked;
                    else if (r.outcome == ExchangeOutcome::NotEnoughPoints)
                        ++refused;
                    clearExchangeBasket(*conn, op);
                }
            } catch (const DbError& e) {
                failures[t] = e.message().toStdString();
            }
        });
    }
    for (auto& t : tills)
        t.join();
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(booked.load(), 150);
    EXPECT_EQ(refused.load(), 50);
    EXPECT_EQ(db.scalar(u"select [积分] from [会员资料] where [卡号]='C1'"_s).toDouble(), 0);
    EXPECT_EQ(db.scalar(u"select count(*) from [会员兑换]"_s).toLongLong(), 150);
    EXPECT_EQ(db.scalar(u"select [库存总量] from [兑换商品] where [id]=?"_s, {item}).toDouble(), 850);
}

// Another program writing the file database: an addition to the basket waits for it, as a
// booking does, instead of failing at once with the engine's "database is locked".
TEST(PointsExchangeFile, BasketAdditionWaitsForAnotherWriter)
{
    TestDatabase tdb(Engine::Sqlite);
    Database& db = tdb.db();
    const qint64 item = db.insertReturning(
        u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) values ('T1','毛巾',10,10,0)"_s,
        {}, u"id"_s);
    std::promise<void> writing;
    std::string otherFailure;
    std::thread other([&] {
        bool told = false;
        try {
            auto conn = tdb.openAnother();
            Transaction tx(*conn);
            conn->exec(u"update [兑换商品] set [库存总量]=20 where [id]=?"_s, {item});
            writing.set_value();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.commit();
        } catch (const DbError& e) {
            otherFailure = e.message().toStdString();
            if (!told)
                writing.set_value();
        }
    });
    writing.get_future().wait();
    std::string failure;
    BasketAdd added = BasketAdd::NoSuchItem;
    try {
        added = addToExchangeBasket(db, u"店员甲"_s, item, u"1"_s, true);
    } catch (const DbError& e) {
        failure = e.message().toStdString();
    }
    other.join();
    EXPECT_EQ(otherFailure, "");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(added, BasketAdd::Added);
    EXPECT_EQ(db.scalar(u"select count(*) from [临时兑换] where [spid]=?"_s, {item}).toLongLong(), 1);
}

// 【积分兑换】 at the till: the exchange window shows the member panel's values and, once
// closed, the panel shows the balances as they now stand.
class PosPointsExchange : public SellManTest {
protected:
    void SetUp() override
    {
        SellManTest::SetUp();
        registerExchangeOpeners();
        db().exec(u"insert into [兑换商品] ([商品编号],[商品名称],[库存总量],[兑换积分],[兑换金额]) "
                  "values ('BX01','保温杯',5,20,100)"_s);
    }
    void TearDown() override
    {
        for (const char16_t* item : {u"N111", u"N26", u"N27"})
            registerOpener(QString::fromUtf16(item), {});
        registerPosOpener(u"SpeedButton10"_s, {});
        SellManTest::TearDown();
    }
};

TEST_F(PosPointsExchange, OpensOnThePanelsMemberAndRefreshesItOnClose)
{
    TfrmSellMan* pos = showPos();
    pos->ui->RadioButton2->click();
    pos->ui->Edit1->setText(u"M001"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    ASSERT_EQ(pos->ui->Edit9->text(), u"50"_s);
    ui.onModal([&](QObject* o) {
        auto* w = qobject_cast<Tfrmdh*>(o);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        EXPECT_EQ(w->ui->Edit1->text(), u"M001"_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"张三"_s);
        EXPECT_EQ(w->ui->Edit3->text(), u"金卡"_s);
        EXPECT_EQ(w->ui->Edit4->text(), u"100"_s);
        EXPECT_EQ(w->ui->Edit5->text(), u"50"_s);
        EXPECT_EQ(w->ui->Edit6->text(), u"320.50"_s);
        EXPECT_EQ(w->ui->Edit7->text(), u"3"_s);
        ui.onModal([&](QObject* o2) {
            auto* p = qobject_cast<TfrmSelDh*>(o2);
            EXPECT_NE(p, nullptr);
            if (!p)
                return 0;
            p->ui->Edit1->setText(u"BX01"_s);
            p->ui->Edit2->setText(u"2"_s);
            p->ui->BitBtn1->click();
            p->ui->RadioButton2->setChecked(true);
            p->ui->Edit2->setText(u"1"_s);
            p->ui->BitBtn1->click();
            p->ui->BitBtn2->click();
            return 0;
        });
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->Edit5->text(), u"10"_s);
        EXPECT_EQ(w->ui->Edit6->text(), u"220.50"_s);
        return 0;
    });
    pos->sideButton(10)->click();
    EXPECT_EQ(pos->ui->Edit9->text(), u"10"_s);
    EXPECT_EQ(pos->Bill->member()->spent, *Money::parse(u"220.5"_s));
    EXPECT_EQ(pos->ui->Edit4->text(), u"100"_s);
}

// A card stored with a blank after its number, read so or typed without it: the exchange
// window lists its exchanges and books new ones under the number as stored.
TEST_F(PosPointsExchange, ACardStoredWithABlankAfterItsNumberExchangesUnderIt)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values ('V002 ','李四','金卡',0,40,0,0)"_s);
    db().exec(u"insert into [会员兑换] ([会员卡号],[会员姓名],[商品编号],[商品名称],[兑换数量],[兑换积分],[兑换金额],"
              "[spid],[兑换日期],[操作员]) values ('V002 ','李四','BX01','保温杯',1,20,0,1,'2026-12-01','店员甲')"_s);
    TfrmSellMan* pos = showPos();
    int exchanges = 1;
    for (const QString& typed : {u"V002 "_s, u"V002"_s}) {
        SCOPED_TRACE('"' + typed.toStdString() + '"');
        const double points = 40 - 20 * (exchanges - 1);
        pos->ui->RadioButton2->click();
        pos->ui->Edit1->setText(typed);
        QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        ASSERT_EQ(pos->ui->Edit9->text(), QString::number(points));
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<Tfrmdh*>(o);
            EXPECT_NE(w, nullptr);
            if (!w)
                return 0;
            EXPECT_EQ(w->ADOQuery1->recordCount(), exchanges);
            ui.onModal([&](QObject* o2) {
                auto* p = qobject_cast<TfrmSelDh*>(o2);
                EXPECT_NE(p, nullptr);
                if (!p)
                    return 0;
                p->ui->Edit1->setText(u"BX01"_s);
                p->ui->Edit2->setText(u"1"_s);
                p->ui->BitBtn1->click();
                p->ui->BitBtn2->click();
                return 0;
            });
            w->ui->BitBtn1->click();
            EXPECT_EQ(w->ui->Edit5->text(), QString::number(points - 20));
            EXPECT_EQ(w->ADOQuery1->recordCount(), exchanges + 1);
            return 0;
        });
        pos->sideButton(10)->click();
        ++exchanges;
        EXPECT_EQ(db().scalar(u"select [积分] from [会员资料] where [卡号]='V002 '"_s).toDouble(), points - 20);
        EXPECT_EQ(db().scalar(u"select count(*) from [会员兑换] where [会员卡号]='V002 '"_s).toLongLong(), exchanges);
        EXPECT_EQ(pos->ui->Edit9->text(), QString::number(points - 20));
        press(Qt::Key_F8);
    }
}

class PosPointsExchangeOnEngines : public PosPointsExchange, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// The exchange books the member the till's look-up found, by its row and its card: once
// that member is renumbered away (and another renumbered onto its card), deleted and its
// card opened again for someone else, or deleted alone, the exchange is refused as the
// bill would be and nobody's points, the log or the catalogue move.
TEST_P(PosPointsExchangeOnEngines, TheMemberTheTillFoundIsBookedOrNobody)
{
    const struct {
        const char* name;
        QStringList meanwhile;
    } cases[] = {
        {"renumbered away, another renumbered onto its card",
         {u"update [会员资料] set [卡号]='M009' where [卡号]='M001'"_s,
          u"update [会员资料] set [卡号]='M001' where [卡号]='M002'"_s}},
        {"deleted, its card opened again for someone else",
         {u"delete from [会员资料] where [卡号]='M001'"_s,
          u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
          "values ('M001','王五','金卡',0,500,0,0)"_s}},
        {"deleted", {u"delete from [会员资料] where [卡号]='M001'"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"delete from [会员资料] where [卡号]<>'M404'"_s);
        db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
                  "values ('M001','张三','金卡',100,50,320.5,3),('M002','李四','金卡',0,500,0,0)"_s);
        ui.clear();
        TfrmSellMan* pos = showPos();
        pos->ui->RadioButton2->click();
        pos->ui->Edit1->setText(u"M001"_s);
        QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        ASSERT_EQ(pos->ui->Edit9->text(), u"50"_s);
        double points = 0;
        playNextModal<Tfrmdh>(ui, [&](Tfrmdh* w) {
            for (const QString& sql : c.meanwhile)
                database->openAnother()->exec(sql);
            points = db().scalar(u"select sum([积分]) from [会员资料]"_s).toDouble();
            playNextModal<TfrmSelDh>(ui, [&](TfrmSelDh* p) {
                p->ui->Edit1->setText(u"BX01"_s);
                p->ui->BitBtn1->click();
                p->ui->BitBtn2->click();
                EXPECT_EQ(ui.messages().last(), memberCardGoneMessage(u"M001"_s));
            });
            w->ui->BitBtn1->click();
            EXPECT_EQ(w->ui->Edit5->text(), u"50"_s);
        });
        pos->sideButton(10)->click();
        EXPECT_EQ(db().scalar(u"select sum([积分]) from [会员资料]"_s).toDouble(), points);
        EXPECT_EQ(db().scalar(u"select count(*) from [会员兑换]"_s).toLongLong(), 0);
        EXPECT_EQ(db().scalar(u"select [库存总量] from [兑换商品]"_s).toDouble(), 5);
        press(Qt::Key_F8);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PosPointsExchangeOnEngines, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

INSTANTIATE_TEST_SUITE_P(Engines, PointsExchangeTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
