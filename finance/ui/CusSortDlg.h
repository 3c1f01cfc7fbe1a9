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
class TfrmCusSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Member spending ("会员消费排名"): what each member spent and earned in a period, the biggest
// spender first. Every showing starts with a closed list.
class TfrmCusSort : public qm::FormWindow<QDialog, Ui::TfrmCusSort> {
    Q_OBJECT
public:
    explicit TfrmCusSort(QWidget* parent = nullptr);
    ~TfrmCusSort() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QPushButton* Button1 = nullptr;   // 开始统计
    QPushButton* Button2 = nullptr;   // 报表打印
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmCusSort* frmCusSort;
