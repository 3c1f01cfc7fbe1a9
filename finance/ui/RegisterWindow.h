#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "finance/CashRegisters.h"

#include <QDialog>


namespace Ui {
class RegisterWindow;
}
namespace qm {
class DataSet;
class RegisterGrid;
}

// A money register kept by hand in an editable grid: 添加, 删除, 查询, 显示全部, 报表打印,
// Excel and 退出 over the register's table. The four registers differ by their
// description (CashRegisters.h) and their query dialog.
class RegisterWindow : public qm::FormWindow<QDialog, Ui::RegisterWindow> {
    Q_OBJECT
public:
    RegisterWindow(qm::CashRegister kind, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;

    const qm::RegisterSpec& spec() const { return m_spec; }

    // The pick lists rebuilt, then every row.
    void FormShow() override;
    void ToolButton1Click();
    void ToolButton12Click();
    virtual void ToolButton5Click() = 0;
    void ToolButton6Click();
    void ToolButton2Click();
    void ToolButton8Click();
    // Replaces the list (a row being edited is saved first).
    void openList(const qm::SqlStatement& st);

    void done(int result) override;

private:
    const qm::RegisterSpec& m_spec;
};
