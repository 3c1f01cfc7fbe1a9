/*
 * Exports a list grid to xlsx, rtf, text or html. A result held in memory goes through a snapshot,
 * while a paged data set is streamed through a row feed under a progress window. For xlsx the
 * workbook library writes a temporary file whose bytes are then copied to the target. Each path
 * replaces the target only once the whole file is written. ExportGridToFile asks for the name and
 * confirms an overwrite, and addExportActions wires one menu entry per kind to it.
 */
#include "core/platform/GridExport.h"

#include "core/platform/XlsxBook.h"

#include "core/base/FailureText.h"
#include "core/base/FileSave.h"
#include "core/base/Format.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/GridRowProgress.h"
#include "core/platform/ListGrid.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// Callers may pass a null error pointer; the text is then dropped.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Pixels of the grid to the sheet's width units (characters of the default font, seven
// pixels each, plus the cell's five-pixel margin).
double sheetWidth(int pixels)
{
    // For example, 64 pixels give (64-5)/7 ≈ 8.43 units, and anything 12 pixels or narrower is
    // held at 1.
    return std::max(1.0, (pixels - 5) / 7.0);
}

bool writeCell(lxw_worksheet* sheet, int row, int column, const QString& text, bool numeric,
               QString* error)
{
    lxw_error e = LXW_NO_ERROR;
    // In a numeric column, text that parses as a number is written as a number. Anything else is
    // written as a string, and empty text leaves the cell blank.
    const std::optional<double> number = numeric ? parseNumber(text) : std::nullopt;
    if (number)
        e = worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), *number, nullptr);
    else if (!text.isEmpty())
        e = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR) {
        // Row and column are shown counted from 1.
        setError(error, u"写入单元格失败 (行 %1, 列 %2): %3"_s.arg(row + 1).arg(column + 1).arg(xlsxErrorText(e)));
        return false;
    }
    return true;
}

bool writeXlsx(const GridSnapshot& grid, const GridRowFeed& rows, qsizetype rowCount, const QString& path,
               QString* error, bool constantMemory)
{
    int levels = 1;
    const QList<GridHeaderCell> header = gridHeaderCells(grid.titles, &levels);
    // Checked before any workbook is made: the header levels, the counted rows and one footer row
    // must all fit the sheet's row limit.
    if (grid.columnCount() > LXW_COL_MAX || levels + rowCount + 1 > qsizetype(LXW_ROW_MAX)) {
        setError(error, u"数据超出工作表的范围"_s);
        return false;
    }

    XlsxBook book(path, constantMemory);
    if (!book.get()) {
        setError(error, u"无法创建工作簿: %1"_s.arg(path));
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), nullptr);
    lxw_format* titleFormat = workbook_add_format(book.get());
    if (!sheet || !titleFormat) {
        setError(error, u"无法创建工作表: %1"_s.arg(path));
        return false;
    }
    format_set_bold(titleFormat);
    format_set_align(titleFormat, LXW_ALIGN_CENTER);
    format_set_align(titleFormat, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(titleFormat, LXW_BORDER_THIN);

    // Each column gets the grid's pixel width converted to sheet units.
    for (int c = 0; c < grid.columnCount(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), sheetWidth(grid.width(c)), nullptr);

    if (grid.columnCount() > 0) {
        for (const GridHeaderCell& cell : header) {
            const QByteArray text = cell.text.toUtf8();
            lxw_error e;
            // A header cell spanning more than one row or column is merged over its whole range,
            // which carries the text and the title format.
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                e = worksheet_merge_range(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column),
                                          lxw_row_t(cell.row + cell.rowSpan - 1),
                                          lxw_col_t(cell.column + cell.columnSpan - 1), text.constData(),
                                          titleFormat);
            else
                e = worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), text.constData(),
                                           titleFormat);
            if (e != LXW_NO_ERROR) {
                setError(error, u"写入标题失败: %1"_s.arg(xlsxErrorText(e)));
                return false;
            }
        }
        // Data rows start right below the header levels.
        int row = levels;
        bool ok = true;
        rows([&](const QStringList& cells) {
            // a result that grew since it was counted keeps to the rows counted
            if (row >= levels + rowCount)
                return false;
            // The `&& ok` stops a row at its first failed cell, leaving the error writeCell set.
            for (int c = 0; c < grid.columnCount() && ok; ++c)
                ok = writeCell(sheet, row, c, cells.value(c), grid.isNumeric(c), error);
            ++row;
            return ok;
        });
        if (!ok)
            return false;
        // The footer goes in the row after the last data row written.
        if (grid.hasFooter()) {
            for (int c = 0; c < grid.columnCount(); ++c)
                if (!writeCell(sheet, row, c, grid.footers.value(c), grid.isFooterNumeric(c), error))
                    return false;
        }
    }

    // The workbook reaches the file only when it is closed, so a failed close is a failed export.
    const lxw_error e = book.close();
    if (e != LXW_NO_ERROR) {
        setError(error, u"无法写入文件 %1: %2"_s.arg(path, xlsxErrorText(e)));
        return false;
    }
    return true;
}

} // namespace

