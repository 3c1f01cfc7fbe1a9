/*
 * Reads, checks, saves and searches member cards in [会员资料], and guards member types against
 * renames and deletes made at the same time. Form texts are checked by checkMemberCard and then
 * saved by saveMemberCard, which in one transaction locks the type row when the type is written
 * and then inserts through addMemberCard or writes only the changed boxes through
 * updateMemberCard. A DbError becomes NumberTaken when cardNumberTaken finds the number on another
 * row. Card numbers pass through typedName both when stored and when checked for taken, so the
 * save and the check agree.
 */
#include "sales/MemberCard.h"

#include "core/base/Format.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/base/PasswordHash.h"
#include "core/base/TypedName.h"
#include "core/data/Database.h"
#include "core/data/DbError.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QVariant dateValue(const QDate& d)
{
    // An invalid or null date becomes SQL null; otherwise it is stored as yyyy-MM-dd text.
    return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd"_s)) : QVariant();
}

QString text(const QSqlQuery& q, const char16_t* field)
{
    // The value is read by column name, so the order of the columns in select * does not matter.
    const QVariant v = q.value(QString::fromUtf16(field));
    return v.isNull() ? QString() : v.toString();
}

// A stored value read from the database as the form shows it.
QString moneyText(const QVariant& v)
{
    // A null stored value shows as "0", the same as a new card's box.
    return v.isNull() ? u"0"_s : Money::fromVariant(v).toString();
}

QString passwordHashOf(const QString& plain)
{
    const QString hash = hashPassword(plain);
    // Thrown as DbError, so saveMemberCard's catch sees it: unless the number is taken, it is
    // rethrown with nothing committed.
    if (hash.isEmpty())
        throw DbError(u"会员密码无法保存！"_s);
    return hash;
}

} // namespace

std::optional<MemberCardRefusal> checkMemberCard(const MemberCardTexts& card)
{
    // The first failing check wins. For example, with the name and the type both empty, only the
    // name is refused.
    if (typedName(card.cardNo).isEmpty())
        return MemberCardRefusal{u"会员卡号不能为空！"_s, u"cardNo"_s};
    if (typedName(card.name).isEmpty())
        return MemberCardRefusal{u"会员姓名不能为空！"_s, u"name"_s};
    if (typedName(card.type).isEmpty())
        return MemberCardRefusal{u"会员类型不能为空！"_s, u"type"_s};
    // A blank box passes this check; the save's value_or turns a text that does not parse into 0.
    if (!card.storedValue.trimmed().isEmpty() && !Money::parse(card.storedValue, limits::kAmountPerBox))
        return MemberCardRefusal{numberRefusalMessage(card.storedValue, limits::kAmountPerBox.toDouble()),
                                 u"storedValue"_s, true};
    return std::nullopt;
}

MemberCardTexts newMemberCard(const QDate& today)
{
    MemberCardTexts card;
    card.storedValue = u"0"_s;
    card.openedOn = today.toString(u"yyyy-MM-dd"_s);
    return card;
}

MemberCardTexts memberCardOf(Database& db, qint64 key)
{
    // A missing row gives empty boxes and a null birthday, not an error.
    QSqlQuery q = db.select(u"select * from [会员资料] where ["_s + kHiddenKey + u"]=?"_s, {key});
    MemberCardTexts card;
    if (!q.next())
        return card;
    card.cardNo = text(q, u"卡号");
    card.name = text(q, u"姓名");
    card.sex = text(q, u"性别");
    card.type = text(q, u"类型");
    card.storedValue = moneyText(q.value(u"押金"_s));
    card.idKind = text(q, u"证件类型");
    card.idNumber = text(q, u"证件号码");
    card.phone = text(q, u"联系电话");
    // Only the first ten characters are kept, so a stored date-time such as "yyyy-MM-dd hh:mm:ss"
    // still parses.
    card.birthday = QDate::fromString(text(q, u"生日").left(10), u"yyyy-MM-dd"_s);
    card.openedOn = text(q, u"办卡日期").left(10);
    card.note = text(q, u"备注");
    return card;
}

