#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class TfrmAddBd;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The new stock change ("添加变动"): stock items found through the stock query dialog, a
// change type and a quantity, the colours and sizes picked for goods with a matrix, and
// the change booked. The window stays open with type, quantity and note kept, for the
// next change; the item's row in the grid is read again after each one.
class TfrmAddBd : public qm::FormWindow<QDialog, Ui::TfrmAddBd> {
    Q_OBJECT
public:
    explicit TfrmAddBd(QWidget* parent = nullptr);
    ~TfrmAddBd() override;

    qm::DataSet* ADOQuery1 = nullptr;   // the stock items found
    QComboBox* ComboBox1 = nullptr;     // 变动类型
    QLineEdit* Edit1 = nullptr;         // 变动数量
    QLineEdit* Edit2 = nullptr;         // 操作员
    QLineEdit* Edit3 = nullptr;         // 出入库
    QPlainTextEdit* Memo1 = nullptr;    // 备注
    QPushButton* Button1 = nullptr;     // 查询库存商品
    qm::ListGrid* DBGridEh1 = nullptr;
    QPushButton* BitBtn1 = nullptr;     // 确定变动
    QPushButton* BitBtn2 = nullptr;     // 关闭返回

    void FormShow() override;
    void ComboBox1Change();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmAddBd* frmAddBd;
