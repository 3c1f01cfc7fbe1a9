/*
 * Turns system-form SQL into engine text in one left-to-right pass. String literals, quoted
 * identifiers and comments are copied as they stand, and bracketed names become double-quoted
 * identifiers. like may become ilike. A select top N loses its top and its count, and the count
 * becomes a limit appended where its level ends. A stack of levels, one per open parenthesis,
 * holds each pending limit, so a top inside a subquery closes at its own closing parenthesis.
 */
#include "core/data/SqlRewriter.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

bool isWordChar(QChar c)
{
    // Dollar signs and underscores count as word characters, so names holding them stay one word.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

QString lowerLatin(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        // Only ASCII letters change; names in other scripts keep their form.
        if (c.unicode() < 128)
            c = c.toLower();
    }
    return out;
}

struct Level {
    QString pendingLimit;   // row count of a "select top N" opened at this depth
};

} // namespace

QString rewriteSystemSql(const QString& sql, const RewriteRules& rules)
{
    QString out;
    out.reserve(sql.size() + 16);
    QList<Level> levels{Level{}};
    QString lastWord;   // previous keyword-like word, lower case, to spot "select [distinct] top"
    QString wordBeforeLast;

    const auto closeLevel = [&](Level& level) {
        if (!level.pendingLimit.isEmpty()) {
            // keep the limit before trailing blanks so the text stays tidy
            int end = out.size();
            while (end > 0 && out.at(end - 1).isSpace())
                --end;
            out.insert(end, u" limit "_s + level.pendingLimit);
            level.pendingLimit.clear();
        }
    };

    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // literal or quoted identifier: copy through its closing quote (doubled quotes stay inside)
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped one and does not end the text; without a
                    // closing quote, the rest of the text is copied.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
            lastWord.clear();
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            // A line comment runs up to the newline, which is then copied as an ordinary
            // character. Comments leave lastWord alone, so a top after a comment still follows its
            // select.
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            qsizetype j = sql.indexOf(u"*/"_s, i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'[') {
            qsizetype j = sql.indexOf(u']', i + 1);
            if (j < 0)
                j = n;
            QString name = sql.mid(i + 1, j - i - 1);
            if (rules.lowercaseLatinNames)
                name = lowerLatin(name);
            // [卡号] becomes "卡号", and under lowercaseLatinNames [Name] becomes "name". A double
            // quote inside the name is doubled so that it stays inside the identifier.
            name.replace(u'"', u"\"\""_s);
            out += u'"' + name + u'"';
            i = j + 1;
            lastWord.clear();
            continue;
        }
        if (c == u'(') {
            levels.append(Level{});
            out += c;
            ++i;
            lastWord.clear();
            continue;
        }
        if (c == u')') {
            // The outermost level is never popped, so an unmatched closing parenthesis is only
            // copied.
            if (levels.size() > 1) {
                closeLevel(levels.last());
                levels.removeLast();
            }
            out += c;
            ++i;
            lastWord.clear();
            continue;
        }
        if (c == u';') {
            closeLevel(levels.last());
            out += c;
            ++i;
            lastWord.clear();
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            const QString lower = word.toLower();
            // For select top 5 a from t, select and a blank are copied and 5 becomes the pending
            // limit. top, the count and the blanks after them are skipped, and the result ends as
            // select a from t limit 5.
            if (lower == u"top" && (lastWord == u"select" || (lastWord == u"distinct" && wordBeforeLast == u"select"))) {
                // "top N": take the count, drop both words
                qsizetype k = j;
                while (k < n && sql.at(k).isSpace())
                    ++k;
                qsizetype m = k;
                while (m < n && sql.at(m).isDigit())
                    ++m;
                // A top with no digits after it, as in top (5), is copied as an ordinary word.
                if (m > k) {
                    levels.last().pendingLimit = sql.mid(k, m - k);
                    // swallow the blanks after the count as well
                    while (m < n && sql.at(m).isSpace())
                        ++m;
                    // drop the blank already written before "top"
                    i = m;
                    wordBeforeLast = lastWord;
                    lastWord = u"top"_s;
                    continue;
                }
            }
            if (lower == u"like" && rules.caseInsensitiveLike) {
                out += u"ilike"_s;
            } else if (lower == u"union") {
                // a top of the first select ends where the union starts
                closeLevel(levels.last());
                out += word;
            } else {
                out += word;
            }
            wordBeforeLast = lastWord;
            lastWord = lower;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    // Levels still open at the end, from unbalanced parentheses or the outermost one, get their
    // limits innermost first.
    while (!levels.isEmpty()) {
        closeLevel(levels.last());
        levels.removeLast();
    }
    return out;
}

} // namespace qm
