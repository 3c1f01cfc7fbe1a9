/*
 * Builds the where condition over [销售库存] for a goods lookup. The stock filter, the match on code
 * or barcode and the department filter are added in that order, all joined by and, and the
 * department is skipped for "全部".
 */
#include "stock/GoodsLookup.h"

#include "core/data/DataSet.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"

using namespace Qt::StringLiterals;

namespace qm {

SqlCondition goodsCondition(GoodsMatch match, const QString& text, const std::optional<QString>& department,
                            bool inStock)
{
    SqlCondition where;
    if (inStock)
        where.andFixed(u"[库存总量]>0");
    switch (match) {
    // A containing match passes the text index of [销售库存] from db() to andContains.
    case GoodsMatch::CodeContains: where.andContains(u"[服装编码]", text, db().textIndex(u"销售库存"_s)); break;
    case GoodsMatch::BarcodeContains: where.andContains(u"[条形码]", text, db().textIndex(u"销售库存"_s)); break;
    case GoodsMatch::CodeIs: where.andEquals(u"[服装编码]", text); break;
    case GoodsMatch::BarcodeIs: where.andEquals(u"[条形码]", text).andFixed(u"[条形码]<>''"); break;
    }
    if (department && *department != u"全部")
        where.andEquals(u"[所属部门]", *department);
    return where;
}

} // namespace qm
