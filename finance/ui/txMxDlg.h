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
class TfrmtxMx;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The salesmen's sale lines ("推销员推销明细") of a period, of every salesman or of one; the
// lines are read as the list scrolls. Every showing starts with a closed list.
class TfrmtxMx : public qm::FormWindow<QDialog, Ui::TfrmtxMx> {
    Q_OBJECT
public:
    explicit TfrmtxMx(QWidget* parent = nullptr);
    ~TfrmtxMx() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // 选择推销员：
    QPushButton* Button1 = nullptr;   // 查询
    QPushButton* Button2 = nullptr;   // 打印
    QPushButton* Button3 = nullptr;   // 导出
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh2 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern TfrmtxMx* frmtxMx;
