#pragma once

#include "core/data/SqlText.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

class Database;

// The boxes of the member card form as the person left them.
struct MemberCardTexts {
    QString cardNo;       // 卡号
    QString name;         // 姓名
    QString sex;          // 性别
    QString type;         // 类型
    QString storedValue;  // 押金 ("卡内金额")
    QString idKind;       // 证件类型
    QString idNumber;     // 证件号码
    QString phone;        // 联系电话
    QDate birthday;       // 生日; null when none was picked
    QString openedOn;     // 办卡日期 as the text yyyy-mm-dd
    QString note;         // 备注
    QString password;     // 会员密码: empty keeps the stored one

    bool operator==(const MemberCardTexts&) const = default;
};

// Why a card is not saved: the message (a warning) and the box that gets the focus.
struct MemberCardRefusal {
    QString message;
    QString focus;   // "cardNo", "name", "type", "storedValue"
    bool error = false;
    bool operator==(const MemberCardRefusal&) const = default;
};

// The checks of 保存继续 and 保存退出 in their order, on trimmed texts; the stored value
// must be a number, as its column is.
std::optional<MemberCardRefusal> checkMemberCard(const MemberCardTexts& card);

// A new card's boxes: stored value 0, opened today.
MemberCardTexts newMemberCard(const QDate& today);

// The boxes of the member row with this hidden key, as the form shows them (the password
// box stays empty: only its hash is stored).
MemberCardTexts memberCardOf(Database& db, qint64 key);

// What saving the card form came to.
enum class CardSave {
    Saved,
    TypeGone,      // the type picked was renamed or deleted meanwhile: memberTypeGoneMessage
    CardGone,      // the member edited was deleted meanwhile: memberDeletedMessage
    NumberTaken,   // another member holds the card number: cardNumberTakenMessage
};
struct CardSaveResult {
    CardSave outcome = CardSave::Saved;
    qint64 key = 0;   // the member row written (the new one's key); 0 when a new card was not
};
// Saves the card form in one transaction: a new card (key 0) or the edit of the member row
// of `key` from what the form showed.
// - A new card is stored with spend and visits 0 and status "正常". Its number is stored
//   trimmed (core/base/TypedName.h), as every look-up finds a number typed with blanks
//   around it when no card holds it as it stands (storedCardNumber, sales/MemberLookup.h),
//   so "M001 " is the card "M001" and a taken number is refused.
// - An edit writes only the boxes that differ from what the form showed (a changed card
//   number trimmed as a new one is), in one statement: the till and the recharge desk
//   change stored value, points and spend meanwhile, so a changed stored value goes in as
//   the difference the person made, and nothing else of theirs is touched. A member row
//   another desk deleted is not written, changed boxes or not (CardGone).
// - A typed password is stored as its hash only; an empty one keeps the stored hash.
// A card is written with its type row locked (lockMemberType) whenever the type is written,
// a new card's or an edit that changes it: a rename of the type on another desk then waits
// for the card and carries the new name to it, and a delete waits and finds the type in
// use; the other way round the card finds its type gone. Every writer of a card saves it
// through here. Failures other than a taken number are thrown (DbError), with nothing
// written.
CardSaveResult saveMemberCard(Database& db, qint64 key, const MemberCardTexts& shown, const MemberCardTexts& now);
// What the card form says when the member it edits was deleted on another desk meanwhile.
QString memberDeletedMessage();

// The member query dialog's boxes.
struct MemberQueryTexts {
    QString cardNo, name, sex, idKind, type, storedValue, phone, idNumber, status;
    QDate birthday;                 // null: not asked
    bool openedBetween = false;     // "办卡日期" ticked
    QDate openedFrom, openedTo;
};

// "select * from [会员资料] where ... order by [卡号]" with every typed text bound; nullopt
// with *badNumber set when the 押金 box holds no amount an amount box takes
// (numberRefusalMessage with limits::kAmountPerBox says why).
std::optional<SqlStatement> memberQueryStatement(const MemberQueryTexts& q, QString* badNumber = nullptr);
SqlStatement allMembersStatement();

// Whether another member row (not the one of exceptKey) holds the card number as it is
// stored (trimmed), and what the card form says then.
bool cardNumberTaken(Database& db, const QString& cardNo, qint64 exceptKey);
QString cardNumberTakenMessage(const QString& cardNo);

// Whether members still carry the type: such a type cannot be deleted.
bool memberTypeInUse(Database& db, const QString& typeName);

// The stored name of the member type row with this hidden key, read for a change of it
// (on the server the row stays locked until the transaction ends); nullopt when it is gone.
std::optional<QString> memberTypeNameForUpdate(Database& db, qint64 typeKey);
// Gives the members of type `from` the type `to`: the till finds a card through its type's
// name, so a rename of a type carries the new name to its members in the same transaction.
void renameMembersType(Database& db, const QString& from, const QString& to);

// Whether a member type of this name (as it stands: a name picked from the type list) is
// still there for a card to take. Its row stays locked until the transaction ends, so that
// a rename on another desk waits for the card being written and then carries the new name
// to it as well, and a delete waits and then finds the type in use; a card form open across
// a rename or a delete would otherwise write a name no type has, and the till would not
// find that card. Taken by saveMemberCard.
bool lockMemberType(Database& db, const QString& typeName);
// What the card form says when the type it offered was renamed or deleted meanwhile.
QString memberTypeGoneMessage(const QString& typeName);

// "“x”不是有效的数值！" (core/base/Format.h)
QString notANumberMessage(const QString& text);

} // namespace qm
