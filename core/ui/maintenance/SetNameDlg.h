#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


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

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmSetName* frmSetName;
