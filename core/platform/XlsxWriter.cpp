/*
 * writeXlsx creates a workbook with one sheet and writes data.cells, each with a format for its
 * font size that XlsxBook caches. It then sets each column to the largest estimated width among
 * its cells, writes data.afterAutofit, which does not affect the widths, and closes the book. On
 * any failure it sets a message and returns false; the XlsxBook destructor still closes the
 * abandoned workbook.
 */
#include "core/platform/XlsxWriter.h"

#include "core/platform/XlsxBook.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringView>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// The default font of a new workbook; widths are measured in its '0' characters.
constexpr double kBaseFontSize = 11.0;
// Excel's widest column.
constexpr double kMaxColumnWidth = 255.0;
// Room for the cell's inner margins, as Excel's own auto-fit leaves.
constexpr double kPadding = 1.0;

// Display units of one line: ASCII is one unit, everything else (CJK, full-width
// punctuation) two, which is what a GBK byte count gives for the texts a shop writes.
int lineUnits(QStringView line)
{
    // toUcs4 makes a surrogate pair one character, so it counts 2 units. "\r" is skipped, so CRLF
    // text measures the same as LF text.
    int units = 0;
    for (const char32_t c : line.toUcs4()) {
        if (c == U'\r')
            continue;
        units += c < 0x80 ? 1 : 2;
    }
    return units;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool writeCells(XlsxBook& book, lxw_worksheet* sheet, const QList<SheetCell>& cells, QString* error)
{
    for (const SheetCell& cell : cells) {
        // The position is checked before it is cast to the library's unsigned types; the message
        // gives 1-based row and column numbers.
        if (cell.row < 0 || cell.row >= LXW_ROW_MAX || cell.column < 0 || cell.column >= LXW_COL_MAX) {
            setError(error, u"单元格位置超出范围: 行 %1, 列 %2"_s.arg(cell.row + 1).arg(cell.column + 1));
            return false;
        }
        const QByteArray text = cell.text.toUtf8();
        const lxw_error e = worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column),
                                                   text.constData(), book.fontFormat(cell.fontSize));
        if (e != LXW_NO_ERROR) {
            setError(error, u"写入单元格失败 (行 %1, 列 %2): %3"_s.arg(cell.row + 1).arg(cell.column + 1).arg(xlsxErrorText(e)));
            return false;
        }
    }
    return true;
}

} // namespace

double xlsxColumnWidth(const QString& text, int fontSize)
{
    int units = 0;
    // The width comes from the longest line. For example, "单号A1" at size 11 gives 2+2+1+1 = 6
    // units, scale 1, width 7. At size 22 the same text gives 6×2+1 = 13.
    for (const QStringView line : QStringView(text).split(u'\n'))
        units = std::max(units, lineUnits(line));
    // Empty text gives 0, which the caller skips, so that cell never sets a column width.
    if (units == 0)
        return 0.0;
    // A font size of 0 or below is measured as the base size.
    const double scale = (fontSize > 0 ? fontSize : kBaseFontSize) / kBaseFontSize;
    return std::min(units * scale + kPadding, kMaxColumnWidth);
}

bool writeXlsx(const SheetData& data, const QString& path, QString* error)
{
    XlsxBook book(path);
    if (!book.get()) {
        setError(error, u"无法创建工作簿: %1"_s.arg(path));
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), nullptr);
    if (!sheet) {
        setError(error, u"无法创建工作表: %1"_s.arg(path));
        return false;
    }

    if (!writeCells(book, sheet, data.cells, error))
        return false;

    QMap<int, double> widths;
    for (const SheetCell& cell : data.cells) {
        const double w = xlsxColumnWidth(cell.text, cell.fontSize);
        // Widths only grow, so each column gets its widest cell. Columns with no text keep the
        // sheet's default width.
        if (w > 0.0 && w > widths.value(cell.column, 0.0))
            widths.insert(cell.column, w);
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        const lxw_col_t col = lxw_col_t(it.key());
        worksheet_set_column(sheet, col, col, it.value(), nullptr);
    }

    // The book is opened without constant memory, so this second pass may write into rows already
    // written.
    if (!writeCells(book, sheet, data.afterAutofit, error))
        return false;

    // The file is written at close, so disk errors only show up here.
    const lxw_error e = book.close();
    if (e != LXW_NO_ERROR) {
        setError(error, u"无法写入文件 %1: %2"_s.arg(path, xlsxErrorText(e)));
        return false;
    }
    return true;
}

} // namespace qm
