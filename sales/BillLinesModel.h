#pragma once

#include "sales/BillInProgress.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

namespace qm {

// The lines of a bill in progress as one model: two rows at the top, the sale list and
// the gift list, each with the bill's lines under it in 23 columns (the barcode, then the
// 22 fields of a line). A list view shows one of them as its root (listRoot()).
class BillLinesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit BillLinesModel(BillInProgress* bill, QObject* parent = nullptr);

    QModelIndex listRoot(LineList list) const;
    // The list a row of lines belongs to; nullopt for the two list rows themselves.
    static std::optional<LineList> listOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A list that titles a column its own way (the wholesale list's "产品编码", "定价").
    void setCaption(int field, const QString& caption);

private:
    BillInProgress* m_bill;
    QHash<int, QString> m_captions;
};

} // namespace qm
