#pragma once

#include "stock/ui/StockLimitWindow.h"

// Low stock ("库存报警"): the stock items whose stock lies below their lower limit, with how far
// below (报警数量). It stays on top of the other windows.
class TfrmUpDownFind : public StockLimitWindow {
    Q_OBJECT
public:
    explicit TfrmUpDownFind(QWidget* parent = nullptr);
};

extern TfrmUpDownFind* frmUpDownFind;
