/*
 * Tests the colour-and-size picker dialog against a small SQLite shop whose size set leaves its
 * third slot unlabelled, with a jacket stocked in two colours. Each case goes through pick, which
 * loads the dialog, queues a scripted modal handler that plays the person's part, and shows the
 * dialog modally through the services layer. The handler's return value becomes the modal result,
 * so the case can read Accepted and the picked cells afterwards. The checks cover the listed
 * captions, the slot numbers carried back with each cell, refusals for cells below the needed
 * quantity, keyboard handling and which columns the stock grid shows. Message boxes are read back
 * from the scripted services' record of what was shown.
 */
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/platform/Forms.h"
#include "core/platform/SkinEngine.h"
#include "stock/SizeEntry.h"
#include "stock/StockBooking.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SelCCDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "ui_TfrmSelCC.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::MatrixMode;
using Shown = qm::test::ScriptedServices::Shown;

namespace {

const QString kSelCCClerk = u"店员甲"_s;

// A small shop: the size set 童装 labels slots 1, 2 and 4 (slot 3 left empty), and the
// jacket J01 is stocked in red and blue.
class SelCCDlgTest : public ::testing::Test {
protected:
    // Each case gets a fresh SQLite database, and its connection is handed to the data module
    // before any stock rows are written.
    void SetUp() override
    {
        auto t = std::make_unique<qm::test::TestDatabase>(qm::Engine::Sqlite);
        dm = std::make_unique<TDataModule1>();
        dm->useConnection(t->release());
        ui.clear();
        // The operator name matters: the stock-grid case reads back the size title row stored
        // under this name.
        qm::loginSession().OperatorName = kSelCCClerk;

        qm::Database& db = qm::db();
        // The empty label of slot 3 is left out of the size list, so after 120 a size's list
        // position and its slot number differ: the third listed size, 140, is slot 4.
        qm::test::addSizeSet(db, u"童装"_s, {u"110"_s, u"120"_s, u""_s, u"140"_s});
        jacket = qm::test::addStockItem(db, u"J01"_s, MatrixMode::ColourAndSize, u"童装"_s, 12);
        // Red holds 5, 1 and 3 in slots 1, 2 and 4; blue holds 2 in slot 1 and 1 in slot 4,
        // leaving slot 2 empty.
        qm::test::addColourRow(db, jacket, u"红"_s, {{1, 5}, {2, 1}, {4, 3}});
        qm::test::addColourRow(db, jacket, u"蓝"_s, {{1, 2}, {4, 1}});
    }
    void TearDown() override
    {
        qm::destroyAllForms();
    }

    // The caller's side of the picker: fill it, show it modally, let `person` act.
    TfrmSelCC* pick(qint64 id, const QString& set, MatrixMode mode, double need,
                    std::function<void(TfrmSelCC*)> person)
    {
        // LoadItem fills the lists and the stock panel, so it has to run before showModal.
        TfrmSelCC* dlg = qm::ensureForm(frmSelCC);
        dlg->LoadItem(id, set, qm::matrixModeText(mode), need);
        // The handler is queued before showModal so that it runs while the dialog is up, and
        // d->result() becomes the modal result.
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmSelCC*>(o);
            person(d);
            return d->result();
        });
        qm::services().showModal(dlg);
        return dlg;
    }

    // Exactly one match is required, so a missing or duplicated caption fails the case instead of
    // ticking the wrong row.
    static void tick(QTreeWidget* list, const QString& caption)
    {
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        found.first()->setCheckState(0, Qt::Checked);
    }
    static QStringList captions(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Only message-box entries count here; the modal entry for the picker itself is left out. Each
    // is kept as caption|text.
    QStringList boxes() const
    {
        QStringList out;
        for (const Shown& s : ui.shown()) {
            if (s.kind == u"messageBox")
                out << s.caption + u'|' + s.text;
        }
        return out;
    }

    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    std::unique_ptr<TDataModule1> dm;
    qint64 jacket = 0;
};

