/*
 * A widget that paints the template's page at m_scale pixels per millimetre, with band captions in
 * a gutter to its left, and turns mouse work into document edits. hitTest() decides what a press
 * grabs: the size grip, an item, a band caption, a band's lower edge, or a band. The press records
 * the drag kind and the starting item rect or band height. Moves accumulate m_deltaMm, and
 * painting previews the result through draggedItemRect(). The release makes one document call,
 * snapped to whole millimetres. The document's changed() signal comes back through
 * documentChanged(), which resizes the view and drops a selection that no longer exists. A dropped
 * name only emits nameDropped(); the view adds nothing itself.
 */
#include "core/ui/designer/ReportDesignView.h"

#include "core/base/Paths.h"
#include "core/platform/Report.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {
// The millimetre origin sits at (kGutterPx, kTopPx) in widget pixels; toPixels() and toMm() both
// depend on it.
constexpr double kGutterPx = 56;   // band names left of the page
constexpr double kTopPx = 12;
// The side, in pixels, of the square grip on the selected item's lower-right corner.
constexpr double kGripPx = 8;
// Item hit boxes are also enlarged by this much, so thin lines can be picked.
constexpr double kEdgePx = 3;      // how near a band's lower edge grabs it
constexpr double kStillPx = 2;     // less than this is a click, not a drag

QString bandCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return u"标题"_s;
    case BandKind::PageHeader: return u"页眉"_s;
    case BandKind::Data: return u"数据"_s;
    case BandKind::Summary: return u"合计"_s;
    case BandKind::PageFooter: return u"页脚"_s;
    }
    return {};
}

// How an item looks on the design page: texts as written, a barcode as a stand-in
// pattern, a picture when its file is at hand.
PreparedItem designItem(const ReportItem& it, const QRectF& rect)
{
    // Every drawing setting of the item is copied over. Only picture and barcode items are
    // reworked below.
    PreparedItem p;
    p.kind = it.kind;
    p.rect = rect;
    p.text = it.text;
    p.font = it.font;
    p.align = it.align;
    p.valign = it.valign;
    p.wrap = it.wrap;
    p.border = it.border;
    p.penWidth = it.penWidth;
    p.penStyle = it.penStyle;
    p.keepAspect = it.keepAspect;
    if (it.kind == ReportItemKind::Picture) {
        // A relative picture path is taken from the data folder, as pictureInDataFolder() stores
        // it. A text containing '[' is never read as a file.
        const QString file = QFileInfo(it.text).isAbsolute() ? it.text : homePath(it.text);
        if (!it.text.contains(u'[') && QFileInfo(file).isFile())
            p.image = QImageReader(file).read();
        // An unreadable or unread picture becomes a bordered, centred, wrapped text "图片 " plus its
        // path, so the item stays visible.
        if (p.image.isNull()) {
            p.kind = ReportItemKind::Text;
            p.text = u"图片 "_s + it.text;
            p.border = true;
            p.wrap = true;
            p.align = ReportAlign::Center;
            p.valign = ReportVAlign::Middle;
        }
    } else if (it.kind == ReportItemKind::Barcode) {
        // The font size is multiplied by 0.3528 for points to millimetres, then by 1.3, and the
        // result is capped at half the rect's height.
        const double textHeight = it.showText ? std::min(rect.height() / 2, it.font.size * 0.3528 * 1.3) : 0;
        const double barsHeight = rect.height() - textHeight;
        // For example, a 30 mm wide barcode gives a module of 0.5 mm and bars every 1 mm, 30 in
        // all. Bars 0, 3, 6 and so on are 0.7 mm wide and the rest 0.35 mm.
        const double module = std::max(0.3, rect.width() / 60);
        for (int i = 0; (i + 1) * module * 2 <= rect.width(); ++i) {
            const double w = (i % 3 == 0 ? 2 : 1) * module * 0.7;
            p.bars << QRectF(rect.x() + i * module * 2, rect.y(), w, barsHeight);
        }
        if (it.showText)
            p.textRect = QRectF(rect.x(), rect.y() + barsHeight, rect.width(), textHeight);
    }
    return p;
}
} // namespace

