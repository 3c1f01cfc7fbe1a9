#pragma once

#include "core/data/SqlText.h"
#include "finance/CashRegisters.h"
#include "finance/ui/FindDialog.h"
#include "finance/ui/RegisterFindBoxes.h"

namespace qm {

// 收款查询 and 付款查询: the register's statement for the filled conditions (SqlText, when
// Accepted). The form has the party box Edit1, the account box ComboBox1, the date switch
// CheckBox1 and the period DateTimePicker1/2.
template <class UiForm>
class RegisterFindDialog : public FindDialog<UiForm> {
public:
    SqlStatement SqlText;

protected:
    RegisterFindDialog(CashRegister kind, QWidget* parent) : FindDialog<UiForm>(parent), m_kind(kind)
    {
        const UiForm& f = *this->ui;
        m_boxes = {f.Edit1, f.ComboBox1, f.CheckBox1, f.DateTimePicker1, f.DateTimePicker2};
    }

private:
    void resetBoxes() override { m_boxes.reset(m_kind); }
    bool confirm() override
    {
        SqlText = m_boxes.statement(m_kind);
        return true;
    }

    CashRegister m_kind;
    RegisterFindBoxes m_boxes;
};

} // namespace qm
