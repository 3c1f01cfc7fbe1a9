/*
 * Reports whether a driver value holds an integer, floating or boolean type; text and every other
 * type count as not numeric.
 */
#include "core/base/NumberValue.h"

namespace qm {

bool isNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace qm
