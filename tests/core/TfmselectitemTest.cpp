/*
 * Tests the column chooser dialog, Tfmselectitem, as chooseGridColumns shows it over a ListGrid
 * fed from a sample data set. Scripted services play the user: onModal runs a callback on the
 * dialog while it is modal, answerInput queues answers for input boxes, and shown and messages
 * record what went on screen. Each test arranges the grid, lets the callback tick rows, edit
 * widths and press buttons, then checks the grid's header and snapshot. The fixture's destructor
 * destroys every form made through the registry.
 */
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "tests/core/ListGridSample.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "ui_Tfmselectitem.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::ScopedServices;

namespace {

// Members are built in declaration order, sample then data then grid, so the constructor can point
// the grid at the opened data.
struct ColumnChooser : ::testing::Test {
    qm::test::ListGridSample sample;
    std::unique_ptr<qm::DataSet> data = sample.open();
    qm::ListGrid grid;
    ScopedServices ui;

    ColumnChooser()
    {
        grid.setColumns(qm::test::ListGridSample::columns());
        grid.setDataSet(data.get());
    }
    ~ColumnChooser() override { qm::destroyAllForms(); }

    // Shows the chooser on the grid as a list window does; `person` plays the user.
    bool choose(std::function<void(Tfmselectitem*)> person)
    {
        // The callback is registered before the dialog opens. It receives the modal dialog, casts
        // it, and returns 0 as the modal result; the return value of chooseGridColumns is what the
        // tests treat as accepted.
        ui.onModal([person](QObject* dialog) {
            person(qobject_cast<Tfmselectitem*>(dialog));
            return 0;
        });
        return chooseGridColumns(grid);
    }

    // Renders each row as "[x] " or "[ ] " by its check state, followed by the title and the width
    // text, so a whole list can be compared in one expectation.
    static QStringList items(const Tfmselectitem* w)
    {
        QStringList out;
        for (int i = 0; i < w->ui->LV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = w->ui->LV->topLevelItem(i);
            out.append((item->checkState(0) == Qt::Checked ? u"[x] "_s : u"[ ] "_s) + item->text(0) + u' '
                       + item->text(1));
        }
        return out;
    }

