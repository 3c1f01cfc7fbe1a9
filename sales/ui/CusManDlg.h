#pragma once

#include "sales/ui/MemberListWindow.h"

class QToolButton;

// 会员资料管理: the member list. The card form edits or appends through it.
class TfrmCusMan : public MemberListWindow {
    Q_OBJECT
public:
    explicit TfrmCusMan(QWidget* parent = nullptr);
    ~TfrmCusMan() override;

    // true: the card form opens a new card; false: it edits the current row.
    bool AddMode = false;

    QToolButton* ToolButton1 = nullptr;   // 会员开户
    QToolButton* ToolButton2 = nullptr;   // 资料修改
    QToolButton* ToolButton3 = nullptr;   // 删除会员
    QToolButton* ToolButton4 = nullptr;   // 查询会员
    QToolButton* ToolButton5 = nullptr;   // 显示全部

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();

    // The hidden key of the current row; 0 when the list is empty.
    qint64 currentKey() const;

private:
    void showCardForm(bool add);
};

extern TfrmCusMan* frmCusMan;

namespace qm {
// "查询会员" of the member list and "开始查询" of the member query: the query dialog,
// then the list opened on its statement when it was accepted.
void runMemberQuery(MemberListWindow& list);
} // namespace qm