const ExportKindInfo& exportKindInfo(ExportKind kind)
{
    static const ExportKindInfo excel{u"导出数据到Excel"_s, u"Excel文件(*.xlsx)|*.xlsx"_s, u".xlsx"_s};
    static const ExportKindInfo word{u"导出数据到Word"_s, u"Word文件(*.rtf)|*.rtf"_s, u".rtf"_s};
    static const ExportKindInfo text{u"导出数据到文本文件(.txt)"_s, u"文本文件(*.txt)|*.txt"_s, u".txt"_s};
    static const ExportKindInfo html{u"导出数据到网页文件(.htm)"_s, u"网页文件(*.htm)|*.htm"_s, u".htm"_s};
    switch (kind) {
    case ExportKind::Excel: return excel;
    case ExportKind::Word: return word;
    case ExportKind::Text: return text;
    case ExportKind::Html: return html;
    }
    // Reached only for a value outside the enum; the Excel entry is the fallback.
    return excel;
}

bool writeGridXlsx(const GridSnapshot& grid, const QString& path, QString* error)
{
    // A snapshot export keeps the whole sheet in memory, with constant-memory mode off.
    return writeXlsx(grid, snapshotRows(grid), grid.rows.size(), path, error, false);
}

bool writeGridXlsx(const GridSnapshot& head, const GridRowFeed& rows, qsizetype rowCount, const QString& path,
                   QString* error)
{
    const QList<GridHeaderCell> header = gridHeaderCells(head.titles);
    // Row-by-row (constant memory) writing is chosen only when no header cell spans more than one
    // row.
    const bool rowByRow = std::none_of(header.cbegin(), header.cend(),
                                       [](const GridHeaderCell& cell) { return cell.rowSpan > 1; });
    return writeXlsx(head, rows, rowCount, path, error, rowByRow);
}

namespace {

// The workbook library writes only to a file of its own: `write` fills a temporary one,
// handed back open for reading (and removed with it); nothing when either step fails.
std::unique_ptr<QFile> writtenWorkbook(const std::function<bool(const QString& path)>& write, QString* error)
{
    // XXXXXX makes the name unique, and the file is removed when the returned object is destroyed.
    auto workbook = std::make_unique<QTemporaryFile>(QDir::tempPath() + u"/quillmart-export-XXXXXX.xlsx"_s);
    if (!workbook->open()) {
        setError(error, u"无法创建临时文件: %1"_s.arg(workbook->errorString()));
        return nullptr;
    }
    // Closed so the library can write the path itself; the file stays on disk and open() reopens
    // it afterwards.
    workbook->close();
    if (!write(workbook->fileName()))
        return nullptr;
    if (!workbook->open()) {
        setError(error, u"无法读取临时文件: %1"_s.arg(workbook->errorString()));
        return nullptr;
    }
    return workbook;
}

} // namespace

bool writeGridFile(const GridSnapshot& grid, ExportKind kind, const QString& path, QString* error)
{
    QByteArray bytes;
    switch (kind) {
    case ExportKind::Excel: {
        const std::unique_ptr<QFile> written = writtenWorkbook(
            [&](const QString& workbook) { return writeGridXlsx(grid, workbook, error); }, error);
        if (!written)
            return false;
        // The whole workbook is read into memory and then saved in one piece below.
        bytes = written->readAll();
        break;
    }
    // These three kinds build their bytes straight from the snapshot in memory.
    case ExportKind::Word: bytes = exportAsRtf(grid); break;
    case ExportKind::Text: bytes = exportAsText(grid); break;
    case ExportKind::Html: bytes = exportAsHtml(grid); break;
    }
    // A failed export never leaves half a file where a good one was.
    return saveFileWhole(path, bytes, error);
}

