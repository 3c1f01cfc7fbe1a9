/*
 * The report designer window keeps one template both as editable text and as a visual design. A
 * ReportDesignDocument holds the template and its undo stack, and the design view and property
 * panel edit it. The plain-text editor holds the same template as text. A step in the design
 * rewrites the text through designChanged. Typed text is parsed after a quiet pause in
 * refreshPreview and, if it reads and differs, enters the document as one step; the m_loading and
 * m_fromSource flags keep each side from echoing the other back. Each refresh loads the text into
 * the report, binds the data, prepares pages for the preview and refills the field and variable
 * lists.
 */
#include "core/ui/designer/ReportDesigner.h"

#include "core/base/FailureText.h"
#include "core/base/FileSave.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesignDocument.h"
#include "core/ui/designer/ReportDesignView.h"
#include "core/ui/designer/ReportPageDlg.h"
#include "core/ui/designer/ReportPropertyPanel.h"
#include "ui_ReportDesigner.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {
// Quiet typing first, then the preview follows.
constexpr int kRefreshDelayMs = 600;
} // namespace

// The signals are connected after buildToolBar, so the actions that designChanged and
// selectionChanged update already exist when the document first reports.
ReportDesigner::ReportDesigner(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_doc = new ReportDesignDocument(this);
    ui->DesignView->setDocument(m_doc);
    ui->PropertyPanel->setDocument(m_doc);
    buildToolBar();
    connect(m_doc, &ReportDesignDocument::changed, this, &ReportDesigner::designChanged);
    connect(m_doc, &ReportDesignDocument::refused, this, &ReportDesigner::showFault);
    connect(ui->DesignView, &ReportDesignView::selectionChanged, this, &ReportDesigner::selectionChanged);
    connect(ui->DesignView, &ReportDesignView::nameDropped, this, &ReportDesigner::addName);
    connect(ui->PropertyPanel, &ReportPropertyPanel::pictureFileWanted, this, &ReportDesigner::choosePictureFile);
    ui->FieldList->setDragEnabled(true);
    ui->VariableList->setDragEnabled(true);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->SourceEdit->setFont(mono);
    // With stretch 0, 3 and 2, the list panel keeps its width when the window grows, and the extra
    // room goes 3:2 to the design and the right-hand pane.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 3);
    ui->Splitter1->setStretchFactor(2, 2);
    ui->Splitter1->setSizes({150, 520, 300});
    ui->Splitter2->setSizes({330, 300});
    ui->ListPanel->setMinimumWidth(110);

    // The timer is single-shot and restarted on every keystroke, so the preview refreshes only 600
    // ms after the last change.
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(kRefreshDelayMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { refreshPreview(); });
    connect(ui->SourceEdit, &QPlainTextEdit::textChanged, this, [this] {
        // m_loading is set while the code fills the editor itself, so that filling neither marks
        // the template modified nor schedules a refresh.
        if (m_loading)
            return;
        m_modified = true;
        updateTitle();
        m_refreshTimer->start();
    });
    connect(ui->FieldList, &QListWidget::itemDoubleClicked, this, &ReportDesigner::insertName);
    // Text typed a moment ago reaches the design before the design is worked on.
    connect(ui->DesignTabs, &QTabWidget::currentChanged, this, [this] {
        // An active timer means the typed text has not been parsed yet; refreshPreview stops the
        // timer itself.
        if (m_refreshTimer->isActive())
            refreshPreview();
    });
    connect(ui->VariableList, &QListWidget::itemDoubleClicked, this, &ReportDesigner::insertName);
    connect(ui->RefreshBtn, &QPushButton::clicked, this, [this] { refreshPreview(); });
    connect(ui->SaveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->CloseBtn, &QPushButton::clicked, this, &ReportDesigner::reject);
}

ReportDesigner::~ReportDesigner()
{
    // The document's undo stack reports its last changes as it goes: let it go while the
    // tool bar and labels it updates are still whole.
    delete m_doc;
}

void ReportDesigner::openTemplate(const QString& name)
{
    // The name is set before setSource, because both the parse and the report load use m_name.
    m_name = name;
    setSource(QString::fromUtf8(readReportSource(name)));
}

