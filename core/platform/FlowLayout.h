#pragma once

#include <QLayout>
#include <QList>

namespace qm {

// Controls side by side in reading order, wrapping onto a further row where the width runs
// out, as a wrapping tool bar does: one row on a wide screen, two on a 1024 pixel one,
// never a control past the window's edge or folded out of sight. Each row is as tall as
// its tallest control; the controls keep their preferred sizes.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // All in one row.
    QSize sizeHint() const override;
    // The widest control: narrower than that nothing can wrap any further.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures when `place` is false) and returns the
    // height they take, margins included.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};

} // namespace qm
