/*
 * Declares the unit-of-measure dictionary window, a DictionaryForm that owns its generated UI
 * through a unique_ptr.
 */
#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmDanwei;
}

// 计量单位: the units of measure.
class TfrmDanwei : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmDanwei(QWidget* parent = nullptr);
    ~TfrmDanwei() override;

private:
    std::unique_ptr<Ui::TfrmDanwei> ui;
};

extern TfrmDanwei* frmDanwei;
