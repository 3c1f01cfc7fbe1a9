#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmCusType;
}

// 会员类型: the member types and their discount factors. A type that members carry is
// not deleted, and its new name goes to them when it is renamed: the till finds a card
// through its type's name.
class TfrmCusType : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmCusType(QWidget* parent = nullptr);
    ~TfrmCusType() override;

protected:
    bool validate() override;
    bool mayDelete() override;
    void removeCurrentRow() override;
    void postCurrentRow() override;

private:
    std::unique_ptr<Ui::TfrmCusType> ui;
};

extern TfrmCusType* frmCusType;
