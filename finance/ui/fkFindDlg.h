#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "finance/ui/RegisterFindBoxes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class TfrmfkFind;
}

// 付款查询: the register's statement for the filled conditions (SqlText, when Accepted).
class TfrmfkFind : public qm::FormWindow<QDialog, Ui::TfrmfkFind> {
    Q_OBJECT
public:
    explicit TfrmfkFind(QWidget* parent = nullptr);
    ~TfrmfkFind() override;

    QComboBox* edit1 = nullptr;            // the party, free text allowed
    QComboBox* ComboBox1 = nullptr;        // the account, free text allowed
    QCheckBox* CheckBox1 = nullptr;        // 日期
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消
    bool Accepted = false;
    qm::SqlStatement SqlText;

    void FormShow() override;
    void BitBtn1Click();

private:
    qm::RegisterFindBoxes boxes() const;
};

extern TfrmfkFind* frmfkFind;
