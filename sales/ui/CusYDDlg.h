#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class TCustPrinter;

namespace Ui {
class TfrmCusYd;
}

// 顾客订货: takes one customer order with its deposit and prints its ticket.
class TfrmCusYd : public qm::FormWindow<QDialog, Ui::TfrmCusYd> {
    Q_OBJECT
public:
    explicit TfrmCusYd(QWidget* parent = nullptr);
    ~TfrmCusYd() override;

    TCustPrinter* CustPrinter1 = nullptr;   // the ticket on the Windows printer

    void FormShow() override;
    void BitBtn1Click();

private:
    // False when the receipt port was not ready: the window stays open.
    bool printTicket();
};

extern TfrmCusYd* frmCusYd;
