/*
 * Builds one form of property editors and shows only the rows that fit the current selection.
 * refresh reads the picked item or band from the document into the widgets with m_filling set, so
 * the change signals this provokes are ignored. A change made by the person goes through edit,
 * which copies the item, applies one field's change and hands the copy to replaceItem under a step
 * name; band kind and height go straight to the document's band setters. The document's changed
 * and refused signals both run refresh, so the widgets are re-read after each step or refusal.
 */
#include "core/ui/designer/ReportPropertyPanel.h"

#include "core/base/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace qm {

namespace {
// Puts two widgets in one form row, the first taking the spare width; adding them to the box's
// layout makes the box their parent, which is what showRow looks for.
QWidget* pair(QWidget* parent, QWidget* a, QWidget* b)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a, 1);
    row->addWidget(b);
    return box;
}
} // namespace

ReportPropertyPanel::ReportPropertyPanel(QWidget* parent) : QWidget(parent)
{
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(4, 4, 4, 4);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each editor gets an object name equal to its member name, so it can be found with findChild.
    const auto name = [](QWidget* w, const QString& n) {
        w->setObjectName(n);
        return w;
    };
    XEdit = lengthEdit(0);
    YEdit = lengthEdit(0);
    WEdit = lengthEdit(0);
    HEdit = lengthEdit(0);
    name(XEdit, u"XEdit"_s);
    name(YEdit, u"YEdit"_s);
    name(WEdit, u"WEdit"_s);
    name(HEdit, u"HEdit"_s);
    TextEdit = new QLineEdit(this);
    name(TextEdit, u"TextEdit"_s);
    FontEdit = new QLineEdit(this);
    name(FontEdit, u"FontEdit"_s);
    FontEdit->setPlaceholderText(u"同模板字体"_s);
    SizeEdit = new QDoubleSpinBox(this);
    name(SizeEdit, u"SizeEdit"_s);
    SizeEdit->setRange(1, 200);
    SizeEdit->setDecimals(1);
    SizeEdit->setSuffix(u" 磅"_s);
    // Without keyboard tracking valueChanged fires when the value is committed, not at each digit,
    // so typing 12 gives one 字号 step rather than one for 1 and another for 12.
    SizeEdit->setKeyboardTracking(false);
    BoldCheck = new QCheckBox(u"粗体"_s, this);
    name(BoldCheck, u"BoldCheck"_s);
    ItalicCheck = new QCheckBox(u"斜体"_s, this);
    name(ItalicCheck, u"ItalicCheck"_s);
    AlignCombo = new QComboBox(this);
    name(AlignCombo, u"AlignCombo"_s);
    // The index is cast straight to ReportAlign here and back in refresh, so these entries must
    // keep the enum's order; the same holds for the vertical alignment, line style, symbology and
    // band kind lists.
    AlignCombo->addItems({u"左"_s, u"中"_s, u"右"_s});
    VAlignCombo = new QComboBox(this);
    name(VAlignCombo, u"VAlignCombo"_s);
    VAlignCombo->addItems({u"上"_s, u"中"_s, u"下"_s});
    WrapCheck = new QCheckBox(u"太长时折行"_s, this);
    name(WrapCheck, u"WrapCheck"_s);
    BorderCheck = new QCheckBox(u"加边框"_s, this);
    name(BorderCheck, u"BorderCheck"_s);
    // Line width has a floor of 0.05 mm; positions and sizes may go down to 0 and band height to
    // 1.
    LineWidthEdit = lengthEdit(0.05);
    name(LineWidthEdit, u"LineWidthEdit"_s);
    StyleCombo = new QComboBox(this);
    name(StyleCombo, u"StyleCombo"_s);
    StyleCombo->addItems({u"实线"_s, u"虚线"_s, u"点线"_s});
    FileEdit = new QLineEdit(this);
    name(FileEdit, u"FileEdit"_s);
    FileBtn = new QPushButton(u"..."_s, this);
    name(FileBtn, u"FileBtn"_s);
    FileBtn->setAutoDefault(false);
    FileBtn->setMaximumWidth(32);
    KeepAspectCheck = new QCheckBox(u"保持原图比例"_s, this);
    name(KeepAspectCheck, u"KeepAspectCheck"_s);
    SymbologyCombo = new QComboBox(this);
    name(SymbologyCombo, u"SymbologyCombo"_s);
    SymbologyCombo->addItems({u"code128"_s, u"ean13"_s, u"code39"_s, u"qrcode"_s});
    ShowTextCheck = new QCheckBox(u"条码下印出内容"_s, this);
    name(ShowTextCheck, u"ShowTextCheck"_s);
    BandKindCombo = new QComboBox(this);
    name(BandKindCombo, u"BandKindCombo"_s);
    BandKindCombo->addItems({u"标题"_s, u"页眉"_s, u"数据"_s, u"合计"_s, u"页脚"_s});
    BandHeightEdit = lengthEdit(1);
    name(BandHeightEdit, u"BandHeightEdit"_s);

    m_form->addRow(u"左："_s, XEdit);
    m_form->addRow(u"上："_s, YEdit);
    m_form->addRow(u"宽："_s, WEdit);
    m_form->addRow(u"高："_s, HEdit);
    m_form->addRow(u"内容："_s, TextEdit);
    m_form->addRow(u"字体："_s, FontEdit);
    m_form->addRow(u"字号："_s, SizeEdit);
    // Bold and italic share one row, so showing or hiding BoldCheck's row covers ItalicCheck too.
    m_form->addRow(QString(), pair(this, BoldCheck, ItalicCheck));
    m_form->addRow(u"水平对齐："_s, AlignCombo);
    m_form->addRow(u"垂直对齐："_s, VAlignCombo);
    m_form->addRow(QString(), WrapCheck);
    m_form->addRow(QString(), BorderCheck);
    m_form->addRow(u"线宽："_s, LineWidthEdit);
    m_form->addRow(u"线型："_s, StyleCombo);
    m_form->addRow(u"图片："_s, pair(this, FileEdit, FileBtn));
    m_form->addRow(QString(), KeepAspectCheck);
    m_form->addRow(u"码制："_s, SymbologyCombo);
    m_form->addRow(QString(), ShowTextCheck);
    m_form->addRow(u"区段类型："_s, BandKindCombo);
    m_form->addRow(u"区段高度："_s, BandHeightEdit);

    // Binds a length box to one double member of ReportItem through a member pointer; X and Y both
    // record a 位置 step, W and H a 大小 step.
    const auto length = [this](QDoubleSpinBox* e, const QString& what, double ReportItem::*member) {
        connect(e, &QDoubleSpinBox::valueChanged, this,
                [this, what, member](double v) { edit(what, [&](ReportItem& it) { it.*member = v; }); });
    };
    length(XEdit, u"位置"_s, &ReportItem::x);
    length(YEdit, u"位置"_s, &ReportItem::y);
    length(WEdit, u"大小"_s, &ReportItem::w);
    length(HEdit, u"大小"_s, &ReportItem::h);
    length(LineWidthEdit, u"线宽"_s, &ReportItem::penWidth);
    // The text goes in on editingFinished, once per Enter or focus loss, not at each keystroke.
    connect(TextEdit, &QLineEdit::editingFinished, this,
            [this] { edit(u"内容"_s, [&](ReportItem& it) { it.text = TextEdit->text(); }); });
    // A blank path is ignored, so clearing this box never takes a picture's file away.
    connect(FileEdit, &QLineEdit::editingFinished, this, [this] {
        if (!FileEdit->text().trimmed().isEmpty())
            edit(u"图片"_s, [&](ReportItem& it) { it.text = FileEdit->text().trimmed(); });
    });
    connect(FontEdit, &QLineEdit::editingFinished, this, [this] {
        edit(u"字体"_s, [&](ReportItem& it) {
            const QString family = FontEdit->text().trimmed();
            // Clearing the name drops the item's own-family bit and copies the template's family
            // in, so the item follows the template again.
            if (family.isEmpty()) {
                it.ownFont &= ~FontFamily;
                it.font.family = m_doc->reportTemplate().font.family;
            } else {
                it.ownFont |= FontFamily;
                it.font.family = family;
            }
        });
    });
    // Size, bold and italic set their own-font bit and nothing in this panel clears it, so once
    // changed they stay the item's own even when set back to the template's value.
    connect(SizeEdit, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        edit(u"字号"_s, [&](ReportItem& it) {
            it.ownFont |= FontSize;
            it.font.size = v;
        });
    });
    connect(BoldCheck, &QCheckBox::toggled, this, [this](bool on) {
        edit(u"粗体"_s, [&](ReportItem& it) {
            it.ownFont |= FontBold;
            it.font.bold = on;
        });
    });
    connect(ItalicCheck, &QCheckBox::toggled, this, [this](bool on) {
        edit(u"斜体"_s, [&](ReportItem& it) {
            it.ownFont |= FontItalic;
            it.font.italic = on;
        });
    });
    connect(AlignCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { edit(u"对齐"_s, [&](ReportItem& it) { it.align = ReportAlign(i); }); });
    connect(VAlignCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { edit(u"对齐"_s, [&](ReportItem& it) { it.valign = ReportVAlign(i); }); });
    connect(StyleCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { edit(u"线型"_s, [&](ReportItem& it) { it.penStyle = ReportPenStyle(i); }); });
    connect(SymbologyCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { edit(u"码制"_s, [&](ReportItem& it) { it.symbology = BarcodeSymbology(i); }); });
    connect(WrapCheck, &QCheckBox::toggled, this,
            [this](bool on) { edit(u"折行"_s, [&](ReportItem& it) { it.wrap = on; }); });
    connect(BorderCheck, &QCheckBox::toggled, this,
            [this](bool on) { edit(u"边框"_s, [&](ReportItem& it) { it.border = on; }); });
    connect(KeepAspectCheck, &QCheckBox::toggled, this,
            [this](bool on) { edit(u"比例"_s, [&](ReportItem& it) { it.keepAspect = on; }); });
    connect(ShowTextCheck, &QCheckBox::toggled, this,
            [this](bool on) { edit(u"条码文字"_s, [&](ReportItem& it) { it.showText = on; }); });
    connect(FileBtn, &QPushButton::clicked, this, &ReportPropertyPanel::pictureFileWanted);
    // Guarded by m_filling because refresh sets this index itself. When setBandKind refuses a
    // second band of a kind already present, refresh puts the combo back on the band's real kind.
    connect(BandKindCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_filling || !m_selection.isBand())
            return;
        if (!m_doc->setBandKind(m_selection.band, BandKind(i))) {
            showError(u"报表里已经有一个“%1”区段，每种区段只能有一个"_s.arg(BandKindCombo->itemText(i)));
            refresh();
        }
    });
    // Band height bypasses edit, which handles items only.
    connect(BandHeightEdit, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (!m_filling && m_selection.isBand())
            m_doc->setBandHeight(m_selection.band, v);
    });
    // No document is set yet, so this hides every row.
    setSelection({});
}

