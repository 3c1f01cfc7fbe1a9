#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmcqfind;
}

// 查询: the period of the deposits and withdrawals registers (one dialog for both).
class Tfrmcqfind : public qm::FormWindow<QDialog, Ui::Tfrmcqfind> {
    Q_OBJECT
public:
    explicit Tfrmcqfind(QWidget* parent = nullptr);
    ~Tfrmcqfind() override;

    bool Accepted = false;

    void FormShow() override;
};

extern Tfrmcqfind* frmcqfind;
