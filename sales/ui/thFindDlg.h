#pragma once

#include "sales/ui/SaleLineListWindow.h"

// The return lines (合计 below 0).
class TfrmThFind : public SaleLineListWindow {
    Q_OBJECT
public:
    explicit TfrmThFind(QWidget* parent = nullptr);
};

extern TfrmThFind* frmThFind;
