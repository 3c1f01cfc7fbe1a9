#pragma once

#include <QDialog>

#include <memory>

class QPushButton;

namespace Ui {
class TfrmTableInit;
}

// Data initialisation: empties the data tables to start afresh, after a warning.
class TfrmTableInit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTableInit(QWidget* parent = nullptr);
    ~TfrmTableInit() override;

    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭

    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TfrmTableInit> ui;
};

extern TfrmTableInit* frmTableInit;
