#pragma once

#include "core/ui/designer/ReportDesignDocument.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace qm {

// The properties of what is picked in the design view: an item's place and size and
// those of its kind, or a band's kind and height. Every change is one step in the
// document. A font property changed here becomes the item's own; an empty font name
// gives the item the template's font again.
class ReportPropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReportPropertyPanel(QWidget* parent = nullptr);

    void setDocument(ReportDesignDocument* doc);
    void setSelection(const DesignSelection& selection);

    QDoubleSpinBox* XEdit = nullptr;
    QDoubleSpinBox* YEdit = nullptr;
    QDoubleSpinBox* WEdit = nullptr;
    QDoubleSpinBox* HEdit = nullptr;
    QLineEdit* TextEdit = nullptr;        // text, barcode content
    QLineEdit* FontEdit = nullptr;        // empty: the template's font
    QDoubleSpinBox* SizeEdit = nullptr;
    QCheckBox* BoldCheck = nullptr;
    QCheckBox* ItalicCheck = nullptr;
    QComboBox* AlignCombo = nullptr;
    QComboBox* VAlignCombo = nullptr;
    QCheckBox* WrapCheck = nullptr;
    QCheckBox* BorderCheck = nullptr;
    QDoubleSpinBox* LineWidthEdit = nullptr;
    QComboBox* StyleCombo = nullptr;
    QLineEdit* FileEdit = nullptr;
    QPushButton* FileBtn = nullptr;       // 选择图片 (the designer answers it)
    QCheckBox* KeepAspectCheck = nullptr;
    QComboBox* SymbologyCombo = nullptr;
    QCheckBox* ShowTextCheck = nullptr;
    QComboBox* BandKindCombo = nullptr;
    QDoubleSpinBox* BandHeightEdit = nullptr;

Q_SIGNALS:
    void pictureFileWanted();

private:
    void refresh();
    void edit(const QString& what, const std::function<void(ReportItem&)>& change);
    QDoubleSpinBox* lengthEdit(double min);
    void showRow(QWidget* field, bool visible);

    ReportDesignDocument* m_doc = nullptr;
    DesignSelection m_selection;
    QFormLayout* m_form = nullptr;
    bool m_filling = false;
};

} // namespace qm
