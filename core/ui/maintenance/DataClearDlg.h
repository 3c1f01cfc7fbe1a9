#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmDataClear;
}

// Clearing old sales, return and gift records, each kind for a period of its own.
class TfrmDataClear : public qm::FormWindow<QDialog, Ui::TfrmDataClear> {
    Q_OBJECT
public:
    explicit TfrmDataClear(QWidget* parent = nullptr);
    ~TfrmDataClear() override;


    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmDataClear* frmDataClear;
