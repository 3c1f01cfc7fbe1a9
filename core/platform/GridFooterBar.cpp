#include "core/platform/GridFooterBar.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace qm {

GridFooterBar::GridFooterBar(QAbstractItemView* view, QHeaderView* header, QWidget* parent)
    : QWidget(parent), m_view(view), m_header(header)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, repaint);
}

void GridFooterBar::setTexts(const QStringList& texts, const QList<bool>& rightAligned)
{
    m_texts = texts;
    m_right = rightAligned;
    update();
}

// The strip follows the grid's width (the grid scrolls its columns); asking for the
// length of all its columns would widen the window past the screen.
QSize GridFooterBar::sizeHint() const
{
    return QSize(m_view->sizeHint().width(), fontMetrics().height() + 8);
}

QSize GridFooterBar::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

int GridFooterBar::viewportLeft() const
{
    // The view's viewport and this strip share a parent up the tree; both positions are
    // taken relative to the screen so that frames and layouts in between do not matter.
    return mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).x();
}

QRect GridFooterBar::cellRect(int column) const
{
    if (column < 0 || column >= m_header->count() || m_header->isSectionHidden(column))
        return {};
    const int x = viewportLeft() + m_header->sectionViewportPosition(column);
    return QRect(x, 0, m_header->sectionSize(column), height());
}

void GridFooterBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int left = viewportLeft();
    // Cells do not reach past the rows' viewport on either side.
    p.setClipRect(QRect(left, 0, m_view->viewport()->width(), height()));
    const QColor line = palette().mid().color();
    p.setPen(line);
    p.drawLine(left, 0, left + m_view->viewport()->width(), 0);
    for (int v = 0; v < m_header->count(); ++v) {
        const int column = m_header->logicalIndex(v);
        const QRect cell = cellRect(column);
        if (cell.isEmpty())
            continue;
        p.fillRect(cell.adjusted(0, 1, -1, 0), palette().button());
        p.setPen(line);
        p.drawLine(cell.right(), 0, cell.right(), height());
        const QString text = m_texts.value(column);
        if (text.isEmpty())
            continue;
        p.setPen(palette().buttonText().color());
        const QRect textRect = cell.adjusted(4, 1, -5, 0);
        const Qt::Alignment align = (m_right.value(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.drawText(textRect, int(align), fontMetrics().elidedText(text, Qt::ElideRight, std::max(textRect.width(), 0)));
    }
}

} // namespace qm
