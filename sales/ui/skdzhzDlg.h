/*
 * Declares the receivables summary window. Its ADOQuery1 is created with the window as parent and
 * feeds its grid.
 */
#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>



namespace Ui {
class Tfrmskdzhz;
}
namespace qm {
class DataSet;
class ListGrid;
}

// 应收款对帐单汇总
class Tfrmskdzhz : public qm::FormWindow<QDialog, Ui::Tfrmskdzhz> {
    Q_OBJECT
public:
    explicit Tfrmskdzhz(QWidget* parent = nullptr);
    ~Tfrmskdzhz() override;


    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern Tfrmskdzhz* frmskdzhz;
