#pragma once

#include "core/base/Services.h"

#include <QString>

namespace qm {

// Writes the sheet as a one-sheet workbook: `cells` first, then every column that holds
// text is fitted to its longest text, then `afterAutofit` (a title spanning the columns)
// without changing widths. Texts are written as text, never as numbers or formulas.
// Returns false with a message in *error when the file cannot be written.
bool writeXlsx(const SheetData& sheet, const QString& path, QString* error);

// The width, in the spreadsheet's character units, that fits `text` at `fontSize` points:
// the longest line, a CJK character counted as two units as a GBK byte count does.
double xlsxColumnWidth(const QString& text, int fontSize);

} // namespace qm
