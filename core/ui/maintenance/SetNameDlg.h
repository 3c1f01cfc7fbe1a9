#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class TfrmSetName;
}
namespace qm {
class DataSet;
}

// The shop name, [系统信息].店铺名称, as the login window shows it at its next showing.
class TfrmSetName : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetName(QWidget* parent = nullptr);
    ~TfrmSetName() override;

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmSetName> ui;
};

extern TfrmSetName* frmSetName;