void ReportDesigner::setDataSet(const DataSet* data)
{
    m_data = data;
    // m_overData makes refreshPreview bind the data set again after each load. setRows turns it
    // off, so rows given once are not replaced there.
    m_overData = true;
    m_report.setDataSet(data);
    dataChanged();
}

void ReportDesigner::setRows(ReportRows rows)
{
    m_data = nullptr;
    m_overData = false;
    m_report.setRows(std::move(rows));
    dataChanged();
}

void ReportDesigner::setVariable(const QString& name, const QString& value)
{
    m_report.setVariable(name, value);
    dataChanged();
}

void ReportDesigner::dataChanged()
{
    // A window may hand its data over after the template is open: the preview checked the
    // template's names against no data at all, so it runs again over what came.
    if (m_name.isEmpty())
        fillLists();
    else
        refreshPreview();
}

QString ReportDesigner::source() const
{
    return ui->SourceEdit->toPlainText();
}

void ReportDesigner::setSource(const QString& text)
{
    // The editor is filled under m_loading, and the document is reset under m_fromSource so
    // designChanged does not rewrite the text just loaded. Text that does not parse leaves an
    // empty template in the design.
    m_loading = true;
    ui->SourceEdit->setPlainText(text);
    m_loading = false;
    const auto parsed = parseReportTemplate(text.toUtf8(), m_name, nullptr);
    m_fromSource = true;
    m_doc->reset(parsed.value_or(ReportTemplate{}));
    m_fromSource = false;
    // The selection is cleared because its band and item indices referred to the template that was
    // replaced.
    ui->DesignView->setSelection({});
    fitScale();
    m_modified = false;
    updateTitle();
    ui->PreviewPane->setReport({});   // the pages of the template before are no last good ones
    refreshPreview();
}

// Returns true only when the text loaded and the report prepared its pages.
bool ReportDesigner::refreshPreview()
{
    m_refreshTimer->stop();
    const QByteArray text = source().toUtf8();
    // Text typed in the source reaches the design as one step once it reads.
    const auto parsed = parseReportTemplate(text, m_name, nullptr);
    // The comparison keeps a refresh over text that already matches the design from adding an undo
    // step.
    if (parsed && !(*parsed == m_doc->reportTemplate())) {
        // m_fromSource stops designChanged from rewriting the editor in the written form over what
        // the user typed.
        m_fromSource = true;
        m_doc->change(*parsed, u"编辑源文件"_s);
        m_fromSource = false;
    }
    // A step in the design would write the text anew and lose what was typed: while the
    // text has a fault the design only shows.
    const bool designable = parsed.has_value();
    ui->DesignView->setEnabled(designable);
    ui->PropertyPanel->setEnabled(designable);
    ToolBar->setEnabled(designable);
    bool ok = m_report.loadFromText(text, m_name);
    if (ok && m_overData) {
        // A list window whose query has not run yet has no fields to offer: the template's
        // own names stand for them, over no rows, so the page shows without a fault.
        if (m_data && m_data->isActive())
            m_report.setDataSet(m_data);
        else
            m_report.setRows({m_report.dataNames(), {}});
    }
    // prepare runs only after a good load. The lists are refilled even on failure, from whatever
    // the report now holds.
    ok = ok && m_report.prepare();
    fillLists();
    if (!ok) {
        // On failure the preview keeps its last pages. setSource cleared them, so pages from
        // another template never stay.
        showFault(m_report.errorString());
        return false;
    }
    ui->MessageLabel->clear();
    ui->PreviewPane->setReport(m_report.prepared());
    return true;
}

