#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QShowEvent;

namespace Ui {
class TfrmPrintText;
}

// "小票打印内容设置": the receipt's title and its two closing lines. The login reads
// them, so the receipts print them from the next start on.
class TfrmPrintText : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintText(QWidget* parent = nullptr);
    ~TfrmPrintText() override;

    QLineEdit* Edit1 = nullptr;       // 第一行标题
    QLineEdit* Edit2 = nullptr;       // 结束行标语 1
    QLineEdit* Edit3 = nullptr;       // 结束行标语 2
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmPrintText> ui;
};

extern TfrmPrintText* frmPrintText;
