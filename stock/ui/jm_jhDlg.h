#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmJm_jh;
}

namespace qm {
class ColumnLayoutModel;
}

// The column layout of the purchase register's grid ("进货管理界面控制"): one row of
// [商品资料_界面] per grid column, its width and whether it shows. Edits are held until
// 保存 writes all of them at once; 取消 drops them at the next ReloadLayout.
class TfrmJm_jh : public qm::FormWindow<QDialog, Ui::TfrmJm_jh> {
    Q_OBJECT
public:
    explicit TfrmJm_jh(QWidget* parent = nullptr);
    ~TfrmJm_jh() override;

    // False at every show; true after 保存.
    bool Accepted = false;


    // Reads the layout rows again, dropping edits not saved.
    void ReloadLayout();
    qm::ColumnLayoutModel* model() const { return m_model; }

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    qm::ColumnLayoutModel* m_model = nullptr;
};

extern TfrmJm_jh* frmJm_jh;
