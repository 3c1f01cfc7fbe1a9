#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class Tcusdhfindif;
}

// 兑换查询: the conditions of the exchange records. Accepted stays as the last 查询 or 取消
// left it when the dialog is shown again.
class Tcusdhfindif : public qm::FormWindow<QDialog, Ui::Tcusdhfindif> {
    Q_OBJECT
public:
    explicit Tcusdhfindif(QWidget* parent = nullptr);
    ~Tcusdhfindif() override;

    bool Accepted = false;
    qm::SqlStatement SqlText;


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern Tcusdhfindif* cusdhfindif;
