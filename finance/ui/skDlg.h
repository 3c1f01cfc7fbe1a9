#pragma once

#include "finance/ui/RegisterWindow.h"

// 收款管理: money received from customers, settlements of bills on account included.
class Tfrmsk : public RegisterWindow {
    Q_OBJECT
public:
    explicit Tfrmsk(QWidget* parent = nullptr);
    ~Tfrmsk() override;

    void ToolButton5Click() override;
};

extern Tfrmsk* frmsk;