TEST_F(SelCCDlgTest, ListsLabelledSizesInSlotOrderAndHandsBackTheSlotTheyCameFrom)
{
    // The cells are copied inside the handler while the dialog is still showing its ticks.
    QList<TfrmSelCC::Cell> cells;
    TfrmSelCC* dlg = pick(jacket, u"童装"_s, MatrixMode::ColourAndSize, 1, [&](TfrmSelCC* d) {
        EXPECT_EQ(captions(d->ui->ListView1), (QStringList{u"红"_s, u"蓝"_s}));
        EXPECT_EQ(captions(d->ui->ListView2), (QStringList{u"110"_s, u"120"_s, u"140"_s}));
        EXPECT_TRUE(d->ui->ListView1->isVisible());
        EXPECT_TRUE(d->ui->ListView2->isVisible());
        EXPECT_FALSE(d->Accepted);
        tick(d->ui->ListView1, u"红"_s);
        tick(d->ui->ListView2, u"140"_s);
        d->ui->BitBtn1->click();
        EXPECT_FALSE(d->isVisible());
        cells = d->PickedCells();
    });
    EXPECT_TRUE(dlg->Accepted);
    EXPECT_EQ(dlg->windowTitle(), u"选择商品颜色尺码"_s);
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(dlg));
    EXPECT_TRUE(boxes().isEmpty());
    // the third listed size is slot 4, not slot 3
    ASSERT_EQ(cells, (QList<TfrmSelCC::Cell>{{u"红"_s, u"140"_s, 4}}));

    // the caller books the cell into the slot the picker kept
    const TfrmSelCC::Cell& c = cells.first();
    // Booking -1 into slot 4 takes red's 3 down to 2, and slot 3 stays empty, which shows that the
    // kept slot was used rather than the list position.
    qm::BookStockQuantity(qm::db(), jacket, MatrixMode::ColourAndSize, c.colour, c.slot, -1,
                          qm::BookingSource::Sale);
    EXPECT_EQ(qm::test::slotValue(qm::db(), jacket, u"红"_s, 4), 2.0);
    EXPECT_EQ(qm::test::slotValue(qm::db(), jacket, u"红"_s, 3), std::nullopt);
}

TEST_F(SelCCDlgTest, RefusesEveryCellWithTooLittleStockInColourThenSizeOrder)
{
    // With a need of 2, a cell is refused when it holds less: red 120 has 1, blue 120 is empty and
    // blue 140 has 1. Blue 110 has exactly 2 and passes, so three warnings come out, in
    // colour-then-size order.
    TfrmSelCC* dlg = pick(jacket, u"童装"_s, MatrixMode::ColourAndSize, 2, [&](TfrmSelCC* d) {
        tick(d->ui->ListView1, u"红"_s);
        tick(d->ui->ListView1, u"蓝"_s);
        tick(d->ui->ListView2, u"110"_s);
        tick(d->ui->ListView2, u"120"_s);
        tick(d->ui->ListView2, u"140"_s);
        d->ui->BitBtn1->click();
        // red: 5, 1, 3; blue: 2, empty, 1
        EXPECT_EQ(boxes(), (QStringList{u"警告|红 120 库存不足！"_s, u"警告|蓝 120 库存不足！"_s,
                                        u"警告|蓝 140 库存不足！"_s}));
        EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Warning);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Accepted);
        // Two colours times three sizes gives 6 cells.
        EXPECT_EQ(d->PickedCells().size(), 6);   // the ticks stay as they were
        // BitBtn2 closes the dialog without accepting it.
        d->ui->BitBtn2->click();
    });
    EXPECT_FALSE(dlg->Accepted);
}

