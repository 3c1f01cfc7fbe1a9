#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "sales/MemberCard.h"

#include <QDialog>


namespace Ui {
class TfrmCusFindIf;
}

// 会员资料查询条件: the member query dialog. Accepted and SqlText keep the last 查询 or
// 返回 across shows, so closing it by the close box repeats the earlier query.
class TfrmCusFindIf : public qm::FormWindow<QDialog, Ui::TfrmCusFindIf> {
    Q_OBJECT
public:
    explicit TfrmCusFindIf(QWidget* parent = nullptr);
    ~TfrmCusFindIf() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;
    // The 押金 text when it held no number (SqlText is empty then).
    QString BadNumber;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    qm::MemberQueryTexts texts() const;
};

extern TfrmCusFindIf* frmCusFindIf;
