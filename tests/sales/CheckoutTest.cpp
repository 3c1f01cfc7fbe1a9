// The checkout of the POS window on each engine, driven as a cashier does: lines scanned,
// tenders typed, F9. What the database holds afterwards is read back row by row.

#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/SellManFixture.h"
#include "ui_TfrmSellMan.h"

#include <QFile>
#include <ostream>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Everything a checkout can change.
struct Snapshot {
    qint64 headers = 0, lines = 0, logs = 0, counter = 0;
    double belt = 0, shirt = 0, redS = 0, redM = 0;
    Money storedValue, spent;
    double points = 0, visits = 0;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os)
{
    *os << "{headers " << s.headers << ", lines " << s.lines << ", logs " << s.logs << ", counter "
        << s.counter << ", belt " << s.belt << ", shirt " << s.shirt << " (red S " << s.redS
        << ", red M " << s.redM << "), stored value " << s.storedValue.toString().toStdString()
        << ", spent " << s.spent.toString().toStdString() << ", points " << s.points << ", visits "
        << s.visits << "}";
}

class Checkout : public SellManTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }

    void TearDown() override
    {
        setTextJobStarter({});
        SellManTest::TearDown();
    }

    double number(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toDouble();
    }
    Money money(const QString& sql, const QVariantList& params = {})
    {
        return Money::fromVariant(db().scalar(sql, params));
    }
    qint64 count(const QString& table)
    {
        return db().scalar(u"select count(*) from ["_s + table + u']').toLongLong();
    }
    double slot(const QString& colour, int n)
    {
        return number(u"select ["_s + sizeSlotColumn(n) + u"] from [尺码汇总] where [编号]=? and [颜色]=?"_s,
                      {shop->shirt, colour});
    }
    double total(qint64 item)
    {
        return number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {item});
    }

    Snapshot snapshot()
    {
        const QVariantList card{u"M001"_s};
        Snapshot s;
        s.headers = count(u"销售汇总"_s);
        s.lines = count(u"销售管理"_s);
        s.logs = count(u"会员消费"_s);
        s.counter = db().scalar(u"select [号码] from [单据号]"_s).toLongLong();
        s.belt = total(shop->belt);
        s.shirt = total(shop->shirt);
        s.redS = slot(u"红"_s, 1);
        s.redM = slot(u"红"_s, 2);
        s.storedValue = money(u"select [押金] from [会员资料] where [卡号]=?"_s, card);
        s.spent = money(u"select [累计消费] from [会员资料] where [卡号]=?"_s, card);
        s.points = number(u"select [积分] from [会员资料] where [卡号]=?"_s, card);
        s.visits = number(u"select [消费次数] from [会员资料] where [卡号]=?"_s, card);
        return s;
    }

    // Member mode, the card typed and looked up with Enter.
    void member(const QString& card)
    {
        frmSellMan->ui->RadioButton2->click();
        frmSellMan->ui->Edit1->setText(card);
        QTest::keyClick(frmSellMan->ui->Edit1, Qt::Key_Return);
    }
    // A tender typed into its box (the cash box follows the others).
    static void tender(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text);
    }
    // The cash box overtyped and Enter, as the cashier ends a bill.
    void payCash(const QString& text)
    {
        tender(frmSellMan->ui->Edit18, text);
        QTest::keyClick(frmSellMan->ui->Edit18, Qt::Key_Return);
    }
    // The gift list shown and the entry switched to it with F3.
    void giftsOn()
    {
        frmSellMan->ui->CheckBox3->click();
        press(Qt::Key_F3);
        ASSERT_TRUE(frmSellMan->ui->RadioButton4->isChecked());
    }

    QString port(const QString& name)
    {
        const QString path = home.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
};

