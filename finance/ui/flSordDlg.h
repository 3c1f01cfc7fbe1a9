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
class TfrmFlSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Best-selling categories ("畅销分类排行榜"): the sale lines of a period totalled by the tab's
// attribute, without charts. A tab change lists at once; a showing keeps the last list.
class TfrmFlSort : public qm::FormWindow<QDialog, Ui::TfrmFlSort> {
    Q_OBJECT
public:
    explicit TfrmFlSort(QWidget* parent = nullptr);
    ~TfrmFlSort() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QTabBar* PageControl1 = nullptr;
    QPushButton* Button1 = nullptr;   // 开始统计
    QPushButton* Button2 = nullptr;   // 打印报表
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    // The lines grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void Button1Click();

private:
    bool m_showing = false;
};

extern TfrmFlSort* frmFlSort;
