#pragma once

// The columns and row colours the sales query windows share.

#include "core/platform/GridColumns.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <optional>

namespace qm {

class DataSet;

enum class SaleLineGrid {
    Lines,          // 全部明细, 退货记录, 赠送记录
    SalesHistory,   // 销售记录: the card number after the time, the bill after the maker
    DailyDetail,    // 销售报表: 日期, the card number after the salesman
    Reprint,        // 补打票据
};
QList<GridColumn> saleLineColumns(SaleLineGrid grid);
// The bills of 收银记录 and 销售查询, and the lines under them.
QList<GridColumn> billColumns();
QList<GridColumn> billLineColumns();
// One row per goods of the daily sales report.
QList<GridColumn> dailySummaryColumns();

// Row backgrounds: a return line or bill, a gift line, and a return bill at the front desk.
inline QColor returnRowColour() { return QColor(0x93, 0xFF, 0xFF); }
inline QColor giftRowColour() { return QColor(0xF9, 0xE7, 0xAA); }
inline QColor frontDeskReturnColour() { return QColor(191, 255, 223); }

// The lines of the bill the bills' cursor is on, in `lines`; untouched while no bill is current.
void showBillLines(const DataSet& bills, DataSet& lines);

// A number field of a row; nullopt for null, a missing field or text that is no number.
std::optional<double> rowNumber(const DataSet& data, int row, const QString& field);

} // namespace qm
