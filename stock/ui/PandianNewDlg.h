#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmPandianNew;
}

// 盘点任务: the stocktaking tasks, each a name and a description. Deleting a task deletes
// its count lines with it, both or neither; renaming one leaves its lines under the old
// name.
class TfrmPandianNew : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmPandianNew(QWidget* parent = nullptr);
    ~TfrmPandianNew() override;

protected:
    void rowAppended() override;
    void removeCurrentRow() override;

private:
    std::unique_ptr<Ui::TfrmPandianNew> ui;
};

extern TfrmPandianNew* frmPandianNew;
