#pragma once

#include "core/platform/FormWindow.h"
#include "stock/ExchangeGoods.h"

#include <QDialog>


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


    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void saveEdited(const qm::ExchangeGoodsTexts& texts, const qm::ExchangeGoodsValues& values);

    qm::DataSet* m_data;
    qm::ExchangeGoodsTexts m_shown;   // the boxes as FormShow filled them
};
