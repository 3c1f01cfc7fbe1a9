#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>


namespace Ui {
class TfrmflKc;
}
namespace qm {
class CategoryStatPanel;
class DataSet;
class ListGrid;
class StatChart;
} // namespace qm

// Every stock item of every department totalled by the tab's attribute ("库存商品分类统计"),
// with a chart per measure. Opens maximised; every showing starts empty on the tab last chosen.
class TfrmflKc : public qm::FormWindow<QDialog, Ui::TfrmflKc> {
    Q_OBJECT
public:
    explicit TfrmflKc(QWidget* parent = nullptr);
    ~TfrmflKc() override;

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    // The statistics grouped by the column, the key column titled `title`.
    void opendata(const QString& field, const QString& title);
    void showShape();
    void BitBtn2Click();

private:
    qm::CategoryStatPanel* m_panel = nullptr;
};

extern TfrmflKc* frmflKc;
