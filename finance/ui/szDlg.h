#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmsz;
}
namespace qm {
class DataSet;
class RegisterGrid;
}

// 收支管理: the register of extra income and expense, a tree of the kinds and their items
// beside a grid edited in place. Its show rebuilds the tree and leaves the grid's query
// alone, so a caller may open the query before showing it (see openStatement).
class Tfrmsz : public qm::FormWindow<QDialog, Ui::Tfrmsz> {
    Q_OBJECT
public:
    explicit Tfrmsz(QWidget* parent = nullptr);
    ~Tfrmsz() override;

    qm::DataSet* ADOQuery1 = nullptr;

    // Closes the grid's query, gives it the statement and opens it (the register's own
    // lists, or another window's preset, e.g. incomeExpenseStatement of a condition). A row
    // being edited is saved first; one the database refuses stays on show instead.
    void openStatement(const qm::SqlStatement& statement);

    void FormShow() override;
    void TreeView1Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();

    // The row being edited is saved as the window closes (dropped when refused).
    void done(int result) override;
};

extern Tfrmsz* frmsz;
