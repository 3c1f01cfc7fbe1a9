#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/ReportTemplate.h"

#include <QDialog>


namespace Ui {
class ReportPageDlg;
}

namespace qm {

// The designer's 页面设置: a standard paper (upright or across) or a width and height, a
// roll, the margins and the labels across a row with the gap between them. The label
// width it shows follows from these; the label height is the data band's.
class ReportPageDlg : public FormWindow<QDialog, Ui::ReportPageDlg> {
    Q_OBJECT
public:
    explicit ReportPageDlg(QWidget* parent = nullptr);
    ~ReportPageDlg() override;

    void setPage(const ReportPage& page, double labelHeight);
    ReportPage page() const;


private:
    void paperChosen();
    void updateLabelSize();

    double m_labelHeight = 0;
    bool m_filling = false;
};

} // namespace qm
