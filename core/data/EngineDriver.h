#pragma once

#include <QDate>
#include <QString>
#include <memory>

namespace qm {

enum class Engine { Sqlite, Postgres };

// Everything that differs between the two engines lives behind this interface;
// one object per connection, chosen when the connection opens.
class EngineDriver {
public:
    virtual ~EngineDriver() = default;
    virtual Engine engine() const = 0;
    virtual QString qtDriverName() const = 0;

    // System form -> engine text (names, top N, like). String literals stay untouched.
    virtual QString rewrite(const QString& systemSql) const = 0;
    // Opens the outermost transaction.
    virtual QString beginStatement() const = 0;
    // Suffix that locks rows read for update ("" where the engine locks the whole file).
    virtual QString forUpdate() const = 0;

    // Date helpers: every date in SQL comes from the application clock, never the engine's.
    virtual QString dateLiteral(const QDate& d) const = 0;          // '2026-12-14'
    virtual QString daysBetween(const QString& laterExpr, const QString& earlierExpr) const = 0;
    virtual QString monthOf(const QString& dateExpr) const = 0;
    virtual QString dayOf(const QString& dateExpr) const = 0;
    virtual QString boolLiteral(bool b) const = 0;                    // true / false
    // The sum of a money expression exact to the ten-thousandth over any number of rows
    // (NULL over none), for Money::fromVariant; a plain sum on REAL values is not.
    virtual QString moneySum(const QString& moneyExpr) const = 0;
    // A statement in system form that reads the first `rows` rows of another one without
    // misleading its planner. A plain limit around a grouped statement makes PostgreSQL plan
    // for the first groups: it then walks a whole index to group in its order (seconds)
    // instead of reading a date range and sorting (a fraction of that).
    virtual QString firstRows(const QString& statement, int rows) const = 0;
};

std::unique_ptr<EngineDriver> makeDriver(Engine engine);

} // namespace qm
