/*
 * Draws daily bill numbers from a single counter row inside a transaction. The counter row is read
 * locked, the counter restarts at 1000 when the stored date is not today, numbers already in
 * [销售汇总] are stepped over, and the next counter is written back. formatBillNumber builds the text,
 * and dateValue reads the date the same way on either driver.
 */
#include "sales/BillNumber.h"

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// SQLite hands the date back as text, PostgreSQL as a date.
QDate dateValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Only the first ten characters are parsed, so text carrying a time after the date still reads
    // as the day.
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd"_s);
}

} // namespace

QString formatBillNumber(const QDate& day, qint64 counter)
{
    return day.toString(u"yyyyMMdd"_s) + u'0' + QString::number(counter);
}

QString DailyBillNumber(Database& db)
{
    return DailyBillNumber(db, Clock::today());
}

QString DailyBillNumber(Database& db, const QDate& today)
{
    Transaction tx(db);
    const QString key = u"["_s + kHiddenKey + u']';

    // Ordering by the hidden key picks the same counter row every time if the table holds more
    // than one.
    QSqlQuery row = db.select(u"select "_s + key + u",[日期],[号码] from [单据号] order by "_s + key
                              + db.driver().forUpdate());
    if (!row.next())
        throw DbError(u"单据号表没有计数行"_s);
    const qint64 rowKey = row.value(0).toLongLong();
    qint64 n = row.value(2).toLongLong();
    // A stored date other than today starts the counter again at 1000.
    if (dateValue(row.value(1)) != today)
        n = 1000;

    QString number = formatBillNumber(today, n);
    // Each taken number bumps n, so the counter written below lands past the number actually
    // handed out.
    while (db.scalar(u"select count(*) from [销售汇总] where [单号]=?"_s, {number}).toLongLong() > 0)
        number = formatBillNumber(today, ++n);

    // The counter of a day only ever goes up, whatever another till wrote meanwhile.
    db.exec(u"update [单据号] set [号码]=case when [日期]=? and [号码]>? then [号码] else ? end,[日期]=? where "_s
                + key + u"=?"_s,
            {today, n + 1, n + 1, today, rowKey});
    tx.commit();
    return number;
}

} // namespace qm
