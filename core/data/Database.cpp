#include "core/data/Database.h"

#include "core/data/DeskRows.h"

#include "core/base/FailureText.h"
#include "core/data/SideConnection.h"
#include "core/schema/SchemaModel.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QAtomicInt g_connectionSeq;

QString errorText(const QSqlError& e)
{
    QString t = e.text().trimmed();
    return t.isEmpty() ? u"unknown database error"_s : t;
}

// The values a caller binds are normalised so that both drivers store the same thing.
QVariant bindable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? QVariant(v.toDate().toString(u"yyyy-MM-dd"_s))
                                    : QVariant(QMetaType::fromType<QString>());
    case QMetaType::QTime:
        return v.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case QMetaType::QString:
        // Qt binds a null QString as NULL; empty text is stored as '' throughout.
        // (an explicit null variant still binds as NULL)
        if (!v.isNull() && v.toString().isNull())
            return QString(u""_s);
        // PostgreSQL text cannot hold a NUL: neither engine stores one.
        if (v.toString().contains(QChar(0)))
            return QVariant(QString(v.toString()).remove(QChar(0)));
        return v;
    default:
        return v;
    }
}

} // namespace

Database::Database(const ConnectionParams& params, std::unique_ptr<EngineDriver> driver,
                   QSqlDatabase db)
    : m_params(params), m_driver(std::move(driver)), m_db(std::move(db))
{
}