TEST_P(Checkout, MemberSaleWithAGiftAndStoredValueBooksStockAndMember)
{
    TfrmSellMan* pos = showPos();
    member(u"M001"_s);
    pos->ui->Edit7->setText(u"2"_s);
    scan(u"B2002"_s);                  // 2 x 99 at the member discount 0.8: 158.4
    giftsOn();
    pos->ui->Edit7->setText(u"1"_s);
    scan(u"A10010101"_s);              // red S free
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    ASSERT_EQ(pos->ui->Edit12->text(), u"158.4"_s);

    tender(pos->ui->Edit10, u"50"_s);
    tender(pos->ui->Edit15, u"8.4"_s);
    EXPECT_EQ(pos->ui->Edit18->text(), u"100"_s);   // what is still due
    payCash(u"100"_s);

    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    const QString billNo = u"2026121401000"_s;
    auto h = db().select(u"select [应收金额],[卡内扣除],[刷银联卡],[挂帐],[优惠券],[现金],[操作员],[顾客姓名],"
                         "[销售时间],[时间],[结帐状态] from [销售汇总] where [单号]=?"_s,
                         {billNo});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(Money::fromVariant(h.value(0)), m("158.4"));
    EXPECT_EQ(Money::fromVariant(h.value(1)), m("50"));
    EXPECT_EQ(Money::fromVariant(h.value(2)), m("8.4"));
    EXPECT_EQ(Money::fromVariant(h.value(3)), Money());
    EXPECT_EQ(Money::fromVariant(h.value(4)), Money());
    EXPECT_EQ(Money::fromVariant(h.value(5)), m("100"));
    EXPECT_EQ(h.value(6).toString(), u"店员甲"_s);
    EXPECT_EQ(h.value(7).toString(), u"M001"_s);
    EXPECT_EQ(h.value(8).toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(h.value(9).toString(), u"10:30:15"_s);
    EXPECT_EQ(h.value(10).toString(), u"已结帐"_s);

    // the sale line, then the gift at 0, both on the member's card
    auto l = db().select(u"select [服装编码],[颜色],[尺码],[尺码号],[数量],[折扣],[合计],[会员卡号],[营业员] "
                         "from [销售管理] where [单据号]=? order by [qm_key]"_s,
                         {billNo});
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), u"B2002"_s);
    EXPECT_EQ(l.value(4).toDouble(), 2);
    EXPECT_EQ(l.value(5).toDouble(), 0.8);
    EXPECT_EQ(Money::fromVariant(l.value(6)), m("158.4"));
    EXPECT_EQ(l.value(7).toString(), u"M001"_s);
    EXPECT_EQ(l.value(8).toString(), u"店员甲"_s);
    ASSERT_TRUE(l.next());
    EXPECT_EQ(l.value(0).toString(), u"A1001"_s);
    EXPECT_EQ(l.value(1).toString(), u"红"_s);
    EXPECT_EQ(l.value(2).toString(), u"S"_s);
    EXPECT_EQ(l.value(3).toInt(), 1);
    EXPECT_EQ(Money::fromVariant(l.value(6)), Money());
    EXPECT_FALSE(l.next());

    // stock: the gift goes out like a sale; the member: 100 - 50 stored, 320.5 + 158.4
    // spent, one visit more, 50 + 15 points; one log row
    Snapshot expected{1, 2, 1, 1002, 18, 11, 4, 1, m("50"), m("478.9"), 65, 4};
    EXPECT_EQ(snapshot(), expected);
    auto log = db().select(u"select [卡号],[消费金额],[所得积分],[消费时间] from [会员消费]"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), u"M001"_s);
    EXPECT_EQ(Money::fromVariant(log.value(1)), m("158.4"));
    EXPECT_EQ(log.value(2).toDouble(), 15);
    EXPECT_EQ(log.value(3).toDate(), QDate(2026, 12, 14));

    // the next bill is on screen
    EXPECT_EQ(pos->Bill->billNo, u"2026121401001"_s);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView2), 0);
    EXPECT_TRUE(pos->ui->RadioButton1->isChecked());
    EXPECT_TRUE(pos->Bill->savedAs.isEmpty());
}

