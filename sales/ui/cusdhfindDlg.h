#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QMenu;
class QToolButton;

namespace Ui {
class Tfrmcsdhfind;
}
namespace qm {
class DataSet;
class ListGrid;
struct SqlStatement;
} // namespace qm

// 会员兑换查询: the exchanges done, empty at each show until a query runs.
class Tfrmcsdhfind : public qm::FormWindow<QDialog, Ui::Tfrmcsdhfind> {
    Q_OBJECT
public:
    explicit Tfrmcsdhfind(QWidget* parent = nullptr);
    ~Tfrmcsdhfind() override;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::ListGrid* DBGridEh1 = nullptr;
    QToolButton* ToolButton1 = nullptr;   // 开始查询
    QToolButton* ToolButton2 = nullptr;   // 显示全部
    QToolButton* ToolButton3 = nullptr;   // 导出数据
    QToolButton* ToolButton4 = nullptr;   // 报表打印
    QToolButton* ToolButton5 = nullptr;   // 关闭返回
    QMenu* PopupMenu1 = nullptr;          // the export kinds

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();

private:
    void openList(const qm::SqlStatement& statement);
};

extern Tfrmcsdhfind* frmcsdhfind;
