#pragma once

namespace qm {

class DataSet;
class ListGrid;

// Gives grid column i the visibility (显示) and width (宽度) of row i of an open layout
// table ([商品资料_界面], [库存资料_界面]), through the main window as every window does,
// and into the grid's own column collection, which its exports, print and column chooser
// read. Rows beyond the grid's columns are left alone.
void applyGridLayout(DataSet& layout, ListGrid& grid);

} // namespace qm
