/*
 * Refuses a bad SQLite file in two stages: checkDatabaseFile reads the raw file before opening,
 * and checkDatabaseContent queries the opened connection.
 */
#include "core/data/DatabaseCheck.h"

#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {

void checkDatabaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(u"database file %1 cannot be read"_s.arg(path));
    if (file.size() == 0)
        throw DbError(u"database file %1 is empty"_s.arg(path));
    // The 16 bytes include the closing NUL, so only a file that begins with exactly this text and
    // that NUL passes.
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header)
        throw DbError(u"%1 is not a database file"_s.arg(path));
}

void checkDatabaseContent(Database& db, qint64 fileBytes)
{
    QSet<QString> present;
    QSqlQuery tables = db.select(u"select name from sqlite_master where type='table'"_s);
    while (tables.next())
        present.insert(tables.value(0).toString().toLower());
    for (const TableDef& t : schemaTables()) {
        if (!present.contains(t.name.toLower()))
            throw DbError(u"the database has no table %1"_s.arg(t.name));
    }
    // Above the limit only the table list is checked; quick_check would take too long.
    if (fileBytes > kQuickCheckBytes)
        return;
    QSqlQuery check = db.select(u"PRAGMA quick_check"_s);
    const QString verdict = check.next() ? check.value(0).toString() : QString();
    if (verdict != u"ok")
        throw DbError(u"the database is damaged: %1"_s.arg(verdict));
}

} // namespace qm
