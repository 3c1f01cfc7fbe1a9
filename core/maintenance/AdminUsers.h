#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qm {

class Database;

// One row of [管理员] as the administrator window edits it. The stored password hash
// never travels in here: a change carries the new password, or nothing to keep the hash.
struct AdminUser {
    QString name;
    QString saleStore;    // 销售仓库: "全部" or a department
    QList<bool> rights;   // the 49 right columns, in the order of adminRightColumns()
};

struct AdminUserChange {
    qint64 key = 0;                      // the row's key; 0 for a new user
    AdminUser user;
    std::optional<QString> newPassword;  // as typed; nullopt keeps the stored hash
};

// Why a change or a delete was refused; the database is left as it was.
enum class AdminRefusal {
    None,
    LoggedInUser,      // the user working in the program cannot be deleted
    LastSystemSetter,  // nobody would be left to open the settings windows
    DuplicateName,
    NoPassword,        // a new user, or a password of blanks only
    NoName,            // a name of blanks only
    RowGone,           // the row changed was deleted meanwhile at another desk
};
// The message the windows show for a refusal; empty for None.
QString adminRefusalMessage(AdminRefusal refusal);

// The right column that opens the administrator window itself.
QString systemSettingsRight();

// Writes the row in one transaction: the name as typedName() gives it (" admin " is
// refused beside "admin", and the login list shows no look-alikes), the new password as
// a hash of its trimmed text (the login trims what is typed), the rights and the
// department. A save that would leave no user holding 系统设置 is refused; holders of the
// right are locked in key order first, so that two desks taking it from each other at
// once end with one refusal, never a deadlock. A change of a row another desk deleted
// since the window read it stores nothing (RowGone). Database failures are thrown as
// DbError.
AdminRefusal saveAdminUser(Database& db, const AdminUserChange& change);

// Removes the row with the key after the same lockout checks: never the logged-in user
// (the row of the login session's OperatorKey, whatever it is named now), never the last
// holder of 系统设置.
AdminRefusal deleteAdminUser(Database& db, qint64 key, qint64 loggedInKey);

// The logged-in user's own password change.
enum class PasswordChange { Changed, EmptyNew, Mismatch, WrongOld, UnknownUser };
QString passwordChangeMessage(PasswordChange result);
// Checks in this order: the new password not blank, typed twice the same, the old one
// right; then stores the new hash. Texts are trimmed as the login trims them.
PasswordChange changeOwnPassword(Database& db, const QString& userName, const QString& oldPassword,
                                 const QString& newPassword, const QString& confirmation);

} // namespace qm
