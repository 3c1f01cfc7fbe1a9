#pragma once

#include "stock/ColourSizeMatrix.h"

#include <QAbstractTableModel>
#include <QList>

namespace qm {

// Colour rows as a grid shows them: column 0 [颜色], column n the slot [尺码n]. A slot
// never written shows empty. Slot titles are the labels of the item's size set.
class ColourRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ColourRowsModel(QObject* parent = nullptr);

    void setRows(const QList<ColourRow>& rows);
    const QList<ColourRow>& rows() const { return m_rows; }
    void setLabels(const SizeLabels& labels);
    const SizeLabels& labels() const { return m_labels; }
    // Slot 1..25 summed over all rows, empty slots counting as 0.
    double slotSum(int slot) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    // For editable grids built on this one; they announce their own changes.
    QList<ColourRow>& editableRows() { return m_rows; }

private:
    QList<ColourRow> m_rows;
    SizeLabels m_labels;
};

} // namespace qm
