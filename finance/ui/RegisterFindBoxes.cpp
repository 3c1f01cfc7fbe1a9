/*
 * Fills and reads the boxes shared by the receipts and payments find dialogs: reset reloads the
 * pick lists from the register kind names and empties the boxes, and statement turns their
 * contents into its query.
 */
#include "finance/ui/RegisterFindBoxes.h"

#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "finance/ui/RankingTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace qm {

void RegisterFindBoxes::reset(CashRegister kind) const
{
    const RegisterSpec& spec = registerSpec(kind);
    party->clear();
    account->clear();
    guarded([&] {
        party->addItems(registerParties(db(), spec));
        account->addItems(registerAccounts(db(), spec));
    });
    // Cleared after the lists are added, since adding items to an empty box makes the first one
    // current.
    party->setEditText(QString());
    account->setEditText(QString());
    byDate->setChecked(false);
    setToday(from, to);
}

SqlStatement RegisterFindBoxes::statement(CashRegister kind) const
{
    RegisterQuery q;
    q.party = party->currentText();
    q.account = account->currentText();
    q.byDate = byDate->isChecked();
    q.from = from->date();
    q.to = to->date();
    return registerQueryStatement(registerSpec(kind), q);
}

} // namespace qm
