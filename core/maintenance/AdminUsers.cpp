/*
 * Keeps the rules of the [管理员] table: saving and deleting user rows, and a user's own password
 * change, each in one transaction. A save or delete that could leave no holder of 系统设置 first calls
 * lockSystemSetters and decides from its counts. Refusals are returned before commit(), so nothing
 * of a refused change is committed; the two message functions turn the results into the windows'
 * texts.
 */
#include "core/maintenance/AdminUsers.h"

#include "core/login/LoginCheck.h"
#include "core/base/PasswordHash.h"
#include "core/base/TypedName.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"

#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString adminKey()
{
    // The key column's name comes from the schema model, and each query below puts it in brackets.
    return findTable(u"管理员"_s)->key;
}

// The row with `key` and every holder of 系统设置, locked in key order whichever row
// the caller changes: two administrators taking the right from each other at once then
// wait for one another instead of each holding the row the other needs, and the second
// finds the first one's change when its turn comes.
struct LockedSetters {
    bool rowFound = false;
    bool rowHolds = false;   // the row with `key` holds 系统设置
    int others = 0;          // holders other than that row
};

// One select, with the driver's locking suffix, reads the key and the right of that row and of
// every holder. Example: holders 3 and 7 with key 7 give rowFound, rowHolds and others 1; key 9
// without the right gives rowFound, rowHolds false and others 2.
LockedSetters lockSystemSetters(Database& db, qint64 key)
{
    const QString k = adminKey();
    QSqlQuery q = db.select(u"select ["_s + k + u"], ["_s + systemSettingsRight() + u"] from [管理员] where ["_s
                                + systemSettingsRight() + u"]=? or ["_s + k + u"]=? order by ["_s + k + u']'
                                + db.driver().forUpdate(),
                            {true, key});
    LockedSetters locked;
    while (q.next()) {
        const bool holds = q.value(1).toBool();
        if (q.value(0).toLongLong() == key) {
            locked.rowFound = true;
            locked.rowHolds = holds;
        } else if (holds) {
            ++locked.others;
        }
    }
    return locked;
}

} // namespace

QString systemSettingsRight()
{
    return u"系统设置"_s;
}

QString adminRefusalMessage(AdminRefusal refusal)
{
    switch (refusal) {
    case AdminRefusal::None:
        return {};
    case AdminRefusal::LoggedInUser:
        return u"不能删除当前登录的用户！"_s;
    case AdminRefusal::LastSystemSetter:
        return u"至少要保留一个拥有系统设置权限的用户！"_s;
    case AdminRefusal::DuplicateName:
        return u"用户名已经存在！"_s;
    case AdminRefusal::NoPassword:
        return u"密码不能为空！"_s;
    case AdminRefusal::NoName:
        return u"用户名不能为空！"_s;
    case AdminRefusal::RowGone:
        return rowGoneMessage();
    }
    return {};
}

