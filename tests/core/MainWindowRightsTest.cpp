// Rights on the main window: a false right disables exactly its menu items, and the
// navigation icons and hot keys of a disabled item do nothing.
#include "core/ui/login/NavPages.h"
#include "core/ui/login/Rights.h"
#include "tests/core/MainWindowTestSupport.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

using qm::test::MainWindowFixture;

// One icon on a navigation page: the button whose click shows the page, the caption that finds the
// icon on it, and the menu item that clicking the icon should open.
struct PageIcon {
    const char* button;   // the navigation button that shows the page
    QString caption;
    QString item;         // the menu item the icon clicks
};

// The navigation pages, as the shop knows them.
const QList<PageIcon>& pageIcons()
{
    // Within each button, the order here is the order PagesHoldTheirIconsInOrder expects on the
    // page. SpeedButton25 lists only 关于我们, the one icon of that page tied to a menu item.
    static const QList<PageIcon> icons = {
        {"SpeedButton14", u"采购进货登记"_s, u"N80"_s},
        {"SpeedButton14", u"采购进货管理"_s, u"N159"_s},
        {"SpeedButton14", u"采购退货登记"_s, u"N66"_s},
        {"SpeedButton14", u"采购进货查询"_s, u"N161"_s},
        {"SpeedButton14", u"进退综合查询"_s, u"N28"_s},
        {"SpeedButton14", u"采购退货查询"_s, u"N52"_s},
        {"SpeedButton16", u"库存资料管理"_s, u"N3"_s},
        {"SpeedButton16", u"库存资料查询"_s, u"N72"_s},
        {"SpeedButton16", u"库存积压查询"_s, u"N163"_s},
        {"SpeedButton16", u"库存调拨管理"_s, u"N68"_s},
        {"SpeedButton16", u"库存调拨查询"_s, u"N69"_s},
        {"SpeedButton16", u"库存报警查询"_s, u"N165"_s},
        {"SpeedButton16", u"库存变动管理"_s, u"N119"_s},
        {"SpeedButton16", u"兑换商品管理"_s, u"N110"_s},
        {"SpeedButton16", u"库龄时间统计"_s, u"N29"_s},
        {"SpeedButton16", u"建立盘点任务"_s, u"N170"_s},
        {"SpeedButton16", u"库存盘点管理"_s, u"N171"_s},
        {"SpeedButton17", u"前台POS销售"_s, u"POS1"_s},
        {"SpeedButton17", u"批发销售管理"_s, u"N33"_s},
        {"SpeedButton17", u"当日销售报表"_s, u"N176"_s},
        {"SpeedButton17", u"当日营业账目"_s, u"N44"_s},
        {"SpeedButton17", u"收银记录查询"_s, u"N4"_s},
        {"SpeedButton17", u"销售记录查询"_s, u"N9"_s},
        {"SpeedButton17", u"退货记录查询"_s, u"N113"_s},
        {"SpeedButton17", u"全部记录查询"_s, u"N114"_s},
        {"SpeedButton17", u"批发商对账明细"_s, u"N182"_s},
        {"SpeedButton17", u"挂账单据结帐"_s, u"N38"_s},
        {"SpeedButton17", u"补打销售票据"_s, u"N99"_s},
        {"SpeedButton17", u"批发商对账汇总"_s, u"N183"_s},
        {"SpeedButton18", u"本周销售利润分析"_s, u"N55"_s},
        {"SpeedButton18", u"本月销售利润分析"_s, u"N70"_s},
        {"SpeedButton18", u"任意时间段分析"_s, u"N116"_s},
        {"SpeedButton23", u"采购进货分类统计"_s, u"N122"_s},
        {"SpeedButton23", u"库存商品分类统计"_s, u"N123"_s},
        {"SpeedButton23", u"销售记录分类统计"_s, u"N124"_s},
        {"SpeedButton21", u"畅销商品排行"_s, u"N21"_s},
        {"SpeedButton21", u"畅销商品分类排行"_s, u"N117"_s},
        {"SpeedButton21", u"滞销商品排行"_s, u"N94"_s},
        {"SpeedButton21", u"库存存货排行"_s, u"N34"_s},
        {"SpeedButton21", u"会员消费排行"_s, u"N82"_s},
        {"SpeedButton21", u"推销员推销明细"_s, u"N53"_s},
        {"SpeedButton21", u"推销员提成汇总"_s, u"N84"_s},
        {"SpeedButton15", u"会员资料管理"_s, u"N73"_s},
        {"SpeedButton15", u"会员充值管理"_s, u"N74"_s},
        {"SpeedButton15", u"会员生日提醒"_s, u"N64"_s},
        {"SpeedButton15", u"会员资料查询"_s, u"N125"_s},
        {"SpeedButton15", u"会员充值查询"_s, u"N166"_s},
        {"SpeedButton15", u"会员兑换查询"_s, u"N111"_s},
        {"SpeedButton22", u"资金汇总"_s, u"N178"_s},
        {"SpeedButton22", u"现金收支"_s, u"N85"_s},
        {"SpeedButton22", u"毛利润统计"_s, u"N81"_s},
        {"SpeedButton22", u"收款管理"_s, u"N87"_s},
        {"SpeedButton22", u"应收款明细"_s, u"N12"_s},
        {"SpeedButton22", u"应收款汇总"_s, u"N22"_s},
        {"SpeedButton22", u"付款管理"_s, u"N88"_s},
        {"SpeedButton22", u"应付款明细"_s, u"N18"_s},
        {"SpeedButton22", u"应付款汇总"_s, u"N23"_s},
        {"SpeedButton24", u"备份数据库"_s, u"N133"_s},
        {"SpeedButton24", u"恢复数据库"_s, u"N135"_s},
        {"SpeedButton24", u"旧数据清理"_s, u"N137"_s},
        {"SpeedButton24", u"操作员密码修改"_s, u"N144"_s},
        {"SpeedButton24", u"数据初始化"_s, u"N141"_s},
        {"SpeedButton25", u"关于我们"_s, u"N151"_s},
    };
    return icons;
}

