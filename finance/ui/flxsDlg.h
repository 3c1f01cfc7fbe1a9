#pragma once

#include "finance/ui/CategoryStatWindow.h"

namespace Ui {
class TfrmFlXs;
}

// Sale lines of a period totalled by the tab's attribute ("销售记录分类统计"), with a chart per
// measure. Every showing starts on the first tab.
class TfrmFlXs : public qm::CategoryStatWindow<Ui::TfrmFlXs> {
    Q_OBJECT
public:
    explicit TfrmFlXs(QWidget* parent = nullptr);
    ~TfrmFlXs() override;
};

extern TfrmFlXs* frmFlXs;
