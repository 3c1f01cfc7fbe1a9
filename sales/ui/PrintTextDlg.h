#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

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

    QLineEdit* Edit1 = nullptr;       // 第一行标题
    QLineEdit* Edit2 = nullptr;       // 结束行标语 1
    QLineEdit* Edit3 = nullptr;       // 结束行标语 2
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow() override;
    void BitBtn1Click();
};

extern TfrmPrintText* frmPrintText;
