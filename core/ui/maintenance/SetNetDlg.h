#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TfrmSetNet;
}

// The network setup wizard: the single-user or the network edition, the connection to the
// server tested on connections of its own, the catalog created on the server, and
// [setnet] of setini/init_ini.ini written for the next start. The running program's
// connection is never touched.
class TfrmSetNet : public qm::FormWindow<QDialog, Ui::TfrmSetNet> {
    Q_OBJECT
public:
    explicit TfrmSetNet(QWidget* parent = nullptr);
    ~TfrmSetNet() override;

    // Page 1 "选择版本"
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;   // 单机版
    QRadioButton* RadioButton2 = nullptr;   // 网络版
    QPushButton* BitBtn1 = nullptr;         // 确定
    QPushButton* BitBtn2 = nullptr;         // 取消
    // Page 2 "选择服务客户端"
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;   // 网络版----客户端
    QRadioButton* RadioButton4 = nullptr;   // 网络版----服务器
    QPushButton* BitBtn3 = nullptr;         // 下一步
    QPushButton* BitBtn4 = nullptr;         // 返回
    // Page 3 "客户端连接配置"
    QGroupBox* GroupBox3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn5 = nullptr;         // 确定
    QPushButton* BitBtn6 = nullptr;         // 返回
    // Page 4 "服务器连接配置"
    QGroupBox* GroupBox4 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* BitBtn7 = nullptr;         // 附加数据库
    QPushButton* BitBtn8 = nullptr;         // 确定
    QPushButton* BitBtn9 = nullptr;         // 返回

    // The catalog tested and created; the shop's is fzdata, tests use their own.
    QString Catalog = QStringLiteral("fzdata");

    void FormShow() override;
    // Shows page 1..4 alone.
    void showPage(int page);
    int currentPage() const;

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();

private:
    // Pages 3 and 4 differ only in their controls and their message.
    void testAndSave(QComboBox* server, QLineEdit* user, QLineEdit* password, const QString& success);
};

extern TfrmSetNet* frmSetNet;
