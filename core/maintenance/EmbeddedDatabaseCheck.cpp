/*
 * Checks a database file on a connection of its own: checkDatabaseFile first, then SQLite's
 * integrity check and the schema's tables and columns in checkOpen. Each failing step goes through
 * fail(), which fills the optional reason and returns false.
 */
#include "core/maintenance/EmbeddedDatabaseCheck.h"

#include "core/data/DatabaseCheck.h"
#include "core/data/DbError.h"
#include "core/schema/SchemaModel.h"

#include <QAtomicInt>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// Numbers the check connections (qm_check_0, qm_check_1, …), so that each call, from any thread,
// registers a name of its own.
QAtomicInt g_checkSeq;

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

bool checkOpen(QSqlDatabase& db, QString* reason)
{
    QSqlQuery q(db);
    // A file that is not a database fails here already (the header is read first).
    if (!q.exec(u"PRAGMA integrity_check"_s))
        return fail(reason, q.lastError().text());
    QStringList problems;
    while (q.next())
        problems << q.value(0).toString();
    // A sound file yields the single row ok; anything else is reported with its rows joined by ";
    // ".
    if (problems != QStringList{u"ok"_s})
        return fail(reason, problems.join(u"; "_s));
    q.finish();

    for (const TableDef& table : schemaTables()) {
        if (!q.exec(u"select name from pragma_table_info('"_s + table.name + u"')"_s))
            return fail(reason, q.lastError().text());
        QSet<QString> present;
        while (q.next())
            present.insert(q.value(0).toString().toLower());
        if (present.isEmpty())
            return fail(reason, u"no table "_s + table.name);
        for (const ColumnDef& c : table.columns) {
            // Both sides are lower-cased, so a column differing only in case counts as present.
            if (!present.contains(c.name.toLower()))
                return fail(reason, u"no column "_s + table.name + u'.' + c.name);
        }
    }
    return true;
}

} // namespace

bool checkEmbeddedDatabaseFile(const QString& path, QString* reason)
{
    // SQLite would take a missing or empty file for a new database.
    try {
        checkDatabaseFile(path);
    } catch (const DbError& e) {
        return fail(reason, e.message());
    }

    const QString name = u"qm_check_%1"_s.arg(g_checkSeq.fetchAndAddRelaxed(1));
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        if (!db.open())
            sound = fail(reason, db.lastError().text());
        else
            sound = checkOpen(db, reason);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return sound;
}

} // namespace qm
