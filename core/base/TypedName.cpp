/*
 * Cleans typed names by removing NULs, and blanks at both ends, and matches a typed name to a
 * stored one. The text as it stands is tried first, then the look-alikes whose trimmed form equals
 * the trimmed text.
 */
#include "core/base/TypedName.h"

namespace qm {

QString withoutNul(const QString& typed)
{
    if (!typed.contains(QChar(0)))
        return typed;
    return QString(typed).remove(QChar(0));
}

QString typedName(const QString& typed)
{
    return withoutNul(typed).trimmed();
}

const QString& nameBlanks()
{
    // Built once: each code point from 1 to U+FFFF that QChar::isSpace accepts. Code points above
    // U+FFFF are not scanned.
    static const QString blanks = [] {
        QString s;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (QChar::isSpace(c))
                s += QChar(c);
        }
        return s;
    }();
    return blanks;
}

StoredName storedNameFor(const QString& typed, const std::function<bool(const QString&)>& isStored,
                         const std::function<QStringList(const QString&)>& lookAlikes)
{
    const QString trimmed = typedName(typed);
    if (trimmed.isEmpty())
        return {};
    const QString asItStands = withoutNul(typed);
    if (isStored(asItStands))
        return {NameMatch::Found, asItStands};
    QStringList names;
    for (const QString& stored : lookAlikes(trimmed)) {
        // The exact text was already tested, and duplicates count once. For example, "东方" with
        // stored "东方 " and " 东方" lists two names, so the match is Ambiguous.
        if (stored != asItStands && typedName(stored) == trimmed && !names.contains(stored))
            names << stored;
    }
    if (names.isEmpty())
        return {};
    if (names.size() > 1)
        return {NameMatch::Ambiguous, {}};
    return {NameMatch::Found, names.first()};
}

} // namespace qm
