#pragma once

#include "stock/ui/LogListWindow.h"

namespace qm {
// The columns of both transfer lists, with their footers.
QList<GridColumn> transferGridColumns();
// The transfer query dialog, shown modally: its statement, an empty one when it refused
// (after saying why), or nothing when the person went back.
std::optional<SqlStatement> askTransferQuery();
} // namespace qm

// The transfer register ("商品调拨管理"): the transfer log by target department, new
// transfers, deleting log rows, queries.
class TfrmDiaobo : public LogListWindow {
    Q_OBJECT
public:
    explicit TfrmDiaobo(QWidget* parent = nullptr);

protected:
    QString allSql() const override;
    void addRecords() override;
    std::optional<qm::SqlStatement> askQuery() override;
};

extern TfrmDiaobo* frmDiaobo;
