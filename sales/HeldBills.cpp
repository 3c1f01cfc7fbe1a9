/*
 * Parks a bill at the till as one [挂单汇总] header row and one [挂单明细] row per sale line, reads it
 * back by its 编号, and loads it into a freshly started bill. holdBill writes the header first and
 * uses its returned 编号 as the gdId of every line, all inside one Transaction. readHeldBill reads
 * the header, then the lines in key order. recallHeldBill rebuilds the mode, card and member
 * through HeldBill::memberFigures, then appends the lines and takes the totals from the header.
 * kNoCard marks a retail bill both when it is written and when it is read back.
 */
#include "sales/HeldBills.h"

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The card number a retail bill is held with; memberBill treats any other card text as a member
// bill.
const QString kNoCard = u"无"_s;

// A null typed as double, so the numeric 押金 and 积分 columns receive a typed null instead of an
// untyped one.
QVariant nullNumber() { return QVariant(QMetaType::fromType<double>()); }

// A null column reads as an empty text.
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The column list and the value list are positional: the 24 columns, the 24 placeholders and the
// 24 values must stay aligned. Money fields are bound through sqlValue.
void insertLine(Database& db, qint64 id, const SaleLine& l)
{
    // The salesman goes into 营业员 as well: the cashier of a recalled bill is whoever
    // recalls it.
    db.exec(u"insert into [挂单明细] ([gdId],[条形码],[产品编码],[产品名称],[颜色],[尺码],[单位],"
            "[定价],[数量],[折扣],[合计],[库存量],[营业员],[ID],[部门],[ydId],[尺码号],[颜色尺码],"
            "[推销员],[类型],[品牌],[季节],[厂家],[进货价格]) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
            {id, l.barcode, l.goodsCode, l.goodsName, l.colour, l.size, l.unit, l.price.sqlValue(),
             l.quantity, l.discount, l.amount.sqlValue(), l.stockAtEntry, l.salesman, l.stockItemId,
             l.department, l.orderId, l.sizeSlot, l.matrixMode, l.salesman, l.goodsType, l.brand,
             l.season, l.supplier, l.costPrice.sqlValue()});
}

} // namespace

bool HeldBill::memberBill() const
{
    // An empty card also counts as a member bill here, because only the exact kNoCard text means
    // retail.
    return cardNo != kNoCard;
}

std::optional<MemberFigures> HeldBill::memberFigures() const
{
    // This is the case holdBill writes for a card that was not looked up. For example, card "M001"
    // typed over after its look-up is held with empty name and type and null figures, so this
    // returns nullopt and the recall restores only the card number.
    if (!memberBill() || (name.isEmpty() && type.isEmpty() && !storedValue && !points))
        return std::nullopt;
    MemberFigures m;
    m.cardNo = cardNo;   // as held: the save finds its row again
    m.name = name;
    m.type = type;
    // A member held without a stored value shows 0.
    m.storedValue = storedValue.value_or(Money());
    m.points = points;
    // With no lines, the discount stays at MemberFigures' own default.
    if (!lines.isEmpty())
        m.discount = lines.first().discount;
    return m;
}

qint64 holdBill(Database& db, const BillInProgress& bill)
{
    // The order follows the insert's column list: 数量, 金额, 时间, then the five member values appended
    // below as 卡号, 姓名, 类型, 押金, 积分.
    QVariantList header{bill.totals().quantity, bill.totals().receivable.sqlValue(), Clock::now()};
    if (bill.memberMode()) {
        // A card not looked up as it reads (never, or typed over since) holds empty boxes,
        // so that the recalled bill looks it up at the checkout; one looked up holds the
        // card as its member row stores it, with that member's figures.
        const std::optional<MemberFigures> m =
            bill.memberFoundForCard() ? bill.member() : std::optional<MemberFigures>();
        // The card number stored on the member's row wins; the typed card is held only when that
        // is empty or no member was found. Points stay null when the member has none.
        header << (m && !m->cardNo.isEmpty() ? m->cardNo : bill.cardNo) << (m ? m->name : QString())
               << (m ? m->type : QString()) << (m ? m->storedValue.sqlValue() : nullNumber())
               << (m && m->points ? QVariant(*m->points) : nullNumber());
    } else {
        // No member: the names stay empty (text is never null here), the figures unset.
        header << kNoCard << QString() << QString() << nullNumber() << nullNumber();
    }

    Transaction tx(db);
    // The returned 编号 ties every line to this header through gdId.
    const qint64 id = db.insertReturning(
        u"insert into [挂单汇总] ([数量],[金额],[时间],[卡号],[姓名],[类型],[押金],[积分]) "
        "values (?,?,?,?,?,?,?,?)"_s,
        header, u"编号"_s);
    for (const SaleLine& l : bill.saleLines())
        insertLine(db, id, l);
    // The commit comes only after the last line is written.
    tx.commit();
    return id;
}

