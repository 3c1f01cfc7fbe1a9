#pragma once

#include "core/platform/FormWindow.h"

#include <QWidget>


namespace Ui {
class Tfrmqidong;
}

// The splash window shown while the program starts: borderless, centred, one picture.
class Tfrmqidong : public qm::FormWindow<QWidget, Ui::Tfrmqidong> {
    Q_OBJECT
public:
    explicit Tfrmqidong(QWidget* parent = nullptr);
    ~Tfrmqidong() override;

};

extern Tfrmqidong* frmqidong;
