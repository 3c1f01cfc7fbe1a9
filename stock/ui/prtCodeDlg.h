#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>


namespace Ui {
class TfrmprtCode;
}

namespace qm {
class DataSet;
struct LabelRow;
}

// The label window ("打印条码"): a barcode composed from the goods list's current item and
// the colour and size codes picked here, printed as labels through report/new_code.frf
// over the rows of [销售单], one row per copy.
class TfrmprtCode : public qm::FormWindow<QDialog, Ui::TfrmprtCode> {
    Q_OBJECT
public:
    explicit TfrmprtCode(QWidget* parent = nullptr);
    ~TfrmprtCode() override;

    // What the goods list puts in before the show. The brand code is the item's: a
    // "品牌" rule of the barcode layout takes it, so the label carries the item's barcode.
    void setItem(const QString& goodsCode, const QString& name, const QString& price, const QString& typeCode,
                 const QString& seasonCode, const QString& brand, const QString& brandCode);

    qm::DataSet* ADOQuery1 = nullptr;   // the label rows of [销售单]

    void FormShow() override;
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    bool labelPrints(const qm::LabelRow& label, double dpi);

    QString m_brandCode;
    QString m_shownPrice;   // the price as the goods list put it in
};

extern TfrmprtCode* frmprtCode;
