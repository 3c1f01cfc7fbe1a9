#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace Ui {
class TfrmPandian;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 库存盘点: the count lines of a stocktaking task. The person chooses a task, finds a stock
// item by goods code, barcode or the stock query dialog (picking one when several match),
// types the counted quantity and adds a line that keeps the book stock beside it; lines
// where the two differ are tinted. Counting never changes the stock.
class TfrmPandian : public qm::FormWindow<QDialog, Ui::TfrmPandian> {
    Q_OBJECT
public:
    explicit TfrmPandian(QWidget* parent = nullptr);
    ~TfrmPandian() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;   // the task's count lines
    qm::DataSet* ADOQuery2 = nullptr;   // the stock items found
    qm::ListGrid* DBGridEh1 = nullptr;
    QComboBox* ComboBox1 = nullptr;     // 请选择盘点任务
    QPushButton* BitBtn1 = nullptr;     // 删除(&D)
    QPushButton* Button1 = nullptr;     // 报表打印
    QPushButton* Button2 = nullptr;     // 导出数据
    QPushButton* Button4 = nullptr;     // 选择输出列
    QPushButton* BitBtn2 = nullptr;     // 关闭
    QLineEdit* Edit1 = nullptr;         // 货号【F2】
    QLineEdit* Edit4 = nullptr;         // 条形码【F3】
    QPushButton* Button3 = nullptr;     // 高级查询(&F)
    QLineEdit* Edit2 = nullptr;         // 库存数量 (read-only)
    QLineEdit* Edit3 = nullptr;         // 盘点数量
    QToolButton* SpeedButton2 = nullptr; // add the count line
    QMenu* PopupMenu1 = nullptr;        // the export kinds under 导出数据
    QAction* actCode = nullptr;         // F2
    QAction* actBarcode = nullptr;      // F3

    void FormShow() override;
    void ComboBox1Change();
    void Edit1KeyPress();   // Enter
    void Edit4KeyPress();   // Enter
    void Button3Click();
    void SpeedButton2Click();
    void BitBtn1Click();
    void Button1Click();
    void Button4Click();
    void BitBtn2Click();

private:
    bool taskChosen();
    // Opens the found items; none: the message and `box` selected; several: the picker.
    // Then the book stock of the item used shows and the counted quantity takes the focus.
    void findItems(const qm::SqlStatement& statement, const QString& noneMessage, QLineEdit* box);

    bool m_filling = false;
};

extern TfrmPandian* frmPandian;
