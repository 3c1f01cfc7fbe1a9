/*
 * Checks the texts of a customer order, stores an order as one [顾客订货] row, and builds its ticket
 * lines and the statements that list and search the orders. checkOrder is meant to pass before
 * saveOrder, which then takes the parsed quantity and deposit without refusing. The tickets print
 * the texts as typed, only the goods code trimmed. The note box is stored, and printed on the
 * Windows ticket, as the customer's name.
 */
#include "sales/CustomerOrder.h"

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/base/TypedName.h"
#include "core/data/Database.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {

// The first failing check wins, in the order code, colour, quantity, deposit. Only the two number
// refusals set the third field, and a blank deposit passes.
std::optional<OrderRefusal> checkOrder(const OrderTexts& order)
{
    // a code of blanks is no code; a code is still stored as typed
    if (typedName(order.goodsCode).isEmpty())
        return OrderRefusal{u"请输入产品编码！"_s, u"code"_s};
    if (order.colour.isEmpty())
        return OrderRefusal{u"请选择产品颜色！"_s, u"colour"_s};
    if (order.quantity.isEmpty())
        return OrderRefusal{u"请输入订货数量！"_s, u"quantity"_s};
    if (!parseQuantity(order.quantity, limits::kQuantityPerLine))
        return OrderRefusal{numberRefusalMessage(order.quantity, limits::kQuantityPerLine), u"quantity"_s, true};
    if (!order.deposit.isEmpty() && !Money::parse(order.deposit, limits::kAmountPerBox))
        return OrderRefusal{numberRefusalMessage(order.deposit, limits::kAmountPerBox.toDouble()), u"deposit"_s, true};
    return std::nullopt;
}

qint64 saveOrder(Database& db, const OrderTexts& order, const QString& operatorName)
{
    // Falls back to 0 only when the quantity does not parse, which checkOrder refuses first.
    const double quantity = parseQuantity(order.quantity, limits::kQuantityPerLine).value_or(0);
    // A blank deposit is stored as 0, as is one that does not parse.
    const Money deposit = order.deposit.isEmpty() ? Money() : Money::parse(order.deposit, limits::kAmountPerBox).value_or(Money());
    Transaction tx(db);
    // The note goes into [顾客姓名] and the phone into [联系电话]. The new row's ID column comes back as
    // the order's id.
    const qint64 id = db.insertReturning(
        u"insert into [顾客订货] ([产品编码],[产品颜色],[产品尺码],[数量],[定金],[顾客姓名],[联系电话],[订货日期],"
        "[操作员]) values (?,?,?,?,?,?,?,?,?)"_s,
        {order.goodsCode, order.colour, order.size, quantity, deposit.sqlValue(), order.note, order.phone,
         order.orderDate.toString(u"yyyy-MM-dd"_s), operatorName},
        u"ID"_s);
    tx.commit();
    return id;
}

QStringList orderColours(Database& db)
{
    QStringList colours;
    // Colours are listed in the order of their keys.
    QSqlQuery q = db.select(u"select [颜色名称] from [服装颜色] order by [qm_key]"_s);
    while (q.next())
        colours << q.value(0).toString();
    return colours;
}

QList<QByteArray> orderTicketPortLines(const OrderTicketData& t)
{
    const OrderTexts& o = t.order;
    const QStringList lines{
        QString(8, u' ') + t.title,
        u"顾客预定"_s,
        QString(32, u'='),
        u"产品编码: "_s + o.goodsCode.trimmed(),
        u"产品颜色: "_s + o.colour,
        u"产品尺码: "_s + o.size,
        u"订货数量: "_s + o.quantity,
        u"电话姓名: "_s + o.phone,
        u"预付金额: "_s + o.deposit,
        u"备注信息: "_s + o.note,
        u"订货日期: "_s + t.printedAt.toString(u"yyyy-MM-dd hh:mm:ss"_s),
    };
    QList<QByteArray> out;
    for (const QString& l : lines)
        out << Gbk::encode(l);
    // Three line ends follow the text lines, each its own entry.
    for (int i = 0; i < 3; ++i)
        out << QByteArray("\n");
    return out;
}

// Unlike the port ticket, there is no shop title, only the order day is printed, and the note is
// labelled 顾客姓名.
QList<QString> orderTicketPrinterLines(const OrderTicketData& t)
{
    const OrderTexts& o = t.order;
    return {
        u"            顾客预定"_s,
        u"  "_s + QString(48, u'-'),
        u"  产品编码:"_s + o.goodsCode.trimmed(),
        u"  产品颜色:"_s + o.colour,
        u"  产品尺码:"_s + o.size,
        u"  订货数量:"_s + o.quantity,
        u"  顾客姓名:"_s + o.note,
        u"  联系电话:"_s + o.phone,
        u"  预付金额:"_s + o.deposit,
        u"  订货日期:"_s + t.printedAt.date().toString(u"yyyy-MM-dd"_s),
    };
}

SqlStatement ordersStatement()
{
    return {u"select * from [顾客订货] order by [订货日期]"_s, {}};
}

QStringList orderQueryFields()
{
    return {u"产品编码"_s, u"产品颜色"_s, u"产品尺码"_s, u"顾客姓名"_s, u"联系电话"_s, u"订货日期"_s};
}

std::optional<SqlStatement> orderQueryStatement(const QString& field, const QString& value, const QDate& day)
{
    // The date field searches by `day`, and `value` is not used for it.
    if (field == u"订货日期")
        return SqlStatement{u"select * from [顾客订货] where [订货日期]=?"_s, {day.toString(u"yyyy-MM-dd"_s)}};
    const struct {
        const char16_t* field;
        Column column;
    } fields[] = {{u"产品编码", u"[产品编码]"}, {u"产品颜色", u"[产品颜色]"}, {u"产品尺码", u"[产品尺码]"},
                  {u"顾客姓名", u"[顾客姓名]"}, {u"联系电话", u"[联系电话]"}};
    // Each other label of orderQueryFields maps to its column. An unknown label leaves the
    // condition empty, which gives nullopt.
    SqlCondition where;
    for (const auto& f : fields) {
        if (field == QStringView(f.field))
            where.andEquals(f.column, value);
    }
    if (where.isEmpty())
        return std::nullopt;
    return SqlStatement{u"select * from [顾客订货]"_s + where.whereClause(), where.values()};
}

} // namespace qm
