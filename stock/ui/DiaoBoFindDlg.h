#pragma once

#include "stock/ui/LogListWindow.h"

// The transfer query ("商品调拨查询"): the transfer list without adding or deleting,
// empty until 开始查询 or 显示全部.
class TfrmDiaoBoFind : public LogListWindow {
    Q_OBJECT
public:
    explicit TfrmDiaoBoFind(QWidget* parent = nullptr);

protected:
    QString allSql() const override;
    bool openAtShow() const override { return false; }
    std::optional<qm::SqlStatement> askQuery() override;
};

extern TfrmDiaoBoFind* frmDiaoBoFind;
