#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmCusYdgl;
}
namespace qm {
class DataSet;
class ListGrid;
struct SqlStatement;
} // namespace qm

// 顾客订货查询: the customer orders: query, delete, export to the spreadsheet program.
class TfrmCusYdgl : public qm::FormWindow<QDialog, Ui::TfrmCusYdgl> {
    Q_OBJECT
public:
    explicit TfrmCusYdgl(QWidget* parent = nullptr);
    ~TfrmCusYdgl() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();

private:
};

extern TfrmCusYdgl* frmCusYdgl;