// A card stored before new numbers were trimmed keeps the blank after its number, and the
// card reader gives the number so; typed, the blank is easily left out. The till finds
// that card either way, and books the bill on it, named as it is stored.
TEST_P(Checkout, ACardStoredWithABlankAfterItsNumberIsSoldTo)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values (?,?,?,?,?,?,?)"_s,
              {u"V002 "_s, u"李四"_s, u"金卡"_s, 160.0, 0.0, 0.0, 0});
    TfrmSellMan* pos = showPos();
    const QVariantList card{u"V002 "_s};
    int bills = 0;
    for (const QString& typed : {u"V002 "_s, u"V002"_s}) {
        SCOPED_TRACE('"' + typed.toStdString() + '"');
        ui.clear();
        member(typed);
        EXPECT_EQ(pos->ui->Edit2->text(), u"李四"_s);
        EXPECT_EQ(pos->ui->Edit4->text(), bills ? u"110"_s : u"160"_s);
        scan(u"B2002"_s);                  // 99 at the member discount 0.8: 79.2
        tender(pos->ui->Edit10, u"50"_s);
        payCash(u"29.2"_s);
        EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
        ++bills;
        EXPECT_EQ(money(u"select [押金] from [会员资料] where [卡号]=?"_s, card), m(bills == 1 ? "110" : "60"));
        EXPECT_EQ(number(u"select [消费次数] from [会员资料] where [卡号]=?"_s, card), bills);
        EXPECT_EQ(number(u"select count(*) from [会员消费] where [卡号]=?"_s, card), bills);
        EXPECT_EQ(number(u"select count(*) from [销售汇总] where [顾客姓名]=?"_s, card), bills);
        EXPECT_EQ(number(u"select count(*) from [销售管理] where [会员卡号]=?"_s, card), bills);
    }
    EXPECT_EQ(money(u"select [累计消费] from [会员资料] where [卡号]=?"_s, card), m("158.4"));
}

// "M003 " is a card whose type is gone, beside "M003" of the type 金卡. The till refuses
// "M003 " as it refuses any card of no type, and never takes M003 for it: however the
// cashier comes to F9, the bill books the member the till shows, or nothing is sold.
TEST_P(Checkout, ACardOfNoTypeIsRefusedAndNeverSoldAsItsLookAlike)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
              "values (?,?,?,?,?,?,?),(?,?,?,?,?,?,?)"_s,
              {u"M003"_s, u"王五"_s, u"金卡"_s, 100.0, 0.0, 0.0, 0,
               u"M003 "_s, u"赵六"_s, u"银卡"_s, 100.0, 0.0, 0.0, 0});
    const auto storedValue = [this](const QString& card) {
        return money(u"select [押金] from [会员资料] where [卡号]=?"_s, {card});
    };
    TfrmSellMan* pos = showPos();
    const QString refused = u"messageDlg|会员卡号输入错误！请检查重新输入！"_s;

    // typed as stored, then typed over after M003 was shown, then never looked up
    const struct {
        const char* name;
        bool showM003First;
        bool enter;
    } ways[] = {{"typed with Enter", false, true}, {"typed over M003", true, true}, {"no Enter", false, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        press(Qt::Key_F8);
        scan(u"B2002"_s);                  // 99, sold before the mode changes
        pos->ui->RadioButton2->click();
        if (way.showM003First) {
            pos->ui->Edit1->setText(u"M003"_s);
            QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
            ASSERT_EQ(pos->ui->Edit2->text(), u"王五"_s);
        }
        ui.clear();
        pos->ui->Edit1->setText(u"M003 "_s);
        if (way.enter) {
            QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
            EXPECT_EQ(messages(), QStringList{refused});
            ui.clear();
        }
        tender(pos->ui->Edit10, u"10"_s);
        payCash(u"89"_s);
        EXPECT_EQ(messages(), QStringList{refused});
        EXPECT_TRUE(pos->Bill->savedAs.isEmpty());
        EXPECT_EQ(count(u"销售汇总"_s), 0);
        EXPECT_EQ(storedValue(u"M003"_s), m("100"));
        EXPECT_EQ(storedValue(u"M003 "_s), m("100"));
    }

    // M003 shown is M003 booked
    ui.clear();
    pos->ui->Edit1->setText(u"M003"_s);
    QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
    payCash(u"89"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    EXPECT_EQ(storedValue(u"M003"_s), m("90"));
    EXPECT_EQ(storedValue(u"M003 "_s), m("100"));
    EXPECT_EQ(number(u"select count(*) from [销售汇总] where [顾客姓名]='M003'"_s), 1);
}

TEST_P(Checkout, RetailSaleOnAccountLeavesTheMembersAlone)
{
    TfrmSellMan* pos = showPos();
    scan(u"B2002"_s);
    scan(u"A10010102"_s);              // red M, 100
    ASSERT_EQ(pos->ui->Edit12->text(), u"199"_s);
    tender(pos->ui->Edit16, u"20"_s);       // on account
    tender(pos->ui->Edit17, u"9"_s);        // coupon
    EXPECT_EQ(pos->ui->Edit18->text(), u"170"_s);
    payCash(u"200"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});

    const QVariantList bill{u"2026121401000"_s};
    EXPECT_EQ(money(u"select [现金] from [销售汇总] where [单号]=?"_s, bill), m("170"));
    EXPECT_EQ(money(u"select [挂帐] from [销售汇总] where [单号]=?"_s, bill), m("20"));
    EXPECT_EQ(money(u"select [优惠券] from [销售汇总] where [单号]=?"_s, bill), m("9"));
    EXPECT_EQ(db().scalar(u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, bill).toString(), u"无"_s);
    EXPECT_EQ(db().scalar(u"select [结帐状态] from [销售汇总] where [单号]=?"_s, bill).toString(), u"未结帐"_s);
    EXPECT_EQ(number(u"select count(*) from [销售管理] where [单据号]=? and [会员卡号]='无'"_s, bill), 2);
    Snapshot expected{1, 2, 0, 1002, 19, 11, 5, 0, m("100"), m("320.5"), 50, 3};
    EXPECT_EQ(snapshot(), expected);
}

