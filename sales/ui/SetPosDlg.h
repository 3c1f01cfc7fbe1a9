#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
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

    QRadioButton* RadioButton7 = nullptr;   // POS小票打印机
    QRadioButton* RadioButton8 = nullptr;   // 普通打印机
    QGroupBox* GroupBox1 = nullptr;         // 选择POS机连接端口
    QRadioButton* RadioButton1 = nullptr;   // COM1
    QRadioButton* RadioButton2 = nullptr;   // COM2
    QRadioButton* RadioButton3 = nullptr;   // COM3
    QRadioButton* RadioButton4 = nullptr;   // COM4
    QRadioButton* RadioButton5 = nullptr;   // LPT1
    QRadioButton* RadioButton6 = nullptr;   // LPT2
    QComboBox* ComboBox1 = nullptr;         // port printer paper: 58MM, 76MM
    QGroupBox* GroupBox2 = nullptr;         // 选择普通打印机
    QListWidget* ListBox1 = nullptr;        // the installed printers
    QComboBox* ComboBox2 = nullptr;         // printer kind: 自定义, 58MM
    QPushButton* Button1 = nullptr;         // 打印测试
    QPushButton* BitBtn1 = nullptr;         // 保存退出
    QPushButton* BitBtn2 = nullptr;         // 取消退出
    QPlainTextEdit* Memo1 = nullptr;        // the note on the two kinds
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
