#pragma once

#include "finance/ui/CategoryStatWindow.h"

namespace Ui {
class TfrmflKc;
}

// Every stock item of every department totalled by the tab's attribute ("库存商品分类统计"),
// with a chart per measure. Every showing starts on the tab last chosen.
class TfrmflKc : public qm::CategoryStatWindow<Ui::TfrmflKc> {
    Q_OBJECT
public:
    explicit TfrmflKc(QWidget* parent = nullptr);
    ~TfrmflKc() override;
};

extern TfrmflKc* frmflKc;
