/*
 * Lays a grid snapshot out on printed pages and paints them. GridPrintLayout splits the columns
 * into bands that fit the page width. It splits the rows, plus the footer as one more row, into
 * blocks that fit the page height, keeping room for the title only in the first block. printGrid
 * reads rows from a feed and paints each block across every band once that block's rows are in, so
 * only one block is held at a time. showGridPrintPreview runs this for an A4 preview, and each
 * repaint of the preview reads the grid's rows again behind a progress window.
 */
#include "core/platform/GridPrint.h"

#include "core/base/Services.h"
#include "core/platform/GridRowProgress.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// Grid widths are screen pixels at this resolution. m_scale is the device's resolution divided by
// it, so a 600 dpi device gives 6.25.
constexpr double kScreenDpi = 96.0;
constexpr double kFontPoints = 9.0;
constexpr double kTitlePoints = 14.0;
constexpr double kCellPadding = 3.0;   // screen pixels each side of a text
const QColor kTitleBackground(0xE8, 0xE8, 0xE8);

} // namespace

GridPrintLayout::GridPrintLayout(const GridSnapshot& grid, const QString& title, const QSizeF& page,
                                 QPaintDevice* device)
    : GridPrintLayout(grid, grid.rows.size(), title, page, device)
{
}

GridPrintLayout::GridPrintLayout(const GridSnapshot& heading, qsizetype rowCount, const QString& title,
                                 const QSizeF& page, QPaintDevice* device)
    : m_grid(heading), m_title(title), m_page(page), m_rowCount(std::max<qsizetype>(0, rowCount))
{
    const GridSnapshot& grid = heading;
    m_scale = device->logicalDpiX() / kScreenDpi;
    m_font.setPointSizeF(kFontPoints);
    m_titleFont.setPointSizeF(kTitlePoints);
    m_titleFont.setBold(true);
    const QFontMetricsF fm(m_font, device);
    m_rowHeight = fm.height() + scaled(6);
    if (!title.isEmpty())
        m_titleHeight = QFontMetricsF(m_titleFont, device).height() + scaled(12);
    // Only the depth over all columns is kept here. Every page's title area uses that many rows of
    // height, even for a band whose own titles have fewer levels.
    gridHeaderCells(grid.titles, &m_levels);

    // Column bands: as many columns as the width holds, at least one.
    double x = 0;
    Range band;
    for (int c = 0; c < grid.columnCount(); ++c) {
        // Each column is at least 8 screen pixels wide.
        const double w = scaled(std::max(grid.width(c), 8));
        m_widths.append(w);
        // A new band starts when the next column would pass the page width, but a band is never
        // empty, so a column wider than the page stands alone. With a page width of 1000 and
        // widths 400, 400 and 400, the bands are {0,2} and {2,1}.
        if (band.count > 0 && x + w > page.width()) {
            m_bands.append(band);
            band = Range{c, 0};
            x = 0;
        }
        x += w;
        ++band.count;
    }
    m_bands.append(band);

    // Row blocks: the footer is one row more after the last; the first block leaves room
    // for the title.
    const int items = int(m_rowCount) + (grid.hasFooter() ? 1 : 0);
    const double header = m_levels * m_rowHeight;
    int first = 0;
    // The do-while yields at least one block, even with no rows and no footer, so the titles still
    // print. Each block holds at least one row, even on a page too short for it. Example: page
    // height 1000, row height 40, two title levels (80) and a title of 60: the first block holds
    // floor(860/40) = 21 rows and later blocks hold 23.
    do {
        const double room = page.height() - header - (first == 0 ? m_titleHeight : 0);
        const int fits = std::max(1, int(std::floor(room / m_rowHeight)));
        const int count = std::min(fits, items - first);
        m_rowBlocks.append(Range{first, count});
        first += count;
    } while (first < items);
}

void GridPrintLayout::paintPage(QPainter& painter, int page) const
{
    paintRows(painter, page, [this](int r) -> const QStringList& { return m_grid.rows.at(r); });
}

void GridPrintLayout::paintPage(QPainter& painter, int page, const QList<QStringList>& block) const
{
    // A static list, so the reference returned outlives the lambda call.
    static const QStringList kMissing;   // a row the feed did not hand over prints blank
    const int first = rowsOf(page).first;
    paintRows(painter, page, [&](int r) -> const QStringList& {
        const int i = r - first;
        // Indexes into the block count from the page's first row.
        return i < block.size() ? block.at(i) : kMissing;
    });
}

