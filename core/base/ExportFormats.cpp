/*
 * Turns a grid's titles, rows and footer into tab-separated text, an HTML table or an RTF table.
 * The output goes either into a byte array or to a device as a feed hands the rows over. Each
 * writer gathers text in a ChunkWriter, which writes it as UTF-8 every 64K characters; after the
 * first failed write, the feed stops and the writer returns false. HeaderGrid maps each title
 * position to the title cell covering it, so merged upper titles come out once.
 */
#include "core/base/ExportFormats.h"

#include <QBuffer>
#include <QIODevice>
#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// For every title row and column, the title cell that covers it.
class HeaderGrid {
public:
    // m_levels is declared before m_cells, so it already holds its default of 1 when
    // gridHeaderCells writes through the pointer; the other order would let the default overwrite
    // the level count.
    explicit HeaderGrid(const QStringList& titles)
        : m_cells(gridHeaderCells(titles, &m_levels)), m_columns(int(titles.size()))
    {
        // Row-major cover map: position (r, c) sits at r * m_columns + c and holds the covering
        // cell's index, or -1; a row-0 cell spanning columns 1 and 2 marks entries 1 and 2.
        m_cover = QList<int>(m_levels * m_columns, -1);
        for (int i = 0; i < m_cells.size(); ++i) {
            const GridHeaderCell& cell = m_cells.at(i);
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
                for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
                    m_cover[r * m_columns + c] = i;
        }
    }
    // With no columns there are no title rows, whatever level count the titles gave.
    int levels() const { return m_columns == 0 ? 0 : m_levels; }
    const QList<GridHeaderCell>& cells() const { return m_cells; }
    const GridHeaderCell& at(int row, int column) const
    {
        return m_cells.at(m_cover.at(row * m_columns + column));
    }
    // True only at a cell's top-left position, where its text is written once.
    bool startsAt(int row, int column) const
    {
        const GridHeaderCell& cell = at(row, column);
        return cell.row == row && cell.column == column;
    }

private:
    int m_levels = 1;
    QList<GridHeaderCell> m_cells;
    int m_columns;
    QList<int> m_cover;
};

// Text gathered a few rows at a time and written out as UTF-8; the first failed write
// ends the export.
class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice& out) : m_out(out) {}
    QString& text() { return m_text; }
    // Size counts UTF-16 units; under 64K it returns true without writing, so the feed keeps
    // going.
    bool flushIfFull()
    {
        constexpr qsizetype kChunk = 64 * 1024;
        return m_text.size() < kChunk || flush();
    }
    // The buffer is emptied even when the write fails; once failed, every later call returns false
    // and writes nothing, so the final flush also reports the failure.
    bool flush()
    {
        if (m_failed)
            return false;
        const QByteArray bytes = m_text.toUtf8();
        m_text.clear();
        if (!bytes.isEmpty() && m_out.write(bytes) != bytes.size())
            m_failed = true;
        return !m_failed;
    }
    bool failed() const { return m_failed; }

private:
    QIODevice& m_out;
    QString m_text;
    bool m_failed = false;
};

// Runs a writer into a growing in-memory buffer and returns the bytes it wrote; the writer's true
// or false is not passed on.
QByteArray written(const std::function<bool(QIODevice&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

// ---------------------------------------------------------------- text

QString oneLine(QString text)
{
    // Tab, line feed and carriage return each become one blank, so "a\r\nb" gives "a" and "b" with
    // two blanks between them.
    for (QChar& ch : text)
        if (ch == u'\t' || ch == u'\n' || ch == u'\r')
            ch = u' ';
    return text;
}

void appendTextLine(QString& out, const QStringList& cells)
{
    QStringList clean;
    clean.reserve(cells.size());
    for (const QString& cell : cells)
        clean.append(oneLine(cell));
    out += clean.join(u'\t');
    out += u'\n';
}

// ---------------------------------------------------------------- HTML

QString htmlText(const QString& text)
{
    // Escaped first, so the <br> inserted afterwards stays markup; carriage returns are dropped,
    // so "a\r\nb" becomes "a<br>b".
    QString escaped = text.toHtmlEscaped();
    escaped.remove(u'\r');
    escaped.replace(u'\n', u"<br>"_s);
    return escaped;
}

// One cell per grid column: cells.value gives an empty text for a column the row lacks, and cells
// past the column count are left out; a footer row takes the footer's numeric flags.
void appendHtmlRow(QString& out, const GridSnapshot& grid, const QStringList& cells, bool footer)
{
    out += u"<tr>"_s;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const bool right = footer ? grid.isFooterNumeric(c) : grid.isNumeric(c);
        out += right ? u"<td class=\"n\">"_s : u"<td>"_s;
        out += htmlText(cells.value(c));
        out += u"</td>"_s;
    }
    out += u"</tr>\n"_s;
}

// ---------------------------------------------------------------- RTF

constexpr int kTwipsPerPixel = 15;   // at 96 pixels per inch

QString rtfText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'\\': out += u"\\\\"_s; break;
        case u'{': out += u"\\{"_s; break;
        case u'}': out += u"\\}"_s; break;
        case u'\t': out += u"\\tab "_s; break;
        case u'\n': out += u"\\line "_s; break;
        case u'\r': break;
        default:
            if (u < 0x80) {
                out += ch;
            } else {
                // \uN takes a signed 16-bit number; the "?" is what a reader without
                // Unicode shows (\uc1: one character to skip).
                out += u"\\u"_s + QString::number(qint16(u)) + u'?';
            }
        }
    }
    return out;
}

