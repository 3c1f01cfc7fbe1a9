#pragma once

#include "sales/ui/SaleLineListWindow.h"

// The sale lines (合计 above 0, wholesale lines among them) with, below the list, the
// stock matrix of the item the current line sold as it stands now.
class TfrmSellHistory : public SaleLineListWindow {
    Q_OBJECT
public:
    explicit TfrmSellHistory(QWidget* parent = nullptr);

    void FormShow() override;
    // The current line changed: the matrix shows its item.
    void DataSource1DataChange();
};

extern TfrmSellHistory* frmSellHistory;
