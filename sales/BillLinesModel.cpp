/*
 * Presents a BillInProgress's two line lists as a two-level Qt item model: top rows 0 and 1 stand
 * for the lists, and each list's lines sit under its row. Each index's internal id records its
 * level and list, so parent() rebuilds the list row without stored state. The constructor turns
 * the bill's insert, remove and change signals into the model's begin/end row calls and
 * dataChanged, so the bill must emit each "about to" signal before its matching completion signal.
 * Column titles come from saleLineCaptions() unless setCaption() overrides one.
 */
#include "sales/BillLinesModel.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// The internal id of an index: 0 for the two list rows, 1 + the list for a line under one.
constexpr quintptr kListRow = 0;
// Adding 1 keeps every line id clear of kListRow, even for a list whose value is 0; listOf()
// subtracts the 1 again.
quintptr lineId(LineList list) { return 1 + quintptr(list); }

} // namespace

BillLinesModel::BillLinesModel(BillInProgress* bill, QObject* parent)
    : QAbstractItemModel(parent), m_bill(bill)
{
    connect(bill, &BillInProgress::linesAboutToBeInserted, this, [this](LineList list, int first, int last) {
        beginInsertRows(listRoot(list), first, last);
    });
    connect(bill, &BillInProgress::linesInserted, this, [this] { endInsertRows(); });
    connect(bill, &BillInProgress::linesAboutToBeRemoved, this, [this](LineList list, int first, int last) {
        beginRemoveRows(listRoot(list), first, last);
    });
    connect(bill, &BillInProgress::linesRemoved, this, [this] { endRemoveRows(); });
    connect(bill, &BillInProgress::lineChanged, this, [this](LineList list, int row) {
        const QModelIndex root = listRoot(list);
        // The whole row, column 0 through FieldCount - 1, is reported, since the signal does not
        // say which field changed.
        emit dataChanged(index(row, 0, root), index(row, SaleLine::FieldCount - 1, root));
    });
}

QModelIndex BillLinesModel::listRoot(LineList list) const
{
    // The list's value doubles as its top-level row, which index() relies on when it reads the
    // list back from parent.row().
    return createIndex(int(list), 0, kListRow);
}

std::optional<LineList> BillLinesModel::listOf(const QModelIndex& index)
{
    if (!index.isValid() || index.internalId() == kListRow)
        return std::nullopt;
    return LineList(index.internalId() - 1);
}

QModelIndex BillLinesModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, kListRow);
    // Lines carry their list in the id, so parent() needs no lookup.
    return createIndex(row, column, lineId(LineList(parent.row())));
}

QModelIndex BillLinesModel::parent(const QModelIndex& child) const
{
    const std::optional<LineList> list = listOf(child);
    return list ? listRoot(*list) : QModelIndex();
}

int BillLinesModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return 2;
    // Only column 0 of a list row has children; a line, or another column of a list row, has none.
    if (parent.internalId() != kListRow || parent.column() != 0)
        return 0;
    return int(m_bill->lines(LineList(parent.row())).size());
}

int BillLinesModel::columnCount(const QModelIndex&) const
{
    return SaleLine::FieldCount;
}

QVariant BillLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const std::optional<LineList> list = listOf(index);
    if (!list)
        return index.column() == 0 ? QVariant(index.row() == 0 ? u"销售"_s : u"赠品"_s) : QVariant();
    return m_bill->lines(*list).at(index.row()).fieldText(index.column());
}

QVariant BillLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= SaleLine::FieldCount)
        return {};
    // An override from setCaption() wins over the shared default caption for that field.
    return m_captions.value(section, saleLineCaptions().at(section));
}

void BillLinesModel::setCaption(int field, const QString& caption)
{
    m_captions.insert(field, caption);
    // Views repaint only this one header section.
    emit headerDataChanged(Qt::Horizontal, field, field);
}

Qt::ItemFlags BillLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (!listOf(index))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace qm