// Borders once per row (outer edges and the lines between cells) rather than per cell:
// a large list stays a file of reasonable size.
const QString kRtfRowStart = u"\\trowd\\trgaph70\\trleft0"
                             u"\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
                             u"\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10\\trbrdrv\\brdrs\\brdrw10"_s;

// Cumulative right edges in twips; a width under 1 counts as one pixel, so widths 80 and 0 give
// edges 1200 and 1215.
QList<int> rtfRightEdges(const GridSnapshot& grid)
{
    QList<int> edges;
    int x = 0;
    for (int c = 0; c < grid.columnCount(); ++c) {
        x += std::max(grid.width(c), 1) * kTwipsPerPixel;
        edges.append(x);
    }
    return edges;
}

// The row definition of a data row: the same for every row.
QString rtfRowDefinition(const QList<int>& edges)
{
    // Built once per export and put before every data and footer row, since each RTF row defines
    // its cells anew.
    QString out = kRtfRowStart;
    for (const int edge : edges)
        out += u"\\cellx"_s + QString::number(edge);
    return out + u"\\pard\\intbl"_s;
}

// Pads and aligns like the HTML row: one cell per column, missing texts empty.
void appendRtfRow(QString& out, const GridSnapshot& grid, const QString& definition,
                  const QStringList& cells, bool footer)
{
    out += definition;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const bool right = footer ? grid.isFooterNumeric(c) : grid.isNumeric(c);
        out += right ? u"\\qr "_s : u"\\ql "_s;
        out += rtfText(cells.value(c));
        out += u"\\cell"_s;
    }
    out += u"\\row\n"_s;
}

} // namespace

GridRowFeed snapshotRows(const GridSnapshot& grid)
{
    // The feed holds the grid by reference, so it may run only while that snapshot lives; it stops
    // at the first row the sink refuses.
    return [&grid](const GridRowSink& sink) {
        for (const QStringList& row : grid.rows)
            if (!sink(row))
                return;
    };
}

bool writeGridText(QIODevice& device, const GridSnapshot& grid, const GridRowFeed& rows)
{
    ChunkWriter writer(device);
    QString& out = writer.text();
    const HeaderGrid header(grid.titles);
    // A title spanning rows or columns is written at its top-left position only: a title over
    // columns 2 and 3 fills column 2 and leaves column 3 blank.
    for (int level = 0; level < header.levels(); ++level) {
        QStringList line;
        for (int c = 0; c < grid.columnCount(); ++c)
            line.append(header.startsAt(level, c) ? header.at(level, c).text : QString());
        appendTextLine(out, line);
    }
    // With no columns, neither rows nor the footer are written, and header.levels() is 0 as well,
    // so the result is empty.
    if (grid.columnCount() > 0) {
        rows([&](const QStringList& row) {
            appendTextLine(out, row);
            return writer.flushIfFull();
        });
        if (grid.hasFooter())
            appendTextLine(out, grid.footers);
    }
    return writer.flush();
}

QByteArray exportAsText(const GridSnapshot& grid)
{
    // Streams the snapshot's own rows into a buffer; the HTML and RTF exports below do the same.
    return written([&](QIODevice& out) { return writeGridText(out, grid, snapshotRows(grid)); });
}

