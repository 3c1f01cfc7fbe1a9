/*
 * Declares the season dictionary window, a DictionaryForm that keeps its generated UI in a
 * unique_ptr.
 */
#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmBasicType;
}

// 季节设置: the seasons and their barcode codes.
class TfrmBasicType : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmBasicType(QWidget* parent = nullptr);
    ~TfrmBasicType() override;

private:
    std::unique_ptr<Ui::TfrmBasicType> ui;
};

extern TfrmBasicType* frmBasicType;