TEST_F(SelCCDlgTest, AskForAColourThenForASize)
{
    pick(jacket, u"童装"_s, MatrixMode::ColourAndSize, 1, [&](TfrmSelCC* d) {
        // With nothing ticked, the first click warns about the colour and moves focus to the
        // colour list. Once blue is ticked, the next click warns about the size and moves focus to
        // the size list.
        d->ui->BitBtn1->click();
        EXPECT_EQ(d->focusWidget(), d->ui->ListView1);
        tick(d->ui->ListView1, u"蓝"_s);
        d->ui->BitBtn1->click();
        EXPECT_EQ(d->focusWidget(), d->ui->ListView2);
        EXPECT_TRUE(d->isVisible());
        // BitBtn3 shows the help box with the question icon, and Escape then closes the dialog
        // unaccepted.
        d->ui->BitBtn3->click();
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(frmSelCC->Accepted);
    EXPECT_EQ(boxes(), (QStringList{u"警告|请选择颜色！"_s, u"警告|请选择尺码！"_s,
                                    u"操作帮助|选择颜色和尺码时，可以用上下方向键进行上下移动，用左键来进行选中与取消！"_s}));
    EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Question);
}

// Colour-only goods: one colour, and the set 无 with its one slot 数量.
TEST_F(SelCCDlgTest, OneColourAndOneSizeAreTickedAndTheirListsHidden)
{
    qm::Database& db = qm::db();
    // Scarf goods use the set 无, with one slot and 1 piece of stock in grey.
    const qint64 scarf = qm::test::addStockItem(db, u"S01"_s, MatrixMode::ColourOnly, u"无"_s, 1);
    qm::test::addColourRow(db, scarf, u"灰"_s, {{1, 1}});

    QList<TfrmSelCC::Cell> cells;
    TfrmSelCC* dlg = pick(scarf, u"无"_s, MatrixMode::ColourOnly, 1, [&](TfrmSelCC* d) {
        EXPECT_FALSE(d->ui->ListView1->isVisible());
        EXPECT_FALSE(d->ui->ListView2->isVisible());
        EXPECT_EQ(captions(d->ui->ListView2), QStringList{u"无"_s});
        EXPECT_TRUE(d->ui->Panel2->isVisible());
        EXPECT_FALSE(d->ui->Panel2->grid()->isColumnHidden(0));
        // Return presses the default button, which accepts the one pre-ticked cell.
        QTest::keyClick(d, Qt::Key_Return);   // the default button
        cells = d->PickedCells();
    });
    EXPECT_TRUE(dlg->Accepted);
    EXPECT_EQ(cells, (QList<TfrmSelCC::Cell>{{u"灰"_s, u"无"_s, 1}}));

    // the same goods with no stock left: the one cell is refused
    db.exec(u"update [尺码汇总] set [尺码1]=null where [编号]=?"_s, {scarf});
    pick(scarf, u"无"_s, MatrixMode::ColourOnly, 1, [&](TfrmSelCC* d) {
        d->ui->BitBtn1->click();
        EXPECT_TRUE(d->isVisible());
        // The refused dialog stays open, so the handler has to reject it to end the modal loop.
        d->reject();
    });
    EXPECT_EQ(boxes().last(), u"警告|灰 无 库存不足！"_s);
}

TEST_F(SelCCDlgTest, StockGridShowsTheLabelledSlotsThroughTheOperatorsTitleRow)
{
    // A title row is built for a different operator first, to check that the picker's rebuild for
    // the logged-in clerk leaves other users' rows in place.
    qm::BuildSizeTitleRow(qm::db(), u"店员乙"_s, {});
    pick(jacket, u"童装"_s, MatrixMode::SizeOnly, 1, [&](TfrmSelCC* d) {
        QTableView* grid = d->ui->Panel2->grid();
        // Column 0 is the colour, and slot n appears as column n. Slot 3 has no label and column 5
        // lies past the four-slot set, so both are hidden, while column 4 is headed 140.
        EXPECT_EQ(grid->objectName(), u"DBGridEh3"_s);
        EXPECT_EQ(d->ui->Panel2->model()->rowCount(), 2);
        EXPECT_TRUE(grid->isColumnHidden(0));   // size-only goods show no colour
        EXPECT_FALSE(grid->isColumnHidden(1));
        EXPECT_TRUE(grid->isColumnHidden(3));
        EXPECT_FALSE(grid->isColumnHidden(4));
        EXPECT_TRUE(grid->isColumnHidden(5));
        EXPECT_EQ(d->ui->Panel2->model()->headerData(4, Qt::Horizontal).toString(), u"140"_s);
        EXPECT_FALSE(d->ui->Panel2->titleGrid()->isVisible());
        d->reject();
    });
    const auto title = qm::readSizeTitleRow(qm::db(), kSelCCClerk);
    ASSERT_TRUE(title);
    // The stored title row is zero-based, so slot 4's label sits at index 3.
    EXPECT_EQ(title->at(3), u"140"_s);
    EXPECT_TRUE(qm::readSizeTitleRow(qm::db(), u"店员乙"_s));   // other users' rows stay

    // goods without a matrix: no stock panel
    pick(jacket, u"不需要"_s, MatrixMode::NoMatrix, 1, [&](TfrmSelCC* d) {
        EXPECT_FALSE(d->ui->Panel2->isVisible());
        d->reject();
    });
}

TEST_F(SelCCDlgTest, LeftTicksRightSwitchesListsAndF2F3FocusThem)
{
    // Left flips the check state of the current item. Right moves focus to the size list. F2 and
    // F3 are the shortcuts that focus the two lists.
    pick(jacket, u"童装"_s, MatrixMode::ColourAndSize, 1, [&](TfrmSelCC* d) {
        EXPECT_EQ(d->FocusColoursAction->shortcut(), QKeySequence(Qt::Key_F2));
        EXPECT_EQ(d->FocusSizesAction->shortcut(), QKeySequence(Qt::Key_F3));

        // nothing selected: Left does nothing
        QTest::keyClick(d->ui->ListView1, Qt::Key_Left);
        EXPECT_TRUE(d->PickedCells().isEmpty());
        d->ui->ListView1->setCurrentItem(d->ui->ListView1->topLevelItem(1));
        QTest::keyClick(d->ui->ListView1, Qt::Key_Left);
        EXPECT_EQ(d->ui->ListView1->topLevelItem(1)->checkState(0), Qt::Checked);

        QTest::keyClick(d->ui->ListView1, Qt::Key_Right);
        EXPECT_EQ(d->focusWidget(), d->ui->ListView2);
        d->ui->ListView2->setCurrentItem(d->ui->ListView2->topLevelItem(2));
        // Three presses on 140 leave it checked, because an odd number of flips ends checked;
        // together with blue this gives the single cell blue 140 in slot 4.
        QTest::keyClick(d->ui->ListView2, Qt::Key_Left);
        QTest::keyClick(d->ui->ListView2, Qt::Key_Left);
        QTest::keyClick(d->ui->ListView2, Qt::Key_Left);
        EXPECT_EQ(d->PickedCells(), (QList<TfrmSelCC::Cell>{{u"蓝"_s, u"140"_s, 4}}));

        d->FocusColoursAction->trigger();
        EXPECT_EQ(d->focusWidget(), d->ui->ListView1);
        d->FocusSizesAction->trigger();
        EXPECT_EQ(d->focusWidget(), d->ui->ListView2);
        d->reject();
    });
}

TEST_F(SelCCDlgTest, SmokeShowsThePickerOnASampleShop)
{
    // Beyond fitting the small screen, the first recorded entry must be the modal picker itself,
    // under its title.
    pick(jacket, u"童装"_s, MatrixMode::ColourAndSize, 1, [&](TfrmSelCC* d) {
        tick(d->ui->ListView1, u"红"_s);
        expectFitsSmallScreen(d);
        qm::test::saveScreenshot(d, u"TfrmSelCC"_s);
        d->reject();
    });
    EXPECT_EQ(ui.shown().first().kind, u"modal"_s);
    EXPECT_EQ(ui.shown().first().caption, u"选择商品颜色尺码"_s);
}

} // namespace
