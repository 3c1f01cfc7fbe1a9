#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSettxm;
}

// 条形码规则设置: the barcode layout, one rule per piece in 顺序号 order, with a test box
// that shows how the layout cuts a typed code.
class TfrmSettxm : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSettxm(QWidget* parent = nullptr);
    ~TfrmSettxm() override;

    void BitBtn7Click();    // 刷新
    void Edit1KeyPress();   // Enter in the test box

protected:
    bool validate() override;
    void rowAppended() override;
    void rowShown() override;
    void beforeShow() override;

private:
    void showCustomBox(bool visible);

    std::unique_ptr<Ui::TfrmSettxm> ui;
};

extern TfrmSettxm* frmSettxm;
