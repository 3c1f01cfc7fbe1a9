#pragma once

#include "core/base/ExportFormats.h"

#include <QProgressDialog>

namespace qm {

class ListGrid;

// The rows of a grid as an export or a print reads them (ListGrid::forEachRowText), with
// a progress window that moves every thousand rows and shows once the reading takes a
// while. Only the progress window is painted meanwhile: a large result's grid must not
// read rows of its own from the connection that is handing them over.
class GridRowProgress {
public:
    GridRowProgress(const ListGrid& grid, int total, const QString& label);
    ~GridRowProgress();

    GridRowFeed feed();

private:
    const ListGrid& m_grid;
    QProgressDialog m_progress;
    int m_done = 0;
};

} // namespace qm
