#include "core/maintenance/CommissionShare.h"

#include "core/base/Format.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// "inf", "-Infinity", "nan": words other parsers take for a number; whoever types one
// means a figure, and no share is that.
bool isNonFiniteWord(const QString& text)
{
    QString word = text.toLower();
    if (word.startsWith(u'+') || word.startsWith(u'-'))
        word.remove(0, 1);
    return word == u"inf" || word == u"infinity" || word == u"nan";
}

} // namespace

CommissionCheck checkCommissionShare(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return CommissionCheck::Empty;
    // The share box reads numbers as every number box does (no exponent); the range is
    // the share's own rule, so a figure beyond it is told that rule.
    if (const std::optional<double> share = parseQuantity(text, 1))
        return *share < 0 ? CommissionCheck::OutOfRange : CommissionCheck::Valid;
    if (isTooLarge(text, 1) || isNonFiniteWord(text))
        return CommissionCheck::OutOfRange;
    return CommissionCheck::NotANumber;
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
