#pragma once

// What the low-stock and overstock lists share: one statement on [销售库存] opened afresh at
// every show into a grid with its footers, the column chooser, export and print preview.

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>
#include <QString>

class QMenu;

namespace Ui {
class StockLimitWindow;
}

namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

class StockLimitWindow : public qm::FormWindow<QDialog, Ui::StockLimitWindow> {
    Q_OBJECT
public:
    ~StockLimitWindow() override;

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;          // the export kinds under 导出数据

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton4Click();

protected:
    // `limitField` and `overField` name the limit compared with and the computed distance
    // from it; they stand second and third in the grid.
    StockLimitWindow(const QString& caption, QString statement, const QString& limitField,
                     const QString& overField, bool overSummed, QWidget* parent);

private:
    QString m_statement;
};