// Rounds to a whole millimetre: 12.4 gives 12 and 12.5 gives 13. Every drag result passes through
// it.
double snapMm(double mm)
{
    return std::round(mm);
}

ReportDesignView::ReportDesignView(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
    // Tracking delivers moves with no button held, which mouseMoveEvent uses to set the cursor for
    // what lies under it.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
}

// documentChanged() runs at once so size and selection match the new document before any signal
// arrives.
void ReportDesignView::setDocument(ReportDesignDocument* doc)
{
    m_doc = doc;
    connect(doc, &ReportDesignDocument::changed, this, &ReportDesignView::documentChanged);
    documentChanged();
}

// An out-of-range band, or an item past its band's end, clears the selection.
void ReportDesignView::documentChanged()
{
    // An undone addition may take the selected item away.
    const ReportTemplate& t = m_doc->reportTemplate();
    DesignSelection s = m_selection;
    if (s.band >= t.bands.size())
        s = {};
    else if (s.isItem() && s.item >= t.bands.at(s.band).items.size())
        s = {};
    // The scroll area keeps the view at its size: a smaller page shrinks it again.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    if (!(s == m_selection))
        setSelection(s);
    update();
}

void ReportDesignView::setSelection(const DesignSelection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    update();
    Q_EMIT selectionChanged(m_selection);
}

// Clamped to 1–12 px per mm. With a document present, documentChanged() resizes the view to the
// new scale.
void ReportDesignView::setScale(double pxPerMm)
{
    m_scale = std::clamp(pxPerMm, 1.0, 12.0);
    if (m_doc)
        documentChanged();
}

// For example, mm (10, 5) at 4 px/mm maps to pixels (56 + 40, 12 + 20) = (96, 32).
QPointF ReportDesignView::toPixels(const QPointF& mm) const
{
    return {kGutterPx + mm.x() * m_scale, kTopPx + mm.y() * m_scale};
}

QPointF ReportDesignView::toMm(const QPointF& px) const
{
    return {(px.x() - kGutterPx) / m_scale, (px.y() - kTopPx) / m_scale};
}

QRectF ReportDesignView::toPixels(const QRectF& mm) const
{
    return {toPixels(mm.topLeft()), toPixels(mm.bottomRight())};
}

// 12 px is left past the page on the right and bottom: an 80 mm page at 4 px/mm gives a width of
// 56 + 320 + 12 = 388.
QSize ReportDesignView::sizeHint() const
{
    if (!m_doc)
        return {200, 200};
    const QSizeF page = m_doc->pageSize();
    return QSize(int(kGutterPx + page.width() * m_scale + 12), int(kTopPx + page.height() * m_scale + 12));
}

// This is the preview only; nothing changes until release. The start rect plus the delta is
// snapped to whole mm, and a move shifts the page rect by the snapped offset. A size can preview
// down to 0, while setItemRect later applies its own minimums.
QRectF ReportDesignView::draggedItemRect() const
{
    if (!m_selection.isItem())
        return {};
    QRectF r = m_doc->itemRect(m_selection.band, m_selection.item);
    if (m_drag == Drag::Move)
        r.moveTopLeft(r.topLeft() + QPointF(snapMm(m_startRect.x() + m_deltaMm.x()) - m_startRect.x(),
                                            snapMm(m_startRect.y() + m_deltaMm.y()) - m_startRect.y()));
    else if (m_drag == Drag::Size)
        r.setSize(QSizeF(std::max(0.0, snapMm(m_startRect.width() + m_deltaMm.x())),
                         std::max(0.0, snapMm(m_startRect.height() + m_deltaMm.y()))));
    return r;
}

QRectF ReportDesignView::sizeGrip() const
{
    if (!m_selection.isItem())
        return {};
    // The grip follows the previewed rect, so it moves with a drag in progress.
    const QPointF corner = toPixels(draggedItemRect()).bottomRight();
    return {corner.x() - kGripPx / 2, corner.y() - kGripPx / 2, kGripPx, kGripPx};
}

