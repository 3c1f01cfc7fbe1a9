#pragma once

#include "core/platform/FormWindow.h"
#include "sales/MemberCard.h"

#include <QDialog>

class QAction;

namespace Ui {
class TfrmAddEditCus;
}

// The member card form ("添加" / "修改"): a new card or the member list's current row,
// checked and saved by the member card logic, and the card number written onto the card.
class TfrmAddEditCus : public qm::FormWindow<QDialog, Ui::TfrmAddEditCus> {
    Q_OBJECT
public:
    explicit TfrmAddEditCus(QWidget* parent = nullptr);
    ~TfrmAddEditCus() override;

    QAction* WriteCardAction = nullptr;  // F9

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void WriteMemberCard();

    // What the boxes hold now, and the hidden key of the row being edited (0 for a new card).
    qm::MemberCardTexts texts() const;
    qint64 editedKey() const { return m_key; }

private:
    // The type list, read again as the member types are now.
    void fillTypeList();
    void startNewCard();
    void showCard(const qm::MemberCardTexts& card);
    bool save();
    // The member list as it stands now, on the row of `current` when it is there.
    void readListAgain(qint64 current);

    qint64 m_key = 0;
    qm::MemberCardTexts m_shown;
};

extern TfrmAddEditCus* frmAddEditCus;
