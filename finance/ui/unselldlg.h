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
class Tfrmunsell;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Unsold goods ("未卖商品统计"): the stock of the items no sale line names, ever or in a period
// ("按时间段统计"), of every brand or of one. Every showing starts with a closed list.
class Tfrmunsell : public qm::FormWindow<QDialog, Ui::Tfrmunsell> {
    Q_OBJECT
public:
    explicit Tfrmunsell(QWidget* parent = nullptr);
    ~Tfrmunsell() override;

    static QList<qm::GridColumn> gridColumns();

    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;   // 按时间段统计
    QComboBox* ComboBox1 = nullptr;   // 按品牌分类查询
    QPushButton* Button1 = nullptr;   // 开始统计
    QPushButton* Button2 = nullptr;   // 打印报表
    QPushButton* Button3 = nullptr;   // 导出数据
    QPushButton* Button4 = nullptr;   // 关闭
    qm::ListGrid* DBGridEh1 = nullptr;
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern Tfrmunsell* frmunsell;
