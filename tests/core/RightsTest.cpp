// The 49 rights of a user: the menu items a false right disables and the login-state
// flags each one sets.
#include "tests/core/LoginFixture.h"

#include "core/schema/SchemaModel.h"
#include "core/ui/login/Rights.h"

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

using Flag = bool qm::LoginSession::*;

// Every login-state flag the tests check, held as member pointers so one loop can read each
// through qm::loginSession(); CanQueryStock must stay first, because OnlyTheStockDetailRight...
// skips it with mid(1).
const QList<Flag> kFlags{&qm::LoginSession::CanQueryStock,  &qm::LoginSession::CanQueryMembers, &qm::LoginSession::CanRegisterPurchase,
                         &qm::LoginSession::CanDiscount,    &qm::LoginSession::CanRoundOff,     &qm::LoginSession::CanOpenMember,
                         &qm::LoginSession::CanRecharge,    &qm::LoginSession::CanGiveGifts,    &qm::LoginSession::CanSetUp};

// One right column: the menu object names a false value disables, and the flag it clears. An empty
// items string means the right disables no item, and a null flag means it clears none of kFlags.
struct Expected {
    QString column;
    QString items;   // blank-separated; N19 is the printer-settings submenu
    Flag flag = nullptr;
};

// As the shop's rights are documented, column by column in reading order.
const QList<Expected>& expectedRights()
{
    // Entry i must be column i of both adminRightColumns() and rightsTable(), which the first test
    // asserts. Entry i is also position i in the list of bools given to setRights, so the order
    // cannot change without moving those lists too.
    static const QList<Expected> t{
        {u"采购订单管理"_s, u"N80"_s, &qm::LoginSession::CanRegisterPurchase},
        {u"商品进货管理"_s, u"N159"_s},
        {u"商品进货查询"_s, u"N161"_s},
        {u"退回厂家管理"_s, u"N66"_s},
        {u"退回厂家查询"_s, u"N52"_s},
        {u"库存资料管理"_s, u"N3 N129"_s},
        {u"库存变动管理"_s, u"N119"_s},
        {u"库龄时间统计"_s, u"N29"_s},
        {u"库存明细查询"_s, u"N72"_s, &qm::LoginSession::CanQueryStock},
        {u"库存积压查询"_s, u"N163"_s},
        {u"库存报警查询"_s, u"N165"_s},
        {u"库存调拨管理"_s, u"N68"_s},
        {u"库存调拨查询"_s, u"N69"_s},
        {u"兑换商品管理"_s, u"N110"_s},
        {u"当前账目"_s, u"N44"_s},
        {u"收银查询"_s, u"N4"_s},
        {u"销售查询"_s, u"N176 N9 N182 N183"_s},
        {u"退货查询"_s, u"N113"_s},
        {u"全部明细"_s, u"N114"_s},
        {u"赠送查询"_s, u"N16"_s},
        {u"欠账结帐"_s, u"N38"_s},
        {u"会员资料管理"_s, u"N73 N92"_s},
        {u"会员生日提醒"_s, u"N64"_s},
        {u"会员充值管理"_s, u"N74 N93"_s},
        {u"会员资料查询"_s, u"N125"_s, &qm::LoginSession::CanQueryMembers},
        {u"会员充值查询"_s, u"N166"_s},
        {u"会员兑换查询"_s, u"N111"_s},
        {u"利润分析"_s, u"N55 N70 N116"_s},
        {u"畅销商品排行"_s, u"N21"_s},
        {u"畅销分类排行"_s, u"N117"_s},
        {u"未卖商品排行"_s, u"N94"_s},
        {u"库存商品排行"_s, u"N34"_s},
        {u"会员消费排行"_s, u"N82"_s},
        {u"推销员推销汇总明细"_s, u"N84 N53"_s},
        {u"财务管理"_s, u"N178 N85 N81 N87 N12 N22 N88 N18 N23 nc nq"_s},
        {u"分类统计"_s, u"N122 N123 N124"_s},
        {u"系统设置"_s,
         u"N48 N50 N152 N153 N57 N56 N49 N140 N59 N11 N97 N62 N142 N96 N103 N78 N19 N41 N20 N60 N138 N102"_s,
         &qm::LoginSession::CanSetUp},
        {u"前台POS"_s, u"N135"_s},
        {u"旧数据清理"_s, u"N137"_s},
        {u"数据初始化"_s, u"N141"_s},
        {u"顾客预定"_s, u"N27"_s},
        {u"允许打折"_s, QString(), &qm::LoginSession::CanDiscount},
        {u"允许抹零"_s, QString(), &qm::LoginSession::CanRoundOff},
        {u"自定义4"_s, QString(), &qm::LoginSession::CanOpenMember},
        {u"自定义5"_s, QString(), &qm::LoginSession::CanRecharge},
        {u"尺码横向显示"_s, QString(), &qm::LoginSession::CanGiveGifts},
        {u"自定义1"_s, u"N28"_s},
        {u"自定义2"_s, u"N170"_s},
        {u"自定义3"_s, u"N171"_s},
    };
    return t;
}

