/*
 * Returns the operator name from a replaceable source function. Without one, it falls back to the
 * login session's name, or to an empty string when no login form exists.
 */
#include "stock/ui/CurrentOperator.h"

#include "core/ui/login/LoginDlg.h"

namespace qm {
namespace {
std::function<QString()>& source()
{
    static std::function<QString()> s;
    return s;
}
} // namespace

QString currentOperator()
{
    if (source())
        return source()();
    return frmLogin ? qm::loginSession().OperatorName : QString();
}

void setCurrentOperatorSource(std::function<QString()> s)
{
    source() = std::move(s);
}

} // namespace qm
