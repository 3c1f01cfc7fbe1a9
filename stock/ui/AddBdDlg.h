#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmAddBd;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The new stock change ("添加变动"): stock items found through the stock query dialog, a
// change type and a quantity, the colours and sizes picked for goods with a matrix, and
// the change booked. The window stays open with type, quantity and note kept, for the
// next change; the item's row in the grid is read again after each one.
class TfrmAddBd : public qm::FormWindow<QDialog, Ui::TfrmAddBd> {
    Q_OBJECT
public:
    explicit TfrmAddBd(QWidget* parent = nullptr);
    ~TfrmAddBd() override;

    qm::DataSet* ADOQuery1 = nullptr;   // the stock items found

    void FormShow() override;
    void ComboBox1Change();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmAddBd* frmAddBd;
