// The POS on a shop's screens: what the cashier must see fits from 1024x700 up, the hidden
// line fields take no room, and the windows it opens stand in front of it.
#include "sales/ui/SelectSellDlg.h"
#include "sales/ui/xgDlg.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/Screenshot.h"
#include "ui_TfrmSellMan.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class SellManScreen : public SellManTest {
protected:
    // The POS with the gift area shown, a sale line and a gift line, at the given size.
    TfrmSellMan* showBill(const QSize& size)
    {
        home.writeIni(u"setini/init_ini.ini"_s, u"[setpos]\nissong=1\n"_s);
        TfrmSellMan* pos = showPos();
        pos->resize(size);
        scan(u"B2002"_s);
        press(Qt::Key_F3);
        scan(u"A10010101"_s);
        press(Qt::Key_F3);
        QApplication::sendPostedEvents();
        return pos;
    }
};

TEST_F(SellManScreen, HiddenLineFieldsTakeNoRoom)
{
    TfrmSellMan* pos = showBill(kSmallScreen);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView1), 1);
    ASSERT_EQ(qm::lineCount(pos->ui->ListView2), 1);
    for (QTreeView* list : {pos->ui->ListView1, pos->ui->ListView2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QHeaderView* h = list->header();
        EXPECT_TRUE(h->isSectionHidden(SaleLine::StockAtEntry));
        EXPECT_EQ(h->sectionViewportPosition(SaleLine::Department),
                  h->sectionViewportPosition(SaleLine::Amount) + h->sectionSize(SaleLine::Amount));
        EXPECT_EQ(h->sectionViewportPosition(SaleLine::Salesman),
                  h->sectionViewportPosition(SaleLine::Department) + h->sectionSize(SaleLine::Department));
        EXPECT_EQ(h->length(), [h] {
            int visible = 0;
            for (int f = 0; f < h->count(); ++f)
                visible += h->isSectionHidden(f) ? 0 : h->sectionSize(f);
            return visible;
        }());
    }
}

// On a 1024x768 screen (the window maximised, a task bar or not) both lists show every
// column up to 合计 without scrolling; the columns after it may scroll.
TEST_F(SellManScreen, BothListsShowTheTotalColumnAt1024)
{
    for (const QSize size : {QSize(1024, 768), kSmallScreen}) {
        SCOPED_TRACE(size.height());
        TfrmSellMan* pos = showBill(size);
        for (QTreeView* list : {pos->ui->ListView1, pos->ui->ListView2}) {
            SCOPED_TRACE(list->objectName().toStdString());
            const QHeaderView* h = list->header();
            EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(h->sectionViewportPosition(SaleLine::Barcode), 0);
            EXPECT_LE(h->sectionViewportPosition(SaleLine::Amount) + h->sectionSize(SaleLine::Amount),
                      list->viewport()->width());
            // and each is wide enough for its title
            for (int f = SaleLine::Barcode; f <= SaleLine::Amount; ++f) {
                if (h->isSectionHidden(f))
                    continue;
                const QString title = list->model()->headerData(f, Qt::Horizontal).toString();
                EXPECT_GT(h->sectionSize(f), h->fontMetrics().horizontalAdvance(title)) << title.toStdString();
            }
        }
        // the scanned line reads whole
        const QRect name = pos->ui->ListView1->visualRect(
            pos->ui->ListView1->model()->index(0, SaleLine::GoodsName, pos->ui->ListView1->rootIndex()));
        EXPECT_GE(name.width(), pos->ui->ListView1->fontMetrics().horizontalAdvance(
                                    qm::lineTexts(pos->ui->ListView1, 0).at(SaleLine::GoodsName)));
        destroyAllForms();
        ensureForm(frmLogin);
    }
}

// "合计￥" stands whole in front of the total, however narrow the window.
TEST_F(SellManScreen, TheTotalCaptionShowsWhole)
{
    for (const QSize size : {kSmallScreen, QSize(1100, 700), QSize(1600, 960)}) {
        SCOPED_TRACE(size.width());
        TfrmSellMan* pos = showBill(size);
        pos->grab();   // the caption box scrolls its text when it paints
        const QLineEdit* caption = pos->ui->Edit11;
        EXPECT_EQ(caption->text(), u"合计￥"_s);
        // the cursor after the text stands a whole text's width in: nothing is cut on the left
        const QRect cursor = caption->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_GE(cursor.center().x(), caption->fontMetrics().horizontalAdvance(caption->text()));
        EXPECT_LE(cursor.center().x(), caption->width());
        expectFitsSmallScreen(pos);
        destroyAllForms();
        ensureForm(frmLogin);
    }
}

TEST_F(SellManScreen, TheWindowsItOpensStandInFrontOfIt)
{
    TfrmSellMan* pos = showBill(QSize(1280, 800));
    EXPECT_TRUE(pos->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QWindow* owner = pos->windowHandle();
    ASSERT_NE(owner, nullptr);

    QStringList tied;
    const auto expectTied = [&](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        EXPECT_EQ(w->windowHandle()->transientParent(), owner) << o->metaObject()->className();
        tied << QString::fromLatin1(o->metaObject()->className());
        return 0;
    };
    // the line editor (F7), the goods picker (a code found twice), the stock query dialog
    select(pos->ui->ListView1, 0);
    ui.onModal(expectTied);
    press(Qt::Key_F7);
    ui.onModal(expectTied);
    scan(u"A100"_s);
    ui.onModal(expectTied);
    pos->ui->Button4->click();
    EXPECT_EQ(tied, (QStringList{u"TfrmXg"_s, u"TfrmSelectSell"_s, u"TfrmSellCunIf"_s})) << joined(tied);
    // untied once closed, for the same window may be opened from another one later
    ASSERT_NE(frmXg, nullptr);
    EXPECT_EQ(frmXg->windowHandle()->transientParent(), nullptr);
}

TEST_F(SellManScreen, ScreenshotsAtTwoSizes)
{
    for (const QSize size : {kSmallScreen, QSize(1600, 960)}) {
        TfrmSellMan* pos = showBill(size);
        expectFitsSmallScreen(pos);
        saveScreenshot(pos, u"TfrmSellMan-%1x%2"_s.arg(size.width()).arg(size.height()));
        destroyAllForms();
        ensureForm(frmLogin);
    }
}

} // namespace
} // namespace qm::test
