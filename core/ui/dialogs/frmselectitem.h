#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>
#include <QPointer>


namespace Ui {
class Tfmselectitem;
}

namespace qm {
class GridColumns;
class ListGrid;
} // namespace qm

// The output-column chooser of the list windows ("选择输出列"): one checked item per
// column of a grid with its width; OK writes visibility and widths straight into the
// grid's own column collection, so the grid shows the choice at once. Nothing is stored:
// the choice lasts as long as the grid.
class Tfmselectitem : public qm::FormWindow<QDialog, Ui::Tfmselectitem> {
    Q_OBJECT
public:
    explicit Tfmselectitem(QWidget* parent = nullptr);
    ~Tfmselectitem() override;

    // Set by the caller before the show: the grid's own columns, not a copy.
    QPointer<qm::GridColumns> Columns;
    // False at every show; true after OK.
    bool Accepted = false;


    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void LVDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> m_columnOf;   // the column index of each list item
};

extern Tfmselectitem* fmselectitem;

// "选择输出列" of a list window: shows the chooser on the grid's columns; true when the
// user chose with OK (the grid already shows the choice then).
bool chooseGridColumns(qm::ListGrid& grid);
