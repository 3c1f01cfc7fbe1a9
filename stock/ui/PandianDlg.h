#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QAction;
class QLineEdit;
class QMenu;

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