// From min to 2000 mm in steps of 0.5 mm with two decimals; keyboard tracking is off so a typed
// value becomes one step, not one per digit.
QDoubleSpinBox* ReportPropertyPanel::lengthEdit(double min)
{
    auto* e = new QDoubleSpinBox(this);
    e->setRange(min, 2000);
    e->setDecimals(2);
    e->setSingleStep(0.5);
    e->setSuffix(u" 毫米"_s);
    e->setKeyboardTracking(false);
    return e;
}

void ReportPropertyPanel::setDocument(ReportDesignDocument* doc)
{
    m_doc = doc;
    // changed re-reads the widgets after every step, undo and redo included.
    connect(doc, &ReportDesignDocument::changed, this, &ReportPropertyPanel::refresh);
    // A refused value goes back to the one the template keeps.
    connect(doc, &ReportDesignDocument::refused, this, &ReportPropertyPanel::refresh);
    refresh();
}

void ReportPropertyPanel::setSelection(const DesignSelection& selection)
{
    m_selection = selection;
    refresh();
}

void ReportPropertyPanel::showRow(QWidget* field, bool visible)
{
    // A field set in a pair sits in a box of its own; that box is the row's field.
    QWidget* rowField = field->parentWidget() == this ? field : field->parentWidget();
    m_form->setRowVisible(rowField, visible);
}

