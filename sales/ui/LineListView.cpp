/*
 * Helpers for the sale-line tree views. lineCount, lineTexts and selectedRow read the model under
 * the view's root index, so they see exactly the rows that view shows. setUpLineList prepares a
 * list for appending one line at a time, with a delegate that caches text layouts and scroll bars
 * that ignore repeated step settings. fitLineColumns sizes columns from sample texts and titles,
 * and should run after the hidden fields are hidden.
 */
#include "sales/ui/LineListView.h"

#include "sales/SaleLine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace qm {
namespace {

// Passes a steps change on to QScrollBar only when the single or page step differs from the last
// one passed on; range and value changes always go through.
class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderStepsChange) {
            // Example: after each appended line the layout sets single step 20 and page step 400
            // again; both equal the stored values, so the base class is not told and nothing is
            // repainted.
            if (singleStep() == m_singleStep && pageStep() == m_pageStep)
                return;
            m_singleStep = singleStep();
            m_pageStep = pageStep();
        }
        QScrollBar::sliderChange(change);
    }

private:
    // The stored steps that each steps change is compared against.
    int m_singleStep = -1;
    int m_pageStep = -1;
};

// Draws each cell's text from a layout made once per text: every added line paints the
// whole list again, and laying the same texts out again each time was most of the cost of
// a scan. Background, selection and focus are the style's, as before.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The text is taken out before the style draws the item, so the style paints background,
        // selection and focus but no text, and the text is not drawn twice.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty())
            return;

        // The same horizontal inset the style uses for item text, applied on both sides of the
        // text rectangle.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget)
                               .adjusted(margin, 0, -margin, 0);
        // The colour group is chosen as the style would: disabled first, then active or inactive
        // window.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->save();
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        painter->setFont(opt.font);
        const QStaticText& laid = laidOut(text, opt.font);
        const QSizeF size = laid.size();
        // Example: a 95 px layout in an 80 px area is elided by QFontMetrics and drawn with
        // drawText; the shortened text is not cached.
        if (size.width() > area.width()) {
            // too wide for its column: elided as the style does it (rare, not kept)
            const QString elided = QFontMetrics(opt.font).elidedText(text, opt.textElideMode, area.width());
            painter->drawText(area, int(opt.displayAlignment) | Qt::TextSingleLine, elided);
        } else {
            // Example: area left 10, width 100, text 40 wide: right-aligned x = 70, centred x =
            // 40, otherwise 10. The text is always centred vertically.
            qreal x = area.left();
            if (opt.displayAlignment & Qt::AlignRight)
                x = area.left() + area.width() - size.width();
            else if (opt.displayAlignment & Qt::AlignHCenter)
                x = area.left() + (area.width() - size.width()) / 2;
            const qreal y = area.top() + (area.height() - size.height()) / 2;
            painter->drawStaticText(QPointF(x, y), laid);
        }
        painter->restore();
    }

private:
    // The cache holds layouts for one font only: a different font empties it before the lookup.
    const QStaticText& laidOut(const QString& text, const QFont& font) const
    {
        if (font != m_font) {
            m_texts.clear();
            m_font = font;
        }
        auto it = m_texts.find(text);
        if (it == m_texts.end()) {
            // Once it grows past 4000 layouts, the whole cache is dropped on the next miss, so it
            // never holds more than 4001 entries.
            if (m_texts.size() > 4000)
                m_texts.clear();
            QStaticText laid(text);
            laid.setTextFormat(Qt::PlainText);
            // prepare lays the text out now with this font, so later draws reuse the layout.
            laid.prepare(QTransform(), font);
            it = m_texts.insert(text, laid);
        }
        // The reference points into the hash and stays valid only until the next call that inserts
        // or clears; paint uses it before calling again.
        return *it;
    }

    // mutable because paint, and so laidOut, is const.
    mutable QFont m_font;
    mutable QHash<QString, QStaticText> m_texts;
};

} // namespace

int lineCount(const QTreeView* list)
{
    return list->model()->rowCount(list->rootIndex());
}

QStringList lineTexts(const QTreeView* list, int row)
{
    QStringList texts;
    for (int f = 0; f < SaleLine::FieldCount; ++f)
        texts << list->model()->index(row, f, list->rootIndex()).data().toString();
    return texts;
}

int selectedRow(const QTreeView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    // With several rows selected, this is the first one in the selection model's order, which need
    // not be the lowest row.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void setUpLineList(QTreeView* list)
{
    list->setUniformRowHeights(true);
    // Its frame, title row, rows, scroll bars and their corner cover it whole: the window
    // need not paint its background under the list first each time a line is added.
    list->setAttribute(Qt::WA_OpaquePaintEvent);
    // The delegate and both scroll bars are parented to the list and go with it.
    list->setItemDelegate(new LineDelegate(list));
    list->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, list));
    list->setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal, list));
}

void fitLineColumns(QTreeView* list)
{
    // The longest text a column usually holds: a 13-digit barcode, a code with its
    // colour, a name of six characters, a four-digit price, a five-digit total...
    struct Width {
        int field;
        const char16_t* sample;
    };
    static const Width widths[] = {
        {SaleLine::Barcode, u"6901234567890"}, {SaleLine::GoodsCode, u"A1001-01"},
        {SaleLine::GoodsName, u"男士休闲衬衫"},   {SaleLine::Colour, u"深蓝"},
        {SaleLine::Size, u"XXL"},                 {SaleLine::Unit, u"件"},
        {SaleLine::Price, u"9999.00"},            {SaleLine::Quantity, u"999"},
        {SaleLine::Discount, u"0.85"},            {SaleLine::Amount, u"99999.00"},
        {SaleLine::Department, u"门店"},           {SaleLine::Salesman, u"推销员"},
        {SaleLine::GoodsType, u"类型"},            {SaleLine::Brand, u"品牌"},
        {SaleLine::Season, u"季节"},               {SaleLine::Supplier, u"厂家名称"},
    };
    // The list and header are polished first, so their fonts and style metrics are final before
    // anything is measured.
    list->ensurePolished();
    QHeaderView* header = list->header();
    header->ensurePolished();
    const QFontMetrics cell = list->fontMetrics();
    const QFontMetrics title = header->fontMetrics();
    // The text inset from the delegate, on both sides, plus 10 px to spare.
    const int cellRoom = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 10;
    const int titleRoom = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 12;
    for (const Width& w : widths) {
        // Hidden fields are left untouched, which is why this must run after they are hidden.
        if (header->isSectionHidden(w.field))
            continue;
        const QString caption = list->model()->headerData(w.field, Qt::Horizontal).toString();
        // Example: with a focus-frame margin of 2, cellRoom is 2 * 3 + 10 = 16; a 90 px sample
        // gives 106. With a header margin of 4, titleRoom is 20; a 40 px title gives 60. The
        // column gets 106.
        header->resizeSection(w.field, std::max(cell.horizontalAdvance(QString::fromUtf16(w.sample)) + cellRoom,
                                                title.horizontalAdvance(caption) + titleRoom));
    }
}

} // namespace qm
