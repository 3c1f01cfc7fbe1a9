#pragma once

#include "stock/ui/PurchaseListWindow.h"

// Purchases and returns together, the returns tinted, "采购进货退货明细".
class Tfrmcgjhth : public PurchaseListWindow {
    Q_OBJECT
public:
    explicit Tfrmcgjhth(QWidget* parent = nullptr);
};

extern Tfrmcgjhth* frmcgjhth;
