#pragma once

#include "core/platform/FormWindow.h"
#include "stock/ExchangeGoods.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Ui {
class TfrmAddeditdhsp;
}
namespace qm {
class DataSet;
}

// 兑换商品信息: edits the catalogue list's pending row (appended or put in edit by the
// list) and, on 保存, posts a new row or writes what was changed in an edited one.
class TfrmAddeditdhsp : public qm::FormWindow<QDialog, Ui::TfrmAddeditdhsp> {
    Q_OBJECT
public:
    TfrmAddeditdhsp(qm::DataSet* catalogue, QWidget* parent = nullptr);
    ~TfrmAddeditdhsp() override;

    QLineEdit* Edit1 = nullptr;   // 商品编号
    QLineEdit* Edit2 = nullptr;   // 商品名称
    QLineEdit* Edit3 = nullptr;   // 商品数量 (库存总量)
    QLineEdit* Edit4 = nullptr;   // 兑换积分
    QLineEdit* Edit5 = nullptr;   // 兑换金额
    QPushButton* BitBtn1 = nullptr;   // 保存
    QPushButton* BitBtn2 = nullptr;   // 取消

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void saveEdited(const qm::ExchangeGoodsTexts& texts, const qm::ExchangeGoodsValues& values);

    qm::DataSet* m_data;
    qm::ExchangeGoodsTexts m_shown;   // the boxes as FormShow filled them
};
