#pragma once

#include "core/data/SqlText.h"

#include <QDialog>

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class TfrmCusChongIf;
}

// 充值查询: the recharge query dialog of the register and the recharge query. Both use
// the one instance, so the register re-opens on the last statement given in either.
class TfrmCusChongIf : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCusChongIf(QWidget* parent = nullptr);
    ~TfrmCusChongIf() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;   // emptied at every show

    QLineEdit* Edit1 = nullptr;       // 会员卡号
    QLineEdit* Edit2 = nullptr;       // 会员姓名
    QDateEdit* DateEdit1 = nullptr;   // 充值日期
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCusChongIf> ui;
};

extern TfrmCusChongIf* frmCusChongIf;
