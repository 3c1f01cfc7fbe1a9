#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmfkdz;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 应付款对帐单明细: the purchase rows of one supplier in the period; their 进货金额 sum is
// that supplier's 应付金额 in the summary.
class Tfrmfkdz : public qm::FormWindow<QDialog, Ui::Tfrmfkdz> {
    Q_OBJECT
public:
    explicit Tfrmfkdz(QWidget* parent = nullptr);
    ~Tfrmfkdz() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmfkdz* frmfkdz;
