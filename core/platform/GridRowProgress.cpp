/*
 * Wraps the grid's row reading in a feed that hands every row to the sink and moves the progress
 * window every thousand rows. The window is reset when the object goes away.
 */
#include "core/platform/GridRowProgress.h"

#include "core/platform/ListGrid.h"

namespace qm {

GridRowProgress::GridRowProgress(const ListGrid& grid, int total, const QString& label)
    : m_grid(grid), m_progress(label, QString(), 0, total, grid.window())
{
    m_progress.setCancelButton(nullptr);
}

GridRowProgress::~GridRowProgress()
{
    m_progress.reset();
}

GridRowFeed GridRowProgress::feed()
{
    return [this](const GridRowSink& sink) {
        m_grid.forEachRowText([&](const QStringList& cells) {
            // At rows 1000, 2000 and so on the bar moves, and repaint paints just the dialog at
            // once, without a pass of the event loop.
            if (++m_done % 1000 == 0) {
                m_progress.setValue(m_done);
                if (m_progress.isVisible())
                    m_progress.repaint();
            }
            return sink(cells);
        });
    };
}

} // namespace qm