std::optional<HeldBill> readHeldBill(Database& db, qint64 id)
{
    QSqlQuery h = db.select(u"select [数量],[金额],[卡号],[姓名],[类型],[押金],[积分] from [挂单汇总] "
                            "where [编号]=?"_s,
                            {id});
    // A missing header gives nullopt even if lines with this gdId remain.
    if (!h.next())
        return std::nullopt;
    HeldBill held;
    held.id = id;
    // A null quantity reads as 0.
    held.quantity = h.value(0).toDouble();
    held.amount = Money::fromVariant(h.value(1));
    held.cardNo = textOf(h.value(2));
    held.name = textOf(h.value(3));
    held.type = textOf(h.value(4));
    // The figures stay unset when null, so memberFigures can tell a card that was never looked up.
    if (!h.value(5).isNull())
        held.storedValue = Money::fromVariant(h.value(5));
    if (!h.value(6).isNull())
        held.points = h.value(6).toDouble();

    // The order they were held in: the table's own key, on either engine.
    QSqlQuery q = db.select(u"select [条形码],[产品编码],[产品名称],[颜色],[尺码],[单位],[定价],[数量],"
                            "[折扣],[合计],[库存量],[ID],[部门],[ydId],[尺码号],[颜色尺码],[推销员],"
                            "[类型],[品牌],[季节],[厂家],[进货价格] from [挂单明细] where [gdId]=? "
                            "order by ["_s
                                + kHiddenKey + u']',
                            {id});
    // A header with no lines gives a held bill with an empty line list.
    while (q.next()) {
        SaleLine l;
        l.barcode = textOf(q.value(0));
        l.goodsCode = textOf(q.value(1));
        l.goodsName = textOf(q.value(2));
        l.colour = textOf(q.value(3));
        l.size = textOf(q.value(4));
        l.unit = textOf(q.value(5));
        l.price = Money::fromVariant(q.value(6));
        l.quantity = q.value(7).toDouble();
        l.discount = q.value(8).toDouble();
        l.amount = Money::fromVariant(q.value(9));
        l.stockAtEntry = q.value(10).toDouble();
        // A null ID or ydId reads as 0.
        l.stockItemId = q.value(11).toLongLong();
        l.department = textOf(q.value(12));
        l.orderId = q.value(13).toLongLong();
        l.sizeSlot = q.value(14).toInt();
        l.matrixMode = textOf(q.value(15));
        l.salesman = textOf(q.value(16));
        l.goodsType = textOf(q.value(17));
        l.brand = textOf(q.value(18));
        l.season = textOf(q.value(19));
        l.supplier = textOf(q.value(20));
        l.costPrice = Money::fromVariant(q.value(21));
        held.lines << l;
    }
    return held;
}

void recallHeldBill(BillInProgress& bill, const HeldBill& held, const QString& cashier)
{
    // The member branch also covers a card held without figures: the card box is filled and no
    // member is set.
    if (held.memberBill()) {
        bill.setMode(BillMode::Member);
        bill.cardNo = held.cardNo;
        if (const std::optional<MemberFigures> m = held.memberFigures())
            bill.setMember(*m);
    } else {
        bill.setMode(BillMode::Retail);
    }
    // Each line is a copy, so the HeldBill stays unchanged and can be recalled again; the cashier
    // replaces the salesman that was held in 营业员.
    for (SaleLine l : held.lines) {
        l.cashier = cashier;
        bill.appendLine(LineList::Sale, l);
    }
    // The header's totals are used as they are, not summed again from the lines.
    BillTotals totals;
    totals.receivable = held.amount;
    totals.quantity = held.quantity;
    bill.setTotals(totals);
}

void deleteAllHeldBills(Database& db)
{
    // There is no where clause: the held bills of every till are removed.
    db.exec(u"delete from [挂单汇总]"_s);
}

} // namespace qm
