#pragma once

#include <QString>
#include <stdexcept>

namespace qm {

// Every failure of the database layer is thrown as this; windows let it reach the
// application's default handler unless they expect the failure.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sql = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql) {}
    const QString& message() const { return m_message; }
    const QString& sql() const { return m_sql; }

private:
    QString m_message;
    QString m_sql;
};

} // namespace qm