// Takes the list by value and sorts that copy. The QStringList comparison with disabledItems()
// depends on order, so the expected names are sorted before they are compared.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Every test in this fixture runs once per engine.
class Rights : public LoginTest {
protected:
    // Gives the administrator exactly these rights (in the order of the columns).
    void setRights(const QList<bool>& rights)
    {
        // Builds one update with a placeholder per column and binds the values in the same order.
        // For columns A and B it sends "update [管理员] set [A]=?,[B]=? where [用户名]='admin'". The
        // rights list must have at least as many entries as there are columns.
        const QStringList& columns = adminRightColumns();
        QStringList sets;
        QVariantList values;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            sets << u"["_s + columns.at(i) + u"]=?"_s;
            values << rights.at(i);
        }
        db().exec(u"update [管理员] set "_s + sets.join(u',') + u" where [用户名]='admin'"_s, values);
    }

    // Rights are written before the login, so the login reads them. A new DummyMainWindow means no
    // item disabled by an earlier iteration carries over. The show counter is reset before logging
    // in, so the expectation of 1 counts this login only.
    TfrmLogin* logInWith(const QList<bool>& rights)
    {
        setRights(rights);
        mainWindow = std::make_unique<DummyMainWindow>();
        TfrmLogin* f = showLogin();
        programWindowShows = 0;
        closeProgramWindowOnceShown();
        login(u"admin"_s);
        EXPECT_EQ(programWindowShows, 1);
        EXPECT_TRUE(ui.messages().isEmpty());
        return f;
    }
};

// For each column, every right is true except that one. Afterwards the forms and the recorded UI
// messages are cleared, so the next iteration starts from a fresh login.
TEST_P(Rights, EachRightFalseAloneChangesExactlyItsItemsAndFlag)
{
    const QList<Expected>& expected = expectedRights();
    ASSERT_EQ(expected.size(), 49);
    ASSERT_EQ(adminRightColumns().size(), 49);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Expected& e = expected.at(i);
        SCOPED_TRACE(e.column.toStdString());
        ASSERT_EQ(adminRightColumns().at(i), e.column);
        ASSERT_EQ(rightsTable().at(i).column, e.column);

        QList<bool> rights(49, true);
        rights[i] = false;
        logInWith(rights);
        // A flag is expected false only when it is this right's flag. When e.flag is nullptr, no
        // member pointer equals it, so every flag must stay true.
        for (Flag flag : kFlags)
            EXPECT_EQ(qm::loginSession().*flag, flag != e.flag) << "flag #" << kFlags.indexOf(flag);
        EXPECT_EQ(mainWindow->disabledItems(), sorted(e.items.split(u' ', Qt::SkipEmptyParts)));
        destroyAllForms();
        ui.clear();
    }
}

// With every right false, the disabled set must be exactly guardedItemNames() plus N19, and each
// unguarded item must stay enabled.
TEST_P(Rights, NoRightAtAllDisablesEveryGuardedItemOnly)
{
    logInWith(QList<bool>(49, false));
    for (Flag flag : kFlags)
        EXPECT_FALSE(qm::loginSession().*flag);
    EXPECT_EQ(mainWindow->disabledItems(), sorted(guardedItemNames() << u"N19"_s));
    for (const QString& name : unguardedItemNames())
        EXPECT_TRUE(mainWindow->item(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(mainWindow->item(u"N19a"_s)->isEnabled());   // reached only through N19
}

// CanQueryStock is kFlags[0], so mid(1) checks that the other eight flags are false. N80 stands
// for an item whose right stays false.
TEST_P(Rights, OnlyTheStockDetailRightGivesOnlyTheStockQueryFlag)
{
    QList<bool> rights(49, false);
    rights[adminRightColumns().indexOf(u"库存明细查询"_s)] = true;
    logInWith(rights);
    EXPECT_TRUE(qm::loginSession().CanQueryStock);
    for (Flag flag : kFlags.mid(1))
        EXPECT_FALSE(qm::loginSession().*flag);
    EXPECT_TRUE(mainWindow->item(u"N72"_s)->isEnabled());
    EXPECT_FALSE(mainWindow->item(u"N80"_s)->isEnabled());
}

// Runs each Rights test for every engine in testEngines(), naming the instances with
// engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, Rights, ::testing::ValuesIn(testEngines()), engineParamName);

// Needs no database. Index 0 is 采购订单管理, 16 is 销售查询 and 36 is 系统设置, counted in expectedRights()
// order.
TEST(DisableItemsOfFalseRights, OnlyDisablesAndSkipsWhatTheWindowLacks)
{
    QList<bool> rights(49, true);
    rights[0] = false;    // N80, which this window lacks
    rights[16] = false;   // 销售查询: N176 N9 N182 N183, of which it has N9 only
    rights[36] = false;   // 系统设置: its N19 is a menu whose entry has no name of its own

    QWidget window;
    auto* menu = new QMenu(&window);
    QAction* n9 = menu->addAction(u"销售记录查询"_s);
    n9->setObjectName(u"N9"_s);
    QAction* n3 = menu->addAction(u"库存资料管理"_s);
    n3->setObjectName(u"N3"_s);
    // N3 belongs to 库存资料管理, whose right stays true. It must still be disabled afterwards, which
    // shows the function only ever disables.
    n3->setEnabled(false);   // a true right enables nothing
    QMenu* printers = menu->addMenu(u"打印机设置"_s);
    // The submenu is found by its object name, and it is disabled through its menuAction().
    printers->setObjectName(u"N19"_s);

    disableItemsOfFalseRights(&window, rights);
    EXPECT_FALSE(n9->isEnabled());
    EXPECT_FALSE(n3->isEnabled());
    EXPECT_FALSE(printers->menuAction()->isEnabled());

    // These two calls carry no expectations; the test passes when they return.
    disableItemsOfFalseRights(nullptr, rights);        // no main window: nothing to do
    disableItemsOfFalseRights(&window, {false});      // a short list covers its rights only
}

} // namespace
} // namespace qm::test
