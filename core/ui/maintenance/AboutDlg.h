#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmAbout;
}

// One picture filling the window: the product and how to reach its maker.
class TfrmAbout : public qm::FormWindow<QDialog, Ui::TfrmAbout> {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

};

extern TfrmAbout* frmAbout;
