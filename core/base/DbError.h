#pragma once

#include <QString>
#include <stdexcept>

namespace qm {

// Every failure of the database layer is thrown as this; windows let it reach the
// application's default handler unless they expect the failure.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Statement,        // the engine refused the statement
        ConnectionLost,   // the connection to the server broke; the action wrote nothing
        CommitUnanswered, // the connection broke while the commit was under way: it may
                          // or may not have been stored
    };

    explicit DbError(const QString& message, const QString& sql = {}, Kind kind = Kind::Statement)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_kind(kind) {}

    // A failure in the engine's (or a library's) own words, `code` the engine's code when it
    // gave one (SQLite's result code, PostgreSQL's SQLSTATE). A window shows a sentence of
    // the system's in its place and this text only as the details (core/base/FailureText.h).
    static DbError fromEngine(const QString& engineText, const QString& sql = {},
                              const QString& code = {}, Kind kind = Kind::Statement)
    {
        DbError e(engineText, sql, kind);
        e.m_fromEngine = true;
        e.m_code = code;
        return e;
    }

    // The system's sentence, or the engine's text when isEngineText().
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }
    Kind kind() const { return m_kind; }
    bool isEngineText() const { return m_fromEngine; }
    const QString& engineCode() const { return m_code; }

private:
    QString m_message;
    QString m_sql;
    Kind m_kind;
    bool m_fromEngine = false;
    QString m_code;
};

} // namespace qm
