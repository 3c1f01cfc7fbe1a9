#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmFlCg;
}
namespace qm {
class CategoryStatPanel;
class DataSet;
class ListGrid;
class StatChart;
} // namespace qm

// Purchase rows of a period totalled by the tab's attribute ("采购进货分类统计"), with a chart per
// measure. Opens maximised; every showing starts empty on the first tab with today's period.
class TfrmFlCg : public qm::FormWindow<QDialog, Ui::TfrmFlCg> {
    Q_OBJECT
public:
    explicit TfrmFlCg(QWidget* parent = nullptr);
    ~TfrmFlCg() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    // The statistics grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void showShape();
    void BitBtn2Click();

private:
    qm::CategoryStatPanel* m_panel = nullptr;
};

extern TfrmFlCg* frmFlCg;
