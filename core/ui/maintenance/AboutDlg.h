#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TfrmAbout;
}

// One picture filling the window: the product and how to reach its maker.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    QLabel* Image1 = nullptr;

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
};

extern TfrmAbout* frmAbout;
