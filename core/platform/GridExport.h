#pragma once

#include "core/base/ExportFormats.h"
#include "core/base/GridSnapshot.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace qm {

class ListGrid;

// How one kind is offered and named: its menu item, the save dialog's filter and the
// extension every file of the kind gets.
struct ExportKindInfo {
    QString menuText;
    QString filter;
    QString extension;
};
const ExportKindInfo& exportKindInfo(ExportKind kind);
inline const QList<ExportKind> kAllExportKinds = {ExportKind::Excel, ExportKind::Word, ExportKind::Text,
                                                  ExportKind::Html};

// A workbook with one sheet: title rows (shared upper titles merged, bold), one row per
// grid row, the footer row; numbers of numeric columns and numeric footers as numbers,
// everything else as text (codes keep their leading zeros); column widths from the grid.
bool writeGridXlsx(const GridSnapshot& grid, const QString& path, QString* error);
// The same sheet with the rows from `rows` as they come (`head` gives the rest; rowCount
// rows are expected). Unless a title reaches down over several title rows, the workbook
// is written with constant memory: a million rows never stand in memory at once.
bool writeGridXlsx(const GridSnapshot& head, const GridRowFeed& rows, qsizetype rowCount, const QString& path,
                   QString* error);

// Writes the file of the kind in one step: a file that existed is replaced only once the
// new one is complete, and stays as it was when writing fails. False with a message in
// *error when it cannot be written.
bool writeGridFile(const GridSnapshot& grid, ExportKind kind, const QString& path, QString* error);
// The same, with the rows from `rows` written as they come (see writeGridXlsx above).
bool writeGridFile(const GridSnapshot& head, const GridRowFeed& rows, qsizetype rowCount, ExportKind kind,
                   const QString& path, QString* error);

// The export of a list window: the save dialog with the kind's filter; the file is the
// name given with the kind's extension appended (always: a name typed with the extension
// gets it twice); a file that exists is replaced only after a Yes to
// "已经存在此文件【…】，是否替换？"; then every row of the grid in its current order, its
// visible columns, titles and footer are written, and the file is opened on a Yes to
// "文件导出成功！路径为【…】是否现在打开此文件？". A write error is shown as an error.
// A large result goes out as it is read from the database, with a progress window.
void ExportGridToFile(ListGrid& grid, ExportKind kind);

// The drop-down of a list window's "导出数据" button: one item per kind, in the order
// given, with separator lines between them. Returns the items (for their object names).
QList<QAction*> addExportActions(QMenu* menu, ListGrid* grid, const QList<ExportKind>& kinds = kAllExportKinds);

} // namespace qm
