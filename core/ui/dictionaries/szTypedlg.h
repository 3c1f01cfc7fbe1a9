#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSztype;
}

// 收支类型设置: the income and expense items.
class TfrmSztype : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSztype(QWidget* parent = nullptr);
    ~TfrmSztype() override;

protected:
    bool validate() override;

private:
    std::unique_ptr<Ui::TfrmSztype> ui;
};

extern TfrmSztype* frmSztype;
