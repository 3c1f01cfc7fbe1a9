#pragma once

#include <QDialog>

#include <memory>

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class Tfrmjs;
}

namespace qm {
class DataSet;
}

// The screen lock: shown modally over the POS window, it has no close button and no
// cancel, and closes only when a user of the list gives his password. Whoever unlocks,
// the POS stays with the user who logged in.
class Tfrmjs : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmjs(QWidget* parent = nullptr);
    ~Tfrmjs() override;

    QComboBox* ComboBox1 = nullptr;   // the users
    QLineEdit* Edit1 = nullptr;       // the password
    QPushButton* BitBtn1 = nullptr;   // 解锁(&E)
    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow();
    void BitBtn1Click();

    // Esc does not unlock.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::Tfrmjs> ui;
    bool m_unlocked = false;
};

extern Tfrmjs* frmjs;
