#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmKuanshi;
}

// 单一尺码设置: the single sizes and the codes a scanned barcode is matched against.
class TfrmKuanshi : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmKuanshi(QWidget* parent = nullptr);
    ~TfrmKuanshi() override;

private:
    std::unique_ptr<Ui::TfrmKuanshi> ui;
};

extern TfrmKuanshi* frmKuanshi;
