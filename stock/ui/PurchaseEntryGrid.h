#pragma once

// The colour-size entry grid of the purchase entry: the operator's entry rows as they are
// being typed (column 0 the colour, column n the quantity of slot n), held here until the
// window writes them to [尺码录入详细].

#include "stock/ui/ColourRowsModel.h"
#include "stock/ColourSizeMatrix.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

namespace qm {

class PurchaseEntryModel : public ColourRowsModel {
    Q_OBJECT
public:
    explicit PurchaseEntryModel(QObject* parent = nullptr);

    void setRows(const QList<ColourRow>& rows);
    // The rows worth writing: a row never typed into (no colour, no quantity) is dropped,
    // as a grid drops a new row that was left untouched.
    QList<ColourRow> typedRows() const;
    void appendRow(const QString& colour);
    void removeRowAt(int row);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A quantity must be a number (or empty); any other text is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void quantitiesChanged();
};

// The grid itself: Enter (in a cell or in its editor) is the window's to handle, and the
// window can take over an edit still open in a cell before it writes the rows.
class PurchaseEntryView : public QTableView {
    Q_OBJECT
public:
    explicit PurchaseEntryView(QWidget* parent = nullptr);

    // The colour column's pick list.
    void setColourChoices(const QStringList& colours);
    const QStringList& colourChoices() const { return m_colours; }
    // Writes an open cell editor into the model and closes it.
    void commitPending();
    // The first column not hidden, 0 when all are.
    int firstVisibleColumn() const;

Q_SIGNALS:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringList m_colours;
};

} // namespace qm
