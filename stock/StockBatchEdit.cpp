/*
 * Maps the captions the window lists to stock columns, checks a request, and runs at most two
 * updates in one transaction. textColumn and priceColumn pair caption and column by position, so
 * each list and its array must stay in the same order: caption 0 "产品编码" maps to [服装编码].
 */
#include "stock/StockBatchEdit.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/data/Database.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const QString kChooseMessage = u"请选择要修改的字段和值！"_s;

std::optional<Column> textColumn(const QString& chosen)
{
    // Built once on first use; later calls only look up the index.
    static const QStringList listed = batchTextColumns();
    static const Column columns[] = {u"[服装编码]", u"[服装名称]", u"[商品类型]", u"[计量单位]",
                                     u"[所属部门]", u"[品牌]",     u"[厂家]"};
    const qsizetype i = listed.indexOf(chosen);
    // An unlisted caption gives nullopt, which checkBatchEdit turns into the choose message.
    if (i < 0)
        return std::nullopt;
    return columns[i];
}

std::optional<Column> priceColumn(const QString& chosen)
{
    static const Column columns[] = {u"[进货价格]", u"[销售价格]"};
    const qsizetype i = batchPriceColumns().indexOf(chosen);
    if (i < 0)
        return std::nullopt;
    return columns[i];
}

bool filled(const BatchLine& line)
{
    // Only emptiness is tested, so a value of blanks alone counts as filled.
    return !line.column.isEmpty() && !line.value.isEmpty();
}

void update(Database& db, const Column& column, const QVariant& value, const SqlCondition& scope)
{
    QVariantList values{value};
    // The new value binds first, then the scope's values, matching the placeholder order of the
    // statement.
    values += scope.values();
    db.exec(u"update [销售库存] set "_s + column.sql() + u"=?"_s + scope.whereClause(), values);
}

} // namespace

QStringList batchTextColumns()
{
    return {u"产品编码"_s, u"产品名称"_s, u"产品类型"_s, u"计量单位"_s, u"所属部门"_s, u"品牌"_s, u"厂家"_s};
}

QStringList batchPriceColumns()
{
    return {u"进货价格"_s, u"销售价格"_s};
}

std::optional<QString> checkBatchEdit(const BatchEditRequest& request)
{
    if (!request.text && !request.price)
        return kChooseMessage;
    if (request.text && (!filled(*request.text) || !textColumn(request.text->column)))
        return kChooseMessage;
    if (request.price) {
        if (!filled(*request.price) || !priceColumn(request.price->column))
            return kChooseMessage;
        // a price below 0 would pay money out for goods, however large the figure typed
        if (isBelowZero(request.price->value))
            return belowZeroMessage(request.price->column);
        // A failed parse is reported as too large when isTooLarge says so, otherwise as not a
        // number.
        if (!Money::parse(request.price->value, limits::kAmountPerBox))
            return isTooLarge(request.price->value, limits::kAmountPerBox.toDouble())
                ? limitMessage(u"价格"_s, limits::kAmountPerBox.toDouble())
                : u"价格必须是数字！"_s;
    }
    return std::nullopt;
}

std::optional<QString> runBatchEdit(Database& db, const BatchEditRequest& request,
                                    const SqlCondition& scope)
{
    // runBatchEdit checks again, so the column lookups and the parse below run only on a request
    // that passed.
    if (auto refusal = checkBatchEdit(request))
        return refusal;
    Transaction tx(db);
    // The text line is written before the price line. Both are in the transaction, so a failure in
    // either leaves every item unchanged.
    if (request.text)
        update(db, *textColumn(request.text->column), request.text->value, scope);
    if (request.price)
        update(db, *priceColumn(request.price->column), Money::parse(request.price->value)->sqlValue(), scope);
    tx.commit();
    return std::nullopt;
}

} // namespace qm
