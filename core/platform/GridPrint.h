#pragma once

#include "core/base/GridSnapshot.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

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

    int pageCount() const { return int(m_rowBlocks.size() * m_bands.size()); }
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

private:
    double scaled(double screenPixels) const { return screenPixels * m_scale; }

    GridSnapshot m_grid;   // shares the texts of the one it was made from
    QString m_title;
    QSizeF m_page;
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

// The "报表打印" button of a list window: the print preview of the whole grid (A4, margins
// of 10 mm) with the title on the first page when one is given; printing and page set-up
// are the preview's own.
void showGridPrintPreview(ListGrid& grid, const QString& title = {});

} // namespace qm
