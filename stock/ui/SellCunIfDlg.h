#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>
#include <QVariantList>


namespace Ui {
class TfrmSellCunIf;
}

// The stock query dialog ("销售库存查询条件"): one instance for the whole run. The person
// fills any of thirteen boxes and a purchase-date range; 查询 hands back the condition on
// [销售库存] as a value (WhereText) and the statement over it (SqlText). Whatever is typed
// only ever becomes a bound value: a quote, "--", "%" or "_" is matched as the character
// it is.
//
// Callers show it modally and, when Accepted, either open SqlText or add WhereText to a
// statement of their own. WhereText is shared between windows: it keeps the condition of
// the last 查询 made anywhere, also after a later 返回.
class TfrmSellCunIf : public qm::FormWindow<QDialog, Ui::TfrmSellCunIf> {
    Q_OBJECT
public:
    explicit TfrmSellCunIf(QWidget* parent = nullptr);
    ~TfrmSellCunIf() override;

    // False at every show and after 返回; true after 查询.
    bool Accepted = false;
    // "select * from [销售库存]" with " where " and the condition when there is one;
    // emptied at every show.
    qm::SqlStatement SqlText;
    // The condition alone; empty when no term was given. Only 查询 sets it.
    qm::SqlCondition WhereText;


    // The department every query of this user is held to: the login's sales department
    // unless that is "全部" (or empty); empty when the user may query any department.
    QString lockedDepartment() const { return m_lockedDepartment; }

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // Esc and the close box: 返回.
    void reject() override;

private:
    // The condition the boxes describe, terms in the order the matching mode gives.
    qm::SqlCondition buildCondition() const;
    void fillChoices();

    QString m_lockedDepartment;
};

extern TfrmSellCunIf* frmSellCunIf;