void ReportDesignView::paintEvent(QPaintEvent*)
{
    if (!m_doc)
        return;
    QPainter painter(this);
    const ReportTemplate& t = m_doc->reportTemplate();
    const QSizeF pageSize = m_doc->pageSize();
    // Starting at mm (0, 0), the paper covers the whole page; the dotted box inside it marks the
    // margins.
    const QRectF paper = toPixels(QRectF(QPointF(0, 0), pageSize));
    painter.fillRect(paper, Qt::white);
    painter.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    painter.drawRect(toPixels(QRectF(t.page.margins.left(), t.page.margins.top(), t.page.contentWidth(),
                                     pageSize.height() - t.page.margins.top() - t.page.margins.bottom())));

    PreparedPage page;
    page.size = pageSize;
    const QList<DesignBandPlace> places = m_doc->bandPlaces();
    const QList<QRectF> captions = bandCaptionRects();
    for (int p = 0; p < places.size(); ++p) {
        const DesignBandPlace& place = places.at(p);
        const ReportBand& band = t.bands.at(place.band);
        const QRectF r = toPixels(place.rect);
        // Colours alternate by position in layout order, not by band index, so neighbouring bands
        // always differ.
        painter.fillRect(r, p % 2 ? QColor(246, 249, 255) : QColor(255, 252, 240));
        if (band.kind == BandKind::Data) {
            // The other labels of the row, so the sheet's layout shows.
            painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
            // The outlines step by columnWidth + columnGap: three columns of 30 mm with a 2 mm gap
            // outline extra copies at +32 and +64 mm.
            for (int c = 1; c < t.page.columns; ++c) {
                const double x = place.rect.x() + c * (t.page.columnWidth() + t.page.columnGap);
                painter.drawRect(toPixels(QRectF(x, place.rect.y(), place.rect.width(), place.rect.height())));
            }
        }
        painter.setPen(QPen(QColor(90, 120, 180), 1, Qt::DashLine));
        painter.drawLine(QPointF(kGutterPx - 50, r.bottom()), QPointF(paper.right(), r.bottom()));
        const QRectF caption = captions.at(p);
        painter.setPen(QColor(60, 80, 130));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, bandCaption(band.kind));
        // bandCaptionRects() pushed this caption below its band's top, so a stroke leads back to
        // where the band starts.
        if (caption.top() > r.top() + 0.5) {
            // pushed below the name before it: a stroke leads to where its band begins
            painter.drawLine(QPointF(caption.right(), caption.center().y()), QPointF(kGutterPx - 2, r.top() + 1));
        }
        // Items are collected in page millimetres, in band list order, so later items paint on top
        // as they do in the report.
        for (const ReportItem& it : band.items)
            page.items << designItem(it, QRectF(place.rect.x() + it.x, place.rect.y() + it.y, it.w, it.h));
    }

    // The page is painted as the report paints paper, scaled to the screen.
    painter.save();
    painter.translate(paper.topLeft());
    const double deviceMm = logicalDpiX() / 25.4;
    // The report painter draws millimetres at the screen's logical DPI. Scaling by m_scale over
    // pixels-per-mm maps that to the view's scale: at 96 DPI (3.78 px/mm) and scale 4, the factor
    // is about 1.06.
    painter.scale(m_scale / deviceMm, m_scale / deviceMm);
    paintReportPage(painter, page);
    painter.restore();

    if (m_selection.isBand()) {
        for (const DesignBandPlace& place : places) {
            if (place.band == m_selection.band) {
                painter.setPen(QPen(QColor(40, 90, 200), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(toPixels(place.rect));
            }
        }
    } else if (m_selection.isItem()) {
        // The outline turns dashed while a drag is in progress and is drawn around the previewed
        // rect.
        painter.setPen(QPen(QColor(220, 30, 30), 1, m_drag == Drag::None ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toPixels(draggedItemRect()).adjusted(-1, -1, 1, 1));
        painter.fillRect(sizeGrip(), QColor(220, 30, 30));
    }
    if (m_drag == Drag::BandEdge) {
        for (const DesignBandPlace& place : places) {
            if (place.band == m_selection.band) {
                // The new bottom is at least 1 mm below the band's top, the same floor
                // setBandHeight applies.
                const double bottom = place.rect.top() + std::max(1.0, snapMm(m_startRect.height() + m_deltaMm.y()));
                painter.setPen(QPen(QColor(40, 90, 200), 2, Qt::DashLine));
                painter.drawLine(toPixels(QPointF(0, bottom)), toPixels(QPointF(pageSize.width(), bottom)));
            }
        }
    }
}

// Captions come in bandPlaces() order, so index p here matches places.at(p) in paintEvent and
// hitTest.
QList<QRectF> ReportDesignView::bandCaptionRects() const
{
    QList<QRectF> out;
    if (!m_doc)
        return out;
    // Each name at the top of its band; a band lower than a line of text would put the
    // next name over it, so that one goes below instead.
    const double height = fontMetrics().height();
    // `free` is the pixel row just below the previous caption. For example, with text 16 px high
    // and bands starting at 12 px and 20 px, the second caption moves down to 28 px.
    double free = -1;
    for (const DesignBandPlace& place : m_doc->bandPlaces()) {
        const double top = std::max(toPixels(place.rect).top(), free);
        // Every caption gets one width: that of the Summary band's name plus 2 px, but no more
        // than the gutter less 10 px.
        const double width = std::min(kGutterPx - 10, fontMetrics().horizontalAdvance(bandCaption(BandKind::Summary)) + 2.0);
        out.append(QRectF(2, top, width, height));
        free = top + height;
    }
    return out;
}

// The order of the tests sets priority. The grip comes first, with 2 px of slack, then items right
// of the gutter, then captions, band edges within kEdgePx, and band interiors. A point that hits
// nothing returns a default Hit.
ReportDesignView::Hit ReportDesignView::hitTest(const QPointF& px) const
{
    if (m_selection.isItem() && sizeGrip().adjusted(-2, -2, 2, 2).contains(px))
        return {Drag::Size, m_selection};
    const QList<DesignBandPlace> places = m_doc->bandPlaces();
    const ReportTemplate& t = m_doc->reportTemplate();
    if (px.x() >= kGutterPx) {
        // Later bands and later items are tested first, because they paint on top. The item the
        // person sees is the one picked.
        for (auto place = places.rbegin(); place != places.rend(); ++place) {
            const QList<ReportItem>& items = t.bands.at(place->band).items;
            for (int i = int(items.size()) - 1; i >= 0; --i) {
                const QRectF r = toPixels(m_doc->itemRect(place->band, i)).adjusted(-kEdgePx, -kEdgePx, kEdgePx, kEdgePx);
                if (r.contains(px))
                    return {Drag::Move, {place->band, i}};
            }
        }
    }
    // A band's name picks its band, wherever the names before it pushed it; a lower edge
    // is grabbed anywhere else along its line.
    const QList<QRectF> captions = bandCaptionRects();
    for (int p = 0; p < captions.size(); ++p) {
        if (captions.at(p).contains(px))
            return {Drag::None, {places.at(p).band, -1}};
    }
    for (const DesignBandPlace& place : places) {
        if (std::abs(toPixels(place.rect).bottom() - px.y()) <= kEdgePx)
            return {Drag::BandEdge, {place.band, -1}};
    }
    for (const DesignBandPlace& place : places) {
        const QRectF r = toPixels(place.rect);
        if (px.y() >= r.top() && px.y() < r.bottom())
            return {Drag::None, {place.band, -1}};
    }
    return {};
}

// Returns the band under a millimetre point and the position inside it, snapped to whole mm, with
// x kept at 0 or more. When no band contains the point it returns -1 and leaves *inBand alone.
int ReportDesignView::bandAt(const QPointF& mm, QPointF* inBand) const
{
    for (const DesignBandPlace& place : m_doc->bandPlaces()) {
        if (mm.y() >= place.rect.top() && mm.y() < place.rect.bottom()) {
            if (inBand)
                *inBand = QPointF(std::max(0.0, snapMm(mm.x() - place.rect.left())), snapMm(mm.y() - place.rect.top()));
            return place.band;
        }
    }
    return -1;
}

void ReportDesignView::mousePressEvent(QMouseEvent* event)
{
    if (!m_doc || event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitTest(event->position());
    // The selection changes even on a press that hits nothing, which clears it.
    setSelection(hit.selection);
    m_drag = hit.drag;
    m_pressMm = toMm(event->position());
    m_deltaMm = {};
    if (m_drag == Drag::Move || m_drag == Drag::Size) {
        // The start rect is taken from the item's stored band-relative values, not its page rect.
        // That way moveItem and setItemRect receive band coordinates.
        const ReportItem& it = m_doc->reportTemplate().bands.at(hit.selection.band).items.at(hit.selection.item);
        m_startRect = QRectF(it.x, it.y, it.w, it.h);
    } else if (m_drag == Drag::BandEdge) {
        // For an edge drag, only the start rect's height matters: it holds the band's current
        // height.
        m_startRect = QRectF(0, 0, 0, m_doc->reportTemplate().bands.at(hit.selection.band).height);
    }
    update();
}

void ReportDesignView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_doc)
        return;
    // Without a drag, the cursor shows what a press here would grab.
    if (m_drag == Drag::None) {
        const Hit hit = hitTest(event->position());
        setCursor(hit.drag == Drag::BandEdge ? Qt::SizeVerCursor
                  : hit.drag == Drag::Size   ? Qt::SizeFDiagCursor
                  : hit.drag == Drag::Move   ? Qt::SizeAllCursor
                                             : Qt::ArrowCursor);
        return;
    }
    // The delta is always measured from the press, not the last move, so snapping never builds up
    // drift.
    m_deltaMm = toMm(event->position()) - m_pressMm;
    update();
}

void ReportDesignView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_doc || m_drag == Drag::None)
        return;
    m_deltaMm = toMm(event->position()) - m_pressMm;
    const Drag drag = m_drag;
    // m_drag is cleared before the document call. The changed() that follows repaints without the
    // drag preview.
    m_drag = Drag::None;
    // The threshold is in screen pixels: 0.3 mm at 4 px/mm is 1.2 px, below 2, so that press is
    // only a selection and makes no step.
    const bool moved = std::hypot(m_deltaMm.x(), m_deltaMm.y()) * m_scale >= kStillPx;
    const DesignSelection s = m_selection;
    if (moved) {
        switch (drag) {
        case Drag::Move:
            m_doc->moveItem(s.band, s.item, snapMm(m_startRect.x() + m_deltaMm.x()),
                            snapMm(m_startRect.y() + m_deltaMm.y()));
            break;
        case Drag::Size:
            m_doc->setItemRect(s.band, s.item,
                               QRectF(m_startRect.x(), m_startRect.y(), snapMm(m_startRect.width() + m_deltaMm.x()),
                                      snapMm(m_startRect.height() + m_deltaMm.y())));
            break;
        case Drag::BandEdge:
            m_doc->setBandHeight(s.band, snapMm(m_startRect.height() + m_deltaMm.y()));
            break;
        case Drag::None: break;
        }
    }
    update();
}

void ReportDesignView::dragEnterEvent(QDragEnterEvent* event)
{
    // Always a copy: a move would take the name out of the list it came from.
    if (event->mimeData()->hasText() || qobject_cast<QListWidget*>(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

// Every move is accepted; dropEvent still ignores drops with no name or outside every band.
void ReportDesignView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ReportDesignView::dropEvent(QDropEvent* event)
{
    if (!m_doc)
        return;
    QString name = event->mimeData()->text().trimmed();
    // A list's current item wins over the drag's text.
    if (auto* list = qobject_cast<QListWidget*>(event->source()); list && list->currentItem())
        name = list->currentItem()->text();
    // Surrounding brackets are dropped: "[单号]" becomes "单号".
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    QPointF inBand;
    const int band = bandAt(toMm(event->position()), &inBand);
    if (name.isEmpty() || band < 0)
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The receiver decides what to add. The band index and the snapped band-relative position in
    // mm travel with the name.
    Q_EMIT nameDropped(name, band, inBand);
}

} // namespace qm