void ReportPropertyPanel::edit(const QString& what, const std::function<void(ReportItem&)>& change)
{
    // m_filling blocks the writes that refresh's own setValue calls would cause; without it every
    // refresh would record steps. No document or a band selection does nothing.
    if (m_filling || !m_doc || !m_selection.isItem())
        return;
    const ReportTemplate& t = m_doc->reportTemplate();
    // An index beyond the template's bands or items is dropped rather than read.
    if (m_selection.band >= t.bands.size() || m_selection.item >= t.bands.at(m_selection.band).items.size())
        return;
    // The change is made on a copy and the whole item replaces the old one as a single step named
    // by `what`; the change lambdas capture by reference, which holds because they run inside this
    // call.
    ReportItem it = m_doc->reportTemplate().bands.at(m_selection.band).items.at(m_selection.item);
    change(it);
    m_doc->replaceItem(m_selection.band, m_selection.item, it, what);
}

void ReportPropertyPanel::refresh()
{
    // Without a document every row is hidden by index.
    if (!m_doc) {
        for (int row = 0; row < m_form->rowCount(); ++row)
            m_form->setRowVisible(row, false);
        return;
    }
    m_filling = true;
    const ReportTemplate& t = m_doc->reportTemplate();
    // Both flags bound the indices, so a selection past the end shows neither item nor band rows.
    const bool isItem = m_selection.isItem() && m_selection.band < t.bands.size()
                     && m_selection.item < t.bands.at(m_selection.band).items.size();
    const bool isBand = m_selection.isBand() && m_selection.band < t.bands.size();
    // When no item is picked, kind comes from a default ReportItem, but every kind flag below also
    // requires isItem.
    const ReportItem it = isItem ? t.bands.at(m_selection.band).items.at(m_selection.item) : ReportItem();
    const auto kind = it.kind;
    const bool text = isItem && kind == ReportItemKind::Text;
    const bool barcode = isItem && kind == ReportItemKind::Barcode;
    const bool pen = isItem && (kind == ReportItemKind::Line || kind == ReportItemKind::Frame);
    const bool picture = isItem && kind == ReportItemKind::Picture;
    for (QWidget* w : {static_cast<QWidget*>(XEdit), static_cast<QWidget*>(YEdit), static_cast<QWidget*>(WEdit),
                       static_cast<QWidget*>(HEdit)})
        showRow(w, isItem);
    // Text and barcode items share content, font and size; bold, alignment, wrap and border belong
    // to text only; line width serves text items as well as lines and frames.
    showRow(TextEdit, text || barcode);
    showRow(FontEdit, text || barcode);
    showRow(SizeEdit, text || barcode);
    showRow(BoldCheck, text);
    showRow(AlignCombo, text);
    showRow(VAlignCombo, text);
    showRow(WrapCheck, text);
    showRow(BorderCheck, text);
    showRow(LineWidthEdit, text || pen);
    showRow(StyleCombo, pen);
    showRow(FileEdit, picture);
    showRow(KeepAspectCheck, picture);
    showRow(SymbologyCombo, barcode);
    showRow(ShowTextCheck, barcode);
    showRow(BandKindCombo, isBand);
    showRow(BandHeightEdit, isBand);
    // Values are written only for what is shown; hidden rows keep whatever they last held.
    if (isItem) {
        XEdit->setValue(it.x);
        YEdit->setValue(it.y);
        WEdit->setValue(it.w);
        HEdit->setValue(it.h);
        TextEdit->setText(it.text);
        // The font box shows a family only when it is the item's own, so an empty box means the
        // template's font.
        FontEdit->setText((it.ownFont & FontFamily) ? it.font.family : QString());
        SizeEdit->setValue(it.font.size);
        BoldCheck->setChecked(it.font.bold);
        ItalicCheck->setChecked(it.font.italic);
        AlignCombo->setCurrentIndex(int(it.align));
        VAlignCombo->setCurrentIndex(int(it.valign));
        WrapCheck->setChecked(it.wrap);
        BorderCheck->setChecked(it.border);
        LineWidthEdit->setValue(it.penWidth);
        StyleCombo->setCurrentIndex(int(it.penStyle));
        // For a picture the file path is kept in the item's text, which edit writes from FileEdit.
        FileEdit->setText(picture ? it.text : QString());
        KeepAspectCheck->setChecked(it.keepAspect);
        SymbologyCombo->setCurrentIndex(int(it.symbology));
        ShowTextCheck->setChecked(it.showText);
    }
    if (isBand) {
        BandKindCombo->setCurrentIndex(int(t.bands.at(m_selection.band).kind));
        BandHeightEdit->setValue(t.bands.at(m_selection.band).height);
    }
    m_filling = false;
}

} // namespace qm
