#pragma once

#include "core/base/DbError.h"
#include "core/data/EngineDriver.h"
#include "core/data/SqlText.h"

#include <QFuture>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <utility>

namespace qm {

class SideConnection;

struct ConnectionParams {
    Engine engine = Engine::Sqlite;
    // SQLite: the database file. It is opened only if it exists unless createIfMissing.
    QString sqlitePath;
    bool createIfMissing = false;
    // PostgreSQL
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database;
    QString schema;          // search_path to use (tests run each case in a schema of its own)
    int connectTimeoutSec = 5;
};

// One open connection with the driver of its engine. Statements are written in the
// system's form (bracketed names, top N, like) and rewritten for the engine on the way out.
// A connection the server broke is opened again before the next action: a read or a
// transaction that finds it broken before writing runs once more on the new one; an
// action that loses it half-way is thrown as DbError::Kind::ConnectionLost with nothing
// of it stored; a commit left unanswered is thrown as Kind::CommitUnanswered.
class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Throws DbError when the connection cannot be opened.
    static std::unique_ptr<Database> open(const ConnectionParams& params);

    Engine engine() const { return m_driver->engine(); }
    const EngineDriver& driver() const { return *m_driver; }
    const ConnectionParams& params() const { return m_params; }
    QSqlDatabase& handle() { return m_db; }

    // The engine's text of a statement in system form; each text is rewritten once per
    // connection, as the same statements run again and again.
    QString rewrite(const QString& systemSql) const;

    // Runs a statement in system form with bound values; returns the rows affected.
    int exec(const QString& systemSql, const QVariantList& params = {});
    // Runs a statement as it stands (DDL written for this engine); no rewriting.
    void execNative(const QString& nativeSql);
    // Runs a query in system form and returns the positioned-before-first QSqlQuery.
    QSqlQuery select(const QString& systemSql, const QVariantList& params = {});
    // A query in system form with bound values, kept prepared on the connection like the
    // statements exec runs: read it to the end (or finish() it) before the same text runs again.
    QSqlQuery& selectPrepared(const QString& systemSql, const QVariantList& params);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& systemSql, const QVariantList& params = {});
    // "insert ... " in system form; appends "returning [keyColumn]" and gives the new key.
    qint64 insertReturning(const QString& systemSql, const QVariantList& params,
                           const QString& keyColumn);

    bool inTransaction() const { return m_txDepth > 0; }

    // Closes the connection and opens it again with the same settings; outside a
    // transaction only. SQLite gives up a lock on the file it was refused only when the file
    // is closed: a refused exclusive lock keeps every program that starts later out of it.
    // Statements prepared here are gone with the old connection. Throws DbError.
    void reopen();
    // Closes the second connection of firstRowAside (a count not read yet is read here
    // instead); the next such read opens it again. For a lock on the file that only this
    // program's main connection may hold.
    void closeSideConnection();

    // The values of the first row of a query in system form, read beside this connection
    // while it goes on: on a second connection with the same settings (SideConnection),
    // opened at the first such read. Inside a transaction of this connection the read runs
    // here at once, as the second one would not see what the transaction wrote. A failure
    // is the future's DbError; a caller may then read here instead.
    QFuture<QVariantList> firstRowAside(const QString& systemSql, const QVariantList& params = {});

    // The trigram index of a table's substring searches (SQLite: its FTS5 table), when
    // this database has one; see SqlCondition::andContains. PostgreSQL needs none here:
    // its GIN indexes serve the plain ilike.
    std::optional<TextIndex> textIndex(const QString& table);
    // After tables were created or dropped on this connection.
    void forgetTextIndexes() { m_textIndexes.clear(); }
    // Planner statistics after creation or a bulk load (SQLite; PostgreSQL keeps its own).
    void analyze();

private:
    friend class Transaction;
    friend class DeskRows;
    Database(const ConnectionParams& params, std::unique_ptr<EngineDriver> driver,
             QSqlDatabase db);
    QSqlQuery prepareAndRun(const QString& nativeSql, const QVariantList& params);
    QSqlQuery& runCached(const QString& nativeSql, const QVariantList& params);
    // The network edition's connection can break (a server restart, a killed session);
    // how an action meets that is described in Database.cpp.
    template <class Run>
    auto attempt(bool repeatable, Run&& run) -> decltype(run());
    void setUpSession();
    void reconnect();
    [[noreturn]] void fail(const QSqlError& error, const QString& nativeSql);
    static constexpr int kPreparedLimit = 200;

    ConnectionParams m_params;
    std::unique_ptr<EngineDriver> m_driver;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared;
    mutable QHash<QString, QString> m_rewritten;
    QHash<QString, std::optional<TextIndex>> m_textIndexes;
    int m_txDepth = 0;
    bool m_doomed = false;   // a joined guard ended without commit: the outer one cannot commit
    int m_savepointSeq = 0;
    std::unique_ptr<SideConnection> m_side;
    // The keys of the work-table rows this connection wrote and has not deleted, by table
    // and operator (DeskRows). They follow the transactions that wrote them: a rollback
    // puts back those of the moment it began, as SQLite may give a rolled-back row's key
    // to the next row, another desk's.
    using DeskRowKeys = QHash<std::pair<QString, QString>, QList<qint64>>;
    DeskRowKeys m_deskRows;
    DeskRowKeys m_deskRowsAtBegin;
};

// What a window shows for DbError::Kind::ConnectionLost and Kind::CommitUnanswered.
QString connectionLostMessage();
QString commitUnansweredMessage();

// Rolls back in its destructor unless commit() was called.
// A guard inside another one joins the outer transaction: one document is written whole or
// not at all, and a step that fails takes the whole document with it (its error goes up to
// the outer guard, which can then only roll back). Nested::Savepoint is for the rare step
// that may fail on its own while the document goes on; it costs two statements more.
class Transaction {
public:
    enum class Nested { Join, Savepoint };
    explicit Transaction(Database& db, Nested nested = Nested::Join);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& m_db;
    QString m_savepoint;   // a nested guard's savepoint, when it asked for one
    Database::DeskRowKeys m_deskRowsAtSavepoint;
    bool m_outermost = false;
    bool m_done = false;
};

} // namespace qm
