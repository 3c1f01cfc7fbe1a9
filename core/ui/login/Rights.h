#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace qm {

// The login-state field a right sets, besides (or instead of) the menu items it guards.
enum class RightFlag {
    None,
    CanRegisterPurchase,
    CanQueryStock,       // set to true when the right is true; a false right leaves it
    CanQueryMembers,
    CanSetUp,
    CanDiscount,
    CanRoundOff,
    CanOpenMember,
    CanRecharge,
    CanGiveGifts,
};

// One yes/no right column of [管理员]: the main-menu items (objectNames of the main
// window's QActions or menus) that a false right disables, and the flag it sets.
struct RightDef {
    QString column;
    QStringList menuItems;
    RightFlag flag = RightFlag::None;
};

// The 49 rights, in the order the login reads them (the order of adminRightColumns()).
const QList<RightDef>& rightsTable();

// Disables the items of each false right (rights[i] belongs to rightsTable()[i]). Items
// are only ever disabled, never enabled; an item the window lacks is skipped. A menu
// named by an item is disabled through its menu action, with its submenu.
void disableItemsOfFalseRights(QWidget* mainWindow, const QList<bool>& rights);

} // namespace qm
