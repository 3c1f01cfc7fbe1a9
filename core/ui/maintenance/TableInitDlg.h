#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmTableInit;
}

// Data initialisation: empties the data tables to start afresh, after a warning.
class TfrmTableInit : public qm::FormWindow<QDialog, Ui::TfrmTableInit> {
    Q_OBJECT
public:
    explicit TfrmTableInit(QWidget* parent = nullptr);
    ~TfrmTableInit() override;


    void BitBtn1Click();
};

extern TfrmTableInit* frmTableInit;