TEST_P(Checkout, MemberReturnBillBooksEverythingBack)
{
    TfrmSellMan* pos = showPos();
    member(u"M001"_s);
    pos->ui->Edit7->setText(u"-1"_s);
    scan(u"B2002"_s);                  // one belt back: -79.2
    ASSERT_EQ(pos->ui->Edit12->text(), u"-79.2"_s);
    tender(pos->ui->Edit10, u"-30"_s);      // 30 back onto the card
    EXPECT_EQ(pos->ui->Edit18->text(), u"-49.2"_s);
    payCash(u"-49.2"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});

    // spent and visits go down, the points of the bill (-7) come off, 30 goes back
    Snapshot expected{1, 1, 1, 1002, 21, 12, 5, 1, m("130"), m("241.3"), 43, 2};
    EXPECT_EQ(snapshot(), expected);
    const QVariantList bill{u"2026121401000"_s};
    EXPECT_EQ(money(u"select [现金] from [销售汇总] where [单号]=?"_s, bill), m("-49.2"));
    EXPECT_EQ(db().scalar(u"select [结帐状态] from [销售汇总] where [单号]=?"_s, bill).toString(), u"已结帐"_s);
    EXPECT_EQ(number(u"select [所得积分] from [会员消费]"_s), -7);
    EXPECT_EQ(number(u"select [数量] from [销售管理]"_s), -1);
}

