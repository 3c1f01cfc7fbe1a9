#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>

class QCheckBox;

namespace Ui {
class TfrmManager;
}
namespace qm {
class DataSet;
class DictionaryGridModel;
}

// The users of the program with their password, sales department and 49 rights. The
// window only shows a row and gathers a change; the checks that keep the shop from being
// locked out and the writing live in core/maintenance/AdminUsers.
class TfrmManager : public qm::FormWindow<QDialog, Ui::TfrmManager> {
    Q_OBJECT
public:
    explicit TfrmManager(QWidget* parent = nullptr);
    ~TfrmManager() override;

    // DBCheckBox1..49, in the order of adminRightColumns() mapped through rightColumn().
    QList<QCheckBox*> RightBoxes;
    qm::DataSet* ADOQuery1 = nullptr;

    // The right column a check box stands for.
    static QString rightColumn(const QCheckBox* box);
    QCheckBox* boxFor(const QString& rightColumn) const;

    // true: browse state; false: edit state.
    void ButtonCheckBox(bool browse);
    bool isBrowsing() const { return m_browsing; }
    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

private:
    void reopen(const QString& currentName);
    void showRow();
    qint64 currentKey() const;

    qm::DictionaryGridModel* m_model = nullptr;
    bool m_browsing = true;
    bool m_adding = false;
};

extern TfrmManager* frmManager;
