#pragma once

#include "core/data/SqlText.h"

#include <QString>
#include <QVariantList>

namespace qm {

class Database;

// The rows of a work table that belong to the operator who wrote them: the colour-size
// grid's title row [尺码录入] and entry rows [尺码录入详细], the receipt being printed
// [打印表], the exchange basket [临时兑换]; and of the label rows [销售单], which name no
// operator at all. One login may be used at several desks at once (a small shop often runs
// every PC as admin), so the operator's name cannot tell one desk's rows from another's,
// and two desks printing labels share one table. A desk (a program, through its
// connection) knows the rows it wrote by their hidden keys and reads, replaces and deletes
// only those: what it books or prints is what its own window wrote, whatever another desk
// does.
//
// A row is the desk's from its insert and stops being so at its delete, as seen inside the
// transaction that does it; a rollback (or a commit whose answer never came) gives the desk
// back the rows it had when the transaction began. A desk's rows go when its connection
// closes (the last receipt it printed, a basket it did not book); those of a desk that
// crashed belong to no desk any more: no desk books, prints or deletes them, and they stay
// in the table. Two windows read a whole table as sample rows for a layout, and show them
// among the others: the receipt template's preview (TfrmSetPrt) and the label designer
// (TfrmprtCode's 设计条码).
class DeskRows {
public:
    // `table`: one of the tables above, named by the code.
    DeskRows(Database& db, QString table, QString operatorName);
    // A table whose rows name no operator ([销售单]).
    DeskRows(Database& db, QString table);

    // Writes a row of this desk: `columns` is a fixed list such as u"[颜色],[尺码1]", with a
    // value each; [操作员] gets the operator's name, where the rows name one. Gives the row's key.
    qint64 insert(const QString& columns, const QVariantList& values);
    // Deletes this desk's rows, and no other.
    void removeAll();
    // This desk's rows, for a statement of the caller's on the table (none: no row).
    SqlCondition condition() const;
    // "select <columns> from [table]" of this desk's rows, in the order they were written.
    SqlStatement select(const QString& columns) const;

private:
    Database& m_db;
    QString m_table;
    QString m_operator;
    bool m_byOperator = true;
};

} // namespace qm
