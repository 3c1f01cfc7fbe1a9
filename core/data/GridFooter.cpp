/*
 * Builds the footer texts of a list grid. A first pass over the columns writes texts and counts,
 * leaves an empty placeholder for each sum, and records each summed column's slot and field index.
 * The sums then come from one aggregate statement when the data set is paged, or otherwise from a
 * pass over the loaded rows. Each is added in a compensated Accumulator and then written into its
 * slot.
 */
#include "core/data/GridFooter.h"

#include "core/base/Format.h"
#include "core/data/DataSet.h"

#include <QVariant>

#include <cmath>

namespace qm {

namespace {

// Neumaier's compensated sum: fifty thousand amounts with cents add up without the
// binary noise of a plain running total.
struct Accumulator {
    double sum = 0.0;
    double compensation = 0.0;
    void add(double v)
    {
        // The low-order part lost in t is recovered from whichever operand is smaller in
        // magnitude: with sum 1e17 and v 1, t stays 1e17 and compensation gains 1.
        const double t = sum + v;
        if (std::fabs(sum) >= std::fabs(v))
            compensation += (sum - t) + v;
        else
            compensation += (v - t) + sum;
        sum = t;
    }
    double total() const { return sum + compensation; }
};

} // namespace

QStringList computeFooters(const DataSet& data, const QList<GridFooterColumn>& columns)
{
    QStringList out;
    out.reserve(columns.size());
    const bool open = data.isActive();

    struct SumColumn {
        int slot;
        int field;
    };
    QList<SumColumn> sums;
    for (int i = 0; i < columns.size(); ++i) {
        const GridFooterColumn& col = columns.at(i);
        switch (col.footer.kind) {
        case GridFooter::Kind::None:
            out.append(QString());
            break;
        case GridFooter::Kind::Text:
            out.append(col.footer.text);
            break;
        case GridFooter::Kind::Count:
            out.append(open ? QString::number(data.recordCount()) : QString());
            break;
        case GridFooter::Kind::Sum: {
            out.append(QString());
            // A closed data set or a missing field leaves the slot empty and unsummed.
            const int field = open ? data.fieldIndex(col.field) : -1;
            if (field >= 0)
                sums.append({i, field});
            break;
        }
        }
    }
    if (sums.isEmpty())
        return out;

    QList<Accumulator> totals(sums.size());
    if (data.isPaged()) {
        // the rows are not all here: one aggregate statement over the same condition
        QStringList fields;
        for (const SumColumn& s : sums)
            fields << data.fieldNames().at(s.field);
        const QVariantList agg = data.aggregate(fields);
        // Each summed field's value sits one place later in the aggregate row than its position in
        // sums.
        for (int s = 0; s < sums.size(); ++s)
            totals[s].add(agg.value(s + 1).toDouble());
    }
    // Paged data sets were summed above, so the row pass is skipped for them.
    const int rows = data.isPaged() ? 0 : data.recordCount();
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < sums.size(); ++s) {
            const QVariant v = data.value(r, sums.at(s).field);
            if (v.isNull())
                continue;
            bool ok = false;
            const double d = v.toDouble(&ok);
            // Nulls, text that is no number and infinite values add nothing.
            if (ok && std::isfinite(d))
                totals[s].add(d);
        }
    }
    for (int s = 0; s < sums.size(); ++s) {
        const int decimals = columns.at(sums.at(s).slot).footer.decimals;
        const double total = totals.at(s).total();
        out[sums.at(s).slot] = decimals >= 0 ? formatFixed(total, decimals) : shortestText(total);
    }
    return out;
}

} // namespace qm
