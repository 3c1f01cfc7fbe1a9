/*
 * Reads and writes the stocktaking tables. It lists the task names, builds parameterised selects
 * for a task's count lines and for stock items matched by code or barcode, appends a count line,
 * and deletes a task together with its lines. addCountLine copies the descriptive columns of the
 * dataset's current row into the new line, so the line keeps the description it was counted under.
 * deleteStocktakingTask runs in one transaction and locks the task row before it reads the name
 * the lines are deleted by.
 */
#include "stock/Stocktaking.h"

#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The stock item's columns a count line keeps a copy of.
const QStringList& copiedColumns()
{
    static const QStringList columns{u"服装编码"_s, u"服装名称"_s, u"助记符"_s,     u"商品类型"_s, u"计量单位"_s,
                                     u"所属部门"_s, u"品牌"_s,     u"季节"_s,       u"厂家"_s,     u"销售价格"_s,
                                     u"所属尺码名称"_s, u"颜色尺码设置"_s, u"图片"_s};
    return columns;
}

} // namespace

QStringList stocktakingTasks(Database& db)
{
    QStringList tasks;
    // The rows come ordered by the hidden key column, and each name is read as text.
    QSqlQuery q = db.select(u"select [盘点任务] from [库存盘点任务] order by ["_s + kHiddenKey + u']');
    while (q.next())
        tasks << q.value(0).toString();
    return tasks;
}

SqlStatement countLinesStatement(const QString& task)
{
    SqlCondition where;
    where.andEquals(u"[盘点任务]", task);
    return {u"select * from [库存盘点]"_s + where.whereClause() + u" order by [服装编码]"_s, where.values()};
}

SqlStatement stockItemsByCode(const QString& code)
{
    SqlCondition where;
    where.andContains(u"[服装编码]", code);
    return {u"select * from [销售库存]"_s + where.whereClause() + u" order by [服装编码]"_s, where.values()};
}

SqlStatement stockItemsByBarcode(const QString& barcode)
{
    SqlCondition where;
    where.andContains(u"[条形码]", barcode);
    return {u"select * from [销售库存]"_s + where.whereClause() + u" order by [服装编码]"_s, where.values()};
}

qint64 addCountLine(Database& db, const QString& task, const DataSet& item, double bookStock, double counted,
                    const QDate& day)
{
    QString columns = u"[盘点任务]"_s;
    QVariantList values{task};
    for (const QString& c : copiedColumns()) {
        const int f = item.fieldIndex(c);
        // A column the dataset lacks (fieldIndex below 0) or a dataset with no current row (recNo
        // below 0) gives a null value, which the next step handles like any other null.
        QVariant v = f >= 0 && item.recNo() >= 0 ? item.currentValue(f) : QVariant();
        // text columns hold '' rather than null; a price stays as it was
        if (v.isNull() && c != u"销售价格")
            v = u""_s;
        columns += u",["_s + c + u']';
        values << v;
    }
    columns += u",[库存总量],[盘点数量],[盘点日期]"_s;
    // The day is written as zero-padded text, so month 3 day 5 ends in "-03-05".
    values << bookStock << counted << day.toString(u"yyyy-MM-dd"_s);
    // placeholders gives one ? per value: 1 task, 13 copied columns and 3 counts make 17. The key
    // returned is read from kHiddenKey.
    return db.insertReturning(u"insert into [库存盘点] ("_s + columns + u") values ("_s + placeholders(values.size())
                                  + u')',
                              values,
                              kHiddenKey);
}

void deleteStocktakingTask(Database& db, const QVariant& taskKey)
{
    Transaction tx(db);
    // Locked to the commit: a rename at another desk waits, so the lines go with the name
    // the row still has when it goes.
    QSqlQuery row = db.select(u"select [盘点任务] from [库存盘点任务] where ["_s + kHiddenKey + u"]=?"_s
                                  + db.driver().forUpdate(),
                              {taskKey});
    // The row is already gone, so there is nothing to delete; the transaction is rolled back and
    // the call returns without error.
    if (!row.next()) {
        tx.rollback();
        return;
    }
    const QString task = row.value(0).toString();
    // The select is finished before the deletes run on the same database.
    row.finish();
    // The lines go first, by the name read under the lock, and then the task row by its key. Both
    // deletes sit in the same transaction and are committed together.
    db.exec(u"delete from [库存盘点] where [盘点任务]=?"_s, {task});
    db.exec(u"delete from [库存盘点任务] where ["_s + kHiddenKey + u"]=?"_s, {taskKey});
    tx.commit();
}

} // namespace qm
