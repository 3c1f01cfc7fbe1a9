#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmTd;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// "提单": the held bills, newest first, with the lines of the one chosen. The POS recalls
// the bill chosen with 确定; the two delete buttons remove held bills (their headers: the
// lines stay in the table, reached by no header any more).
class TfrmTd : public qm::FormWindow<QDialog, Ui::TfrmTd> {
    Q_OBJECT
public:
    explicit TfrmTd(QWidget* parent = nullptr);
    ~TfrmTd() override;

    // Result: false when shown and after 取消; true after 确定 on a held bill, whose
    // 编号 is HeldId.
    bool Accepted = false;
    qint64 HeldId = 0;

    qm::DataSet* ADOQuery1 = nullptr;
    qm::DataSet* ADOQuery2 = nullptr;

    void FormShow() override;
    void DataSource1DataChange();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Esc and the close box: 取消.
    void reject() override;

private:
    void openLines(const QString& sql, const QVariantList& params = {});
};

extern TfrmTd* frmTd;
