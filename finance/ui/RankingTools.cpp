/*
 * Helpers the ranking and statistics list dialogs share: money and footed column builders, the
 * print, export and close wiring, a query set up behind the grid, reopening it from a statement,
 * choice boxes read from the database and the period pickers. A dialog calls setUpList once when
 * built, then openList each time it searches.
 */
#include "finance/ui/RankingTools.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Money.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/SqlText.h"
#include "core/data/Database.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm {

GridColumn moneyColumn(const QString& field, int width, const QString& title)
{
    GridColumn c = gridColumn(field, width, title);
    // A null value shows as an empty cell rather than a zero amount; any other value is formatted
    // through Money.
    c.format = [](const QVariant& v) { return v.isNull() ? QString() : Money::fromVariant(v).toString(); };
    return c;
}

GridColumn footed(GridColumn column, const GridFooter& footer)
{
    column.footer = footer;
    return column;
}

void wireListTools(QDialog* window, ListGrid* grid, QPushButton* print, QPushButton* exportButton,
                   QPushButton* close)
{
    // the button drops its menu down under its lower left corner
    auto* menu = new QMenu(window);
    menu->setObjectName(u"PopupMenu1"_s);
    addExportActions(menu, grid);
    exportButton->setMenu(menu);
    // Every push button of the window loses its default status, so Enter in a box clicks none of
    // them.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    QObject::connect(print, &QPushButton::clicked, window, [grid] { showGridPrintPreview(*grid); });
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::reject);
}

DataSet* setUpList(QDialog* window, ListGrid* grid, const QList<GridColumn>& columns, QPushButton* print,
                   QPushButton* exportButton, QPushButton* close)
{
    auto* query = new DataSet(window);
    query->setObjectName(u"ADOQuery1"_s);
    grid->setColumns(columns);
    grid->setDataSet(query);
    wireListTools(window, grid, print, exportButton, close);
    return query;
}

bool openList(DataSet* query, const std::function<SqlStatement()>& statement)
{
    // Closed before the statement is built, so if building or opening fails the list stays closed
    // instead of keeping the previous rows.
    query->close();
    return guarded([&] {
        const SqlStatement s = statement();
        query->open(s);
    });
}

void fillChoices(QComboBox* box, const QString& statement)
{
    box->clear();
    // The all choice comes first and stays chosen at index 0, alone in the box if the read fails.
    box->addItem(kAllChoice.toString());
    guarded([&] {
        QSqlQuery q = db().select(statement);
        while (q.next())
            box->addItem(q.value(0).toString());
    });
    box->setCurrentIndex(0);
}

void setToday(QDateEdit* from, QDateEdit* to)
{
    from->setDate(Clock::today());
    to->setDate(Clock::today());
}

DayPeriod periodOf(const QDateEdit* from, const QDateEdit* to)
{
    return {from->date(), to->date()};
}

} // namespace qm
