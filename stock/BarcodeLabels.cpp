#include "stock/BarcodeLabels.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"
#include "core/data/DeskRows.h"

using namespace Qt::StringLiterals;

namespace qm {

std::optional<int> labelCopies(const QString& text)
{
    const std::optional<int> n = parseInteger(text, limits::kCopies);
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

QStringList labelFields()
{
    return {u"产品编码"_s, u"产品名称"_s, u"单位"_s, u"单价"_s, u"颜色"_s, u"尺码"_s};
}

QVariantList labelValues(const LabelRow& label)
{
    // Any amount the label table stores: the window holds what the person typed to an
    // amount box, while a price shown as the item stores it prints as it is.
    const std::optional<Money> price = Money::parse(label.price, Money::fromUnits(Money::kStorableUnits));
    const QVariant boundPrice = price ? price->sqlValue() : QVariant(QMetaType(QMetaType::Double));
    return {label.barcode, label.name, label.brand, boundPrice, label.colour, label.size};
}

void writeLabelRows(Database& db, const LabelRow& label, int copies)
{
    const QVariantList values = labelValues(label);
    Transaction tx(db);
    DeskRows rows(db, u"销售单"_s);
    rows.removeAll();
    for (int i = 0; i < copies; ++i)
        rows.insert(u"[产品编码],[产品名称],[单位],[单价],[颜色],[尺码]"_s, values);
    tx.commit();
}

SqlStatement labelRowsStatement(Database& db)
{
    return DeskRows(db, u"销售单"_s).select(u"*"_s);
}

} // namespace qm