// The tests feed disableItemsOfFalseRights a list of flags, one per rightsTable() entry. They then
// check that the menu, the page icons and the hot keys all agree on which items are off.
class MainWindowRights : public MainWindowFixture {
protected:
    // Names of the disabled items, sorted and joined by blanks (the hidden card-reader
    // item counts as disabled to Qt and is left out).
    static std::string disabledItems()
    {
        // Only items that are both disabled and visible are collected, so the result names exactly
        // what the rights turned off.
        QStringList names;
        for (QAction* item : frmMain->menuItems())
            if (!item->isEnabled() && item->isVisible())
                names.append(item->objectName());
        return joined(names);
    }
    // The list is taken by value, so sorting leaves the caller's list alone. Sorting makes the
    // comparison independent of menu order and QSet order: {"N3","N28"} becomes "N28 N3", because
    // the names sort as strings.
    static std::string joined(QStringList names)
    {
        names.sort();
        return names.join(u' ').toStdString();
    }

    // Clicks every icon of every page and checks that exactly the icons of enabled items
    // opened their item.
    void expectIconsFollowTheMenu(const QSet<QString>& disabled)
    {
        // The ASSERTs below return from this helper only, so a missing page or icon ends the icon
        // checks but not the calling test.
        for (const PageIcon& icon : pageIcons()) {
            SCOPED_TRACE(icon.caption.toStdString());
            frmMain->findChild<QToolButton*>(QString::fromLatin1(icon.button))->click();
            TNavPage* page = shownPage();
            ASSERT_NE(page, nullptr);
            QToolButton* button = iconOf(page, icon.caption);
            ASSERT_NE(button, nullptr);
            // The opened list and the dialogs are cleared before each click, so openedText()
            // reports only what this icon opened.
            openers->opened.clear();
            ui.clear();
            button->click();
            // The icon of a disabled item must open nothing, while any other icon must open
            // exactly its own item.
            if (disabled.contains(icon.item))
                EXPECT_EQ(openers->openedText(), "");
            else
                EXPECT_EQ(openers->openedText(), icon.item.toStdString());
        }
    }

    void expectHotKeysFollowTheMenu(const QSet<QString>& disabled)
    {
        // Action3, Action4 and Action5 are the hot keys for POS1, N33 and N80. Each must be
        // refused exactly when its item is disabled.
        const QList<std::pair<QString, QString>> keys{
            {u"Action3"_s, u"POS1"_s}, {u"Action4"_s, u"N33"_s}, {u"Action5"_s, u"N80"_s}};
        for (const auto& [action, item] : keys) {
            openers->opened.clear();
            frmMain->findChild<QAction*>(action)->trigger();
            if (disabled.contains(item))
                EXPECT_EQ(openers->openedText(), "") << item.toStdString();
            else
                EXPECT_EQ(openers->openedText(), item.toStdString());
        }
    }
};