namespace {

// The two writes of saveMemberCard, which takes the type's lock around them; no other
// caller writes a card. A new card returns its key; a number taken is refused by the
// database's key (DbError).
qint64 addMemberCard(Database& db, const MemberCardTexts& card)
{
    const Money stored = Money::parse(card.storedValue).value_or(Money());
    // 累计消费 and 消费次数 are written as literal 0s, so the 13 placeholders match the 13 values. An
    // empty password stores a null hash.
    return db.insertReturning(
        u"insert into [会员资料] ([卡号],[姓名],[性别],[类型],[押金],[累计消费],[消费次数],[证件类型],"
        "[证件号码],[联系电话],[生日],[办卡日期],[状态],[备注],["_s
            + kMemberPasswordColumn + u"]) values (?,?,?,?,?,0,0,?,?,?,?,?,?,?,?)"_s,
        {typedName(card.cardNo), card.name, card.sex, card.type, stored.sqlValue(), card.idKind, card.idNumber,
         card.phone, dateValue(card.birthday), card.openedOn, u"正常"_s, card.note,
         card.password.isEmpty() ? QString() : passwordHashOf(card.password)},
        kHiddenKey);
}

// False when the member row is gone: nothing is written then.
bool updateMemberCard(Database& db, qint64 key, const MemberCardTexts& shown, const MemberCardTexts& now)
{
    QStringList sets;
    QVariantList values;
    // A box left as the form showed it adds no SET clause, so another desk's change to that column
    // survives.
    const auto textColumn = [&](const char16_t* column, const QString& before, const QString& after) {
        if (before == after)
            return;
        sets << u"["_s + QString::fromUtf16(column) + u"]=?"_s;
        values << after;
    };
    // A card number is stored trimmed, as the till and the recharge look it up; one left
    // as it was shown stays as it is stored.
    textColumn(u"卡号", shown.cardNo, now.cardNo == shown.cardNo ? now.cardNo : typedName(now.cardNo));
    textColumn(u"姓名", shown.name, now.name);
    textColumn(u"性别", shown.sex, now.sex);
    textColumn(u"类型", shown.type, now.type);
    textColumn(u"证件类型", shown.idKind, now.idKind);
    textColumn(u"证件号码", shown.idNumber, now.idNumber);
    textColumn(u"联系电话", shown.phone, now.phone);
    textColumn(u"备注", shown.note, now.note);
    if (shown.birthday != now.birthday) {
        sets << u"[生日]=?"_s;
        values << dateValue(now.birthday);
    }
    if (shown.openedOn != now.openedOn) {
        sets << u"[办卡日期]=?"_s;
        // An emptied opened date is stored as null.
        values << (now.openedOn.isEmpty() ? QVariant() : QVariant(now.openedOn));
    }
    const Money before = Money::parse(shown.storedValue).value_or(Money());
    const Money after = Money::parse(now.storedValue).value_or(Money());
    if (after != before) {
        // Example: the form showed 100 and now holds 150, while the till took the row to 120
        // meanwhile; the row becomes 120+50 = 170. coalesce counts a null as 0.
        sets << u"[押金]=round(coalesce([押金],0)+?,4)"_s;
        values << (after - before).sqlValue();
    }
    if (!now.password.isEmpty()) {
        sets << u"["_s + kMemberPasswordColumn + u"]=?"_s;
        values << passwordHashOf(now.password);
    }
    const QString row = u" where ["_s + kHiddenKey + u"]=?"_s;
    if (sets.isEmpty())   // nothing to write, but a save of a deleted member is no save
        return db.select(u"select ["_s + kHiddenKey + u"] from [会员资料]"_s + row, {key}).next();
    values << key;
    // A count of 0 changed rows is reported as the row being gone.
    return db.exec(u"update [会员资料] set "_s + sets.join(u',') + row, values) > 0;
}

} // namespace

CardSaveResult saveMemberCard(Database& db, qint64 key, const MemberCardTexts& shown, const MemberCardTexts& now)
{
    const bool adding = key == 0;
    // The type list the form offered was read when it opened; a type left as it was shown
    // is not written, and its rename reaches the card through the type window.
    const bool typeWritten = adding || now.type != shown.type;
    try {
        Transaction tx(db);
        // On a failed lock the key is returned unchanged, which is 0 for a new card.
        if (typeWritten && !lockMemberType(db, now.type)) {
            tx.rollback();
            return {CardSave::TypeGone, key};
        }
        if (adding) {
            key = addMemberCard(db, now);
        } else if (!updateMemberCard(db, key, shown, now)) {
            tx.rollback();
            return {CardSave::CardGone, key};
        }
        tx.commit();
        return {CardSave::Saved, key};
    } catch (const DbError&) {
        // The database's key refuses a card number that is taken; said in the shop's words.
        const qint64 own = adding ? 0 : key;
        if (cardNumberTaken(db, now.cardNo, own))
            return {CardSave::NumberTaken, own};
        throw;
    }
}

