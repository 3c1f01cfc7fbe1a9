/*
 * Draws a list grid's title row in several levels. levels() counts the levels of the visible
 * columns, and sizeHint() stacks that many line heights. paintSection() rebuilds the visible
 * titles in screen order for every section it paints, lets gridHeaderCells split them into cells,
 * and draws each cell that covers the section, clipped to that section. A shared upper cell is
 * therefore assembled from the parts its sections paint.
 */
#include "core/platform/GridHeaderView.h"

#include "core/base/GridSnapshot.h"
#include "core/platform/GridModel.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>

#include <algorithm>

namespace qm {

namespace {

constexpr int kMarkerSize = 8;
constexpr int kTextMargin = 4;

} // namespace

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Sections can be clicked and dragged into a new order; the base class's sort indicator stays
    // off because paintSection draws its own marker.
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignCenter);
    setTextElideMode(Qt::ElideRight);
}

int GridHeaderView::lineHeight() const
{
    // A line is at least the font height plus 6 pixels, so a small style hint still leaves room
    // for the text.
    return std::max(QHeaderView::sizeHint().height(), fontMetrics().height() + 6);
}

int GridHeaderView::levels() const
{
    if (!model())
        return 1;
    int depth = 1;
    for (int l = 0; l < count(); ++l) {
        if (isSectionHidden(l))
            continue;
        const QString title = model()->headerData(l, Qt::Horizontal, GridModel::FullTitleRole).toString();
        // Each '|' adds a level, so "A|B|C" gives 3. Hidden columns do not count, so hiding the
        // only two-level column shrinks the header.
        depth = std::max(depth, int(title.count(u'|')) + 1);
    }
    return depth;
}

QSize GridHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(lineHeight() * levels());
    return size;
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logical) const
{
    if (!rect.isValid() || !model())
        return;

    // The title cells of the visible columns in the order they stand.
    QList<int> shown;
    QStringList titles;
    for (int v = 0; v < count(); ++v) {
        const int l = logicalIndex(v);
        if (isSectionHidden(l))
            continue;
        shown.append(l);
        titles.append(model()->headerData(l, Qt::Horizontal, GridModel::FullTitleRole).toString());
    }
    // gridHeaderCells numbers its columns by position among the visible ones. A hidden section has
    // no position and paints nothing.
    const int me = int(shown.indexOf(logical));
    if (me < 0)
        return;
    int depth = 1;
    const QList<GridHeaderCell> cells = gridHeaderCells(titles, &depth);
    // Each level gets an equal whole share of the height, at least 1 pixel.
    const int rowHeight = std::max(rect.height() / depth, 1);

    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    for (const GridHeaderCell& cell : cells) {
        if (me < cell.column || me >= cell.column + cell.columnSpan)
            continue;
        // A shared upper title is drawn whole in every section under it; the clip keeps
        // each section to its own part, so the parts join into one cell.
        const int first = shown.at(cell.column);
        const int last = shown.at(cell.column + cell.columnSpan - 1);
        // The edges run from the first to the last visible column of the cell. The whole shared
        // cell is drawn, and the clip keeps only this section's part.
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const int top = rect.top() + cell.row * rowHeight;
        const bool reachesBottom = cell.row + cell.rowSpan >= depth;
        // A cell that reaches the last level ends at the section's bottom and takes the remainder
        // of the division: a 50-pixel header of 3 levels gives rows of 16, 16 and 18.
        const int bottom = reachesBottom ? rect.bottom() + 1 : rect.top() + (cell.row + cell.rowSpan) * rowHeight;
        const QRect cellRect(left, top, right - left, bottom - top);

        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = cellRect;
        opt.section = logical;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);

        // Only the column's own one-column bottom cell gets a marker, and no cell does while no
        // markers are set.
        const bool own = cell.columnSpan == 1 && reachesBottom;
        const SortMarker marker = (own && m_markers) ? m_markers->marker(logical) : SortMarker::None;
        QRect textRect = cellRect.adjusted(kTextMargin, 0, -kTextMargin, 0);
        if (marker != SortMarker::None) {
            // The 8-pixel triangle sits against the right text margin. Ascending puts its base at
            // y+4 and its apex at y-4, so it points up; descending flips it.
            const int x = textRect.right() - kMarkerSize + 1;
            const int y = cellRect.center().y() - kMarkerSize / 4;
            QPolygon triangle;
            if (marker == SortMarker::Ascending)
                triangle << QPoint(x, y + kMarkerSize / 2) << QPoint(x + kMarkerSize, y + kMarkerSize / 2)
                         << QPoint(x + kMarkerSize / 2, y - kMarkerSize / 2);
            else
                triangle << QPoint(x, y - kMarkerSize / 2) << QPoint(x + kMarkerSize, y - kMarkerSize / 2)
                         << QPoint(x + kMarkerSize / 2, y + kMarkerSize / 2);
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(Qt::NoPen);
            painter->setBrush(opt.palette.buttonText());
            painter->drawPolygon(triangle);
            painter->setRenderHint(QPainter::Antialiasing, false);
            // The text ends 2 pixels before the marker, so the two never overlap.
            textRect.setRight(x - 2);
        }
        painter->setPen(opt.palette.buttonText().color());
        const QString text = fontMetrics().elidedText(cell.text, Qt::ElideRight, std::max(textRect.width(), 0));
        painter->drawText(textRect, Qt::AlignCenter, text);
    }
    painter->restore();
}

} // namespace qm