AdminRefusal saveAdminUser(Database& db, const AdminUserChange& change)
{
    const QStringList& rights = adminRightColumns();
    // Rights are matched to columns by position, so the list must be exactly as long as
    // adminRightColumns().
    Q_ASSERT(change.user.rights.size() == rights.size());
    const QString name = typedName(change.user.name);
    if (name.isEmpty())
        return AdminRefusal::NoName;
    std::optional<QString> hash;
    // A typed password is hashed before the transaction opens. With none, an existing row keeps
    // its hash because [密码] is left out of the update, while a new row (key 0) is refused.
    if (change.newPassword) {
        const QString plain = trimPasswordInput(*change.newPassword);
        if (plain.isEmpty())
            return AdminRefusal::NoPassword;
        hash = hashPassword(plain);
        if (hash->isEmpty())
            throw DbError(u"密码无法保存！"_s);
    } else if (change.key == 0) {
        return AdminRefusal::NoPassword;
    }

    Transaction tx(db);
    const QString k = adminKey();
    // The key<>? condition keeps a row's own name from counting as a duplicate of itself.
    if (db.scalar(u"select ["_s + k + u"] from [管理员] where [用户名]=? and ["_s + k + u"]<>?"_s,
                  {name, change.key}).isValid())
        return AdminRefusal::DuplicateName;
    const int setterColumn = int(rights.indexOf(systemSettingsRight()));
    // Setters are locked and counted only when this save takes the right away; others == 0 means
    // no other row would still hold it.
    if (!change.user.rights.at(setterColumn) && lockSystemSetters(db, change.key).others == 0)
        return AdminRefusal::LastSystemSetter;

    // Columns and values are built in step: n rights give n+3 columns when a password is set and
    // n+2 without.
    QStringList columns{u"用户名"_s};
    QVariantList values{name};
    if (hash) {
        columns << u"密码"_s;
        values << *hash;
    }
    for (qsizetype i = 0; i < rights.size(); ++i) {
        columns << rights.at(i);
        values << change.user.rights.at(i);
    }
    columns << u"销售仓库"_s;
    values << change.user.saleStore;

    QStringList bracketed;
    for (const QString& c : columns)
        bracketed << u'[' + c + u']';
    // For the update, join("=?,") plus the trailing "=?" gives "[用户名]=?,…,[销售仓库]=?", and the key
    // appended to values last fills the where clause.
    if (change.key == 0) {
        db.exec(u"insert into [管理员] ("_s + bracketed.join(u',') + u") values ("_s + placeholders(columns.size())
                    + u')',
                values);
    } else if (db.exec(u"update [管理员] set "_s + bracketed.join(u"=?,"_s) + u"=? where ["_s + k + u"]=?"_s,
                       values << change.key)
               == 0) {
        // both engines count the row found, changed or not: none means it is gone
        return AdminRefusal::RowGone;
    }
    tx.commit();
    return AdminRefusal::None;
}

AdminRefusal deleteAdminUser(Database& db, qint64 key, qint64 loggedInKey)
{
    if (key != 0 && key == loggedInKey)
        return AdminRefusal::LoggedInUser;
    Transaction tx(db);
    const LockedSetters locked = lockSystemSetters(db, key);
    if (!locked.rowFound)
        return AdminRefusal::None;   // gone already: nothing to refuse
    // A row without the right may always go; one that holds it needs another holder left.
    if (locked.rowHolds && locked.others == 0)
        return AdminRefusal::LastSystemSetter;
    db.exec(u"delete from [管理员] where ["_s + adminKey() + u"]=?"_s, {key});
    tx.commit();
    return AdminRefusal::None;
}

QString passwordChangeMessage(PasswordChange result)
{
    switch (result) {
    case PasswordChange::Changed:
        return u"密码修改成功！"_s;
    case PasswordChange::EmptyNew:
        return u"新密码不能为空！"_s;
    case PasswordChange::Mismatch:
        return u"确认密码不符！"_s;
    case PasswordChange::WrongOld:
        return u"旧密码错误！"_s;
    case PasswordChange::UnknownUser:
        return u"当前用户已不存在！"_s;
    }
    return {};
}

PasswordChange changeOwnPassword(Database& db, const QString& userName, const QString& oldPassword,
                                 const QString& newPassword, const QString& confirmation)
{
    const QString fresh = trimPasswordInput(newPassword);
    if (fresh.isEmpty())
        return PasswordChange::EmptyNew;
    if (fresh != trimPasswordInput(confirmation))
        return PasswordChange::Mismatch;
    Transaction tx(db);
    // The locking suffix keeps the row locked from the old password's check until the update.
    const QVariant stored = db.scalar(u"select [密码] from [管理员] where [用户名]=?"_s + db.driver().forUpdate(),
                                      {userName});
    if (!stored.isValid())
        return PasswordChange::UnknownUser;
    // No row gives an invalid variant (UnknownUser); a null password can match no old password.
    if (stored.isNull() || !verifyPassword(stored.toString(), trimPasswordInput(oldPassword)))
        return PasswordChange::WrongOld;
    const QString hash = hashPassword(fresh);
    if (hash.isEmpty())
        throw DbError(u"密码无法保存！"_s);
    db.exec(u"update [管理员] set [密码]=? where [用户名]=?"_s, {hash, userName});
    tx.commit();
    return PasswordChange::Changed;
}

} // namespace qm
