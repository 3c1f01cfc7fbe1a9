/*
 * Holds the table that ties each right column of [管理员] to the main-menu items it guards and the
 * login flag it sets, and applies a list of yes/no rights to the main window by disabling the
 * items of each false one. The table is built on the first call and then shared by reference. The
 * rights list is matched to the table by position, so the table's order is what the login and this
 * file must agree on.
 */
#include "core/ui/login/Rights.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {

const QList<RightDef>& rightsTable()
{
    using F = RightFlag;
    // Order matters because rights are matched to rows by index. A row with an empty item list,
    // such as 允许打折, guards no menu item and acts only through its flag. A row may name several
    // items, as 销售查询 does with four.
    static const QList<RightDef> table = {
        {u"采购订单管理"_s, {u"N80"_s}, F::CanRegisterPurchase},
        {u"商品进货管理"_s, {u"N159"_s}},
        {u"商品进货查询"_s, {u"N161"_s}},
        {u"退回厂家管理"_s, {u"N66"_s}},
        {u"退回厂家查询"_s, {u"N52"_s}},
        {u"库存资料管理"_s, {u"N3"_s, u"N129"_s}},
        {u"库存变动管理"_s, {u"N119"_s}},
        {u"库龄时间统计"_s, {u"N29"_s}},
        {u"库存明细查询"_s, {u"N72"_s}, F::CanQueryStock},
        {u"库存积压查询"_s, {u"N163"_s}},
        {u"库存报警查询"_s, {u"N165"_s}},
        {u"库存调拨管理"_s, {u"N68"_s}},
        {u"库存调拨查询"_s, {u"N69"_s}},
        {u"兑换商品管理"_s, {u"N110"_s}},
        {u"当前账目"_s, {u"N44"_s}},
        {u"收银查询"_s, {u"N4"_s}},
        {u"销售查询"_s, {u"N176"_s, u"N9"_s, u"N182"_s, u"N183"_s}},
        {u"退货查询"_s, {u"N113"_s}},
        {u"全部明细"_s, {u"N114"_s}},
        {u"赠送查询"_s, {u"N16"_s}},
        {u"欠账结帐"_s, {u"N38"_s}},
        {u"会员资料管理"_s, {u"N73"_s, u"N92"_s}},
        {u"会员生日提醒"_s, {u"N64"_s}},
        {u"会员充值管理"_s, {u"N74"_s, u"N93"_s}},
        {u"会员资料查询"_s, {u"N125"_s}, F::CanQueryMembers},
        {u"会员充值查询"_s, {u"N166"_s}},
        {u"会员兑换查询"_s, {u"N111"_s}},
        {u"利润分析"_s, {u"N55"_s, u"N70"_s, u"N116"_s}},
        {u"畅销商品排行"_s, {u"N21"_s}},
        {u"畅销分类排行"_s, {u"N117"_s}},
        {u"未卖商品排行"_s, {u"N94"_s}},
        {u"库存商品排行"_s, {u"N34"_s}},
        {u"会员消费排行"_s, {u"N82"_s}},
        {u"推销员推销汇总明细"_s, {u"N84"_s, u"N53"_s}},
        {u"财务管理"_s,
         {u"N178"_s, u"N85"_s, u"N81"_s, u"N87"_s, u"N12"_s, u"N22"_s, u"N88"_s, u"N18"_s,
          u"N23"_s, u"nc"_s, u"nq"_s}},
        {u"分类统计"_s, {u"N122"_s, u"N123"_s, u"N124"_s}},
        {u"系统设置"_s,
         {u"N48"_s, u"N50"_s, u"N152"_s, u"N153"_s, u"N57"_s, u"N56"_s, u"N49"_s, u"N140"_s,
          u"N59"_s, u"N11"_s, u"N97"_s, u"N62"_s, u"N142"_s, u"N96"_s, u"N103"_s, u"N78"_s,
          u"N19"_s, u"N41"_s, u"N20"_s, u"N60"_s, u"N138"_s, u"N102"_s},
         F::CanSetUp},
        {u"前台POS"_s, {u"N135"_s}},
        {u"旧数据清理"_s, {u"N137"_s}},
        {u"数据初始化"_s, {u"N141"_s}},
        {u"顾客预定"_s, {u"N27"_s}},
        {u"允许打折"_s, {}, F::CanDiscount},
        {u"允许抹零"_s, {}, F::CanRoundOff},
        {u"自定义4"_s, {}, F::CanOpenMember},
        {u"自定义5"_s, {}, F::CanRecharge},
        {u"尺码横向显示"_s, {}, F::CanGiveGifts},
        {u"自定义1"_s, {u"N28"_s}},
        {u"自定义2"_s, {u"N170"_s}},
        {u"自定义3"_s, {u"N171"_s}},
    };
    return table;
}

void disableItemsOfFalseRights(QWidget* mainWindow, const QList<bool>& rights)
{
    if (!mainWindow)
        return;
    const QList<RightDef>& table = rightsTable();
    // A shorter rights list leaves the rows past its end untouched, so their items stay enabled.
    // For example, 40 rights against 49 rows check rows 0 to 39 only. Rights beyond the table's
    // end are ignored.
    const qsizetype n = std::min(table.size(), rights.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (rights.at(i))
            continue;
        for (const QString& name : table.at(i).menuItems) {
            // findChild searches the whole window tree by objectName. An action of that name is
            // taken before a menu of the same name, and a name matching neither is skipped.
            if (auto* action = mainWindow->findChild<QAction*>(name)) {
                action->setEnabled(false);
            } else if (auto* menu = mainWindow->findChild<QMenu*>(name)) {
                // Both the menu's action and the menu widget are disabled, so the entry is greyed
                // in its parent as well.
                menu->menuAction()->setEnabled(false);
                menu->setEnabled(false);
            }
        }
    }
}

} // namespace qm
