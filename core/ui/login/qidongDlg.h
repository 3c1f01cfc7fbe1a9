#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class Tfrmqidong;
}

// The splash window shown while the program starts: borderless, centred, one picture.
class Tfrmqidong : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmqidong(QWidget* parent = nullptr);
    ~Tfrmqidong() override;

    QLabel* Image1 = nullptr;

private:
    std::unique_ptr<Ui::Tfrmqidong> ui;
};

extern Tfrmqidong* frmqidong;