TEST_F(MainWindowRights, EveryItemOfTheRightsTableIsOnTheMenu)
{
    QSet<QString> names;
    for (QAction* item : frmMain->menuItems()) {
        // Each repeated object name is reported, since menuItem() lookups by name would be
        // ambiguous if a name appeared twice.
        EXPECT_FALSE(names.contains(item->objectName())) << "twice: " << item->objectName().toStdString();
        names.insert(item->objectName());
    }
    // Every item named by any right must exist on the menu, or disabling that right would silently
    // miss it.
    for (const qm::RightDef& right : qm::rightsTable())
        for (const QString& item : right.menuItems)
            EXPECT_TRUE(names.contains(item)) << item.toStdString();
}

TEST_F(MainWindowRights, AllRightsLeaveEverythingEnabled)
{
    // One true flag per table entry, so nothing may end up disabled.
    qm::disableItemsOfFalseRights(frmMain, QList<bool>(qm::rightsTable().size(), true));
    EXPECT_EQ(disabledItems(), "");
    expectIconsFollowTheMenu({});
    expectHotKeysFollowTheMenu({});
}

TEST_F(MainWindowRights, NoRightsDisableExactlyTheItemsOfTheTable)
{
    // With every flag false, the expected set is the union of all rights' items. The QSet keeps an
    // item listed under several rights only once.
    qm::disableItemsOfFalseRights(frmMain, QList<bool>(qm::rightsTable().size(), false));
    QSet<QString> expected;
    for (const qm::RightDef& right : qm::rightsTable())
        for (const QString& item : right.menuItems)
            expected.insert(item);
    EXPECT_EQ(disabledItems(), joined(expected.values()));
    // what no right covers stays open
    for (const char16_t* name : {u"POS1", u"N33", u"N26", u"N99", u"N133", u"N136", u"N144",
                                 u"N157", u"N160", u"N162", u"N145", u"N154", u"N47", u"N151"})
        EXPECT_TRUE(frmMain->menuItem(QString::fromUtf16(name))->isEnabled());
    expectIconsFollowTheMenu(expected);
    expectHotKeysFollowTheMenu(expected);
}

// One right at a time, so that an item listed under the wrong right shows.
class MainWindowOneRight : public MainWindowRights, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowOneRight, DisablesItsItemsAndTheirIconsAndKeys)
{
    // The parameter is an index into rightsTable(), drawn only from entries that have menu items.
    const qm::RightDef& right = qm::rightsTable().at(GetParam());
    SCOPED_TRACE(right.column.toStdString());
    QList<bool> rights(qm::rightsTable().size(), true);
    rights[GetParam()] = false;
    qm::disableItemsOfFalseRights(frmMain, rights);

    // Exactly this right's items may be disabled. An item listed under the wrong right shows up
    // here as an extra or missing name.
    EXPECT_EQ(disabledItems(), joined(right.menuItems));
    const QSet<QString> disabled(right.menuItems.begin(), right.menuItems.end());
    expectIconsFollowTheMenu(disabled);
    expectHotKeysFollowTheMenu(disabled);
}

INSTANTIATE_TEST_SUITE_P(RightsWithItems, MainWindowOneRight,
                         ::testing::ValuesIn([] {
                             // Rights with an empty menuItems list are skipped, since turning them
                             // off would disable nothing worth checking.
                             std::vector<int> withItems;
                             for (int i = 0; i < qm::rightsTable().size(); ++i)
                                 if (!qm::rightsTable().at(i).menuItems.isEmpty())
                                     withItems.push_back(i);
                             return withItems;
                         }()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names count from one, so index 0 becomes Right1.
                             return "Right" + std::to_string(info.param + 1);
                         });

TEST_F(MainWindowRights, PagesHoldTheirIconsInOrder)
{
    QMap<QString, QStringList> expected;
    for (const PageIcon& icon : pageIcons())
        expected[QString::fromLatin1(icon.button)].append(icon.caption);
    // The SpeedButton25 page also holds three icons tied to no menu item, so its whole caption
    // list is given here.
    expected[u"SpeedButton25"_s] = QStringList{u"使用帮助"_s, u"访问网站"_s, u"发送邮件"_s, u"关于我们"_s};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // QMap iterates in key order, so the pages are shown sorted by button name, each one
        // through its own button click.
        frmMain->findChild<QToolButton*>(it.key())->click();
        QStringList captions;
        for (const TNavPage::Icon& icon : shownPage()->icons())
            captions.append(icon.caption);
        EXPECT_EQ(captions, it.value()) << it.key().toStdString();
    }
}

} // namespace
