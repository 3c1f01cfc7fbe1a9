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
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }
    Kind kind() const { return m_kind; }

private:
    QString m_message;
    QString m_sql;
    Kind m_kind;
};

} // namespace qm
