#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "finance/ui/RegisterFindBoxes.h"

#include <QDialog>


namespace Ui {
class TfrmfkFind;
}

// 付款查询: the register's statement for the filled conditions (SqlText, when Accepted).
class TfrmfkFind : public qm::FormWindow<QDialog, Ui::TfrmfkFind> {
    Q_OBJECT
public:
    explicit TfrmfkFind(QWidget* parent = nullptr);
    ~TfrmfkFind() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;

    void FormShow() override;
    void BitBtn1Click();

private:
    qm::RegisterFindBoxes boxes() const;
};

extern TfrmfkFind* frmfkFind;
