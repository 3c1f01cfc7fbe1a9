#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

class QRadioButton;
class TCustPrinter;

namespace Ui {
class TfrmSetPos;
}

// "POS机设置": where receipts go - the receipt printer on a port, with its paper width,
// or an installed printer, with its kind - and the test page on either. The login reads
// the choice, so it takes effect at the next start.
class TfrmSetPos : public qm::FormWindow<QDialog, Ui::TfrmSetPos> {
    Q_OBJECT
public:
    explicit TfrmSetPos(QWidget* parent = nullptr);
    ~TfrmSetPos() override;

    TCustPrinter* CustPrinter1 = nullptr;   // the printer test page

    void FormShow() override;
    // The test page PrinterTestPage on the checked port or the selected printer.
    void Button1Click();
    void BitBtn1Click();
    void RadioButton7Click();
    void RadioButton8Click();

    // The caption of the checked port button.
    QString checkedPort() const;

private:
    QList<QRadioButton*> ports() const;
};

extern TfrmSetPos* frmSetPos;
