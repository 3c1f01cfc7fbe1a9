#include "core/ui/designer/ReportPageDlg.h"

#include "ui_ReportPageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace qm {

namespace {
const QString kCustom = u"自定义"_s;
}

ReportPageDlg::ReportPageDlg(QWidget* parent) : FormWindow(parent)
{
    PaperCombo = ui->PaperCombo;
    LandscapeCheck = ui->LandscapeCheck;
    WidthEdit = ui->WidthEdit;
    HeightEdit = ui->HeightEdit;
    RollCheck = ui->RollCheck;
    MarginLeftEdit = ui->MarginLeftEdit;
    MarginTopEdit = ui->MarginTopEdit;
    MarginRightEdit = ui->MarginRightEdit;
    MarginBottomEdit = ui->MarginBottomEdit;
    ColumnsEdit = ui->ColumnsEdit;
    GapEdit = ui->GapEdit;
    LabelSizeLabel = ui->LabelSizeLabel;
    OkBtn = ui->OkBtn;
    CancelBtn = ui->CancelBtn;

    for (const auto& [name, size] : reportPapers())
        PaperCombo->addItem(name);
    PaperCombo->addItem(kCustom);
    connect(PaperCombo, &QComboBox::currentIndexChanged, this, &ReportPageDlg::paperChosen);
    connect(LandscapeCheck, &QCheckBox::toggled, this, &ReportPageDlg::paperChosen);
    connect(RollCheck, &QCheckBox::toggled, this, [this](bool roll) {
        if (roll && PaperCombo->currentText() != kCustom)
            PaperCombo->setCurrentText(kCustom);   // a standard paper has its height
        HeightEdit->setEnabled(!roll && PaperCombo->currentText() == kCustom);
        updateLabelSize();
    });
    for (QDoubleSpinBox* edit : {WidthEdit, HeightEdit, MarginLeftEdit, MarginTopEdit, MarginRightEdit,
                                 MarginBottomEdit, GapEdit})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &ReportPageDlg::updateLabelSize);
    connect(ColumnsEdit, &QSpinBox::valueChanged, this, &ReportPageDlg::updateLabelSize);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ReportPageDlg::~ReportPageDlg() = default;

void ReportPageDlg::setPage(const ReportPage& page, double labelHeight)
{
    m_filling = true;
    m_labelHeight = labelHeight;
    PaperCombo->setCurrentText(page.paper.isEmpty() ? kCustom : page.paper);
    LandscapeCheck->setChecked(page.landscape);
    WidthEdit->setValue(page.width);
    HeightEdit->setValue(page.isRoll() ? 0 : page.height);
    RollCheck->setChecked(page.isRoll());
    MarginLeftEdit->setValue(page.margins.left());
    MarginTopEdit->setValue(page.margins.top());
    MarginRightEdit->setValue(page.margins.right());
    MarginBottomEdit->setValue(page.margins.bottom());
    ColumnsEdit->setValue(page.columns);
    GapEdit->setValue(page.columnGap);
    m_filling = false;
    paperChosen();
}

ReportPage ReportPageDlg::page() const
{
    ReportPage p;
    const QString paper = PaperCombo->currentText();
    p.paper = paper == kCustom ? QString() : paper;
    p.landscape = LandscapeCheck->isChecked();
    p.width = WidthEdit->value();
    p.height = RollCheck->isChecked() ? 0 : HeightEdit->value();
    p.margins = QMarginsF(MarginLeftEdit->value(), MarginTopEdit->value(), MarginRightEdit->value(),
                          MarginBottomEdit->value());
    p.columns = ColumnsEdit->value();
    p.columnGap = GapEdit->value();
    return p;
}

void ReportPageDlg::paperChosen()
{
    if (m_filling)
        return;
    const bool custom = PaperCombo->currentText() == kCustom;
    for (const auto& [name, size] : reportPapers()) {
        if (name == PaperCombo->currentText()) {
            const QSizeF s = LandscapeCheck->isChecked() ? size.transposed() : size;
            WidthEdit->setValue(s.width());
            HeightEdit->setValue(s.height());
            RollCheck->setChecked(false);
        }
    }
    WidthEdit->setEnabled(custom);
    HeightEdit->setEnabled(custom && !RollCheck->isChecked());
    updateLabelSize();
}

void ReportPageDlg::updateLabelSize()
{
    const ReportPage p = page();
    const double width = p.columnWidth();
    LabelSizeLabel->setText(width > 0 ? u"每张标签宽 %1 毫米，高 %2 毫米（数据区段的高度）"_s
                                            .arg(QString::number(width, 'f', 2), QString::number(m_labelHeight))
                                      : u"页边距和间隔太大，标签已没有宽度"_s);
}

} // namespace qm
