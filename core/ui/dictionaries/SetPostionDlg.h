#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSetPostion;
}

// 服装颜色: the colours and the codes a scanned barcode is matched against.
class TfrmSetPostion : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSetPostion(QWidget* parent = nullptr);
    ~TfrmSetPostion() override;

    void BitBtn7Click();   // 打印

private:
    std::unique_ptr<Ui::TfrmSetPostion> ui;
};

extern TfrmSetPostion* frmSetPostion;
