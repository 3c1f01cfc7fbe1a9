#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSetDep;
}

// 部门设置: the departments (shops and warehouses) that stock, sales and users name.
class TfrmSetDep : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSetDep(QWidget* parent = nullptr);
    ~TfrmSetDep() override;

private:
    std::unique_ptr<Ui::TfrmSetDep> ui;
};

extern TfrmSetDep* frmSetDep;
