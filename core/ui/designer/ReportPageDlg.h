#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/ReportTemplate.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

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

    QComboBox* PaperCombo = nullptr;       // A4 A5 A3 B5 自定义
    QCheckBox* LandscapeCheck = nullptr;
    QDoubleSpinBox* WidthEdit = nullptr;
    QDoubleSpinBox* HeightEdit = nullptr;
    QCheckBox* RollCheck = nullptr;
    QDoubleSpinBox* MarginLeftEdit = nullptr;
    QDoubleSpinBox* MarginTopEdit = nullptr;
    QDoubleSpinBox* MarginRightEdit = nullptr;
    QDoubleSpinBox* MarginBottomEdit = nullptr;
    QSpinBox* ColumnsEdit = nullptr;
    QDoubleSpinBox* GapEdit = nullptr;
    QLabel* LabelSizeLabel = nullptr;
    QPushButton* OkBtn = nullptr;       // 确定
    QPushButton* CancelBtn = nullptr;   // 取消

private:
    void paperChosen();
    void updateLabelSize();

    double m_labelHeight = 0;
    bool m_filling = false;
};

} // namespace qm
