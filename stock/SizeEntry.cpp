#include "stock/SizeEntry.h"

#include "core/data/Database.h"
#include "core/data/SqlText.h"

#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
void BuildSizeTitleRow(Database& db, const QString& operatorName, const SizeLabels& labels)
{
    Transaction tx(db);
    db.exec(u"delete from [尺码录入] where [操作员]=?"_s, {operatorName});
    QVariantList values{operatorName, u"颜色"_s};
    for (const QString& label : labels)
        values << label;   // an empty label is stored as ''
    db.exec(u"insert into [尺码录入] ([操作员],[颜色],"_s + slotColumnList() + u") values ("_s
                + placeholders(2 + kSizeSlots) + u')',
            values);
    tx.commit();
}

std::optional<SizeLabels> readSizeTitleRow(Database& db, const QString& operatorName)
{
    QSqlQuery q = db.select(u"select top 1 "_s + slotColumnList()
                                + u" from [尺码录入] where [操作员]=? order by ["_s + kHiddenKey
                                + u']',
                            {operatorName});
    if (!q.next())
        return std::nullopt;
    SizeLabels labels;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels[slot - 1] = q.value(slot - 1).toString();
    return labels;
}

void clearSizeEntry(Database& db, const QString& operatorName)
{
    Transaction tx(db);
    db.exec(u"delete from [尺码录入] where [操作员]=?"_s, {operatorName});
    db.exec(u"delete from [尺码录入详细] where [操作员]=?"_s, {operatorName});
    tx.commit();
}

void clearEntryRows(Database& db, const QString& operatorName)
{
    db.exec(u"delete from [尺码录入详细] where [操作员]=?"_s, {operatorName});
}

void writeEntryRows(Database& db, const QString& operatorName, const QList<ColourRow>& rows)
{
    for (const ColourRow& row : rows) {
        if (row.colour.trimmed().isEmpty())
            throw DbError(u"请输入颜色！"_s);
    }
    Transaction tx(db);
    clearEntryRows(db, operatorName);
    const QString insert = u"insert into [尺码录入详细] ([操作员],[颜色],"_s + slotColumnList()
                           + u") values ("_s + placeholders(2 + kSizeSlots) + u')';
    for (const ColourRow& row : rows) {
        QVariantList values{operatorName, row.colour};
        for (const auto& v : row.quantities)
            values << (v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()));
        db.exec(insert, values);
    }
    tx.commit();
}

QList<ColourRow> readEntryRows(Database& db, const QString& operatorName)
{
    QSqlQuery q = db.select(u"select [颜色],"_s + slotColumnList()
                                + u" from [尺码录入详细] where [操作员]=? order by ["_s + kHiddenKey
                                + u']',
                            {operatorName});
    QList<ColourRow> rows;
    while (q.next())
        rows << colourRowFromQuery(q);
    return rows;
}

double entrySlotSum(Database& db, const QString& operatorName, int slot)
{
    if (slot < 1 || slot > kSizeSlots)
        return 0;
    const QVariant sum = db.scalar(u"select sum(["_s + sizeSlotColumn(slot)
                                       + u"]) from [尺码录入详细] where [操作员]=?"_s,
                                   {operatorName});
    return sum.isNull() ? 0.0 : sum.toDouble();
}

int firstUnlabelledSlot(const SizeLabels& labels)
{
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        if (labels[slot - 1].isEmpty())
            return slot;
    }
    return kSizeSlots + 1;
}

} // namespace qm
