#pragma once

#include "finance/ui/CategoryStatWindow.h"

namespace Ui {
class TfrmFlCg;
}

// Purchase rows of a period totalled by the tab's attribute ("采购进货分类统计"), with a chart per
// measure. Every showing starts on the first tab.
class TfrmFlCg : public qm::CategoryStatWindow<Ui::TfrmFlCg> {
    Q_OBJECT
public:
    explicit TfrmFlCg(QWidget* parent = nullptr);
    ~TfrmFlCg() override;
};

extern TfrmFlCg* frmFlCg;
