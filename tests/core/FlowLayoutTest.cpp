// The wrapping row: one row while the width lasts, then as many rows as it takes, in
// order, each control at its preferred size; the height it asks for a width is the height
// it then fills.
#include "core/platform/FlowLayout.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FlowLayout, WrapsWhereTheWidthRunsOut)
{
    QWidget row;
    auto* flow = new qm::FlowLayout(&row);
    flow->setContentsMargins(1, 2, 3, 4);
    flow->setSpacing(5);
    QList<QWidget*> controls;
    for (const QSize size : {QSize(40, 20), QSize(60, 30), QSize(50, 20)}) {
        auto* w = new QWidget(&row);
        w->setFixedSize(size);
        flow->addWidget(w);
        controls << w;
    }
    // all in one row: 1 + 40 + 5 + 60 + 5 + 50 + 3
    EXPECT_EQ(flow->sizeHint(), QSize(164, 36));
    EXPECT_EQ(flow->minimumSize(), QSize(64, 36));

    const struct {
        int width;
        int hidden;   // the control hidden first, or -1
        QList<QPoint> at;   // where each shown control lands
        int height;
    } cases[] = {
        {164, -1, {{1, 2}, {46, 2}, {111, 2}}, 36},
        // a pixel less: the last one starts a row under the tallest of the first
        {163, -1, {{1, 2}, {46, 2}, {1, 37}}, 61},
        // narrower than any control: one a row, none cut off on the left
        {30, -1, {{1, 2}, {1, 27}, {1, 62}}, 86},
        // a hidden control takes no room
        {99, 1, {{1, 2}, {46, 2}}, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        for (int i = 0; i < controls.size(); ++i)
            controls.at(i)->setHidden(i == c.hidden);
        EXPECT_EQ(flow->heightForWidth(c.width), c.height);
        flow->setGeometry(QRect(0, 0, c.width, c.height));
        QList<QPoint> at;
        for (const QWidget* w : std::as_const(controls))
            if (!w->isHidden())
                at << w->pos();
        EXPECT_EQ(at, c.at);
    }
}

} // namespace
