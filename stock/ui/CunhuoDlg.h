#pragma once

#include "stock/ui/StockLimitWindow.h"

// Overstock ("库存积压"): the stock items whose stock lies above their upper limit, with how far
// above (积压数量).
class TfrmCunHuo : public StockLimitWindow {
    Q_OBJECT
public:
    explicit TfrmCunHuo(QWidget* parent = nullptr);
};

extern TfrmCunHuo* frmCunHuo;
