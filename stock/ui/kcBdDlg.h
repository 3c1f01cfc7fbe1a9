#pragma once

#include "stock/ui/LogListWindow.h"

// The stock-change register ("库存变动管理"): the stock-change log, new changes, deleting
// log rows, queries.
class TfrmkcBd : public LogListWindow {
    Q_OBJECT
public:
    explicit TfrmkcBd(QWidget* parent = nullptr);

    static QList<qm::GridColumn> gridColumns();

protected:
    QString allSql() const override;
    void addRecords() override;
    std::optional<qm::SqlStatement> askQuery() override;
};

extern TfrmkcBd* frmkcBd;
