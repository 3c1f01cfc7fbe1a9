#pragma once

#include "core/ui/dictionaries/DictionaryForm.h"

#include <memory>

namespace Ui {
class TfrmSetArea;
}

// 二维表尺码设置: the size sets, each a name and the labels of the 25 size slots, typed
// straight into the grid. The colour-only set "无" is not listed, so it stays as it is.
class TfrmSetArea : public qm::DictionaryForm {
    Q_OBJECT
public:
    explicit TfrmSetArea(QWidget* parent = nullptr);
    ~TfrmSetArea() override;

protected:
    bool validate() override;
    bool mayDelete() override;
    void buttonFlagChanged(bool browse) override;
    QWidget* firstEntryControl() const override;
    void reportDuplicate(const QString& field, const QString& value) override;
    void reportPostFailure(const qm::DbError& error) override;

private:
    void refuseSave();

    std::unique_ptr<Ui::TfrmSetArea> ui;
};

extern TfrmSetArea* frmSetArea;
