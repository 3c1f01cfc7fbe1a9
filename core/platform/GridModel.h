#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

#include <functional>

namespace qm {

class DataSet;
class GridColumns;

// Decides whether a row of the result is drawn on the tint colour (returns, exhausted
// stock); the window gives it.
using GridRowTint = std::function<bool(const DataSet& data, int row)>;
// The background of a row where lists tell more than one kind of row apart; an invalid
// colour draws the row plain.
using GridRowColour = std::function<QColor(const DataSet& data, int row)>;
// Takes what a person typed into a cell of an editable grid; false refuses it (the cell
// keeps its value). Without one the grid only reads.
using GridCellWriter = std::function<bool(int row, int column, const QString& text)>;

// The rows of an open data set under the columns of a list grid. Values are read from the
// data set when the view asks for them, so a large result costs nothing up front.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Background of tinted rows: red 0x93, green 0xFF, blue 0xFF.
    static QColor tintColor() { return QColor(0x93, 0xFF, 0xFF); }
    // The header's title of a column with all its levels ("上级|下级").
    static constexpr int FullTitleRole = Qt::UserRole + 1;

    explicit GridModel(GridColumns* columns, QObject* parent = nullptr);
    ~GridModel() override;

    void setDataSet(DataSet* data);
    DataSet* dataSet() const;
    GridColumns* columns() const { return m_columns; }
    void setRowTint(GridRowTint tint);
    void setRowColour(GridRowColour colour);
    void setBaseFont(const QFont& font) { m_font = font; }
    void setCellWriter(GridCellWriter writer) { m_writer = std::move(writer); }

    // The text a cell shows; empty for a closed data set or a field the result lacks.
    QString displayText(int row, int column) const;
    // The first non-null value of the column is a number.
    bool isNumericColumn(int column) const;
    // The data set's index of the column's field, -1 when the result lacks it.
    int fieldOf(int column) const { return m_fieldOf.value(column, -1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void reload();
    void mapFields();
    // The data set's row for a row of the model: the data set tells of an insert or a
    // removal after it has happened, while the model still has to show the old rows.
    int sourceRow(int row) const;
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowDataChanged(int row);
    void onCounted();

    GridColumns* m_columns;
    QPointer<DataSet> m_data;
    QList<QMetaObject::Connection> m_connections;
    QList<int> m_fieldOf;
    int m_rows = 0;
    int m_inserting = -1;
    int m_removing = -1;
    GridRowTint m_tint;
    GridRowColour m_colour;
    GridCellWriter m_writer;
    QFont m_font;
};

// The text of a value as a grid shows it: empty for null, numbers as their shortest
// decimal text.
QString gridValueText(const QVariant& value);

} // namespace qm