Database::~Database()
{
    // The work-table rows of this desk go with it (DeskRows): nobody else will book them. A
    // desk that never gets here (a crash, a lost server) leaves them behind. removeAll takes
    // its entry out of m_deskRows, so the loop walks a copy of the keys: erasing from the hash
    // it walks would skip the entry moved into the erased one's place.
    if (m_db.isOpen() && m_txDepth == 0) {
        const QList<std::pair<QString, QString>> tables = m_deskRows.keys();
        for (const auto& [table, operatorName] : tables) {
            try {
                DeskRows(*this, table, operatorName).removeAll();
            } catch (const DbError&) {
                break;   // the connection is gone: the rows stay, as after a crash
            }
        }
    }
    m_side.reset();
    m_prepared.clear();
    const QString name = m_db.connectionName();
    if (m_db.isOpen()) {
        if (m_txDepth > 0)
            m_db.rollback();
        if (engine() == Engine::Sqlite && m_txDepth == 0) {
            // refreshes the statistics of tables whose size changed a lot since the last time
            QSqlQuery q(m_db);
            q.exec(u"PRAGMA optimize"_s);
        }
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<Database> Database::open(const ConnectionParams& params)
{
    auto driver = makeDriver(params.engine);
    const QString name = u"qm-%1"_s.arg(g_connectionSeq.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver->qtDriverName(), name);
    const auto fail = [&](const QString& why, const QString& code = {}) -> std::unique_ptr<Database> {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError::fromEngine(why, {}, code);
    };
    if (!db.isValid())
        return fail(u"database driver %1 is not available"_s.arg(driver->qtDriverName()));

    if (params.engine == Engine::Sqlite) {
        // The file database is only opened, never created, unless the database tool asks.
        if (!params.createIfMissing && !QFileInfo::exists(params.sqlitePath))
            return fail(u"database file %1 does not exist"_s.arg(params.sqlitePath));
        db.setDatabaseName(params.sqlitePath);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=10000"_s);
    } else {
        db.setHostName(params.host);
        db.setPort(params.port);
        db.setUserName(params.user);
        db.setPassword(params.password);
        db.setDatabaseName(params.database);
        db.setConnectOptions(u"connect_timeout=%1"_s.arg(qMax(1, params.connectTimeoutSec)));
    }
    if (!db.open())
        return fail(errorText(db.lastError()), db.lastError().nativeErrorCode());

    std::unique_ptr<Database> self(new Database(params, std::move(driver), db));
    if (params.engine == Engine::Sqlite && params.createIfMissing)
        QFile::setPermissions(params.sqlitePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    self->setUpSession();
    return self;
}

// Every substring search through the trigram index builds and drops a temporary b-tree
// with a page cache of its own (a few hundred KB). glibc hands freed memory at the top
// of the heap back to the system above 128 KB, so in a program with a small heap (a till
// just started) each search faulted the same pages in again: 3 ms of a 0.4 ms look-up.
// Up to 64 MB of freed memory is kept for the next statement instead.
static void keepFreedMemory()
{
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(kept);
#endif
}

// The settings of a session, at the first opening and again after a reconnect.
void Database::setUpSession()
{
    if (m_params.engine == Engine::Sqlite) {
        keepFreedMemory();
        execNative(u"PRAGMA journal_mode=WAL"_s);
        execNative(u"PRAGMA synchronous=FULL"_s);
        execNative(u"PRAGMA foreign_keys=OFF"_s);
    } else {
        execNative(u"SET client_encoding TO 'UTF8'"_s);
        execNative(u"SET client_min_messages TO warning"_s);
        execNative(u"SET datestyle TO 'ISO, YMD'"_s);
        if (!m_params.schema.isEmpty()) {
            QString schema = m_params.schema;
            schema.replace(u'"', u"\"\""_s);
            execNative(u"SET search_path TO \""_s + schema + u'"');
        }
    }
}

// Whether the server ended the session: the PostgreSQL driver closes a connection it
// finds broken, but not always before the error of the statement comes back, so the
// error itself tells too (severity FATAL ends a session; SQLSTATE class 08 is a broken
// connection, 57P the server shutting down). SQLite's handle never closes.
static bool sessionEnded(const QSqlDatabase& db, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return !db.isOpen() || code.startsWith(u"08"_s) || code.startsWith(u"57P"_s)
        || error.databaseText().startsWith(u"FATAL:"_s);
}

// A session gone took with it any transaction the action had open: the server rolls it back.
void Database::fail(const QSqlError& error, const QString& nativeSql)
{
    if (sessionEnded(m_db, error)) {
        m_db.close();   // opened again once the action has ended
        throw DbError(connectionLostMessage(), nativeSql, DbError::Kind::ConnectionLost);
    }
    throw DbError::fromEngine(errorText(error), nativeSql, error.nativeErrorCode());
}

void Database::reconnect()
{
    // Statements prepared on the old session do not exist on the new one.
    m_prepared.clear();
    m_db.close();
    // A server being restarted refuses connections for a few seconds (shutting down,
    // starting up): the action waits for it, as a person would, rather than failing the
    // action after the one the restart broke.
    QDeadlineTimer patience(std::chrono::seconds(2 * std::max(1, m_params.connectTimeoutSec)));
    while (!m_db.open()) {
        if (engine() != Engine::Postgres || patience.hasExpired())
            throw DbError(u"数据库连接错误！"_s, {}, DbError::Kind::ConnectionLost);
        QThread::msleep(250);
    }
    setUpSession();
}

void Database::reopen()
{
    if (m_txDepth > 0)
        throw DbError(u"有未完成的操作，请稍后再试！"_s);
    m_side.reset();
    reconnect();
}

void Database::closeSideConnection()
{
    m_side.reset();
}

// Outside a transaction a broken connection is opened again first. A statement that may
// run twice (a read, the begin of a transaction: nothing written yet) and finds the
// connection broken runs once more on a new one; inside a transaction nothing is repeated,
// and the connection is opened again only when the action's outermost guard has ended.
template <class Run>
auto Database::attempt(bool repeatable, Run&& run) -> decltype(run())
{
    if (m_txDepth == 0 && !m_db.isOpen())
        reconnect();
    if (!repeatable || m_txDepth > 0)
        return run();
    try {
        return run();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::ConnectionLost)
            throw;
    }
    reconnect();
    return run();
}

QString Database::rewrite(const QString& systemSql) const
{
    const auto it = m_rewritten.constFind(systemSql);
    if (it != m_rewritten.constEnd())
        return *it;
    // Statements built around typed values would grow this without end; those are few
    // (values are bound), so starting again now and then costs little.
    if (m_rewritten.size() >= 2000)
        m_rewritten.clear();
    const QString native = m_driver->rewrite(systemSql);
    m_rewritten.insert(systemSql, native);
    return native;
}

std::optional<TextIndex> Database::textIndex(const QString& table)
{
    if (engine() != Engine::Sqlite)
        return std::nullopt;
    const auto it = m_textIndexes.constFind(table);
    if (it != m_textIndexes.constEnd())
        return *it;
    std::optional<TextIndex> found;
    const TableDef* t = findTable(table);
    if (t && !t->trigramColumns.isEmpty()) {
        const QString fts = trigramTableName(t->name);
        QSqlQuery& q = runCached(u"select 1 from sqlite_master where type='table' and name=?"_s, {fts});
        if (q.next())
            found = TextIndex{t->name, t->key, fts, t->trigramColumns};
        q.finish();
    }
    m_textIndexes.insert(table, found);
    return found;
}

void Database::analyze()
{
    if (engine() == Engine::Sqlite)
        execNative(u"ANALYZE"_s);
}

QSqlQuery Database::prepareAndRun(const QString& nativeSql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // numeric columns arrive as doubles on both engines; Money rounds them to 4 decimals
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (params.isEmpty()) {
        if (!q.exec(nativeSql))
            fail(q.lastError(), nativeSql);
        return q;
    }
    if (!q.prepare(nativeSql))
        fail(q.lastError(), nativeSql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i)));
    if (!q.exec())
        fail(q.lastError(), nativeSql);
    return q;
}

