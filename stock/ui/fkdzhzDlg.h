#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmfkdzhz;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 应付款对帐单汇总: what is owed to each supplier for the period.
class Tfrmfkdzhz : public qm::FormWindow<QDialog, Ui::Tfrmfkdzhz> {
    Q_OBJECT
public:
    explicit Tfrmfkdzhz(QWidget* parent = nullptr);
    ~Tfrmfkdzhz() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmfkdzhz* frmfkdzhz;
