#pragma once

#include "sales/ui/SaleLineListWindow.h"

// The gift lines (合计 0, a line priced at 0 among them).
class TfrmSong : public SaleLineListWindow {
    Q_OBJECT
public:
    explicit TfrmSong(QWidget* parent = nullptr);
};

extern TfrmSong* frmSong;
