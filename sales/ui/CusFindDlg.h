#pragma once

#include "sales/ui/MemberListWindow.h"

class QToolButton;

// 会员资料查询: the member list to look at only. It stays empty until the first query
// and keeps the last one's rows from show to show.
class TfrmCusFind : public MemberListWindow {
    Q_OBJECT
public:
    explicit TfrmCusFind(QWidget* parent = nullptr);
    ~TfrmCusFind() override;

    QToolButton* ToolButton1 = nullptr;   // 开始查询
    QToolButton* ToolButton2 = nullptr;   // 显示全部

    void ToolButton1Click();
    void ToolButton2Click();
};

extern TfrmCusFind* frmCusFind;
