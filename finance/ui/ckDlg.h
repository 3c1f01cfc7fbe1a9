/*
 * Declares the deposits register window, which overrides the search button, and its global
 * pointer.
 */
#pragma once

#include "finance/ui/RegisterWindow.h"

// 存款管理: bank deposits.
class Tfrmck : public RegisterWindow {
    Q_OBJECT
public:
    explicit Tfrmck(QWidget* parent = nullptr);
    ~Tfrmck() override;

    void ToolButton5Click() override;
};

extern Tfrmck* frmck;
