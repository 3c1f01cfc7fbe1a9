#pragma once

#include "core/platform/FormWindow.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/StockItemSave.h"

#include <QDialog>

#include <optional>

class QAction;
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
