#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmPinpai;
}

// 服装品牌: the brands and their barcode codes.
class TfrmPinpai : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmPinpai(QWidget* parent = nullptr);
    ~TfrmPinpai() override;

    void BitBtn7Click();   // 打印

private:
    std::unique_ptr<Ui::TfrmPinpai> ui;
};

extern TfrmPinpai* frmPinpai;
