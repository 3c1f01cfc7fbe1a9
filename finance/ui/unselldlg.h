#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>


namespace Ui {
class Tfrmunsell;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// Unsold goods ("未卖商品统计"): the stock of the items no sale line names, ever or in a period
// ("按时间段统计"), of every brand or of one. Every showing starts with a closed list.
class Tfrmunsell : public qm::FormWindow<QDialog, Ui::Tfrmunsell> {
    Q_OBJECT
public:
    explicit Tfrmunsell(QWidget* parent = nullptr);
    ~Tfrmunsell() override;

    static QList<qm::GridColumn> gridColumns();

    qm::DataSet* ADOQuery1 = nullptr;

    void FormShow() override;
    void Button1Click();
};

extern Tfrmunsell* frmunsell;
