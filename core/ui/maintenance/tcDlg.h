#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class TfrmTc;
}

// The salesmen's commission share, [SetUserInfo] tc of setini/init_ini.ini, which the
// commission summary reads at each showing.
class TfrmTc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTc(QWidget* parent = nullptr);
    ~TfrmTc() override;

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 关闭

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmTc> ui;
};

extern TfrmTc* frmTc;
