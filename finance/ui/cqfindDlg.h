#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace Ui {
class Tfrmcqfind;
}

// 查询: the period of the deposits and withdrawals registers (one dialog for both).
class Tfrmcqfind : public qm::FormWindow<QDialog, Ui::Tfrmcqfind> {
    Q_OBJECT
public:
    explicit Tfrmcqfind(QWidget* parent = nullptr);
    ~Tfrmcqfind() override;

    QDateEdit* dt1 = nullptr;
    QDateEdit* dt2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消
    bool Accepted = false;

    void FormShow() override;
};

extern Tfrmcqfind* frmcqfind;
