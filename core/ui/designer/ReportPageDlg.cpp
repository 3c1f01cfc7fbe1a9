/*
 * Runs the page-settings dialog: setPage fills the controls from a ReportPage, the person edits
 * them, and page() reads them back into a new ReportPage. The paper list comes from
 * reportPapers(), with 自定义 appended last; 自定义 maps to an empty paper name both ways, and a checked
 * roll maps to height 0. Choosing a named paper or toggling the landscape box copies that paper's
 * size into the width and height boxes and disables them, so only 自定义 leaves them editable. Every
 * change to a size, margin, column count or gap rebuilds the label size line from page().
 */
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
// The combo's last entry; page() turns it into an empty paper name and setPage turns an empty name
// back into it.
const QString kCustom = u"自定义"_s;
}

ReportPageDlg::ReportPageDlg(QWidget* parent) : FormWindow(parent)
{
    for (const auto& [name, size] : reportPapers())
        ui->PaperCombo->addItem(name);
    ui->PaperCombo->addItem(kCustom);
    // Paper and orientation both lead to paperChosen, so flipping orientation re-reads the paper's
    // size transposed.
    connect(ui->PaperCombo, &QComboBox::currentIndexChanged, this, &ReportPageDlg::paperChosen);
    connect(ui->LandscapeCheck, &QCheckBox::toggled, this, &ReportPageDlg::paperChosen);
    // A roll has no fixed height, so checking it switches the paper to 自定义 (which itself runs
    // paperChosen) and keeps the height box disabled; unchecking enables height only under 自定义.
    connect(ui->RollCheck, &QCheckBox::toggled, this, [this](bool roll) {
        if (roll && ui->PaperCombo->currentText() != kCustom)
            ui->PaperCombo->setCurrentText(kCustom);   // a standard paper has its height
        ui->HeightEdit->setEnabled(!roll && ui->PaperCombo->currentText() == kCustom);
        updateLabelSize();
    });
    for (QDoubleSpinBox* edit : {ui->WidthEdit, ui->HeightEdit, ui->MarginLeftEdit, ui->MarginTopEdit, ui->MarginRightEdit,
                                 ui->MarginBottomEdit, ui->GapEdit})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &ReportPageDlg::updateLabelSize);
    connect(ui->ColumnsEdit, &QSpinBox::valueChanged, this, &ReportPageDlg::updateLabelSize);
    connect(ui->OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ReportPageDlg::~ReportPageDlg() = default;

void ReportPageDlg::setPage(const ReportPage& page, double labelHeight)
{
    // m_labelHeight is set before any box changes because each setValue below already runs
    // updateLabelSize; m_filling stops paperChosen from overwriting the page's own width and
    // height while they are filled.
    m_filling = true;
    m_labelHeight = labelHeight;
    ui->PaperCombo->setCurrentText(page.paper.isEmpty() ? kCustom : page.paper);
    ui->LandscapeCheck->setChecked(page.landscape);
    ui->WidthEdit->setValue(page.width);
    // A roll page shows height 0, the same value page() writes back while the roll box is checked.
    ui->HeightEdit->setValue(page.isRoll() ? 0 : page.height);
    ui->RollCheck->setChecked(page.isRoll());
    ui->MarginLeftEdit->setValue(page.margins.left());
    ui->MarginTopEdit->setValue(page.margins.top());
    ui->MarginRightEdit->setValue(page.margins.right());
    ui->MarginBottomEdit->setValue(page.margins.bottom());
    ui->ColumnsEdit->setValue(page.columns);
    ui->GapEdit->setValue(page.columnGap);
    m_filling = false;
    // Run once after filling so the enabled states match; for a named paper it also takes width
    // and height from the paper list and unchecks the roll.
    paperChosen();
}

ReportPage ReportPageDlg::page() const
{
    ReportPage p;
    const QString paper = ui->PaperCombo->currentText();
    p.paper = paper == kCustom ? QString() : paper;
    p.landscape = ui->LandscapeCheck->isChecked();
    p.width = ui->WidthEdit->value();
    p.height = ui->RollCheck->isChecked() ? 0 : ui->HeightEdit->value();
    p.margins = QMarginsF(ui->MarginLeftEdit->value(), ui->MarginTopEdit->value(), ui->MarginRightEdit->value(),
                          ui->MarginBottomEdit->value());
    p.columns = ui->ColumnsEdit->value();
    p.columnGap = ui->GapEdit->value();
    return p;
}

void ReportPageDlg::paperChosen()
{
    if (m_filling)
        return;
    const bool custom = ui->PaperCombo->currentText() == kCustom;
    // Only a named paper matches, so 自定义 leaves width and height as typed. Example: a paper listed
    // as 100 by 150 with landscape checked gives width 150 and height 100.
    for (const auto& [name, size] : reportPapers()) {
        if (name == ui->PaperCombo->currentText()) {
            const QSizeF s = ui->LandscapeCheck->isChecked() ? size.transposed() : size;
            ui->WidthEdit->setValue(s.width());
            ui->HeightEdit->setValue(s.height());
            ui->RollCheck->setChecked(false);
        }
    }
    ui->WidthEdit->setEnabled(custom);
    ui->HeightEdit->setEnabled(custom && !ui->RollCheck->isChecked());
    updateLabelSize();
}

void ReportPageDlg::updateLabelSize()
{
    const ReportPage p = page();
    // A width of zero or less means margins and gaps leave no room, so the line says so instead of
    // giving sizes; the height shown is the one passed to setPage, 0 before it.
    const double width = p.columnWidth();
    ui->LabelSizeLabel->setText(width > 0 ? u"每张标签宽 %1 毫米，高 %2 毫米（数据区段的高度）"_s
                                            .arg(QString::number(width, 'f', 2), QString::number(m_labelHeight))
                                      : u"页边距和间隔太大，标签已没有宽度"_s);
}

} // namespace qm
