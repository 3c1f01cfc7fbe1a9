#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmCusydfind;
}

// 顾客订货查询 (the condition): one field equal to a value, or the order day. Accepted
// stays as the last 确定 or 取消 left it when the dialog is shown again.
class TfrmCusydfind : public qm::FormWindow<QDialog, Ui::TfrmCusydfind> {
    Q_OBJECT
public:
    explicit TfrmCusydfind(QWidget* parent = nullptr);
    ~TfrmCusydfind() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;


    void FormShow() override;
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TfrmCusydfind* frmCusydfind;
