#pragma once

#include "core/base/ShownNumber.h"
#include "core/platform/FormWindow.h"
#include "stock/ColourSizeMatrix.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;

namespace Ui {
class TfrmAddEdit;
}

namespace qm {
class ColourRowsModel;
class DataSet;
class PurchaseEntryModel;
class PurchaseEntryView;
struct PurchaseEntry;
class SqlCondition;
} // namespace qm

// The purchase entry ("采购进货登记" / "采购退货登记"): the only window through which goods
// enter the system. The person types or looks up a goods, its attributes and prices, its
// matrix mode and size set, and the quantities by colour and size (or one quantity);
// "保存继续【F3】" saves the purchase (stock booked, purchase logged) and starts the next
// entry in the same window. A return is the same entry with negative quantities.
//
// The colour-size quantities are typed into the entry grid, which holds them until
// "保存数据" (or leaving the grid, or the save itself) writes them to the operator's entry
// rows; the quantity box then shows their total.
class TfrmAddEdit : public qm::FormWindow<QDialog, Ui::TfrmAddEdit> {
    Q_OBJECT
public:
    explicit TfrmAddEdit(QWidget* parent = nullptr);
    ~TfrmAddEdit() override;

    // The goods picture viewer ("放大图片") for a file name in photo/, set where that
    // viewer is built; until then the button does nothing.
    static std::function<void(const QString& picture)> ShowPicture;

    // The size sets; its current row is the entry's size set.
    qm::DataSet* ADOQuery5 = nullptr;

    // 商品基本信息
    // 商品销售信息
    // single colour and size
    // entry grid
    // buttons
    QAction* Action1 = nullptr;          // F3
    QAction* Action2 = nullptr;          // F5

    qm::PurchaseEntryModel* entryModel() const { return m_entry; }
    // The labels titling the grid's size columns (the operator's title row).
    const qm::SizeLabels& titleLabels() const { return m_title; }
    // The entry's size set: the current row of ADOQuery5, empty when there is none.
    QString currentSizeSetName() const;
    // The purchase as the boxes hold it (numbers that do not parse count as 0; a number box
    // left as a loaded goods filled it carries the stored value).
    qm::PurchaseEntry currentEntry() const;

    void FormShow() override;
    // 颜色尺码 chosen
    void DBComboBox1Change();
    void SpeedButton1Click();   // 保存继续【F3】
    void SpeedButton4Click();   // 更换尺码
    void SpeedButton5Click();   // 插入新行
    void SpeedButton6Click();   // 删除数据
    void BitBtn1Click();        // 保存数据
    void Button1Click();        // 生成条码【F5】
    void Button2Click();        // 查库存
    void SpeedButton7Click();   // 选择图片
    void SpeedButton8Click();   // 取消图片
    void SpeedButton9Click();   // 放大图片
    void DBEdit2Change();       // 产品名称 typed: the mnemonic
    void DBEdit5Change();       // 进货折扣 typed
    void DBEdit5Exit();         // 进货折扣 left: the purchase price
    void DBEdit7Exit();         // 进货价格 left: the discount
    void DBEdit13Exit();        // 条形码 left: the goods of that barcode
    // Enter in the entry grid.
    void DBGridEh2Enter();
    // An item chosen in one of the looked-up combo boxes.
    void ComboSelect(QComboBox* box);

    // Writes the grid's rows to the operator's entry rows and sets 进货数量 to their
    // total over the labelled slots; "请输入颜色！" and false when a row lacks its colour.
    bool saveGrid();
    // The sum of one slot column ("尺码3") over the operator's entry rows.
    double getFieldCount(const QString& column) const;
    // The first unlabelled slot of the title row; 26 when all are labelled.
    int getfCount() const;
    void showGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();
    void onFocusChanged(QWidget* old, QWidget* now);
    // A fresh purchase row: the defaults, the mode given, the goods information kept
    // from the entry before when asked.
    void startEntry(const QString& mode, const qm::PurchaseEntry* keep);
    // Grid, single colour/size panel and quantity box as the mode wants them.
    void setModeControls(const QString& mode, bool focusGrid);
    void openSizeSets(const QString& sql, const QVariantList& values = {});
    qm::SizeLabels currentSizeSetLabels() const;
    void writeTitleRow(const qm::SizeLabels& labels);
    void reloadTitle();
    void reloadEntryRows();
    void updateFooter();
    // Loads a stock item's goods into the entry; the barcode only when asked.
    void loadGoods(qint64 stockItemId, bool copyBarcode);
    // The one stock item matching the condition, or the one picked among several;
    // nullopt when none matches or the picker was cancelled.
    std::optional<qint64> pickGoods(const qm::SqlCondition& where);
    void showPicture(const QString& fileName);
    void hidePicture();
    // The number in a box, or a warning and the focus there.
    std::optional<double> numberIn(QLineEdit* box, const QString& caption, double limit,
                                   bool emptyIsZero = false);
    // The stored value of a number box still showing what loadGoods filled it with;
    // nullopt once the person changed it, or when the item stores nothing there.
    std::optional<QVariant> filledValue(const QLineEdit* box) const;
    // A box's number: the stored one while left as filled, else the typed one within `limit`.
    std::optional<double> boxNumber(const QLineEdit* box, double limit) const;
    QString mode() const;

    qm::PurchaseEntryModel* m_entry = nullptr;
    qm::ColourRowsModel* m_titleModel = nullptr;
    qm::ColourRowsModel* m_footerModel = nullptr;
    qm::SizeLabels m_title;
    // The number boxes a loaded goods filled: the text shown and the value stored.
    QHash<const QLineEdit*, qm::ShownNumber> m_filled;
    // The box of 进货价格 and 进货折扣 the window figured last from the other, with the text
    // it put there: the person typed the other one.
    const QLineEdit* m_figured = nullptr;
    QString m_figuredText;
    bool m_mnemonicFailed = false;
    bool m_inSaveGrid = false;
};

extern TfrmAddEdit* frmAddEdit;
