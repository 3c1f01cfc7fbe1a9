#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/SaleQueries.h"

#include <QDialog>


namespace Ui {
class TfrmHistoryIf;
}

// The sale-line condition dialog ("查询条件") of the sale-line lists and the receipt
// reprint. Every show starts blank; 查询 hands the condition back in WhereText (empty
// when nothing was filled in) with Accepted set.
class TfrmHistoryIf : public qm::FormWindow<QDialog, Ui::TfrmHistoryIf> {
    Q_OBJECT
public:
    explicit TfrmHistoryIf(QWidget* parent = nullptr);
    ~TfrmHistoryIf() override;

    bool Accepted = false;
    qm::SqlCondition WhereText;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // What the boxes hold now.
    qm::SaleLineQueryInput input() const;
};

extern TfrmHistoryIf* frmHistoryIf;

namespace qm {
// The dialog shown modally over the caller: its condition after 查询, nullopt otherwise.
std::optional<SqlCondition> askSaleLineCondition();
} // namespace qm
