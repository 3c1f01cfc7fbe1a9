#pragma once

#include "core/base/ExportFormats.h"
#include "core/base/GridSnapshot.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace qm {

class ListGrid;

// A grid laid out on paper: the title (when given) over the first rows, the title rows of
// the columns at the top of every page, as many rows as a page holds, the footer row after
// the last row. Columns that do not fit the page width go on further pages beside them:
// pages run through the column bands of one block of rows before the next block.
class GridPrintLayout {
public:
    // `page` is the printable area in the device's pixels; `device` measures the text.
    GridPrintLayout(const GridSnapshot& grid, const QString& title, const QSizeF& page, QPaintDevice* device);
    // The same for rows that are not in `heading` but come later, `rowCount` of them: the
    // pages are known from the count alone, and each block of rows is painted as it comes.
    GridPrintLayout(const GridSnapshot& heading, qsizetype rowCount, const QString& title, const QSizeF& page,
                    QPaintDevice* device);

    int pageCount() const { return int(m_rowBlocks.size() * m_bands.size()); }
    // Blocks of rows, each printed across every column band before the next.
    int blockCount() const { return int(m_rowBlocks.size()); }
    // Rows (index into the snapshot's rows; the footer counts as one row more) and columns
    // that a page shows.
    struct Range {
        int first = 0;
        int count = 0;
    };
    Range rowsOf(int page) const { return m_rowBlocks.at(page / m_bands.size()); }
    Range columnsOf(int page) const { return m_bands.at(page % m_bands.size()); }
    bool hasTitle(int page) const { return !m_title.isEmpty() && page < m_bands.size(); }

    // Paints one page; the painter stands at the top left of the printable area.
    void paintPage(QPainter& painter, int page) const;
    // Paints one page of a layout made from a count: `block` holds the texts of the page's
    // rows (rowsOf(page)), from its first row on; the footer row is the layout's own.
    void paintPage(QPainter& painter, int page, const QList<QStringList>& block) const;

private:
    double scaled(double screenPixels) const { return screenPixels * m_scale; }
    void paintRows(QPainter& painter, int page, const std::function<const QStringList&(int row)>& rowTexts) const;

    GridSnapshot m_grid;   // shares the texts of the one it was made from
    QString m_title;
    QSizeF m_page;
    qsizetype m_rowCount = 0;
    QFont m_font;
    QFont m_titleFont;
    double m_scale = 1.0;
    double m_rowHeight = 0;
    double m_titleHeight = 0;
    int m_levels = 1;
    QList<double> m_widths;
    QList<Range> m_bands;
    QList<Range> m_rowBlocks;
};

// Prints the grid on the device (a printer, a PDF writer), page after page.
void printGrid(QPagedPaintDevice& device, const GridSnapshot& grid, const QString& title = {});
// The same for rows handed over one at a time (`rowCount` of them, as the grid counts
// them): only one page's rows stand in memory, so a large result prints as it is read.
void printGrid(QPagedPaintDevice& device, const GridSnapshot& heading, qsizetype rowCount, const GridRowFeed& rows,
               const QString& title = {});

// The "报表打印" button of a list window: the print preview of the whole grid (A4, margins
// of 10 mm) with the title on the first page when one is given; printing and page set-up
// are the preview's own.
void showGridPrintPreview(ListGrid& grid, const QString& title = {});

} // namespace qm
