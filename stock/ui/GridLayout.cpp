/*
 * Copies each layout row's width and visibility onto the grid column of the same position, first
 * through the main window when one exists.
 */
#include "stock/ui/GridLayout.h"

#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "core/ui/login/MainDlg.h"

using namespace Qt::StringLiterals;

namespace qm {

void applyGridLayout(DataSet& layout, ListGrid& grid)
{
    if (frmMain) {
        layout.first();
        frmMain->ApplyGridLayout(layout, grid.view());
    }
    layout.first();
    // The loop stops when either the rows or the columns run out, so columns past the last row
    // keep their settings.
    for (int i = 0; !layout.eof() && i < grid.columns()->count(); ++i, layout.next()) {
        grid.columns()->setWidth(i, layout.fieldByName(u"宽度"_s).asInteger());
        grid.columns()->setVisible(i, layout.fieldByName(u"显示"_s).asBoolean());
    }
}

} // namespace qm
