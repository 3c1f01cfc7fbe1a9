#pragma once

#include "stock/ColourSizeMatrix.h"

#include <QString>
#include <QWidget>

class QTableView;

namespace qm {

class ColourRowsModel;

// The colour-size matrix of one stock item (or purchase entry) under the labels of its
// size set, with a "合计" footer of slot sums. List windows put one under their grid and
// call showItem() whenever their current row changes.
//
// The slot columns shown are those whose label is not empty, titled by the label; the
// colour column is hidden for "只需要尺码" goods and the whole panel for goods without a
// matrix. Database errors reach the caller.
class MatrixPanel : public QWidget {
    Q_OBJECT
public:
    // Where the slot titles come from: straight from the size set, or through the
    // operator's title row in [尺码录入], which is rebuilt from the set on each showing
    // (the windows that title further grids from that row).
    enum class TitleSource { SizeSet, TitleRow };

    explicit MatrixPanel(QWidget* parent = nullptr);
    ~MatrixPanel() override;

    // [尺码汇总] under a stock item (the default), or [进货尺码明细] under a purchase entry.
    void setMatrixTable(MatrixTable table) { m_table = table; }
    MatrixTable matrixTable() const { return m_table; }
    void setTitleSource(TitleSource source) { m_titleSource = source; }

    // Reads the size set and matrix mode from the item's row ([销售库存] or [商品资料]).
    void showItem(qint64 id);
    // For a list that has the row at hand.
    void showItem(qint64 id, const QString& sizeSetName, const QString& matrixMode);
    // Reads the rows of the item shown again (after a booking).
    void refresh();
    // Shows nothing: the list is empty.
    void clear();

    bool isOpen() const { return m_open; }
    qint64 itemId() const { return m_id; }
    ColourRowsModel* model() const { return m_model; }
    ColourRowsModel* footerModel() const { return m_footerModel; }
    QTableView* grid() const { return m_grid; }           // DBGridEh3
    QTableView* titleGrid() const { return m_titleGrid; } // DBGridEh2, hidden
    QTableView* footer() const { return m_footer; }

private:
    void close();
    void showGrid(const SizeLabels& labels, bool colourColumn);
    void updateFooter();

    MatrixTable m_table = MatrixTable::Stock;
    TitleSource m_titleSource = TitleSource::SizeSet;
    qint64 m_id = 0;
    QString m_sizeSetName;
    QString m_matrixMode;
    bool m_open = false;
    bool m_hasItem = false;

    ColourRowsModel* m_model;
    ColourRowsModel* m_titleModel;
    ColourRowsModel* m_footerModel;
    QTableView* m_titleGrid;
    QTableView* m_grid;
    QTableView* m_footer;
};

} // namespace qm
