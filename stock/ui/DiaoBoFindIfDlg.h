#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>


namespace Ui {
class TfrmDiaoBoFindIf;
}

namespace qm {
struct TransferQueryInput;
}

// The transfer query dialog ("调拨商品查询"): a condition per filled box on the transfer
// log, matched exactly or, with "模糊查询", anywhere in the text, and a period of days.
// 查询 hands back the statement (SqlText); whatever is typed only ever becomes a bound
// value. A number box that holds no number gives Refusal instead of a statement.
class TfrmDiaoBoFindIf : public qm::FormWindow<QDialog, Ui::TfrmDiaoBoFindIf> {
    Q_OBJECT
public:
    explicit TfrmDiaoBoFindIf(QWidget* parent = nullptr);
    ~TfrmDiaoBoFindIf() override;

    // False at every show, after 清空文本 and after 返回; true after 查询.
    bool Accepted = false;
    qm::SqlStatement SqlText;
    QString Refusal;


    // The boxes as the person left them.
    qm::TransferQueryInput input() const;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    void reject() override;
};

extern TfrmDiaoBoFindIf* frmDiaoBoFindIf;