QString memberDeletedMessage()
{
    return u"该会员资料已经被删除，不能修改！"_s;
}

SqlStatement allMembersStatement()
{
    return {u"select * from [会员资料] order by [卡号]"_s, {}};
}

std::optional<SqlStatement> memberQueryStatement(const MemberQueryTexts& q, QString* badNumber)
{
    // Each filled box adds a condition in the dialog's order, with every value bound.
    SqlCondition where;
    if (!q.cardNo.isEmpty())
        where.andContains(u"[卡号]", q.cardNo);
    if (!q.name.isEmpty())
        where.andContains(u"[姓名]", q.name);
    if (!q.sex.isEmpty())
        where.andContains(u"[性别]", q.sex);
    if (!q.idKind.isEmpty())
        where.andContains(u"[证件类型]", q.idKind);
    if (!q.type.isEmpty())
        where.andContains(u"[类型]", q.type);
    // A bad amount discards the conditions built so far; badNumber is set only when a pointer is
    // given.
    if (!q.storedValue.isEmpty() && !where.andEqualsTypedAmount(u"[押金]", q.storedValue)) {
        if (badNumber)
            *badNumber = q.storedValue;
        return std::nullopt;
    }
    if (!q.phone.isEmpty())
        where.andContains(u"[联系电话]", q.phone);
    if (!q.idNumber.isEmpty())
        where.andContains(u"[证件号码]", q.idNumber);
    // The birthday is compared as yyyy-MM-dd text, the format dateValue stores.
    if (q.birthday.isValid())
        where.andEquals(u"[生日]", q.birthday.toString(u"yyyy-MM-dd"_s));
    if (!q.status.isEmpty())
        where.andEquals(u"[状态]", q.status);
    if (q.openedBetween) {
        where.andCompare(u"[办卡日期]", Cmp::Ge, q.openedFrom.toString(u"yyyy-MM-dd"_s));
        where.andCompare(u"[办卡日期]", Cmp::Le, q.openedTo.toString(u"yyyy-MM-dd"_s));
    }
    return SqlStatement{u"select * from [会员资料]"_s + where.whereClause() + u" order by [卡号]"_s, where.values()};
}

bool cardNumberTaken(Database& db, const QString& cardNo, qint64 exceptKey)
{
    // The row being edited is excluded through exceptKey, so keeping its own number is not a
    // clash.
    QSqlQuery q = db.select(u"select top 1 [卡号] from [会员资料] where [卡号]=? and ["_s + kHiddenKey + u"]<>?"_s,
                            {typedName(cardNo), exceptKey});
    return q.next();
}

QString cardNumberTakenMessage(const QString& cardNo)
{
    return u"会员卡号“%1”已经存在，不能重复！"_s.arg(typedEcho(typedName(cardNo)));
}

bool memberTypeInUse(Database& db, const QString& typeName)
{
    // Only an exact type name counts.
    QSqlQuery q = db.select(u"select top 1 [卡号] from [会员资料] where [类型]=?"_s, {typeName});
    return q.next();
}

std::optional<QString> memberTypeNameForUpdate(Database& db, qint64 typeKey)
{
    QSqlQuery q = db.select(u"select [类型名称] from [会员类型] where ["_s + kHiddenKey + u"]=?"_s
                                + db.driver().forUpdate(),
                            {typeKey});
    if (!q.next())
        return std::nullopt;
    // A null name comes back as an empty text, which is still a found row, not nullopt.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

void renameMembersType(Database& db, const QString& from, const QString& to)
{
    // This runs in the caller's transaction and matches exact names only.
    db.exec(u"update [会员资料] set [类型]=? where [类型]=?"_s, {to, from});
}

bool lockMemberType(Database& db, const QString& typeName)
{
    // The name is matched as given, not trimmed; the driver's forUpdate suffix holds the row.
    QSqlQuery q = db.select(u"select [类型名称] from [会员类型] where [类型名称]=?"_s + db.driver().forUpdate(),
                            {typeName});
    return q.next();
}

QString memberTypeGoneMessage(const QString& typeName)
{
    return u"会员类型“%1”已经不存在，请重新选择！"_s.arg(typedEcho(typeName));
}

} // namespace qm
