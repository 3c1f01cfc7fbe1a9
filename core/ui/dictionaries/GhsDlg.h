#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmGhs;
}

// 供货商设置: the suppliers (the makers of goods) with their purchase discount. The pinyin
// initials of the name (简拼) follow the name box while a row is entered.
class TfrmGhs : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmGhs(QWidget* parent = nullptr);
    ~TfrmGhs() override;

    void DBEdit2Change();

protected:
    bool validate() override;
    void rowAppended() override;

private:
    std::unique_ptr<Ui::TfrmGhs> ui;
};

extern TfrmGhs* frmGhs;
