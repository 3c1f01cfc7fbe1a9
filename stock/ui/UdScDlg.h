#pragma once

#include "core/platform/FormWindow.h"
#include "stock/StockBatchEdit.h"

#include <QDialog>


namespace Ui {
class TfrmUdSc;
}

// The batch edit of stock items ("销售库存批量修改"): one text column and/or one price
// column set on every item the last stock query chose (every item when there was none).
class TfrmUdSc : public qm::FormWindow<QDialog, Ui::TfrmUdSc> {
    Q_OBJECT
public:
    explicit TfrmUdSc(QWidget* parent = nullptr);
    ~TfrmUdSc() override;


    void FormShow() override;
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();

    // The edit the boxes describe.
    qm::BatchEditRequest request() const;
};

extern TfrmUdSc* frmUdSc;