void GridPrintLayout::paintRows(QPainter& painter, int page,
                                const std::function<const QStringList&(int row)>& rowTexts) const
{
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    const Range columns = columnsOf(page);
    const Range rows = rowsOf(page);
    const double padding = scaled(kCellPadding);
    QPen pen(Qt::black);
    // Lines are half a screen pixel after scaling, and never thinner than 1 device unit.
    pen.setWidthF(std::max(1.0, m_scale * 0.5));

    double y = 0;
    if (hasTitle(page)) {
        painter.setFont(m_titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, m_page.width(), m_titleHeight), Qt::AlignCenter, m_title);
        y = m_titleHeight;
    }

    QList<double> lefts;
    double x = 0;
    for (int c = columns.first; c < columns.first + columns.count; ++c) {
        lefts.append(x);
        x += m_widths.at(c);
    }
    // Left edges restart at 0 in each band, so every page's columns begin at the page's left.
    auto cellLeft = [&](int c) { return lefts.at(c - columns.first); };
    painter.setFont(m_font);
    const QFontMetricsF fm(m_font, painter.device());
    auto drawText = [&](const QRectF& cell, const QString& text, Qt::Alignment align) {
        const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
        painter.drawText(inner, int(align | Qt::AlignVCenter), fm.elidedText(text, Qt::ElideRight, inner.width()));
    };

    // Title rows of the band's columns.
    QStringList titles;
    for (int c = columns.first; c < columns.first + columns.count; ++c)
        titles.append(m_grid.titles.at(c));
    int levels = 1;
    // Titles are split again for just this band's columns. A shared upper title cut by a band edge
    // is therefore drawn once in each band.
    const QList<GridHeaderCell> cells = gridHeaderCells(titles, &levels);
    const double headerHeight = m_levels * m_rowHeight;
    // Example: with two levels overall but one in this band, each title cell is two rows high.
    const double levelHeight = headerHeight / levels;
    for (const GridHeaderCell& cell : cells) {
        const int c = columns.first + cell.column;
        const int last = c + cell.columnSpan - 1;
        const QRectF rect(cellLeft(c), y + cell.row * levelHeight, cellLeft(last) + m_widths.at(last) - cellLeft(c),
                          cell.rowSpan * levelHeight);
        painter.fillRect(rect, kTitleBackground);
        painter.setPen(pen);
        painter.drawRect(rect);
        drawText(rect, cell.text, Qt::AlignHCenter);
    }
    y += headerHeight;

    for (int r = rows.first; r < rows.first + rows.count; ++r) {
        // Row numbers past the data count are the footer row, drawn from m_grid.footers on the
        // title background.
        const bool footer = r >= m_rowCount;
        const QStringList& texts = footer ? m_grid.footers : rowTexts(r);
        for (int c = columns.first; c < columns.first + columns.count; ++c) {
            const QRectF rect(cellLeft(c), y, m_widths.at(c), m_rowHeight);
            if (footer)
                painter.fillRect(rect, kTitleBackground);
            painter.setPen(pen);
            painter.drawRect(rect);
            const bool right = footer ? m_grid.isFooterNumeric(c) : m_grid.isNumeric(c);
            // A row shorter than the column count prints its missing cells empty.
            drawText(rect, texts.value(c), right ? Qt::AlignRight : Qt::AlignLeft);
        }
        y += m_rowHeight;
    }
    painter.restore();
}

void printGrid(QPagedPaintDevice& device, const GridSnapshot& grid, const QString& title)
{
    printGrid(device, grid, grid.rows.size(), snapshotRows(grid), title);
}

void printGrid(QPagedPaintDevice& device, const GridSnapshot& heading, qsizetype rowCount, const GridRowFeed& rows,
               const QString& title)
{
    // The printable area in device pixels, measured at the device's resolution.
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const GridPrintLayout layout(heading, rowCount, title, paintRect.size(), &device);
    QPainter painter;
    // Nothing is printed when the device cannot begin painting.
    if (!painter.begin(&device))
        return;
    // Pages run through the column bands of one block of rows before the next block, so
    // one block is all that is held.
    const int bands = layout.pageCount() / std::max(1, layout.blockCount());
    int block = 0;
    QList<QStringList> texts;
    bool first = true;
    const auto paintBlock = [&] {
        for (int band = 0; band < bands; ++band) {
            // Every page after the first starts with newPage.
            if (!first)
                device.newPage();
            first = false;
            layout.paintPage(painter, block * bands + band, texts);
        }
        texts.clear();
        ++block;
    };
    const auto rowsInBlock = [&] {
        const GridPrintLayout::Range r = layout.rowsOf(block * bands);
        // the footer stands in the last block as one row more
        return int(std::min<qsizetype>(r.first + r.count, rowCount) - r.first);
    };
    qsizetype read = 0;
    if (rows) {
        rows([&](const QStringList& cells) {
            if (read >= rowCount)
                return false;   // rows added since the count have no page
            texts.append(cells);
            ++read;
            // The block check keeps extra calls from painting past the last block.
            if (block < layout.blockCount() && texts.size() >= rowsInBlock())
                paintBlock();
            return true;
        });
    }
    // Blocks the feed never filled still print, with their missing rows blank. This covers no
    // rows, a feed that ends early, and a block holding only the footer.
    while (block < layout.blockCount())
        paintBlock();
    painter.end();
}

void showGridPrintPreview(ListGrid& grid, const QString& title)
{
    // Titles, widths and footers are taken once, when the preview opens; rows are read at each
    // repaint.
    const GridSnapshot heading = grid.heading();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, grid.window());
    dialog.setWindowTitle(u"打印预览"_s);
    // The dialog can ask for the pages more than once. Each time the row count is read anew and
    // the rows stream through a progress window.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        const int total = grid.model()->rowCount();
        GridRowProgress progress(grid, total, u"正在准备打印，请稍候..."_s);
        printGrid(*target, heading, total, progress.feed(), title);
    });
    services().showModal(&dialog);
}

} // namespace qm
