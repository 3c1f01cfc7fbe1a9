#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class TfrmFlSort;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Best-selling categories ("畅销分类排行榜"): the sale lines of a period totalled by the tab's
// attribute, without charts. A tab change lists at once; a showing keeps the last list.
class TfrmFlSort : public qm::FormWindow<QDialog, Ui::TfrmFlSort> {
    Q_OBJECT
public:
    explicit TfrmFlSort(QWidget* parent = nullptr);
    ~TfrmFlSort() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    // The lines grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void Button1Click();

private:
    bool m_showing = false;
};

extern TfrmFlSort* frmFlSort;
