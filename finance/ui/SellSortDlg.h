#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace Ui {
class TfrmSellSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Best-selling goods ("畅销商品排行榜"): quantity, amount, cost and profit per goods code over
// a period, of every brand or of one. Every showing starts with a closed list.
class TfrmSellSort : public qm::FormWindow<QDialog, Ui::TfrmSellSort> {
    Q_OBJECT
public:
    explicit TfrmSellSort(QWidget* parent = nullptr);
    ~TfrmSellSort() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // 按品牌分类查询
    QPushButton* Button1 = nullptr;   // 开始统计
    QPushButton* Button2 = nullptr;   // 报表打印
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmSellSort* frmSellSort;
