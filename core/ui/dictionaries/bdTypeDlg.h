#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmbdType;
}

// 库存变动类型设置: the kinds of stock change and their direction.
class TfrmbdType : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmbdType(QWidget* parent = nullptr);
    ~TfrmbdType() override;

protected:
    bool validate() override;

private:
    std::unique_ptr<Ui::TfrmbdType> ui;
};

extern TfrmbdType* frmbdType;
