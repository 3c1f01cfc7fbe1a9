#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmPandianSel;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 选择盘点商品: one of the stock items a stocktaking search found. It has no result: both
// buttons close it, and the item used is the row current when it closes.
class TfrmPandianSel : public qm::FormWindow<QDialog, Ui::TfrmPandianSel> {
    Q_OBJECT
public:
    explicit TfrmPandianSel(QWidget* parent = nullptr);
    ~TfrmPandianSel() override;

    // The found items (not owned); the grid moves their current row.
    void setItems(qm::DataSet* items);


    // The current row changed: its note and picture show.
    void DataSource1DataChange();

private:
    qm::DataSet* m_items = nullptr;
};

extern TfrmPandianSel* frmPandianSel;
