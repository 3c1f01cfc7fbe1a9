/*
 * Builds the SQL text that the data layer binds or writes in: quoted string literals, escaped like
 * patterns, and SqlCondition. SqlCondition joins fragments with " and " and keeps one bound value
 * per ? mark, in the same order. The text searches (contains, starts-with and string equality)
 * first run isSearchable, and a text that fails it becomes a condition matching nothing, with no
 * value bound. whereClause prefixes the result for a statement, and toLiteralSql writes the values
 * back in through sqlLiteral.
 */
#include "core/data/SqlText.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace qm {

QString sqlQuote(const QString& text)
{
    QString s = text;
    // Doubling each quote is the whole escape: O'Neil becomes 'O''Neil'.
    s.replace(u'\'', u"''"_s);
    return u'\'' + s + u'\'';
}

static QString escapeLike(const QString& text)
{
    QString s;
    s.reserve(text.size() + 4);
    for (QChar c : text) {
        // The backslash is escaped as well because it is the escape character named in the like
        // clause; 50%_off becomes 50\%\_off.
        if (c == u'\\' || c == u'%' || c == u'_')
            s += u'\\';
        s += c;
    }
    return s;
}

QString likeContains(const QString& text)
{
    return u'%' + escapeLike(text) + u'%';
}

QString likeStartsWith(const QString& text)
{
    return escapeLike(text) + u'%';
}

bool isSearchable(const QString& text)
{
    if (text.contains(QChar(0)))
        return false;
    // Cheap for everyday text; the pattern with its escapes only near the limit.
    if (text.size() * 3 + 2 <= kMaxSearchBytes)
        return true;
    // Only texts near the limit pay for building and encoding the whole pattern.
    return likeContains(text).toUtf8().size() <= kMaxSearchBytes;
}

std::optional<Column> Column::fromList(QStringView chosen, std::initializer_list<Column> allowed)
{
    // The allowed entry is returned rather than `chosen`, so the column keeps the caller's fixed
    // text.
    for (const Column& c : allowed)
        if (c.view() == chosen)
            return c;
    return std::nullopt;
}

static QString opText(Cmp op)
{
    switch (op) {
    case Cmp::Eq: return u"="_s;
    case Cmp::Ne: return u"<>"_s;
    case Cmp::Lt: return u"<"_s;
    case Cmp::Le: return u"<="_s;
    case Cmp::Gt: return u">"_s;
    case Cmp::Ge: return u">="_s;
    }
    // Reached only for a value outside the enum, and falls back to equality.
    return u"="_s;
}

SqlCondition& SqlCondition::appendFixed(const QString& fragment, const QVariantList& values)
{
    // The first fragment has no separator. Values are appended in the same order as the fragments,
    // so the nth ? binds the nth value.
    if (!m_text.isEmpty())
        m_text += u" and "_s;
    m_text += fragment;
    m_values += values;
    return *this;
}

// The condition of a text that cannot be looked up: nothing matches.
static const QString kMatchesNothing = u"1=0"_s;

SqlCondition& SqlCondition::andCompare(Column c, Cmp op, const QVariant& value)
{
    // Only string equality goes through isSearchable; other comparisons bind the value as it is.
    if (op == Cmp::Eq && value.typeId() == QMetaType::QString && !isSearchable(value.toString()))
        return appendFixed(kMatchesNothing, {});
    return appendFixed(c.sql() + opText(op) + u'?', {value});
}

bool SqlCondition::andEqualsTypedNumber(Column c, const QString& typed, double limit)
{
    const std::optional<double> v = parseQuantity(typed, limit);
    if (v)
        andEquals(c, *v);
    return v.has_value();
}

bool SqlCondition::andEqualsTypedAmount(Column c, const QString& typed)
{
    // The stored form from sqlValue() is bound, not the Money itself.
    const std::optional<Money> v = Money::parse(typed, limits::kAmountPerBox);
    if (v)
        andEquals(c, v->sqlValue());
    return v.has_value();
}

SqlCondition& SqlCondition::andContains(Column c, const QString& text)
{
    if (!isSearchable(text))
        return appendFixed(kMatchesNothing, {});
    return appendFixed(c.sql() + u" like ? escape '\\'"_s, {likeContains(text)});
}

SqlCondition& SqlCondition::andContains(Column c, const QString& text,
                                        const std::optional<TextIndex>& index)
{
    if (!isSearchable(text))
        return appendFixed(kMatchesNothing, {});
    const QString column = c.sql();
    // The column counts as indexed only when it is written as a bare [name] listed in
    // index->columns; an expression or an unbracketed name keeps the plain like.
    const bool indexed = index && column.startsWith(u'[') && column.endsWith(u']')
                         && index->columns.contains(column.mid(1, column.size() - 2));
    // characters, not UTF-16 units: a trigram is three code points
    if (!indexed || text.toUcs4().size() < 3)
        return andContains(c, text);
    QString phrase = text;
    // Inner double quotes are doubled and the whole text is quoted, so the match operand is one
    // phrase: a"b becomes "a""b".
    phrase.replace(u'"', u"\"\""_s);
    appendFixed(u"["_s + index->table + u"].["_s + index->key + u"] in (select rowid from ["_s
                    + index->fts + u"] where "_s + column + u" match ?)"_s,
                {QVariant(u'"' + phrase + u'"')});
    // The like is added after the key filter, so the index only narrows the rows and the result
    // keeps the like's exact matching.
    return andContains(c, text);
}

SqlCondition& SqlCondition::andStartsWith(Column c, const QString& text)
{
    if (!isSearchable(text))
        return appendFixed(kMatchesNothing, {});
    return appendFixed(c.sql() + u" like ? escape '\\'"_s, {likeStartsWith(text)});
}

QString placeholders(qsizetype n)
{
    QStringList marks;
    // When n is zero or less, the result is an empty string.
    for (qsizetype i = 0; i < n; ++i)
        marks.append(u"?"_s);
    return marks.join(u',');
}

SqlCondition& SqlCondition::andIn(Column c, const QVariantList& values)
{
    // An empty "in ()" list is not valid SQL, and 1=0 gives the same empty result.
    if (values.isEmpty())
        return appendFixed(u"1=0"_s, {});
    return appendFixed(c.sql() + u" in ("_s + placeholders(values.size()) + u')', values);
}

SqlCondition& SqlCondition::andCondition(const SqlCondition& other)
{
    if (other.isEmpty())
        return *this;
    // The parentheses keep the other condition's text together as one term.
    return appendFixed(u'(' + other.m_text + u')', other.m_values);
}

QString SqlCondition::whereClause() const
{
    return m_text.isEmpty() ? QString() : u" where "_s + m_text;
}

QString sqlLiteral(const QVariant& v)
{
    if (v.isNull())
        return u"null"_s;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? u"true"_s : u"false"_s;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let a double round-trip exactly, and QString::number always
        // writes a dot.
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return sqlQuote(v.toDate().toString(u"yyyy-MM-dd"_s));
    default:
        return sqlQuote(v.toString());
    }
}

QString SqlCondition::toLiteralSql() const
{
    QString out;
    int next = 0;
    bool inString = false;
    for (QChar c : m_text) {
        // A quote toggles inString, so a ? inside a literal is copied as it is. A doubled quote
        // toggles twice and leaves the state unchanged.
        if (c == u'\'')
            inString = !inString;
        // Marks beyond the bound values are left as ?.
        if (c == u'?' && !inString && next < m_values.size()) {
            out += sqlLiteral(m_values.at(next++));
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace qm
