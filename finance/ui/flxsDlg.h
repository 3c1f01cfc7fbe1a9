#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmFlXs;
}
namespace qm {
class CategoryStatPanel;
class DataSet;
class ListGrid;
class StatChart;
} // namespace qm

// Sale lines of a period totalled by the tab's attribute ("销售记录分类统计"), with a chart per
// measure. Opens maximised; every showing starts empty on the first tab with today's period.
class TfrmFlXs : public qm::FormWindow<QDialog, Ui::TfrmFlXs> {
    Q_OBJECT
public:
    explicit TfrmFlXs(QWidget* parent = nullptr);
    ~TfrmFlXs() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    // The statistics grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void showShape();
    void BitBtn2Click();

private:
    qm::CategoryStatPanel* m_panel = nullptr;
};

extern TfrmFlXs* frmFlXs;
