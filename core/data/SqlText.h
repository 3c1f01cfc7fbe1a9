#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <optional>

namespace qm {

// "?,?,?": the n value marks of an insert or an "in" list.
QString placeholders(qsizetype n);

// The one quoting helper: a text as an SQL string literal, quotes doubled.
QString sqlQuote(const QString& text);
// A like pattern matching the text anywhere, with % _ and \ escaped; use with "escape '\'".
QString likeContains(const QString& text);
QString likeStartsWith(const QString& text);

// Whether a typed text can be looked up at all. A NUL is never stored (bound text loses
// it) and PostgreSQL refuses it; SQLite refuses a like pattern over 50,000 bytes. Such a
// text matches nothing, and the condition builder says so without binding it.
bool isSearchable(const QString& text);
constexpr qsizetype kMaxSearchBytes = 50000;

// A column (or fixed expression) named by the code, never by what a person typed.
class Column {
public:
    template <std::size_t N>
    constexpr Column(const char16_t (&name)[N]) : m_sql(name, N - 1) {}
    // A name chosen at run time is accepted only from the caller's fixed list.
    static std::optional<Column> fromList(QStringView chosen, std::initializer_list<Column> allowed);
    QString sql() const { return m_sql.toString(); }
    QStringView view() const { return m_sql; }

private:
    constexpr explicit Column(QStringView v, int) : m_sql(v) {}
    QStringView m_sql;
};

enum class Cmp { Eq, Ne, Lt, Le, Gt, Ge };

// A table's trigram index for substring searches (Database::textIndex gives it).
struct TextIndex {
    QString table;   // the table searched, e.g. 销售库存
    QString key;     // its key column, the index's row id
    QString fts;     // the FTS5 table holding the trigrams
    QStringList columns;
};

// A condition that travels between windows: its text with ? marks, and the values they bind.
class SqlCondition {
public:
    SqlCondition& andEquals(Column c, const QVariant& value) { return andCompare(c, Cmp::Eq, value); }
    SqlCondition& andCompare(Column c, Cmp op, const QVariant& value);
    // A number a person typed into a query box, compared as the box that writes the
    // column reads it: a plain number within `limit` (parseQuantity, core/base/Format.h),
    // an amount within an amount box (Money::parse, bound as stored). False, and nothing
    // added, when the text is no such number: the caller says why (numberRefusalMessage).
    bool andEqualsTypedNumber(Column c, const QString& typed, double limit);
    bool andEqualsTypedAmount(Column c, const QString& typed);
    SqlCondition& andContains(Column c, const QString& text);
    // The same rows as andContains, found through the table's trigram index when the column
    // has one: the index's hits (a superset: it folds case beyond ASCII) narrow the rows
    // by key, the like keeps exactly its own. Text under three characters has no trigram
    // and keeps the plain like; so does a column or a database without the index.
    // `c` is a bare column of index->table, which the statement reads unaliased.
    SqlCondition& andContains(Column c, const QString& text, const std::optional<TextIndex>& index);
    SqlCondition& andStartsWith(Column c, const QString& text);
    SqlCondition& andIn(Column c, const QVariantList& values);
    // A fixed fragment written in the code, e.g. u"[库存总量]>0".
    template <std::size_t N>
    SqlCondition& andFixed(const char16_t (&fragment)[N])
    {
        return appendFixed(QString::fromUtf16(fragment, N - 1), {});
    }
    SqlCondition& andCondition(const SqlCondition& other);

    bool isEmpty() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }
    const QVariantList& values() const { return m_values; }
    // " where ..." or "" — for appending to a statement.
    QString whereClause() const;
    // The condition with its values written in as literals (for the few places that need
    // one text, such as a saved query). Values are quoted by sqlQuote / formatted in C++.
    QString toLiteralSql() const;

    bool operator==(const SqlCondition&) const = default;

private:
    SqlCondition& appendFixed(const QString& fragment, const QVariantList& values);
    QString m_text;
    QVariantList m_values;
};

// A finished statement in system form with the values its ? marks bind; a caller opens
// it as it stands (DataSet::open(statement)).
struct SqlStatement {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const SqlStatement&) const = default;
};

// A literal for a value: text quoted, numbers in C locale, dates as 'yyyy-mm-dd', booleans true/false.
QString sqlLiteral(const QVariant& value);

} // namespace qm
