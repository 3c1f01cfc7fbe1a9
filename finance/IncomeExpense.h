#pragma once

#include "core/data/SqlText.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace qm {

class Database;

// The two kinds of an entry of [收支管理] and of an item of [收支类型].
QString incomeKindText();    // "收入"
QString expenseKindText();   // "支出"

// One entry as the add dialog holds it. Kind and item are free text (the lists only
// offer names); the amount is the text typed.
struct IncomeExpenseEntry {
    QString kind;
    QString item;
    QString amount;
    QDate day;
    QString memo;
};

struct IncomeExpenseRefusal {
    QString message;
    QString focus;        // objectName of the box that gets the focus
    bool error = false;   // an error rather than a warning
    bool operator==(const IncomeExpenseRefusal&) const = default;
};

// The checks of the add dialog in their order (texts taken untrimmed): kind, item and
// amount filled in, and the amount a number (SQLite would store any text; a negative
// amount is taken as typed). nullopt when the entry may be written.
std::optional<IncomeExpenseRefusal> checkIncomeExpenseEntry(const IncomeExpenseEntry& e);

// Writes the checked entry, its day as "yyyy-mm-dd", by the operator. Throws DbError.
void addIncomeExpense(Database& db, const IncomeExpenseEntry& e, const QString& operatorName);

// The item names of a kind in [收支类型], in table order. Throws DbError.
QStringList incomeExpenseItems(Database& db, const QString& kind);

// The register's statements, each reading every column of [收支管理]:
// a node of the kind tree (a node named like a kind selects the whole kind, any other
// one its item), every entry by kind and item, and the entries of a kind in a period
// (both days included; ordered by kind and item when asked).
SqlStatement incomeExpenseNodeStatement(const QString& nodeText);
SqlStatement incomeExpenseAllStatement();
SqlStatement incomeExpensePeriodStatement(const QString& kind, const QDate& from, const QDate& to,
                                          bool orderedByKindAndItem = false);
// The entries a condition of another window selects (the gross-profit drill-down), in
// the order of kind and item when asked.
SqlStatement incomeExpenseStatement(const SqlCondition& where, bool orderedByKindAndItem);

// A cell of the register edited in place: the value to store, or nullopt with the refusal
// shown instead in *refusal (an amount that is no number, a day that is no date). Other
// fields are text.
std::optional<QVariant> incomeExpenseCellValue(const QString& field, const QString& text, QString* refusal);

} // namespace qm