bool writeGridHtml(QIODevice& device, const GridSnapshot& grid, const GridRowFeed& rows)
{
    ChunkWriter writer(device);
    QString& out = writer.text();
    out = u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"
          u"table { border-collapse: collapse; }\n"
          u"th, td { border: 1px solid #808080; padding: 2px 4px; white-space: nowrap; }\n"
          u"th { background: #f0f0f0; font-weight: bold; }\n"
          u"td.n { text-align: right; }\n"
          u"tfoot td { background: #f0f0f0; }\n"
          u"</style>\n</head>\n<body>\n<table>\n"_s;
    out += u"<colgroup>\n"_s;
    for (int c = 0; c < grid.columnCount(); ++c)
        out += u"<col style=\"width:%1px\">\n"_s.arg(grid.width(c));
    out += u"</colgroup>\n<thead>\n"_s;
    const HeaderGrid header(grid.titles);
    // Each title cell goes out once, in the row where it starts, with its spans; the table fills
    // the covered positions.
    for (int level = 0; level < header.levels(); ++level) {
        out += u"<tr>"_s;
        for (const GridHeaderCell& cell : header.cells()) {
            if (cell.row != level)
                continue;
            out += u"<th"_s;
            if (cell.rowSpan > 1)
                out += u" rowspan=\"%1\""_s.arg(cell.rowSpan);
            if (cell.columnSpan > 1)
                out += u" colspan=\"%1\""_s.arg(cell.columnSpan);
            out += u'>' + htmlText(cell.text) + u"</th>"_s;
        }
        out += u"</tr>\n"_s;
    }
    out += u"</thead>\n<tbody>\n"_s;
    // Unlike the text and RTF writers, rows are fed even with no columns; each then becomes an
    // empty <tr>.
    rows([&](const QStringList& row) {
        appendHtmlRow(out, grid, row, false);
        return writer.flushIfFull();
    });
    out += u"</tbody>\n"_s;
    if (grid.hasFooter()) {
        out += u"<tfoot>\n"_s;
        appendHtmlRow(out, grid, grid.footers, true);
        out += u"</tfoot>\n"_s;
    }
    out += u"</table>\n</body>\n</html>\n"_s;
    return writer.flush();
}

QByteArray exportAsHtml(const GridSnapshot& grid)
{
    return written([&](QIODevice& out) { return writeGridHtml(out, grid, snapshotRows(grid)); });
}

bool writeGridRtf(QIODevice& device, const GridSnapshot& grid, const GridRowFeed& rows)
{
    ChunkWriter writer(device);
    QString& out = writer.text();
    out = u"{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n"
          u"{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n"
          u"\\viewkind4\\f0\\fs18\n"_s;
    const QList<int> edges = rtfRightEdges(grid);
    const HeaderGrid header(grid.titles);
    // Each level defines a cell per column: the first of a vertical merge gets \clvmgf, the rows
    // below \clvmrg; the first of a horizontal merge gets \clmgf, the columns after \clmrg; \trhdr
    // repeats the row on each page.
    for (int level = 0; level < header.levels(); ++level) {
        out += kRtfRowStart + u"\\trhdr"_s;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const GridHeaderCell& cell = header.at(level, c);
            if (cell.rowSpan > 1)
                out += cell.row == level ? u"\\clvmgf"_s : u"\\clvmrg"_s;
            if (cell.columnSpan > 1)
                out += cell.column == c ? u"\\clmgf"_s : u"\\clmrg"_s;
            out += u"\\cellx"_s + QString::number(edges.at(c));
        }
        out += u"\\pard\\intbl\\qc\\b"_s;
        for (int c = 0; c < grid.columnCount(); ++c) {
            // Text only where a cell starts; continuation cells stay empty, and the row stays bold
            // until \b0.
            const QString text = header.startsAt(level, c) ? header.at(level, c).text : QString();
            out += u' ' + rtfText(text) + u"\\cell"_s;
        }
        out += u"\\b0\\row\n"_s;
    }
    if (grid.columnCount() > 0) {
        const QString definition = rtfRowDefinition(edges);
        rows([&](const QStringList& row) {
            appendRtfRow(out, grid, definition, row, false);
            return writer.flushIfFull();
        });
        if (grid.hasFooter())
            appendRtfRow(out, grid, definition, grid.footers, true);
    }
    out += u"\\pard\\par\n}\n"_s;
    return writer.flush();
}

QByteArray exportAsRtf(const GridSnapshot& grid)
{
    return written([&](QIODevice& out) { return writeGridRtf(out, grid, snapshotRows(grid)); });
}

} // namespace qm