QSqlQuery& Database::runCached(const QString& nativeSql, const QVariantList& params)
{
    // Statements that run again and again (bookings, bill lines) stay prepared on the
    // connection: on PostgreSQL that saves two round trips each time.
    auto it = m_prepared.find(nativeSql);
    if (it == m_prepared.end()) {
        if (m_prepared.size() >= kPreparedLimit)
            m_prepared.clear();
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.prepare(nativeSql))
            fail(q.lastError(), nativeSql);
        it = m_prepared.insert(nativeSql, q);
    }
    QSqlQuery& q = *it;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i)));
    if (!q.exec()) {
        const QSqlError why = q.lastError();
        m_prepared.erase(it);
        fail(why, nativeSql);
    }
    return q;
}

int Database::exec(const QString& systemSql, const QVariantList& params)
{
    return attempt(false, [&] {
        if (params.isEmpty()) {
            QSqlQuery q = prepareAndRun(rewrite(systemSql), params);
            return q.numRowsAffected();
        }
        QSqlQuery& q = runCached(rewrite(systemSql), params);
        const int affected = q.numRowsAffected();
        q.finish();
        return affected;
    });
}

void Database::execNative(const QString& nativeSql)
{
    attempt(false, [&] { prepareAndRun(nativeSql, {}); });
}

QSqlQuery Database::select(const QString& systemSql, const QVariantList& params)
{
    return attempt(true, [&] { return prepareAndRun(rewrite(systemSql), params); });
}

QSqlQuery& Database::selectPrepared(const QString& systemSql, const QVariantList& params)
{
    // A read like any other: a broken connection is opened again first, or on meeting it.
    return attempt(true, [&]() -> QSqlQuery& { return runCached(rewrite(systemSql), params); });
}

QVariant Database::scalar(const QString& systemSql, const QVariantList& params)
{
    return attempt(true, [&] {
        if (params.isEmpty()) {
            QSqlQuery q = prepareAndRun(rewrite(systemSql), params);
            return q.next() ? q.value(0) : QVariant();
        }
        QSqlQuery& q = runCached(rewrite(systemSql), params);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    });
}

QFuture<QVariantList> Database::firstRowAside(const QString& systemSql, const QVariantList& params)
{
    if (m_txDepth == 0) {
        if (!m_side)
            m_side = std::make_unique<SideConnection>(m_params);
        return m_side->firstRow(systemSql, params);
    }
    QPromise<QVariantList> here;
    here.start();
    try {
        QSqlQuery q = select(systemSql, params);
        QVariantList row;
        if (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
        }
        here.addResult(row);
    } catch (...) {
        here.setException(std::current_exception());
    }
    here.finish();
    return here.future();
}

