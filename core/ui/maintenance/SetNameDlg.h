#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmSetName;
}
namespace qm {
class DataSet;
}

// The shop name, [系统信息].店铺名称, as the login window shows it at its next showing.
class TfrmSetName : public qm::FormWindow<QDialog, Ui::TfrmSetName> {
    Q_OBJECT
public:
    explicit TfrmSetName(QWidget* parent = nullptr);
    ~TfrmSetName() override;

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 关闭
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmSetName* frmSetName;
