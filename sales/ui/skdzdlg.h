/*
 * Declares the receivables statement detail window. Its ADOQuery1 is created with the window as
 * parent and holds the listed bills.
 */
#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmskdz;
}
namespace qm {
class DataSet;
class ListGrid;
}

// 应收款对帐单明细
class Tfrmskdz : public qm::FormWindow<QDialog, Ui::Tfrmskdz> {
    Q_OBJECT
public:
    explicit Tfrmskdz(QWidget* parent = nullptr);
    ~Tfrmskdz() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmskdz* frmskdz;