qint64 Database::insertReturning(const QString& systemSql, const QVariantList& params,
                                 const QString& keyColumn)
{
    QString sql = systemSql.trimmed();
    if (sql.endsWith(u';'))
        sql.chop(1);
    sql += u" returning ["_s + keyColumn + u']';
    return attempt(false, [&] {
        QSqlQuery& q = runCached(rewrite(sql), params);
        bool ok = false;
        const qint64 id = q.next() ? q.value(0).toLongLong(&ok) : 0;
        q.finish();
        if (!ok)
            throw DbError::fromEngine(u"insert returned no key"_s, sql);
        return id;
    });
}

Transaction::Transaction(Database& db, Nested nested) : m_db(db)
{
    if (db.m_txDepth == 0) {
        // Nothing is written yet: a connection found broken here is opened again and the
        // action goes on on the new one.
        db.attempt(true, [&] { db.prepareAndRun(db.driver().beginStatement(), {}); });
        m_outermost = true;
        db.m_doomed = false;
        db.m_deskRowsAtBegin = db.m_deskRows;
    } else if (nested == Nested::Savepoint) {
        m_savepoint = u"qm_sp%1"_s.arg(++db.m_savepointSeq);
        db.execNative(u"SAVEPOINT "_s + m_savepoint);
        m_deskRowsAtSavepoint = db.m_deskRows;
    }
    ++db.m_txDepth;
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // a failed rollback leaves the connection to the engine's own recovery
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_outermost && m_db.m_doomed) {
        // a step of this document failed and its error was swallowed on the way up:
        // writing the rest would store half a document
        rollback();
        throw DbError(u"保存失败：其中一步没有完成，全部已撤销"_s);
    }
    m_done = true;
    --m_db.m_txDepth;
    if (!m_outermost) {
        if (!m_savepoint.isEmpty())
            m_db.execNative(u"RELEASE SAVEPOINT "_s + m_savepoint);
        return;
    }
    // Broken before the commit was sent: the server has rolled the action back.
    if (!m_db.m_db.isOpen()) {
        m_db.m_deskRows = m_db.m_deskRowsAtBegin;
        throw DbError(connectionLostMessage(), u"COMMIT"_s, DbError::Kind::ConnectionLost);
    }
    try {
        m_db.prepareAndRun(u"COMMIT"_s, {});
    } catch (const DbError& e) {
        // Stored or not: rows of unknown fate are no desk's, and keys of rows deleted
        // meanwhile find nothing.
        m_db.m_deskRows = m_db.m_deskRowsAtBegin;
        if (e.kind() == DbError::Kind::ConnectionLost) {
            // Sent, but the answer never came: stored or not, only a look-up can tell.
            throw DbError(commitUnansweredMessage(), u"COMMIT"_s, DbError::Kind::CommitUnanswered);
        }
        // SQLite keeps the transaction open after a COMMIT it refused (busy, a deferred
        // constraint): left so, every later BEGIN on this connection would fail. PostgreSQL
        // has ended it already and only warns about the ROLLBACK.
        try {
            m_db.prepareAndRun(u"ROLLBACK"_s, {});
        } catch (const DbError&) {
        }
        throw;
    }
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    --m_db.m_txDepth;
    if (m_outermost) {
        m_db.m_doomed = false;
        m_db.m_deskRows = m_db.m_deskRowsAtBegin;
        // A broken session took its transaction with it.
        if (m_db.m_db.isOpen())
            m_db.execNative(u"ROLLBACK"_s);
    } else if (!m_savepoint.isEmpty()) {
        m_db.m_deskRows = m_deskRowsAtSavepoint;
        if (!m_db.m_db.isOpen())
            return;
        m_db.execNative(u"ROLLBACK TO SAVEPOINT "_s + m_savepoint);
        m_db.execNative(u"RELEASE SAVEPOINT "_s + m_savepoint);
    } else {
        m_db.m_doomed = true;
    }
}

QString connectionLostMessage()
{
    return connectionLostSentence();
}

QString commitUnansweredMessage()
{
    return u"与数据库服务器的连接在保存时中断，无法确认是否已经保存，请查询核对后再操作！"_s;
}

} // namespace qm
