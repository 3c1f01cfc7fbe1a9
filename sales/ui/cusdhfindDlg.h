#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QMenu;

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
    QMenu* PopupMenu1 = nullptr;          // the export kinds

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();

private:
};

extern Tfrmcsdhfind* frmcsdhfind;
