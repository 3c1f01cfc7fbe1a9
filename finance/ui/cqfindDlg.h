#pragma once

#include "finance/ui/FindDialog.h"

namespace Ui {
class Tfrmcqfind;
}

// 查询: the period of the deposits and withdrawals registers (one dialog for both).
class Tfrmcqfind : public qm::FindDialog<Ui::Tfrmcqfind> {
    Q_OBJECT
public:
    explicit Tfrmcqfind(QWidget* parent = nullptr);
    ~Tfrmcqfind() override;

private:
    void resetBoxes() override;
};

extern Tfrmcqfind* frmcqfind;
