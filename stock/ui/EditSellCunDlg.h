#pragma once

#include "core/platform/FormWindow.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/StockItemSave.h"

#include <QDialog>

#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace Ui {
class TfrmEditSellCun;
}

namespace qm {
class ColourRowsModel;
class PurchaseEntryView;
class StockColourRowsModel;
} // namespace qm

// The item editor ("修改库存商品"): corrects one stock item of the goods list, its
// attributes, prices, barcode and picture and, for goods with a matrix, its colour rows,
// whose labelled slots make the item's total. Nothing is written before 保存信息; 取消退出
// and the close box drop every change.
class TfrmEditSellCun : public qm::FormWindow<QDialog, Ui::TfrmEditSellCun> {
    Q_OBJECT
public:
    explicit TfrmEditSellCun(QWidget* parent = nullptr);
    ~TfrmEditSellCun() override;

    // Reads the item and its colour rows into the boxes and sets the form the item's
    // matrix mode asks for. Database errors are thrown.
    void editItem(qint64 id);
    qint64 itemId() const { return m_item.id; }
    // True after a 保存信息 in the last showing.
    bool Saved = false;

    QLineEdit* DBEdit1 = nullptr;        // 服装编码
    QLineEdit* DBEdit2 = nullptr;        // 服装名称
    QComboBox* DBComboBox2 = nullptr;    // 所属部门
    QComboBox* DBComboBox5 = nullptr;    // 厂家
    QDateEdit* dxDBDateEdit1 = nullptr;  // 进货日期
    QComboBox* DBComboBox7 = nullptr;    // 品牌
    QComboBox* DBComboBox10 = nullptr;   // 商品类型
    QComboBox* DBComboBox11 = nullptr;   // 计量单位
    QComboBox* DBComboBox13 = nullptr;   // 季节
    QComboBox* DBComboBox1 = nullptr;    // 颜色尺码设置, never changed
    QLineEdit* DBEdit13 = nullptr;       // 条形码
    QPushButton* Button1 = nullptr;      // 生成条码【F5】
    QLineEdit* DBEdit6 = nullptr;        // 库存总量
    QLineEdit* DBEdit7 = nullptr;        // 进货价格
    QLineEdit* DBEdit8 = nullptr;        // 销售价格
    QLineEdit* DBEdit9 = nullptr;        // 库存上限
    QLineEdit* DBEdit10 = nullptr;       // 库存下限
    QLineEdit* DBEdit5 = nullptr;        // 进货折扣
    QPlainTextEdit* DBMemo1 = nullptr;   // 备注
    QLineEdit* DBEdit11 = nullptr;       // 提成金额
    QLabel* Image1 = nullptr;
    QPushButton* SpeedButton7 = nullptr; // 选择图片
    QPushButton* SpeedButton9 = nullptr; // 放大图片
    QPushButton* SpeedButton8 = nullptr; // 取消图片
    QLineEdit* DBEdit12 = nullptr;       // 图片, hidden
    QWidget* Panel1 = nullptr;           // the form without a matrix
    QComboBox* DBComboBox3 = nullptr;    // 颜色名
    QComboBox* DBComboBox8 = nullptr;    // 颜色代码
    QComboBox* DBComboBox4 = nullptr;    // 尺码名
    QComboBox* DBComboBox9 = nullptr;    // 尺码代码
    QComboBox* DBComboBox12 = nullptr;   // 类型代码, hidden
    QComboBox* DBComboBox14 = nullptr;   // 品牌代码, hidden
    QComboBox* DBComboBox15 = nullptr;   // 季节代码, hidden
    qm::PurchaseEntryView* DBGridEh2 = nullptr;
    QTableView* DBGridEh2Footer = nullptr;
    QPushButton* SpeedButton6 = nullptr; // 删除数据
    QPushButton* SpeedButton2 = nullptr; // 保存信息【F3】
    QPushButton* SpeedButton3 = nullptr; // 取消退出
    QAction* SaveAction = nullptr;       // F3
    QAction* BarcodeAction = nullptr;    // F5

    qm::StockColourRowsModel* colourRows() const { return m_rows; }

    void DBComboBox5Click();
    void DBEdit5Exit();
    void DBComboBox10Click();
    void DBComboBox7Click();
    void DBComboBox13Click();
    void DBComboBox3Click();
    void DBComboBox8Click();
    void DBComboBox4Click();
    void DBComboBox9Click();
    void Button1Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void SpeedButton8Click();
    void SpeedButton6Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

private:
    void fillChoices();
    void showRecord();
    void setMatrixForm(bool matrix);
    void showPicture(const QString& picture);
    void updateFooter();
    void moveRight();
    // The record as the boxes hold it; nullopt (with a message shown) when a number box
    // holds no number.
    std::optional<qm::StockItemRecord> recordFromBoxes();

    // The item as it was read: a save writes only what the boxes changed against it.
    qm::StockItemRecord m_item;
    std::optional<qm::SizeLabels> m_labels;
    qm::StockColourRowsModel* m_rows = nullptr;
    qm::ColourRowsModel* m_footer = nullptr;
};

extern TfrmEditSellCun* frmEditSellCun;
