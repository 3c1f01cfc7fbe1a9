#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmAddsz;
}

// 添加收支: one extra income or expense of the till, written to [收支管理].
class TfrmAddsz : public qm::FormWindow<QDialog, Ui::TfrmAddsz> {
    Q_OBJECT
public:
    explicit TfrmAddsz(QWidget* parent = nullptr);
    ~TfrmAddsz() override;


    void FormShow() override;
    void ComboBox1Click();
    void BitBtn1Click();
};

extern TfrmAddsz* frmAddsz;
