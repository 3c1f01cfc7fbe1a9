/*
 * Checks a login against [管理员]. checkLogin selects the user's row by the bound name and verifies
 * the trimmed typed password against the stored hash. On success it copies the key, name, sale
 * store and right flags into AdminLogin. The query is closed on both the failure and the success
 * path.
 */
#include "core/login/LoginCheck.h"

#include "core/base/PasswordHash.h"
#include "core/data/DataSet.h"
#include "core/schema/SchemaModel.h"

using namespace Qt::StringLiterals;

namespace qm {

QString trimPasswordInput(const QString& typed)
{
    qsizetype begin = 0;
    qsizetype end = typed.size();
    // Every code unit up to U+0020 counts as blank, tabs and newlines included: " pw x\t" becomes
    // "pw x".
    while (begin < end && typed.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && typed.at(end - 1).unicode() <= u' ')
        --end;
    return typed.mid(begin, end - begin);
}

std::optional<AdminLogin> checkLogin(DataSet& query, const QString& userName,
                                     const QString& typedPassword)
{
    query.close();
    query.setSql(u"select * from [管理员] where [用户名]=?"_s, {userName});
    query.open();
    // An empty result or a null stored password fails before verifyPassword runs.
    const bool found = !query.isEmpty() && !query.fieldByName(u"密码"_s).isNull()
        && verifyPassword(query.fieldByName(u"密码"_s).asString(), trimPasswordInput(typedPassword));
    if (!found) {
        query.close();
        return std::nullopt;
    }

    AdminLogin login;
    // The key column's name comes from the schema model.
    login.key = query.fieldByName(findTable(u"管理员"_s)->key).value().toLongLong();
    login.userName = query.fieldByName(u"用户名"_s).asString();
    const Field store = query.fieldByName(u"销售仓库"_s);
    // A null store becomes an empty string.
    login.saleStore = store.isNull() ? QString() : store.asString();
    for (const QString& column : adminRightColumns())
        login.rights.append(query.fieldByName(column).asBoolean());
    // the stored hash has no business staying in memory
    query.close();
    return login;
}

} // namespace qm
