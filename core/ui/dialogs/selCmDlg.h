#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>


namespace Ui {
class TfrmSelCm;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The size-set picker ("选择尺码"): a read-only list of size sets, the set's name and its
// 25 slot labels. The chosen set is the current row of the query shown: the caller's
// query when it hands one over in SizeSets (the purchase entry opens its own on the size
// sets), otherwise the picker's own query ADOQuery1, opened afresh at every show.
class TfrmSelCm : public qm::FormWindow<QDialog, Ui::TfrmSelCm> {
    Q_OBJECT
public:
    explicit TfrmSelCm(QWidget* parent = nullptr);
    ~TfrmSelCm() override;

    // The statement both queries run: every size set but the colour-only "无".
    static QString sizeSetSql();

    // Input: the caller's open query on [服装尺码]; empty: the picker's own.
    QPointer<qm::DataSet> SizeSets;
    // False at every show; true after 选中 on a list that is not empty.
    bool Accepted = false;
    // The query the grid shows, whose current row is the choice.
    qm::DataSet* query() const;
    // The chosen set's name; empty when the list is empty.
    QString SizeSetName() const;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void openSizeSets();
};

extern TfrmSelCm* frmSelCm;
