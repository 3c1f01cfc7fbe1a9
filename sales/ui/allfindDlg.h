#pragma once

#include "sales/ui/SaleLineListWindow.h"

#include <optional>

// Every sale line by bill number ("全部明细"): returns drawn light cyan, gifts light yellow.
// Other windows may open it on their own condition (the gross-profit drill-down).
class TfrmAllFind : public SaleLineListWindow {
    Q_OBJECT
public:
    explicit TfrmAllFind(QWidget* parent = nullptr);

    // The list query (the same data set as ADOQuery1).
    qm::DataSet* ADOQuery2 = nullptr;

    // The next show opens the list on these lines instead of starting empty; the show
    // after it starts empty again.
    void presetQuery(const qm::SqlCondition& where);
    void FormShow() override;

    // The background of a line: returns and gifts stand out, the rest is plain.
    static QColor lineColour(const qm::DataSet& data, int row);

private:
    std::optional<qm::SqlCondition> m_preset;
};

extern TfrmAllFind* frmAllFind;
