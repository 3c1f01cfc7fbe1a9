#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

// How a column is written, read and compared; each engine renders a kind in its own type.
enum class ColumnKind {
    Text,       // '' when empty, never NULL
    LongText,   // free notes (备注)
    Integer,
    Number,     // floating point: quantities, discount factors, points
    Money,
    Date,       // yyyy-mm-dd
    TimeText,   // hh:mm:ss as text
    DateTime,   // yyyy-mm-dd hh:mm:ss
    YesNo,
    AutoKey     // assigned by the database on insert, never reused
};

struct ColumnDef {
    QString name;
    ColumnKind kind;
    // Integer, Number and Money columns read 0 when a row is added without them. Size-slot
    // quantities are the exception: an untouched slot stays NULL (shown empty, summed as 0).
    bool defaultZero = true;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;   // system column order; the hidden key, when there is one, last
    QString key;                // the AutoKey column: the system's own or kHiddenKey
    bool hiddenKey = false;     // true when key is kHiddenKey (grids and exports leave it out)
    QList<QStringList> uniques; // keys the system names, unique in the database too
    QList<QStringList> indexes; // for the queries a shop runs every day
    // Text columns searched for any part of their value ("like '%x%'") on large tables:
    // a trigram index answers those searches (SQLite: an FTS5 table named
    // trigramTableName(name), PostgreSQL: pg_trgm GIN indexes).
    QStringList trigramColumns;

    // Both engines compare names without case, so lookups do too (gdid finds gdId).
    const ColumnDef* column(const QString& name) const;
    // The columns a person sees: every column but the hidden ones.
    QList<ColumnDef> visibleColumns() const;
};

// The key column added to the tables whose rows the system identifies by value only.
inline const QString kHiddenKey = QStringLiteral("qm_key");
// The member password's hash in [会员资料]: the card form's password box writes here, and
// no grid, export or report ever shows it.
inline const QString kMemberPasswordColumn = QStringLiteral("qm_pwhash");
// Columns of our own that the system does not name (the hidden key, hashes): all begin
// with "qm_", and grids, exports and reports leave them out.
bool isHiddenColumn(QStringView name);

// The FTS5 table that holds the trigrams of a table's trigramColumns on SQLite.
inline QString trigramTableName(const QString& table) { return table + QStringLiteral("_trigram"); }

// The 51 tables of the database, in a fixed order.
const QList<TableDef>& schemaTables();
// nullptr when there is no such table; case-insensitive like the engines.
const TableDef* findTable(const QString& name);

// The 49 right columns of [管理员], in the order the login reads them.
const QStringList& adminRightColumns();

// "尺码1" ... "尺码25": the size-slot column of slot n (1-based).
QString sizeSlotColumn(int slot);
inline constexpr int kSizeSlots = 25;

} // namespace qm
