#pragma once

#include "stock/StockItemSave.h"
#include "stock/ui/PurchaseEntryGrid.h"

#include <QList>

namespace qm {

// A stock item's colour rows as the item editor changes them: typed quantities and
// colours, deleted rows, each row remembering its key in [尺码汇总] and whether it was
// changed, until the editor saves them in one go.
class StockColourRowsModel : public PurchaseEntryModel {
    Q_OBJECT
public:
    explicit StockColourRowsModel(QObject* parent = nullptr);

    void setEditedRows(const QList<EditedColourRow>& rows);
    QList<EditedColourRow> editedRows() const;
    // Keys of the stored rows deleted since setEditedRows.
    const QList<qint64>& deletedKeys() const { return m_deleted; }
    void deleteRow(int row);

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QList<EditedColourRow> m_meta;   // keys and changed flags, parallel to rows()
    QList<qint64> m_deleted;
};

} // namespace qm