    // A single click first, then the double-click, both at the centre of the row's rectangle; the
    // double-click raises the width input box.
    void doubleClickItem(Tfmselectitem* w, int row)
    {
        const QRect rect = w->ui->LV->visualItemRect(w->ui->LV->topLevelItem(row));
        QTest::mouseClick(w->ui->LV->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(w->ui->LV->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ColumnChooser, ListsTheColumnsAsTheyStandAndOkAppliesTheChoiceToTheGrid)
{
    // columnIndex looks columns up by field name, while the dialog lists titles, so 服装名称 appears
    // in it as 产品名称.
    const int name = grid.columnIndex(u"服装名称"_s);
    const int dept = grid.columnIndex(u"所属部门"_s);
    grid.columns()->setVisible(grid.columnIndex(u"会员价格"_s), false);
    // Moving the department column to the front and hiding the member price sets the starting
    // state: the dialog lists rows in visual order, with the hidden column unchecked.
    grid.header()->moveSection(grid.header()->visualIndex(dept), 0);

    const bool accepted = choose([&](Tfmselectitem* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"选择输出列"_s);
        EXPECT_EQ(w->ui->LV->headerItem()->text(0), u"选择输出列"_s);
        EXPECT_EQ(w->ui->LV->headerItem()->text(1), u"列宽度"_s);
        EXPECT_EQ(w->ui->LV->toolTip(), u"双击修改列宽度"_s);
        EXPECT_EQ(items(w), (QStringList{u"[x] 所属部门 80"_s, u"[x] 库存总量 70"_s, u"[x] 产品货号 80"_s,
                                         u"[x] 产品名称 120"_s, u"[x] 价格|销售价格 70"_s, u"[ ] 价格|会员价格 70"_s}));
        // By the list just checked, row 3 is the name column and row 5 the member price.
        // Double-clicking row 0 raises an input box that the scripted services leave unanswered.
        w->ui->LV->topLevelItem(3)->setCheckState(0, Qt::Unchecked);   // 产品名称
        w->ui->LV->topLevelItem(5)->setCheckState(0, Qt::Checked);     // 会员价格
        doubleClickItem(w, 0);                                      // 所属部门
        w->ui->Button1->click();
    });
    EXPECT_TRUE(accepted);
    // Two things were shown: the dialog at index 0, then the width input box, whose detail holds
    // the current width of 80.
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown()[1].kind, u"inputBox"_s);
    EXPECT_EQ(ui.shown()[1].caption, u"修改宽度"_s);
    EXPECT_EQ(ui.shown()[1].text, u"输入列宽度：     "_s);
    EXPECT_EQ(ui.shown()[1].detail, u"80"_s);

    // The grid shows the choice at once; its export and print follow.
    EXPECT_TRUE(grid.header()->isSectionHidden(name));
    EXPECT_FALSE(grid.header()->isSectionHidden(grid.columnIndex(u"会员价格"_s)));
    EXPECT_EQ(grid.header()->sectionSize(dept), 80);   // the input box went unanswered
    // The titles follow visual order and skip hidden columns, so 产品名称 is gone and 价格|会员价格 now
    // appears.
    EXPECT_EQ(grid.snapshot().titles, (QStringList{u"所属部门"_s, u"库存总量"_s, u"产品货号"_s, u"价格|销售价格"_s,
                                                   u"价格|会员价格"_s}));
    // fmselectitem is the global window the chooser uses; after OK it is hidden.
    EXPECT_FALSE(fmselectitem->isVisible());
}

TEST_F(ColumnChooser, WidthsEditedByDoubleClickAndTheCheckButtons)
{
    // Three queued answers for three double-clicks on row 2. 150 is taken, and the empty answer
    // and the cancelled one both leave it at 150.
    ui.answerInput(u"150"_s);
    ui.answerInput(u""_s);            // empty: keeps the width
    ui.answerInput(std::nullopt);     // cancelled: keeps it too
    choose([&](Tfmselectitem* w) {
        doubleClickItem(w, 2);
        EXPECT_EQ(w->ui->LV->topLevelItem(2)->text(1), u"150"_s);
        doubleClickItem(w, 2);
        doubleClickItem(w, 2);
        EXPECT_EQ(w->ui->LV->topLevelItem(2)->text(1), u"150"_s);

        w->ui->LV->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        // With row 1 the only unchecked row, inverting leaves it the only checked one.
        w->ui->Button5->click();   // 反选
        EXPECT_EQ(items(w).join(u','), u"[ ] 库存总量 70,[x] 产品货号 80,[ ] 产品名称 150,[ ] 价格|销售价格 70,"
                                       u"[ ] 价格|会员价格 70,[ ] 所属部门 80"_s);
        w->ui->Button3->click();   // 全选中
        EXPECT_FALSE(items(w).join(u',').contains(u"[ ]"_s));
        w->ui->Button4->click();   // 全取消
        EXPECT_FALSE(items(w).join(u',').contains(u"[x]"_s));
        w->ui->LV->topLevelItem(2)->setCheckState(0, Qt::Checked);
        // Only row 2 is checked on OK, so every other column is hidden and row 2 takes the width
        // 150.
        w->ui->Button1->click();
    });
    EXPECT_TRUE(fmselectitem->Accepted);
    for (int c = 0; c < grid.columns()->count(); ++c)
        EXPECT_EQ(grid.header()->isSectionHidden(c), c != 2) << c;
    EXPECT_EQ(grid.header()->sectionSize(2), 150);
    // All three queued answers were consumed.
    EXPECT_EQ(ui.unansweredQuestions(), 0);
}

TEST_F(ColumnChooser, AllHiddenShowsAllUncheckedAndOkHidesEveryColumn)
{
    // With every column hidden, every row starts unchecked, OK keeps all columns hidden, and the
    // snapshot has no titles.
    for (int c = 0; c < grid.columns()->count(); ++c)
        grid.columns()->setVisible(c, false);
    choose([&](Tfmselectitem* w) {
        EXPECT_FALSE(items(w).join(u',').contains(u"[x]"_s));
        w->ui->Button1->click();
    });
    EXPECT_TRUE(fmselectitem->Accepted);
    for (int c = 0; c < grid.columns()->count(); ++c)
        EXPECT_TRUE(grid.header()->isSectionHidden(c));
    EXPECT_TRUE(grid.snapshot().titles.isEmpty());
}

// A width that is no whole number, or wider than any screen, stops 确定 at its column.
TEST_F(ColumnChooser, AWidthThatIsNoWholeNumberStopsOkAtThatColumn)
{
    // Row 0 gets a different width in each case, so it shows that row 0's change went through. Row
    // 1 is unchecked, row 2 holds the bad width, and row 3 has a valid 99 that must not be
    // applied.
    const struct {
        QString width;
        int before;
    } cases[] = {{u"宽"_s, 90}, {u"1e3"_s, 91}, {u"10000"_s, 92}, {u"2147483647"_s, 93}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width.toStdString());
        ui.clear();
        choose([&](Tfmselectitem* w) {
            w->ui->LV->topLevelItem(0)->setText(1, QString::number(c.before));
            w->ui->LV->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            w->ui->LV->topLevelItem(2)->setText(1, c.width);
            w->ui->LV->topLevelItem(3)->setText(1, u"99"_s);
            // OK with a bad width keeps the dialog open and unaccepted; Cancel then closes it.
            w->ui->Button1->click();
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(w->Accepted);
            w->ui->Button2->click();
        });
        EXPECT_FALSE(fmselectitem->Accepted);
        // ui.clear at the start of each case resets the record, so exactly one message is
        // expected, and it names the bad width.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages()[0].contains(c.width)) << ui.messages()[0].toStdString();
        // The columns before the bad one took their change, the ones after did not.
        EXPECT_EQ(grid.header()->sectionSize(0), c.before);
        EXPECT_TRUE(grid.header()->isSectionHidden(1));
        EXPECT_EQ(grid.header()->sectionSize(3), 70);
    }
}

TEST_F(ColumnChooser, CancelAndTheCloseBoxChangeNothingAndAnswerFalse)
{
    // An earlier OK does not carry over to the next showing.
    choose([](Tfmselectitem* w) { w->ui->Button1->click(); });
    // This first showing is accepted, and the loop then checks that Accepted starts out false on
    // the next showing.
    ASSERT_TRUE(fmselectitem->Accepted);

    for (const bool closeBox : {false, true}) {
        const bool accepted = choose([closeBox](Tfmselectitem* w) {
            EXPECT_FALSE(w->Accepted);
            w->ui->LV->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            // Whether closed by the close box or by Cancel, the dialog leaves column 0 shown even
            // though it was unchecked.
            if (closeBox)
                w->close();
            else
                w->ui->Button2->click();
        });
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(grid.header()->isSectionHidden(0));
    }
}

TEST_F(ColumnChooser, WithoutAColumnCollectionItSaysSo)
{
    // The form is made first so its Columns can be set to null, and it is then shown directly
    // through the services instead of through chooseGridColumns.
    qm::ensureForm(fmselectitem);
    fmselectitem->Columns = nullptr;
    ui.onModal([](QObject* dialog) {
        auto* w = qobject_cast<Tfmselectitem*>(dialog);
        EXPECT_EQ(w->ui->LV->topLevelItemCount(), 0);
        w->ui->Button1->click();
        return 0;
    });
    qm::services().showModal(fmselectitem);
    EXPECT_EQ(ui.messages(), QStringList{u"列表出错可能是没有项目！"_s});
    // shown()[1] is the message box that follows the dialog, and it carries no icon; OK still
    // marks the dialog accepted.
    EXPECT_EQ(ui.shown()[1].icon, qm::MsgIcon::None);
    EXPECT_TRUE(fmselectitem->Accepted);
}

TEST_F(ColumnChooser, Screenshot)
{
    choose([](Tfmselectitem* w) {
        w->ui->LV->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        // The dialog must fit the small screen. The screenshot is saved with row 2 unchecked, and
        // Cancel then closes the dialog.
        qm::test::expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w, u"Tfmselectitem"_s);
        w->ui->Button2->click();
    });
    // The chooser window must be registered with the skin.
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(fmselectitem));
}

} // namespace
