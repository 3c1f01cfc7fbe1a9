#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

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
    // Page 2 "选择服务客户端"
    // Page 3 "客户端连接配置"
    // Page 4 "服务器连接配置"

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
