#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qm {

class DataSet;

// What a list grid's footer row shows under one column.
struct GridFooter {
    enum class Kind { None, Sum, Count, Text };
    Kind kind = Kind::None;
    QString text;        // Text: shown as it stands
    int decimals = -1;   // Sum: "0.00" style with this many decimals; -1: the shortest text

    static GridFooter sum(int decimals = -1) { return {Kind::Sum, {}, decimals}; }
    static GridFooter count() { return {Kind::Count, {}, -1}; }
    static GridFooter fixed(const QString& text) { return {Kind::Text, text, -1}; }
    bool isNone() const { return kind == Kind::None; }
};

// One column's footer: the field it sums and what it shows.
struct GridFooterColumn {
    QString field;
    GridFooter footer;
};

// The footer texts over all rows of the data set, one per column in the order given, in
// one pass over the rows. A sum counts nulls as 0 and reads decimal text as a number; an
// empty result sums to "0" and counts "0"; a closed data set gives empty sums and counts.
// A field the data set lacks gives an empty text.
QStringList computeFooters(const DataSet& data, const QList<GridFooterColumn>& columns);

} // namespace qm
