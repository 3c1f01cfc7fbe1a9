#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace Ui {
class TfrmCaiSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The salesmen's commission summary ("推销员推销汇总"): lines, quantity, amount and commission per
// salesman in a period, by the goods' commission per unit or by the share `tc` of the
// settings file, read again at every showing. No title sort.
class TfrmCaiSort : public qm::FormWindow<QDialog, Ui::TfrmCaiSort> {
    Q_OBJECT
public:
    explicit TfrmCaiSort(QWidget* parent = nullptr);
    ~TfrmCaiSort() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;   // 按提成金额统计
    QRadioButton* RadioButton2 = nullptr;   // 按销售额百分比统计
    QPushButton* Button1 = nullptr;   // 开始统计
    QPushButton* Button2 = nullptr;   // 报表打印
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    // The share as the settings file holds it, read at showing.
    QString tc;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmCaiSort* frmCaiSort;