bool writeGridFile(const GridSnapshot& head, const GridRowFeed& rows, qsizetype rowCount, ExportKind kind,
                   const QString& path, QString* error)
{
    // Written beside the target and put in its place only when whole, as saveFileWhole does.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, u"无法写入文件 %1: %2"_s.arg(path, file.errorString()));
        return false;
    }
    bool ok = false;
    switch (kind) {
    case ExportKind::Excel: {
        const std::unique_ptr<QFile> written = writtenWorkbook(
            [&](const QString& workbook) { return writeGridXlsx(head, rows, rowCount, workbook, error); }, error);
        // Returning before commit leaves the target untouched, since QSaveFile discards an
        // uncommitted file when it is destroyed.
        if (!written)
            return false;
        ok = true;
        while (ok && !written->atEnd()) {
            // The workbook is copied in 1 MiB chunks; an empty chunk before the end counts as a
            // read failure.
            const QByteArray chunk = written->read(1 << 20);
            ok = !chunk.isEmpty() && file.write(chunk) == chunk.size();
        }
        break;
    }
    case ExportKind::Word: ok = writeGridRtf(file, head, rows); break;
    case ExportKind::Text: ok = writeGridText(file, head, rows); break;
    case ExportKind::Html: ok = writeGridHtml(file, head, rows); break;
    }
    // After a failed write, commit is never called; a failed commit also leaves the target as it
    // was.
    if (!ok || !file.commit()) {
        setError(error, u"无法写入文件 %1: %2"_s.arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

void ExportGridToFile(ListGrid& grid, ExportKind kind)
{
    const ExportKindInfo& info = exportKindInfo(kind);
    const QString name = services().saveFileName(QString(), QString(), info.filter);
    // An empty name ends the export with nothing written.
    if (name.isEmpty())
        return;
    // The kind's extension is always appended: "report" becomes "report.xlsx".
    const QString file = name + info.extension;
    if (QFileInfo::exists(file)
        && services().messageBox(u"已经存在此文件【"_s + file + u"】，是否替换？"_s, u"确认"_s, MsgIcon::Warning,
                                 MsgButtons::YesNo)
            != MsgAnswer::Yes)
        return;
    QString error;
    const DataSet* data = grid.dataSet();
    if (data && data->isPaged()) {
        // A large result is written as it is read: the rows never stand in memory whole.
        const int total = data->recordCount();
        bool ok = false;
        {
            GridRowProgress progress(grid, total, u"正在导出数据，请稍候..."_s);
            ok = writeGridFile(grid.heading(), progress.feed(), total, kind, file, &error);
        }
        if (!ok) {
            showFailure(u"文件【"_s + file + u"】导出失败！"_s, error);
            return;
        }
    } else if (!writeGridFile(grid.snapshot(), kind, file, &error)) {
        showFailure(u"文件【"_s + file + u"】导出失败！"_s, error);
        return;
    }
    if (services().messageBox(u"文件导出成功！路径为【"_s + file + u"】是否现在打开此文件？"_s, u"提示确认"_s,
                              MsgIcon::Information, MsgButtons::YesNo)
        == MsgAnswer::Yes)
        services().openPath(file);
}

QList<QAction*> addExportActions(QMenu* menu, ListGrid* grid, const QList<ExportKind>& kinds)
{
    QList<QAction*> actions;
    for (const ExportKind kind : kinds) {
        // A separator goes between entries, never before the first.
        if (!actions.isEmpty())
            menu->addSeparator();
        QAction* action = menu->addAction(exportKindInfo(kind).menuText);
        // The grid is the connection's context, so the connection is dropped when the grid is
        // destroyed.
        QObject::connect(action, &QAction::triggered, grid, [grid, kind] { ExportGridToFile(*grid, kind); });
        actions.append(action);
    }
    return actions;
}

} // namespace qm
