/*
 * Declares the withdrawals register window, which overrides the search button, and its global
 * pointer.
 */
#pragma once

#include "finance/ui/RegisterWindow.h"

// 取款管理: bank withdrawals.
class Tfrmqk : public RegisterWindow {
    Q_OBJECT
public:
    explicit Tfrmqk(QWidget* parent = nullptr);
    ~Tfrmqk() override;

    void ToolButton5Click() override;
};

extern Tfrmqk* frmqk;
