#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QCloseEvent;

namespace Ui {
class Tfrmjs;
}

namespace qm {
class DataSet;
}

// The screen lock: shown modally over the POS window, it has no close button and no
// cancel, and closes only when a user of the list gives his password. Whoever unlocks,
// the POS stays with the user who logged in.
class Tfrmjs : public qm::FormWindow<QDialog, Ui::Tfrmjs> {
    Q_OBJECT
public:
    explicit Tfrmjs(QWidget* parent = nullptr);
    ~Tfrmjs() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void BitBtn1Click();

    // Esc does not unlock.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unlocked = false;
};

extern Tfrmjs* frmjs;
