/*
 * Keeps each operator's colour-size grid in two work tables, reached only through DeskRows, which
 * scopes every select, insert and delete to that operator's rows. The title row holds the labels
 * of the size slots; the entry rows hold a colour and its slot quantities. Each writer deletes the
 * operator's rows and writes the new ones inside one Transaction, so a failure leaves the old rows
 * in place. Readers turn the rows back into SizeLabels or ColourRow values.
 */
#include "stock/SizeEntry.h"

#include "core/data/Database.h"
#include "core/data/DeskRows.h"
#include "core/data/SqlText.h"

#include <QStringList>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

DeskRows titleRows(Database& db, const QString& operatorName)
{
    return DeskRows(db, u"尺码录入"_s, operatorName);
}

DeskRows entryRows(Database& db, const QString& operatorName)
{
    return DeskRows(db, u"尺码录入详细"_s, operatorName);
}

} // namespace

void BuildSizeTitleRow(Database& db, const QString& operatorName, const SizeLabels& labels)
{
    Transaction tx(db);
    DeskRows title = titleRows(db, operatorName);
    // Deleting first means this function leaves one title row, which is the row readSizeTitleRow's
    // "top 1" then finds.
    title.removeAll();
    QVariantList values{u"颜色"_s};
    for (const QString& label : labels)
        values << label;   // an empty label is stored as ''
    title.insert(u"[颜色],"_s + slotColumnList(), values);
    tx.commit();
}

std::optional<SizeLabels> readSizeTitleRow(Database& db, const QString& operatorName)
{
    const SqlStatement mine = titleRows(db, operatorName).select(u"top 1 "_s + slotColumnList());
    QSqlQuery q = db.select(mine.text, mine.values);
    if (!q.next())
        return std::nullopt;
    SizeLabels labels;
    // Only the slot columns are selected, so query column i is slot i+1: slot 1 reads value(0).
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels[slot - 1] = q.value(slot - 1).toString();
    return labels;
}

void clearSizeEntry(Database& db, const QString& operatorName)
{
    Transaction tx(db);
    titleRows(db, operatorName).removeAll();
    entryRows(db, operatorName).removeAll();
    tx.commit();
}

void clearEntryRows(Database& db, const QString& operatorName)
{
    entryRows(db, operatorName).removeAll();
}

void writeEntryRows(Database& db, const QString& operatorName, const QList<ColourRow>& rows)
{
    // The colours are checked before the transaction opens and before anything is deleted, so a
    // refused list leaves the stored rows as they were.
    for (const ColourRow& row : rows) {
        // A colour of only blanks counts as none. A colour that passes is written as typed,
        // without trimming.
        if (row.colour.trimmed().isEmpty())
            throw DbError(u"请输入颜色！"_s);
    }
    Transaction tx(db);
    DeskRows entries = entryRows(db, operatorName);
    entries.removeAll();
    const QString columns = u"[颜色],"_s + slotColumnList();
    for (const ColourRow& row : rows) {
        QVariantList values{row.colour};
        for (const auto& v : row.quantities)
            values << (v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()));
        entries.insert(columns, values);
    }
    tx.commit();
}

QList<ColourRow> readEntryRows(Database& db, const QString& operatorName)
{
    const SqlStatement mine = entryRows(db, operatorName).select(u"[颜色],"_s + slotColumnList());
    QSqlQuery q = db.select(mine.text, mine.values);
    QList<ColourRow> rows;
    while (q.next())
        rows << colourRowFromQuery(q);
    return rows;
}

double entrySlotSum(Database& db, const QString& operatorName, int slot)
{
    // A slot out of range returns 0 without a query, so sizeSlotColumn is only asked for a valid
    // slot.
    if (slot < 1 || slot > kSizeSlots)
        return 0;
    const SqlCondition mine = entryRows(db, operatorName).condition();
    const QVariant sum = db.scalar(u"select sum(["_s + sizeSlotColumn(slot) + u"]) from [尺码录入详细]"_s
                                       + mine.whereClause(),
                                   mine.values());
    // SQL sum gives null over no rows or over only null cells, which is read here as 0.
    return sum.isNull() ? 0.0 : sum.toDouble();
}

int firstUnlabelledSlot(const SizeLabels& labels)
{
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        if (labels[slot - 1].isEmpty())
            return slot;
    }
    // One past the last slot when every label is filled, so a caller can test the result against
    // kSizeSlots for a full set.
    return kSizeSlots + 1;
}

} // namespace qm
