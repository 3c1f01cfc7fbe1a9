#pragma once

#include "core/data/GridSort.h"

#include <QHeaderView>

namespace qm {

// The title row of a list grid: titles with levels ("上级|下级") draw the upper level once
// across the adjacent visible columns that share it, and each column shows its sort
// marker (an upward triangle for ascending, downward for descending).
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeaderView(QWidget* parent = nullptr);

    void setSortMarkers(const GridSortMarkers* markers) { m_markers = markers; }
    // Number of title rows among the visible columns.
    int levels() const;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override;

private:
    int lineHeight() const;
    const GridSortMarkers* m_markers = nullptr;
};

} // namespace qm
