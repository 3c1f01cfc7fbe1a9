#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmPrintText;
}

// "小票打印内容设置": the receipt's title and its two closing lines. The login reads
// them, so the receipts print them from the next start on.
class TfrmPrintText : public qm::FormWindow<QDialog, Ui::TfrmPrintText> {
    Q_OBJECT
public:
    explicit TfrmPrintText(QWidget* parent = nullptr);
    ~TfrmPrintText() override;


    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmPrintText* frmPrintText;
