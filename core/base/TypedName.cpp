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

} // namespace qm
