#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSetZh;
}

// 账号设置: the bank accounts money is paid from and into.
class TfrmSetZh : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSetZh(QWidget* parent = nullptr);
    ~TfrmSetZh() override;

private:
    std::unique_ptr<Ui::TfrmSetZh> ui;
};

extern TfrmSetZh* frmSetZh;
