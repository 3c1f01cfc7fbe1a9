#pragma once

#include "finance/ui/FindDialog.h"

namespace Ui {
class Tfrmszfind;
}

// 收支查询: the kind and period of the register's query. The register reads the three
// controls however the dialog was closed.
class Tfrmszfind : public qm::FindDialog<Ui::Tfrmszfind> {
    Q_OBJECT
public:
    explicit Tfrmszfind(QWidget* parent = nullptr);
    ~Tfrmszfind() override;

private:
    void resetBoxes() override;
    bool confirm() override;
};

extern Tfrmszfind* frmszfind;
