#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmszfind;
}

// 收支查询: the kind and period of the register's query. The register reads the three
// controls however the dialog was closed.
class Tfrmszfind : public qm::FormWindow<QDialog, Ui::Tfrmszfind> {
    Q_OBJECT
public:
    explicit Tfrmszfind(QWidget* parent = nullptr);
    ~Tfrmszfind() override;


    void FormShow() override;
    void BitBtn1Click();
};

extern Tfrmszfind* frmszfind;
