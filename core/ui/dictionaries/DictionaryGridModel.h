#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace qm {

class DataSet;

// One column of a dictionary grid: the field it shows and its title (the field's name
// when empty). A check column shows a yes/no field as a check box.
struct DictionaryColumn {
    DictionaryColumn(QString field, QString title = {}, int width = 0, bool check = false)
        : field(std::move(field)), title(std::move(title)), width(width), check(check) {}

    QString field;
    QString title;
    int width;   // pixels; 0 keeps the grid's default
    bool check;
};

// The rows of a DataSet for a grid, current row and pending edits included. The hidden
// key and any field not listed stay out of sight. When made editable, the cells of the
// DataSet's current row take typed values (the size-set grid is its own entry surface).
class DictionaryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DictionaryGridModel(DataSet* data, QList<DictionaryColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    const QList<DictionaryColumn>& columns() const { return m_columns; }

private:
    void resetFromData();
    int fieldOf(int column) const;

    DataSet* m_data;
    QList<DictionaryColumn> m_columns;
    QList<int> m_fieldIndex;   // per grid column, resolved when the data opens
    int m_rows = 0;            // what the views were last told
    bool m_editable = false;
};

} // namespace qm
