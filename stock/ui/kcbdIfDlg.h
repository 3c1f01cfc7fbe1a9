#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tfrmkcbdif;
}

// The stock-change query dialog ("库存变动查询"): a change type or a direction, not both,
// and a period of days; 确定 hands back the statement over the log.
class Tfrmkcbdif : public qm::FormWindow<QDialog, Ui::Tfrmkcbdif> {
    Q_OBJECT
public:
    explicit Tfrmkcbdif(QWidget* parent = nullptr);
    ~Tfrmkcbdif() override;

    // False at every show and after 取消; true after 确定.
    bool Accepted = false;
    qm::SqlStatement SqlText;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

    void reject() override;
};

extern Tfrmkcbdif* frmkcbdif;
