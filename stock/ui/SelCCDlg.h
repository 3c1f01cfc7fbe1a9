#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TfrmSelCC;
}

namespace qm {
class MatrixPanel;
}

// The colour x size picker: the person ticks colours and sizes of one stock item; every
// ticked colour x ticked size is one cell, and a cell whose stock is below NeedQty is
// refused. The caller fills the two lists (LoadItem does it the usual way), sets the
// inputs, shows it modally and reads Accepted and PickedCells() afterwards.
class TfrmSelCC : public qm::FormWindow<QDialog, Ui::TfrmSelCC> {
    Q_OBJECT
public:
    // One picked cell: the colour, the size as listed and the slot its label came from.
    struct Cell {
        QString colour;
        QString size;
        int slot = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit TfrmSelCC(QWidget* parent = nullptr);
    ~TfrmSelCC() override;

    // Inputs
    QString GoodsId;          // the stock item's [ID] as decimal text
    double NeedQty = 0;       // wanted in every ticked cell
    QString SizeSetName;
    QString MatrixMode;
    // Off, a cell is not compared with NeedQty (stock coming in); LoadItem turns it on.
    bool CheckStock = true;
    // Result
    bool Accepted = false;

    QAction* FocusColoursAction = nullptr;   // F2
    QAction* FocusSizesAction = nullptr;     // F3

    // Filling the lists.
    void ClearLists();
    void AddColour(const QString& colour);
    void AddSize(const QString& label, int slot);
    // The slot kept with a size item.
    static int SlotOf(const QTreeWidgetItem* sizeItem);
    // The usual preparation: both lists filled from the item's colour rows and the
    // non-empty labels of its size set, and the four inputs set.
    void LoadItem(qint64 stockItemId, const QString& sizeSetName, const QString& matrixMode,
                  double needQty);

    // Every ticked colour x every ticked size, colours outer, both in list order.
    QList<Cell> PickedCells() const;

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // Esc and the close box: the cancel button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QTreeWidgetItem*> tickedItems(QTreeWidget* list) const;
    bool listShown(const QTreeWidget* list) const;
};

extern TfrmSelCC* frmSelCC;
