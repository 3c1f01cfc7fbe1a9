#include "core/data/EngineDriver.h"

#include "core/data/SqlRewriter.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

class SqliteDriver final : public EngineDriver {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString qtDriverName() const override { return u"QSQLITE"_s; }
    QString rewrite(const QString& sql) const override
    {
        return rewriteSystemSql(sql, RewriteRules{.lowercaseLatinNames = false, .caseInsensitiveLike = false});
    }
    // IMMEDIATE takes the write lock up front, so two programs booking at once wait
    // for each other instead of failing half-way with SQLITE_BUSY on the first write.
    QString beginStatement() const override { return u"BEGIN IMMEDIATE"_s; }
    QString forUpdate() const override { return {}; }
    QString dateLiteral(const QDate& d) const override
    {
        return u"'"_s + d.toString(u"yyyy-MM-dd"_s) + u"'"_s;
    }
    QString daysBetween(const QString& later, const QString& earlier) const override
    {
        return u"cast(julianday("_s + later + u") - julianday("_s + earlier + u") as integer)"_s;
    }
    QString monthOf(const QString& e) const override
    {
        return u"cast(strftime('%m', "_s + e + u") as integer)"_s;
    }
    QString dayOf(const QString& e) const override
    {
        return u"cast(strftime('%d', "_s + e + u") as integer)"_s;
    }
    QString boolLiteral(bool b) const override { return b ? u"1"_s : u"0"_s; }
    // REAL values added as binary fractions drift over many rows; whole ten-thousandths
    // add exactly, and the quotient's 15-digit text is the exact sum again.
    QString moneySum(const QString& e) const override { return u"sum(round(("_s + e + u")*10000))/10000.0"_s; }
    // SQLite's planner keeps the inner statement's plan under a limit, and reads no
    // further than the limit asks.
    QString firstRows(const QString& statement, int rows) const override
    {
        return u"select * from ("_s + statement + u") qm_all limit "_s + QString::number(rows);
    }
};

class PostgresDriver final : public EngineDriver {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString qtDriverName() const override { return u"QPSQL"_s; }
    QString rewrite(const QString& sql) const override
    {
        return rewriteSystemSql(sql, RewriteRules{.lowercaseLatinNames = true, .caseInsensitiveLike = true});
    }
    QString beginStatement() const override { return u"BEGIN"_s; }
    QString forUpdate() const override { return u" for update"_s; }
    QString dateLiteral(const QDate& d) const override
    {
        return u"date '"_s + d.toString(u"yyyy-MM-dd"_s) + u"'"_s;
    }
    QString daysBetween(const QString& later, const QString& earlier) const override
    {
        return u"(("_s + later + u")::date - ("_s + earlier + u")::date)"_s;
    }
    QString monthOf(const QString& e) const override
    {
        return u"cast(extract(month from "_s + e + u") as integer)"_s;
    }
    QString dayOf(const QString& e) const override
    {
        return u"cast(extract(day from "_s + e + u") as integer)"_s;
    }
    QString boolLiteral(bool b) const override { return b ? u"true"_s : u"false"_s; }
    QString moneySum(const QString& e) const override { return u"sum("_s + e + u")"_s; }
    // A grouped statement's groups are estimated far above what there are, so under a
    // limit the planner walks an index in the groups' order to stop early, and reads every
    // line that way: a materialized CTE is planned for all its rows, whatever the query
    // around it takes, and run only as far as that query reads it. Other statements'
    // estimates hold, and the limit lets a sorted one keep only the first rows (a bounded
    // sort) where reading them all would sort them all.
    QString firstRows(const QString& statement, int rows) const override
    {
        static const QRegularExpression grouped(u"\\b(group\\s+by|distinct)\\b"_s,
                                                QRegularExpression::CaseInsensitiveOption);
        if (!grouped.match(statement).hasMatch())
            return u"select * from ("_s + statement + u") qm_all limit "_s + QString::number(rows);
        return u"with qm_all as materialized ("_s + statement + u") select * from qm_all limit "_s
               + QString::number(rows);
    }
};

} // namespace

std::unique_ptr<EngineDriver> makeDriver(Engine engine)
{
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresDriver>();
    return std::make_unique<SqliteDriver>();
}

} // namespace qm