// Each refusal shows its message the way the shop knows it, moves the focus, writes
// nothing and leaves the bill on screen.
TEST_P(Checkout, EachRefusalWritesNothingAndKeepsTheBill)
{
    struct Case {
        const char* name;
        std::function<void(TfrmSellMan*)> setUp;
        QString message;
        QString focus;
    };
    const Case cases[] = {
        {"no sale line, a gift only",
         [this](TfrmSellMan*) {
             giftsOn();
             scan(u"B2002"_s);
         },
         u"messageDlg|请输入要销售的商品信息！"_s, u"Edit5"_s},
        {"member mode without a card",
         [this](TfrmSellMan* pos) {
             scan(u"B2002"_s);
             pos->ui->RadioButton2->click();
         },
         u"messageDlg|您选择了会员销售！请输入会员卡号！"_s, u"Edit1"_s},
        {"card deduction above the balance",
         [this](TfrmSellMan* pos) {
             member(u"M001"_s);
             scan(u"B2002"_s);
             tender(pos->ui->Edit10, u"100.01"_s);
         },
         u"messageDlg|卡内金额不足！"_s, u"Edit10"_s},
        {"the balance went down since the lookup: the statement refuses",
         [this](TfrmSellMan* pos) {
             member(u"M001"_s);
             scan(u"B2002"_s);
             tender(pos->ui->Edit10, u"60"_s);
             db().exec(u"update [会员资料] set [押金]=59.99 where [卡号]='M001'"_s);
         },
         u"messageDlg|卡内金额不足！"_s, u"Edit10"_s},
        {"cash box empty",
         [this](TfrmSellMan* pos) {
             scan(u"B2002"_s);
             tender(pos->ui->Edit18, u"  "_s);
         },
         u"messageBox|提示|收款金额不能为空！"_s, u"Edit18"_s},
        {"too little paid",
         [this](TfrmSellMan* pos) {
             scan(u"B2002"_s);
             tender(pos->ui->Edit15, u"9"_s);
             tender(pos->ui->Edit18, u"89.99"_s);
         },
         u"messageBox|警告|现金不足！不能完成销售！"_s, u"Edit18"_s},
        {"more than ten times the receivable",
         [this](TfrmSellMan* pos) {
             scan(u"B2002"_s);
             tender(pos->ui->Edit18, u"990.01"_s);
         },
         u"messageBox|警告|收款金额太大，请检查！"_s, u"Edit18"_s},
    };
    TfrmSellMan* pos = showPos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(Qt::Key_F8);
        db().exec(u"update [会员资料] set [押金]=100 where [卡号]='M001'"_s);
        c.setUp(pos);
        const QStringList lines = column(pos->ui->ListView1, SaleLine::GoodsCode);
        const QString receivable = pos->ui->Edit12->text();
        const QString billNo = pos->Bill->billNo;
        const Snapshot before = snapshot();
        ui.clear();

        press(Qt::Key_F9);
        EXPECT_EQ(messages(), QStringList{c.message});
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(column(pos->ui->ListView1, SaleLine::GoodsCode), lines);
        EXPECT_EQ(pos->ui->Edit12->text(), receivable);
        EXPECT_EQ(pos->Bill->billNo, billNo);
    }
}

// A database failure in the middle of the save, after the second line was written: the
// whole bill is undone and stays on screen, and once the fault is gone the same bill is
// stored exactly once.
TEST_P(Checkout, AFailureAfterTheSecondLineLeavesNothingWritten)
{
    if (GetParam() == Engine::Sqlite) {
        db().execNative(u"CREATE TRIGGER qm_third_line BEFORE INSERT ON \"销售管理\" "
                        "WHEN (SELECT count(*) FROM \"销售管理\" WHERE \"单据号\"=NEW.\"单据号\")>=2 "
                        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s);
    } else {
        db().execNative(u"CREATE FUNCTION qm_third_line() RETURNS trigger AS $$ BEGIN "
                        "IF (SELECT count(*) FROM \"销售管理\" WHERE \"单据号\"=NEW.\"单据号\")>=2 THEN "
                        "RAISE EXCEPTION 'injected fault'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db().execNative(u"CREATE TRIGGER qm_third_line BEFORE INSERT ON \"销售管理\" "
                        "FOR EACH ROW EXECUTE FUNCTION qm_third_line()"_s);
    }
    TfrmSellMan* pos = showPos();
    member(u"M001"_s);
    scan(u"B2002"_s);
    scan(u"A10010101"_s);
    scan(u"A10010102"_s);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 3);
    tender(pos->ui->Edit10, u"40"_s);
    const QString receivable = pos->ui->Edit12->text();
    const QString billNo = pos->Bill->billNo;
    const Snapshot before = snapshot();

    payCash(pos->ui->Edit18->text());
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().kind, u"messageDlg"_s);
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Error);
    // in the shop's words; the engine's own in the details
    EXPECT_EQ(ui.shown().first().text, u"数据库操作失败，本次操作没有完成！"_s);
    EXPECT_TRUE(ui.shown().first().detail.contains(u"injected fault"_s)) << ui.shown().first().detail.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 3);
    EXPECT_EQ(pos->ui->Edit12->text(), receivable);
    EXPECT_EQ(pos->ui->Edit1->text(), u"M001"_s);
    EXPECT_EQ(pos->Bill->billNo, billNo);
    EXPECT_TRUE(pos->Bill->savedAs.isEmpty());

    db().execNative(u"DROP TRIGGER qm_third_line"_s + (GetParam() == Engine::Sqlite ? QString() : u" ON \"销售管理\""_s));
    ui.clear();
    press(Qt::Key_F9);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    const Snapshot after = snapshot();
    EXPECT_EQ(after.headers, 1);
    EXPECT_EQ(after.lines, 3);
    EXPECT_EQ(after.belt, 19);
    EXPECT_EQ(after.shirt, 10);
    EXPECT_EQ(after.storedValue, m("60"));
    EXPECT_EQ(number(u"select count(*) from [销售管理] where [单据号]=?"_s, {billNo}), 3);
}

