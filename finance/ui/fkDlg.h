/*
 * Declares the payments register window, which overrides the search button, and its global
 * pointer.
 */
#pragma once

#include "finance/ui/RegisterWindow.h"

// 付款管理: money paid to suppliers.
class Tfrmfk : public RegisterWindow {
    Q_OBJECT
public:
    explicit Tfrmfk(QWidget* parent = nullptr);
    ~Tfrmfk() override;

    void ToolButton5Click() override;
};

extern Tfrmfk* frmfk;
