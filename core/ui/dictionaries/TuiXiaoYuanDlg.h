#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrTuixiaoyuan;
}

// 推销员设置: the salesmen a sale line can name.
class TfrTuixiaoyuan : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrTuixiaoyuan(QWidget* parent = nullptr);
    ~TfrTuixiaoyuan() override;

private:
    std::unique_ptr<Ui::TfrTuixiaoyuan> ui;
};

extern TfrTuixiaoyuan* frTuixiaoyuan;
