#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmType;
}

// 商品类型: the goods types and their barcode codes.
class TfrmType : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmType(QWidget* parent = nullptr);
    ~TfrmType() override;

    void BitBtn7Click();   // 打印

private:
    std::unique_ptr<Ui::TfrmType> ui;
};

extern TfrmType* frmType;
