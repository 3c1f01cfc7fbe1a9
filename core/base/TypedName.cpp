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

std::optional<QString> storedNameFor(const QString& typed, const std::function<bool(const QString&)>& isStored)
{
    const QString trimmed = typedName(typed);
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString asItStands = withoutNul(typed);
    if (isStored(asItStands))
        return asItStands;
    if (trimmed != asItStands && isStored(trimmed))
        return trimmed;
    return std::nullopt;
}

} // namespace qm
