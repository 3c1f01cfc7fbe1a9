/*
 * Turns each matrix mode into the text stored for it and back, reads size sets from [服装尺码], and
 * reads colour rows from [尺码汇总] or [进货尺码明细]. Slot n always lives at array index n - 1, and the
 * slot accessors give empty or 0 for any slot outside 1..kSizeSlots. Each query that feeds
 * colourRowFromQuery must select [颜色] first and then slotColumnList(), so column n is slot n. The
 * prepared queries in loadSizeSet and loadColourRow are finished before returning, so the next
 * call can run them again.
 */
#include "stock/ColourSizeMatrix.h"

#include "core/data/Database.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace qm {

const QList<MatrixMode>& matrixModes()
{
    // This order is the order matrixModeTexts lists and the order matrixModeFromText searches.
    static const QList<MatrixMode> modes{MatrixMode::ColourAndSize, MatrixMode::SizeOnly,
                                         MatrixMode::ColourOnly, MatrixMode::NoMatrix};
    return modes;
}

QString matrixModeText(MatrixMode mode)
{
    switch (mode) {
    case MatrixMode::ColourAndSize:
        return u"颜色尺码都需要"_s;
    case MatrixMode::SizeOnly:
        return u"只需要尺码"_s;
    case MatrixMode::ColourOnly:
        return u"只需要颜色"_s;
    case MatrixMode::NoMatrix:
        return u"不用二维表录入"_s;
    }
    // Reached only for a value outside the four enumerators; the empty text matches none of the
    // mode texts.
    return {};
}

QStringList matrixModeTexts()
{
    QStringList out;
    for (MatrixMode m : matrixModes())
        out << matrixModeText(m);
    return out;
}

std::optional<MatrixMode> matrixModeFromText(const QString& text)
{
    for (MatrixMode m : matrixModes()) {
        if (matrixModeText(m) == text)
            return m;
    }
    return std::nullopt;
}

bool keepsColourRows(const QString& modeText)
{
    return modeText != matrixModeText(MatrixMode::NoMatrix);
}

bool showsColourColumn(const QString& modeText)
{
    return modeText != matrixModeText(MatrixMode::SizeOnly);
}

QString SizeSet::label(int slot) const
{
    // Slot 0 or 26 gives the same empty text as an empty label.
    if (slot < 1 || slot > kSizeSlots)
        return {};
    return labels[slot - 1];
}

QList<ListedSize> listedSizes(const SizeLabels& labels)
{
    QList<ListedSize> out;
    // Example: labels "S", "M", "", "L" give {1,S}, {2,M}, {4,L}, and slots 5..25 are left out
    // when empty.
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        if (!labels[slot - 1].isEmpty())
            out << ListedSize{slot, labels[slot - 1]};
    }
    return out;
}

int findSlotByLabel(const SizeLabels& labels, const QString& sizeName)
{
    // An empty label holds no size: a code without a size piece must not land in it.
    int found = 0;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        // There is no break, so a later match overwrites an earlier one: "M" in slots 2 and 5
        // gives 5.
        if (!labels[slot - 1].isEmpty() && labels[slot - 1] == sizeName)
            found = slot;
    }
    return found;
}

std::optional<SizeSet> loadSizeSet(Database& db, const QString& name)
{
    // kept prepared: each scanned barcode finds its size's slot through it
    QSqlQuery& q = db.selectPrepared(u"select [尺码名称],"_s + slotColumnList()
                                         + u",[默认] from [服装尺码] where [尺码名称]=?"_s,
                                     {name});
    // With no row for the name the query is still finished before nullopt is returned.
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    SizeSet set;
    set.name = q.value(0).toString();
    // Column 0 is [尺码名称], columns 1..kSizeSlots are the slots, and [默认] follows at kSizeSlots + 1.
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        set.labels[slot - 1] = q.value(slot).toString();   // a null label reads as empty
    set.isDefault = q.value(kSizeSlots + 1).toBool();
    q.finish();
    return set;
}

int FindSizeSlot(Database& db, const QString& sizeSetName, const QString& sizeName)
{
    // These two names return before any read, even if [服装尺码] holds a set of that name.
    if (sizeSetName == kNoSizeSetName || sizeSetName == kNoneName)
        return 0;
    const std::optional<SizeSet> set = loadSizeSet(db, sizeSetName);
    return set ? findSlotByLabel(set->labels, sizeName) : 0;
}

double ColourRow::quantity(int slot) const
{
    if (slot < 1 || slot > kSizeSlots)
        return 0;
    // A slot that was never written counts as 0 here, the same as a stored 0.
    return quantities[slot - 1].value_or(0.0);
}

void ColourRow::setQuantity(int slot, std::optional<double> value)
{
    // An out-of-range slot is ignored; nullopt empties the slot again.
    if (slot >= 1 && slot <= kSizeSlots)
        quantities[slot - 1] = value;
}

double ColourRow::total() const
{
    double sum = 0;
    // Sums all kSizeSlots slots; empty ones add 0, so a row with no quantities totals 0.
    for (const auto& v : quantities)
        sum += v.value_or(0.0);
    return sum;
}

QString matrixTableName(MatrixTable table)
{
    // Any value other than Stock names the purchase table.
    return table == MatrixTable::Stock ? u"尺码汇总"_s : u"进货尺码明细"_s;
}

QString slotColumnList()
{
    // The list is built once, on the first call, and reused afterwards.
    static const QString list = [] {
        QStringList cols;
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            cols << u'[' + sizeSlotColumn(slot) + u']';
        return cols.join(u',');
    }();
    return list;
}

ColourRow colourRowFromQuery(const QSqlQuery& query)
{
    ColourRow row;
    row.colour = query.value(0).toString();
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        const QVariant v = query.value(slot);
        // A null column stays an empty optional instead of becoming 0.
        if (!v.isNull())
            row.quantities[slot - 1] = v.toDouble();
    }
    return row;
}

QList<ColourRow> loadColourRows(Database& db, MatrixTable table, qint64 ownerId)
{
    // Ordering by the hidden key gives the rows in the order they were stored.
    QSqlQuery q = db.select(u"select [颜色],"_s + slotColumnList() + u" from ["_s
                                + matrixTableName(table) + u"] where [编号]=? order by ["_s
                                + kHiddenKey + u']',
                            {ownerId});
    QList<ColourRow> rows;
    while (q.next())
        rows << colourRowFromQuery(q);
    return rows;
}

std::optional<ColourRow> loadColourRow(Database& db, qint64 stockItemId, const QString& colour)
{
    // top 1 with the same ordering picks the first stored row of that colour.
    QSqlQuery& q = db.selectPrepared(u"select top 1 [颜色],"_s + slotColumnList()
                                         + u" from [尺码汇总] where [编号]=? and [颜色]=? order by ["_s
                                         + kHiddenKey + u']',
                                     {stockItemId, colour});
    std::optional<ColourRow> row;
    if (q.next())
        row = colourRowFromQuery(q);
    q.finish();
    return row;
}

} // namespace qm
