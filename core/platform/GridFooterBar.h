#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractItemView;
class QHeaderView;

namespace qm {

// The footer row of a list grid: a strip under the rows whose cells stand exactly under
// the columns of the title row, following their widths, order, hiding and the
// horizontal scroll.
class GridFooterBar : public QWidget {
    Q_OBJECT
public:
    GridFooterBar(QAbstractItemView* view, QHeaderView* header, QWidget* parent = nullptr);

    // One text per column (logical index); numeric ones are right-aligned.
    void setTexts(const QStringList& texts, const QList<bool>& rightAligned);
    const QStringList& texts() const { return m_texts; }
    // Where the column's cell is drawn, in this widget's coordinates; empty when hidden.
    QRect cellRect(int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int viewportLeft() const;

    QAbstractItemView* m_view;
    QHeaderView* m_header;
    QStringList m_texts;
    QList<bool> m_right;
};

} // namespace qm
