#include "core/maintenance/CommissionShare.h"

#include "core/base/Format.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

CommissionCheck checkCommissionShare(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return CommissionCheck::Empty;
    bool ok = false;
    const double share = text.toDouble(&ok);
    if (!ok)
        return CommissionCheck::NotANumber;
    if (!std::isfinite(share) || share < 0 || share > 1)
        return CommissionCheck::OutOfRange;
    return CommissionCheck::Valid;
}

QString commissionShareMessage(CommissionCheck check, const QString& typed)
{
    switch (check) {
    case CommissionCheck::Empty:
        return u"请输入提成比例！"_s;
    case CommissionCheck::NotANumber:
        return notANumberMessage(typed);
    case CommissionCheck::OutOfRange:
        return u"提成比例输入错误！请输入0至1之见的数字！"_s;
    case CommissionCheck::Valid:
        break;
    }
    return {};
}

} // namespace qm
