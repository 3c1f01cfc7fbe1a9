#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qm {

class DataSet;

// The password box's text as it is checked: blanks (and control characters) at both
// ends removed, inner blanks kept.
QString trimPasswordInput(const QString& typed);

// What a successful login reads from the user's row of [管理员].
struct AdminLogin {
    qint64 key = 0;       // the row's key
    QString userName;
    QString saleStore;    // 销售仓库: "全部" or a department
    QList<bool> rights;   // the 49 right columns, in the order of adminRightColumns()
};

// Looks the user up by name (bound, never pasted into the statement) in `query` and
// checks the trimmed password against the stored hash in C++; the query is closed again. nullopt for an unknown user, a wrong password, and a stored password that
// is not a hash. Database failures are thrown as DbError.
std::optional<AdminLogin> checkLogin(DataSet& query, const QString& userName,
                                     const QString& typedPassword);

} // namespace qm