bool ReportDesigner::save()
{
    // With no template name there is no path to save to.
    if (m_name.isEmpty())
        return false;
    QString fault;
    // The parse here only fills `fault` for the question; answering Yes saves the text as it is,
    // errors and all.
    if (!parseReportTemplate(source().toUtf8(), m_name, &fault)
        && services().messageDlg(fault + u"\n\n模板有错误，仍然保存吗？"_s, MsgIcon::Warning, MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return false;
    const QString path = shopReportPath(m_name);
    // The folder is created first so the save does not fail on a missing directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!saveFileWhole(path, source().toUtf8(), &error)) {
        showFailure(u"报表模板保存失败！"_s, error);
        return false;
    }
    m_modified = false;
    updateTitle();
    showNote(u"已保存：%1"_s.arg(QDir::toNativeSeparators(path)));
    return true;
}

QString ReportDesigner::unsavedMark()
{
    return u" *（未保存）"_s;
}

void ReportDesigner::showFault(const QString& text)
{
    ui->MessageLabel->setStyleSheet(u"color: #b00000;"_s);
    ui->MessageLabel->setText(text);
}

void ReportDesigner::showNote(const QString& text)
{
    ui->MessageLabel->setStyleSheet(u"color: #1b6e20;"_s);
    ui->MessageLabel->setText(text);
}

void ReportDesigner::fillLists()
{
    const QStringList fields = m_report.fieldNames();
    ui->FieldList->clear();
    ui->FieldList->addItems(fields);
    // Built-in names follow the report's own variables in the same list.
    const QStringList variables = m_report.variableNames() + reportBuiltInNames();
    ui->VariableList->clear();
    ui->VariableList->addItems(variables);
}

void ReportDesigner::insertName(QListWidgetItem* item)
{
    if (!item)
        return;
    // On the source tab the name goes in at the cursor as "[name]". Elsewhere it becomes an item
    // at the corner of the target band.
    if (ui->DesignTabs->currentWidget() == ui->SourcePage) {
        ui->SourceEdit->insertPlainText(u'[' + item->text() + u']');
        ui->SourceEdit->setFocus();
        return;
    }
    const int band = targetBand();
    if (band >= 0)
        addName(item->text(), band, QPointF(0, 0));
}

void ReportDesigner::buildToolBar()
{
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The window's layout is taken as a QVBoxLayout, and index 0 puts the bar above everything
    // else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, ToolBar);
    const auto add = [this](const QString& name, const QString& text, const QString& tip, auto slot) {
        QAction* a = ToolBar->addAction(text);
        a->setObjectName(name);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    AddTextAct = add(u"AddTextAct"_s, u"文字"_s, u"添加一段文字"_s, [this] {
        ReportItem it;
        it.text = u"文字"_s;
        it.w = 30;
        it.h = 5;
        addItem(it);
    });
    AddFieldAct = add(u"AddFieldAct"_s, u"字段"_s, u"添加左边选中的数据字段"_s, [this] { addListed(ui->FieldList); });
    AddVariableAct = add(u"AddVariableAct"_s, u"变量"_s, u"添加左边选中的报表变量"_s, [this] { addListed(ui->VariableList); });
    AddLineAct = add(u"AddLineAct"_s, u"线条"_s, u"添加一条横线"_s, [this] {
        ReportItem it;
        it.kind = ReportItemKind::Line;
        it.w = 30;
        addItem(it);
    });
    AddRectAct = add(u"AddRectAct"_s, u"方框"_s, u"添加一个方框"_s, [this] {
        ReportItem it;
        it.kind = ReportItemKind::Frame;
        it.w = 20;
        it.h = 10;
        addItem(it);
    });
    AddPictureAct = add(u"AddPictureAct"_s, u"图片"_s, u"添加一张图片（如店标）"_s, [this] { addPicture(); });
    AddBarcodeAct = add(u"AddBarcodeAct"_s, u"条码"_s, u"添加条码，内容默认是左边选中的字段"_s, [this] {
        ReportItem it;
        it.kind = ReportItemKind::Barcode;
        // The barcode's content is the current field, or else the first one, or else empty when
        // the list has none.
        const QListWidgetItem* field = ui->FieldList->currentItem() ? ui->FieldList->currentItem() : ui->FieldList->item(0);
        it.text = field ? u'[' + field->text() + u']' : QString();
        it.w = 40;
        it.h = 12;
        addItem(it);
    });
    ToolBar->addSeparator();
    DeleteAct = add(u"DeleteAct"_s, u"删除"_s, u"删除选中的项目 (Del)"_s, [this] {
        const DesignSelection s = ui->DesignView->selection();
        // The selection is cleared before removal, so the view holds no indices into the item that
        // goes.
        ui->DesignView->setSelection({});
        m_doc->removeItem(s.band, s.item);
    });
    CopyAct = add(u"CopyAct"_s, u"复制"_s, u"复制选中的项目"_s, [this] {
        const DesignSelection s = ui->DesignView->selection();
        // copyItem gives the copy's index, or a negative value when nothing was copied; the
        // selection moves to the copy.
        const int copy = m_doc->copyItem(s.band, s.item);
        if (copy >= 0)
            ui->DesignView->setSelection({s.band, copy});
    });
    RaiseAct = add(u"RaiseAct"_s, u"上移一层"_s, u"盖在后面的项目上面"_s, [this] {
        const DesignSelection s = ui->DesignView->selection();
        // raiseItem and lowerItem give the item's new index, so the selection follows the item
        // through the reorder.
        ui->DesignView->setSelection({s.band, m_doc->raiseItem(s.band, s.item)});
    });
    LowerAct = add(u"LowerAct"_s, u"下移一层"_s, u"放到前面的项目下面"_s, [this] {
        const DesignSelection s = ui->DesignView->selection();
        ui->DesignView->setSelection({s.band, m_doc->lowerItem(s.band, s.item)});
    });
    ToolBar->addSeparator();
    // The buttons keep their short names so the bar does not shift; the tip says what
    // step they take back or bring again.
    QUndoStack* undo = m_doc->undoStack();
    UndoAct = add(u"UndoAct"_s, u"撤销"_s, QString(), [undo] { undo->undo(); });
    RedoAct = add(u"RedoAct"_s, u"重做"_s, QString(), [undo] { undo->redo(); });
    // follow runs on every index or clean change of the stack, and once at once for the initial
    // state.
    const auto follow = [this, undo] {
        UndoAct->setEnabled(undo->canUndo());
        UndoAct->setToolTip(undo->canUndo() ? u"撤销：%1 (Ctrl+Z)"_s.arg(undo->undoText()) : u"撤销"_s);
        RedoAct->setEnabled(undo->canRedo());
        RedoAct->setToolTip(undo->canRedo() ? u"重做：%1 (Ctrl+Y)"_s.arg(undo->redoText()) : u"重做"_s);
    };
    connect(undo, &QUndoStack::indexChanged, this, follow);
    connect(undo, &QUndoStack::cleanChanged, this, follow);
    follow();
    ToolBar->addSeparator();
    PageAct = add(u"PageAct"_s, u"页面设置"_s, u"纸张、页边距和标签排列"_s, [this] { pageSettings(); });

    // The keys act in the design view only, so that the text boxes keep their own.
    DeleteAct->setShortcut(QKeySequence::Delete);
    UndoAct->setShortcut(QKeySequence::Undo);
    RedoAct->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {DeleteAct, UndoAct, RedoAct}) {
        // WidgetShortcut makes Del, Ctrl+Z and Ctrl+Y fire only while the design view has focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        ui->DesignView->addAction(a);
    }
    updateActions();
}

void ReportDesigner::designChanged()
{
    // Actions are updated even for steps from the source, since the selected item may no longer
    // exist.
    updateActions();
    if (m_fromSource)
        return;
    // A step made in the design: the text follows in the documented form.
    m_loading = true;
    // setPlainText scrolls to the top, so the position is kept and set back after the text is
    // replaced.
    const int scroll = ui->SourceEdit->verticalScrollBar()->value();
    ui->SourceEdit->setPlainText(QString::fromUtf8(writeReportTemplate(m_doc->reportTemplate())));
    ui->SourceEdit->verticalScrollBar()->setValue(scroll);
    // Because m_loading blocked the textChanged handler, the modified mark, title and timer are
    // set here directly.
    m_loading = false;
    ui->MessageLabel->clear();
    m_modified = true;
    updateTitle();
    m_refreshTimer->start();
}

void ReportDesigner::selectionChanged(const DesignSelection& selection)
{
    ui->PropertyPanel->setSelection(selection);
    updateActions();
}

void ReportDesigner::updateActions()
{
    // Delete, copy, raise and lower need an item; a selected band alone leaves them off.
    const bool item = ui->DesignView->selection().isItem();
    for (QAction* a : {DeleteAct, CopyAct, RaiseAct, LowerAct})
        a->setEnabled(item);
}

int ReportDesigner::targetBand()
{
    // The selected band wins, then the first Data band. Failing both, ensureBand is asked for a
    // Data band, and a negative result means there is none.
    const DesignSelection s = ui->DesignView->selection();
    if (s.band >= 0)
        return s.band;
    const ReportTemplate& t = m_doc->reportTemplate();
    for (int i = 0; i < t.bands.size(); ++i) {
        if (t.bands.at(i).kind == BandKind::Data)
            return i;
    }
    return m_doc->ensureBand(BandKind::Data, 10);
}

void ReportDesigner::addItem(ReportItem item)
{
    const int band = targetBand();
    if (band < 0)
        return;
    // Within the band's width, so that a narrow receipt or label still takes it.
    const double width = m_doc->bandPlaces().isEmpty() ? item.w : [&] {
        for (const DesignBandPlace& p : m_doc->bandPlaces()) {
            if (p.band == band)
                return p.rect.width();
        }
        return item.w;
    }();
    item.w = std::min(item.w, std::floor(width));
    // The height is capped by the band's height; a 12 mm barcode in an 8 mm band becomes 8 mm
    // high.
    item.h = std::min(item.h, m_doc->reportTemplate().bands.at(band).height);
    const int at = m_doc->addItem(band, item);
    if (at >= 0)
        ui->DesignView->setSelection({band, at});
}

void ReportDesigner::addName(const QString& name, int band, const QPointF& mm)
{
    const ReportTemplate& t = m_doc->reportTemplate();
    if (band < 0 || band >= t.bands.size())
        return;
    ReportItem it;
    it.text = u'[' + name + u']';
    it.x = mm.x();
    it.y = mm.y();
    it.w = 30;
    // The height is the font size in points × 0.3528 mm per point × 1.4 line spacing, rounded up,
    // at least 4. For example, 10 pt gives 4.939, so 5 mm.
    it.h = std::max(4.0, std::ceil(t.font.size * 0.3528 * 1.4));
    for (const DesignBandPlace& p : m_doc->bandPlaces()) {
        if (p.band == band) {
            // x stays at least 5 mm short of the band's right edge, and the width is cut to what
            // is left. Example: a drop at x = 58 in a 60 mm band gives x = 55 and w = 5. y is
            // clamped with the untrimmed height, so in a 3 mm band a 5 mm item gets y = 0 and then
            // h = 3.
            it.x = std::clamp(it.x, 0.0, std::max(0.0, p.rect.width() - 5));
            it.w = std::min(it.w, std::floor(p.rect.width() - it.x));
            it.y = std::clamp(it.y, 0.0, std::max(0.0, p.rect.height() - it.h));
            it.h = std::min(it.h, p.rect.height());
        }
    }
    // A name the data does not have and the report does not make is a variable the
    // calling window fills; declared, it prints empty where the window fills none.
    const bool builtIn = reportBuiltInNames().contains(name, Qt::CaseInsensitive)
                      || name.startsWith(u"SUM("_s, Qt::CaseInsensitive);
    const bool field = m_report.fieldNames().contains(name, Qt::CaseInsensitive);
    // The third argument declares the name as a variable only when it is neither built in, nor a
    // SUM(…), nor a data field; otherwise it is empty.
    const int at = m_doc->addItem(band, it, builtIn || field ? QString() : name);
    if (at >= 0)
        ui->DesignView->setSelection({band, at});
}

void ReportDesigner::addListed(QListWidget* list)
{
    // Without a current item the first one is used; an empty list shows an error instead.
    QListWidgetItem* item = list->currentItem() ? list->currentItem() : list->item(0);
    if (!item) {
        showError(list == ui->FieldList ? u"这张报表没有可用的数据字段"_s : u"这张报表没有可用的变量"_s);
        return;
    }
    const int band = targetBand();
    if (band >= 0)
        addName(item->text(), band, QPointF(0, 0));
}

std::optional<QString> ReportDesigner::choosePicture()
{
    const QString path = services().openFileName(u"选择图片"_s, homeDir(),
                                                 u"图片 (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    // A cancelled dialog gives an empty path and returns nullopt without a message.
    if (path.isEmpty())
        return std::nullopt;
    QString error;
    // The item stores the data-folder path that pictureInDataFolder gives, not the chosen file's
    // path. On failure the message shows and nullopt is returned.
    const auto relative = pictureInDataFolder(path, &error);
    if (!relative)
        showFailure(u"图片无法放到数据文件夹！"_s, error);
    return relative;
}

void ReportDesigner::addPicture()
{
    const auto file = choosePicture();
    if (!file)
        return;
    ReportItem it;
    it.kind = ReportItemKind::Picture;
    it.text = *file;
    it.w = 20;
    it.h = 20;
    addItem(it);
}

void ReportDesigner::choosePictureFile()
{
    const DesignSelection s = ui->DesignView->selection();
    if (!s.isItem())
        return;
    const auto file = choosePicture();
    if (!file)
        return;
    // Only the selected item's text changes, as one step labelled 图片.
    ReportItem it = m_doc->reportTemplate().bands.at(s.band).items.at(s.item);
    it.text = *file;
    m_doc->replaceItem(s.band, s.item, it, u"图片"_s);
}

void ReportDesigner::pageSettings()
{
    const ReportTemplate& t = m_doc->reportTemplate();
    const ReportBand* data = t.band(BandKind::Data);
    ReportPageDlg dlg(this);
    // The dialog gets the Data band's height, or 0 when the template has none.
    dlg.setPage(t.page, data ? data->height : 0);
    if (services().showModal(&dlg) != QDialog::Accepted)
        return;
    // When the document refuses the page, whatever the message label holds is shown again as an
    // error. On success the scale is refitted, since the page width may have changed.
    if (!m_doc->setPage(dlg.page()))
        showError(ui->MessageLabel->text());
    else
        fitScale();
}

// The page as wide as the design tab shows it, within reason.
void ReportDesigner::fitScale()
{
    // Example: a 700 px viewport gives room 600, so an A4 page 210 mm wide gets 2.86 px/mm. An 80
    // mm receipt would get 7.5, which is clamped to 6. The floors of 200 px and 10 mm keep the
    // ratio finite.
    const double room = std::max(200, ui->DesignScroll->viewport()->width() - 100);
    const double width = std::max(10.0, m_doc->pageSize().width());
    ui->DesignView->setScale(std::clamp(room / width, 2.0, 6.0));
}

void ReportDesigner::updateTitle()
{
    QString title = u"报表设计 - report/"_s + m_name;
    if (m_modified)
        title += unsavedMark();
    setWindowTitle(title);
}

bool ReportDesigner::mayClose()
{
    if (!m_modified)
        return true;
    // Yes closes only if the save succeeds; Cancel or dismissing the box keeps the window open.
    switch (services().messageDlg(u"报表模板已修改，是否保存？"_s, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return save();
    case MsgAnswer::No: return true;
    default: return false;
    }
}

void ReportDesigner::showEvent(QShowEvent* event)
{
    FormWindow::showEvent(event);
    // The viewport has its real width only once the window is shown, so the scale is fitted again
    // here.
    fitScale();
}

void ReportDesigner::reject()
{
    // The Close button comes here, so unsaved changes are asked about before the dialog closes.
    if (mayClose())
        QDialog::reject();
}

void designReport(const QString& name, const DataSet* data, const QList<QPair<QString, QString>>& variables)
{
    // The designer lives on the stack for the modal run. Variables and data come before the
    // template, so that the first preview sees them all.
    ReportDesigner designer;
    for (const auto& [n, v] : variables)
        designer.setVariable(n, v);
    designer.setDataSet(data);
    designer.openTemplate(name);
    services().showModal(&designer);
}

} // namespace qm
