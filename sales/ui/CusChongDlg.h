#pragma once

#include "sales/ui/MemberListWindow.h"

class QToolButton;

// 会员充值管理: the recharge register. Deleting a recharge gives nothing back to the card.
class TfrmCusChong : public MemberListWindow {
    Q_OBJECT
public:
    explicit TfrmCusChong(QWidget* parent = nullptr);
    ~TfrmCusChong() override;

    QToolButton* ToolButton1 = nullptr;   // 会员充值
    QToolButton* ToolButton2 = nullptr;   // 删除
    QToolButton* ToolButton3 = nullptr;   // 充值查询
    QToolButton* ToolButton4 = nullptr;   // 显示全部

    // The ID of the current row, remembered for 删除.
    qint64 CurrentId = 0;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void DataSource1DataChange();

};

extern TfrmCusChong* frmCusChong;

namespace qm {
// "充值查询" of the register and of the recharge query.
void runRechargeQuery(MemberListWindow& list);
} // namespace qm
