#include "sales/ui/LineListView.h"

#include "sales/SaleLine.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>

namespace qm {
namespace {

class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderStepsChange) {
            if (singleStep() == m_singleStep && pageStep() == m_pageStep)
                return;
            m_singleStep = singleStep();
            m_pageStep = pageStep();
        }
        QScrollBar::sliderChange(change);
    }

private:
    int m_singleStep = -1;
    int m_pageStep = -1;
};

} // namespace

int lineCount(const QTreeView* list)
{
    return list->model()->rowCount(list->rootIndex());
}

QStringList lineTexts(const QTreeView* list, int row)
{
    QStringList texts;
    for (int f = 0; f < SaleLine::FieldCount; ++f)
        texts << list->model()->index(row, f, list->rootIndex()).data().toString();
    return texts;
}

int selectedRow(const QTreeView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void setUpLineList(QTreeView* list)
{
    list->setUniformRowHeights(true);
    list->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, list));
    list->setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal, list));
}

} // namespace qm
