#pragma once

#include "sales/ui/MemberListWindow.h"

class QToolButton;

// 会员充值查询: the recharges to look at only; empty until the first query, and the
// last query's rows from show to show.
class TfrmCusChongFind : public MemberListWindow {
    Q_OBJECT
public:
    explicit TfrmCusChongFind(QWidget* parent = nullptr);
    ~TfrmCusChongFind() override;

    QToolButton* ToolButton1 = nullptr;   // 充值查询
    QToolButton* ToolButton2 = nullptr;   // 显示全部

    void ToolButton1Click();
    void ToolButton2Click();
};

extern TfrmCusChongFind* frmCusChongFind;