// The bill is stored before the drawer opens and the receipt prints. Whatever fails after
// that, the bill is there once, and F9 again stores nothing more.
TEST_P(Checkout, ASecondF9AfterADrawerOrPrinterFailureWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void(TfrmSellMan*)> setUp;
        QStringList messages;       // after the first F9
        bool billStays;             // the stored bill is still on screen
    };
    const QString missing = home.file(u"no/such/port"_s);
    const Case cases[] = {
        {"the drawer does not open: no receipt either",
         [&](TfrmSellMan* pos) {
             pos->ui->CheckBox1->setChecked(true);
             pos->ui->CheckBox2->setChecked(true);
             qm::loginSession().PrintToPort = true;
             qm::loginSession().PrintPost = missing;
         },
         {u"messageDlg|"_s + cashDrawerMessage()}, true},
        {"the receipt printer stops half way",
         [&](TfrmSellMan* pos) {
             pos->ui->CheckBox1->setChecked(true);
             qm::loginSession().PrintToPort = true;
             qm::loginSession().PrintPost = u"/dev/full"_s;
         },
         {u"messageDlg|"_s + receiptPortWriteMessage()}, true},
        {"the Windows printer cannot start",
         [&](TfrmSellMan* pos) {
             pos->ui->CheckBox1->setChecked(true);
             qm::loginSession().PrintToPrinter = true;
             qm::loginSession().PrinterLayout = u"58MM"_s;
             setTextJobStarter([](int, int, QString* error) -> std::unique_ptr<TextPrintJob> {
                 *error = printerNotReadyMessage();
                 return nullptr;
             });
         },
         {u"messageDlg|"_s + printerNotReadyMessage()}, true},
        {"the receipt port is not ready: each copy says so and the checkout goes on",
         [&](TfrmSellMan* pos) {
             pos->ui->CheckBox1->setChecked(true);
             qm::loginSession().PrintToPort = true;
             qm::loginSession().PrintPost = missing;
             qm::loginSession().ReceiptCopies = 2;
         },
         {u"messageDlg|"_s + portNotReadyMessage(), u"messageDlg|"_s + portNotReadyMessage(),
          u"messageBox|提示|操作成功！"_s},
         false},
    };
    TfrmSellMan* pos = showPos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(Qt::Key_F8);
        qm::loginSession().PrintToPort = qm::loginSession().PrintToPrinter = false;
        qm::loginSession().ReceiptCopies = 1;
        pos->ui->CheckBox1->setChecked(false);
        pos->ui->CheckBox2->setChecked(false);
        setTextJobStarter({});
        c.setUp(pos);
        scan(u"B2002"_s);
        const QString billNo = pos->Bill->billNo;
        const Snapshot before = snapshot();
        ui.clear();

        payCash(u"99"_s);
        EXPECT_EQ(messages(), c.messages);
        const Snapshot once = snapshot();
        EXPECT_EQ(once.headers, before.headers + 1);
        EXPECT_EQ(once.lines, before.lines + 1);
        EXPECT_EQ(once.belt, before.belt - 1);
        EXPECT_EQ(number(u"select count(*) from [销售汇总] where [单号]=?"_s, {billNo}), 1);
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), c.billStays ? 1 : 0);
        EXPECT_EQ(pos->Bill->savedAs, c.billStays ? billNo : QString());

        ui.clear();
        press(Qt::Key_F9);
        EXPECT_EQ(messages(), QStringList{c.billStays ? u"messageDlg|"_s + alreadySavedMessage()
                                                       : u"messageDlg|请输入要销售的商品信息！"_s});
        EXPECT_EQ(snapshot(), once);
    }
    // a new bill after a kept one sells again
    press(Qt::Key_F8);
    qm::loginSession().PrintToPort = qm::loginSession().PrintToPrinter = false;
    scan(u"B2002"_s);
    ui.clear();
    payCash(u"99"_s);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, Checkout, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
