#pragma once

#include "core/base/Money.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>
#include <QStringList>


namespace Ui {
class TfrmXg;
}

// Edits the quantity, discount and total of one bill line (the POS and the wholesale
// window). The total follows the quantity and discount, rounded to a whole unit; a user
// with the round-off right may overtype it.
class TfrmXg : public qm::FormWindow<QDialog, Ui::TfrmXg> {
    Q_OBJECT
public:
    explicit TfrmXg(QWidget* parent = nullptr);
    ~TfrmXg() override;

    // Result: true after 确定, false when shown and after 取消.
    bool Accepted = false;


    // Fills the boxes from the list texts of a line (caption and 22 fields); the total
    // last, so that the editor opens with the line's own amount.
    void LoadLine(const QStringList& lineTexts);

    // What 确定 accepted, as the list shows numbers.
    QString QuantityText() const;
    QString DiscountText() const;
    QString AmountText() const;
    qm::Money Amount() const;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    // Quantity or discount changed: the total follows.
    void recomputeTotal();

    // Esc and the close box: 取消.
    void reject() override;
};

extern TfrmXg* frmXg;
