#pragma once

#include "core/data/SqlText.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qm {

// The three tables the category statistics total: sale lines, stock items, purchase rows.
enum class StatSource { Sales, Stock, Purchases };

// The radio choice over the lines: every line, the forward ones (sales or purchases,
// quantity 0 and above, so gifts count) or the returns (quantity below 0).
enum class StatChoice { All, Forward, Returns };

// One tab of the grouping bar: its caption and the column it groups by.
struct StatTab {
    QString caption;
    QString field;
};

// A charted measure: the result field, its chart tab's caption and the chart's title.
struct StatMeasure {
    QString field;
    QString tabCaption;
    QString chartTitle;
    bool money = false;
};

// The grouping tabs of a source's window, in their order (colour and size only for sales).
const QList<StatTab>& statTabs(StatSource source);
// The grouping column of a tab caption; empty when the source has no such tab.
QString statGroupField(StatSource source, const QString& caption);
// The measures the source's charts draw, in the order of the chart tabs.
const QList<StatMeasure>& statMeasures(StatSource source);
// Every measure field of the grid after the key column 操作 (sales adds 销售成本).
QStringList statGridFields(StatSource source);

// The grouped statement: one row per value of the tab's column, the key as 操作, the
// groups by the key descending with a null key last on both engines. The period binds
// both ends inclusive; the stock has no period nor choice. `field` must be one of
// statTabs(source)'s columns (it is a name, never typed text): anything else throws.
SqlStatement categoryStatement(StatSource source, const QString& field, StatChoice choice = StatChoice::All,
                               const QDate& from = {}, const QDate& to = {});

} // namespace qm
