#pragma once

#include "stock/ui/PurchaseListWindow.h"

// The purchase returns (quantity below 0), "采购退货查询".
class Tfrmcgth : public PurchaseListWindow {
    Q_OBJECT
public:
    explicit Tfrmcgth(QWidget* parent = nullptr);
};

extern Tfrmcgth* frmcgth;
