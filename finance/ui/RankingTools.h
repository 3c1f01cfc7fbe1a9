#pragma once

#include "core/platform/GridColumns.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QDialog;
class QPushButton;

namespace qm {

class DataSet;
class ListGrid;
struct DayPeriod;

// What the ranking and statistics lists share.

// A money column: sums read from either engine shown without binary noise.
GridColumn moneyColumn(const QString& field, int width, const QString& title = {});
// A column with a footer.
GridColumn footed(GridColumn column, const GridFooter& footer);

// The list tools: print preview of the grid, the export drop-down under its button, close.
void wireListTools(QDialog* window, ListGrid* grid, QPushButton* print, QPushButton* exportButton,
                   QPushButton* close);

// The grid's query, named ADOQuery1, behind the columns, and the list tools.
DataSet* setUpList(QDialog* window, ListGrid* grid, const QList<GridColumn>& columns, QPushButton* print,
                   QPushButton* exportButton, QPushButton* close);

// "全部" and then every name the statement reads, "全部" chosen.
void fillChoices(QComboBox* box, const QString& statement);

// Both pickers to today.
void setToday(QDateEdit* from, QDateEdit* to);
DayPeriod periodOf(const QDateEdit* from, const QDateEdit* to);

} // namespace qm
