/*
 * Declares the wholesaler dictionary window, which adds its own validation and a default for new
 * rows, and its global pointer.
 */
#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class Tfrmpfs;
}

// 批发商设置: the wholesale customers with their delivery discount.
class Tfrmpfs : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit Tfrmpfs(QWidget* parent = nullptr);
    ~Tfrmpfs() override;

protected:
    bool validate() override;
    void rowAppended() override;

private:
    std::unique_ptr<Ui::Tfrmpfs> ui;
};

extern Tfrmpfs* frmpfs;
