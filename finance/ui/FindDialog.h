#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QPushButton>

namespace qm {

// A query dialog whose caller reads what was filled in once it closes. 确定 (BitBtn1) takes
// it, when confirm() agrees, and closes the dialog with Accepted set; 取消 (BitBtn2, where
// the form has one) closes it with Accepted cleared. Every showing starts afresh through
// resetBoxes().
template <class UiForm>
class FindDialog : public FormWindow<QDialog, UiForm> {
public:
    bool Accepted = false;

    void FormShow() override
    {
        resetBoxes();
        Accepted = false;
    }

    // 确定
    void BitBtn1Click()
    {
        if (!confirm())
            return;
        Accepted = true;
        this->accept();
    }

protected:
    explicit FindDialog(QWidget* parent) : FormWindow<QDialog, UiForm>(parent)
    {
        UiForm& f = *this->ui;
        QObject::connect(f.BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
        if constexpr (requires { f.BitBtn2; }) {
            QObject::connect(f.BitBtn2, &QPushButton::clicked, this, [this] {
                Accepted = false;
                this->reject();
            });
        }
    }

    virtual void resetBoxes() = 0;
    // Takes what is filled in; false keeps the dialog open (after saying why).
    virtual bool confirm() { return true; }
};

} // namespace qm
