#pragma once

#include "stock/ui/PurchaseListWindow.h"

// The purchases (quantity 0 and above), "采购进货查询".
class TfrmJinMingxi : public PurchaseListWindow {
    Q_OBJECT
public:
    explicit TfrmJinMingxi(QWidget* parent = nullptr);
};

extern TfrmJinMingxi* frmJinMingxi;
