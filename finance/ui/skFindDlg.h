#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "finance/ui/RegisterFindBoxes.h"

#include <QDialog>


namespace Ui {
class TfrmskFind;
}

// 收款查询: the register's statement for the filled conditions (SqlText, when Accepted).
class TfrmskFind : public qm::FormWindow<QDialog, Ui::TfrmskFind> {
    Q_OBJECT
public:
    explicit TfrmskFind(QWidget* parent = nullptr);
    ~TfrmskFind() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;

    void FormShow() override;
    void BitBtn1Click();

private:
    qm::RegisterFindBoxes boxes() const;
};

extern TfrmskFind* frmskFind;
