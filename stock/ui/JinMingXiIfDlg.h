#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmJinMingXiIf;
}

// The purchase query conditions ("进货明细查询") of the four purchase lists: one instance
// for the whole run, cleared at every show, so no condition survives from one use to the
// next. 查询 hands back the condition on [商品资料] as a value (WhereText); whatever was
// typed only ever becomes a bound value.
class TfrmJinMingXiIf : public qm::FormWindow<QDialog, Ui::TfrmJinMingXiIf> {
    Q_OBJECT
public:
    explicit TfrmJinMingXiIf(QWidget* parent = nullptr);
    ~TfrmJinMingXiIf() override;

    // False at every show and after 返回; true after 查询.
    bool Accepted = false;
    // The condition alone; empty when nothing was filled in.
    qm::SqlCondition WhereText;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();

    // Esc and the close box: 返回.
    void reject() override;
};

extern TfrmJinMingXiIf* frmJinMingXiIf;
