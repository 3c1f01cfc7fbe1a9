#pragma once

#include "core/platform/FormWindow.h"
#include "stock/StockBatchEdit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TfrmUdSc;
}

// The batch edit of stock items ("销售库存批量修改"): one text column and/or one price
// column set on every item the last stock query chose (every item when there was none).
class TfrmUdSc : public qm::FormWindow<QDialog, Ui::TfrmUdSc> {
    Q_OBJECT
public:
    explicit TfrmUdSc(QWidget* parent = nullptr);
    ~TfrmUdSc() override;

    QCheckBox* CheckBox1 = nullptr;   // the text line
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;   // the price line
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 修改
    QPushButton* BitBtn2 = nullptr;   // 返回

    void FormShow() override;
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();

    // The edit the boxes describe.
    qm::BatchEditRequest request() const;
};

extern TfrmUdSc* frmUdSc;
