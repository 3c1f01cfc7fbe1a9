#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmMl;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 毛利润分析: a period's sales, extra income and expense, and the gross profit they make, as
// four coloured rows; a double-click on a row lists what makes up its figure. Every
// showing starts empty on today; nothing is summed until 统计.
class TfrmMl : public qm::FormWindow<QDialog, Ui::TfrmMl> {
    Q_OBJECT
public:
    explicit TfrmMl(QWidget* parent = nullptr);
    ~TfrmMl() override;

    qm::DataSet* ADOQuery1 = nullptr;   // the four rows

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void DBGridEh1DblClick();
};

extern TfrmMl* frmMl;
