/*
 * Tests the stock list window and the small dialogs it opens, with each case run once per database
 * engine through the parameterised SellCunFixture. Most cases act inside openList, which shows the
 * window and hands it to a lambda. Dialogs opened from the window are played by handlers queued
 * with ui.onModal, and yes/no questions are answered ahead with ui.answerNext. The checks compare
 * the listed item codes, the four status totals, the type and brand tree and the matrix panel,
 * along with database contents after deleting, clearing and batch editing. ui.messages() and
 * ui.shown() record every box and window that appeared, in order.
 */
#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/dialogs/InputPsDlg.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/StockOpeners.h"
#include "stock/ui/UdScDlg.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/SellCunFindDlg.h"
#include "stock/ui/prtCodeDlg.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/dialogs/yulandlg.h"
#include "stock/ui/showpicDlg.h"
#include "tests/stock/SellCunFixture.h"
#include "ui_Tfrmshowpic.h"
#include "ui_TfrmYulan.h"
#include "ui_TfrmUdSc.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmSellCun.h"
#include "ui_TfrmInputps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

using SellCunDlgTest = qm::test::SellCunFixture;

TEST_P(SellCunDlgTest, TheMenuItemOpensEveryItemWithItsTotalsTreeAndMatrix)
{
    // The profit total is the sales total minus the goods total: 3241.5 - 1980 = 1261.5.
    TfrmSellCun* w = openList([&](TfrmSellCun* w) {
        EXPECT_EQ(w->windowTitle(), u"库存管理表"_s);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(codes(w), (QStringList{u"J01"_s, u"C01"_s, u"P01"_s, u"W01"_s}));
        EXPECT_EQ(w->statusTexts(), (QStringList{u"库存总量：13"_s, u"商品总价：￥1980"_s, u"销售总价：￥3241.5"_s,
                                                 u"利润金额：￥1261.5"_s}));
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u""_s);
        // the tree: goods types, then brands, both open
        ASSERT_EQ(w->ui->TreeView1->topLevelItemCount(), 2);
        const QTreeWidgetItem* types = w->ui->TreeView1->topLevelItem(0);
        EXPECT_EQ(types->text(0), u"产品类型"_s);
        EXPECT_TRUE(types->isExpanded());
        EXPECT_EQ(types->child(0)->text(0), u"夹克"_s);
        EXPECT_EQ(w->ui->TreeView1->topLevelItem(1)->child(1)->text(0), u"夹克"_s);   // a brand of that name too
        // the first item's matrix and picture; oversold and sold-out rows tinted
        EXPECT_EQ(w->ui->Panel2->itemId(), jacket);
        EXPECT_EQ(w->ui->Panel2->model()->rows().size(), 2);
        EXPECT_FALSE(w->ui->Image1->isHidden());
        const qm::GridModel* m = w->ui->DBGridEh1->model();
        // Only the tinted row gets tintColor as its background; row 0's background has to differ
        // from it.
        EXPECT_EQ(m->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), qm::GridModel::tintColor());
        EXPECT_NE(m->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), qm::GridModel::tintColor());
        // an item whose size set is gone: empty matrix, panel after its mode; no picture
        w->ADOQuery1->setRecNo(3);
        EXPECT_FALSE(w->ui->Panel2->isOpen());
        EXPECT_FALSE(w->ui->Panel2->isHidden());
        EXPECT_TRUE(w->ui->Image1->isHidden());
        w->ui->ToolButton2->click();
    });
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(w));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(SellCunDlgTest, TreeFilterAndQueryNarrowTheListAndTheTotals)
{
    openList([&](TfrmSellCun* w) {
        // Setting the current item is not enough on its own; TreeView1Click is called to run the
        // window's reaction.
        const auto click = [w](QTreeWidgetItem* node) {
            w->ui->TreeView1->setCurrentItem(node);
            w->TreeView1Click();
        };
        // a type with stock wins over the brand of the same name
        click(w->ui->TreeView1->topLevelItem(0)->child(0));
        EXPECT_EQ(codes(w), QStringList{u"J01"_s});
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：12"_s);
        // a brand: tried when the type gives nothing
        click(w->ui->TreeView1->topLevelItem(1)->child(0));
        EXPECT_EQ(codes(w), QStringList{u"W01"_s});
        EXPECT_EQ(w->statusTexts().at(2), u"销售总价：￥1681.5"_s);
        // a root lists nothing and sums nothing
        click(w->ui->TreeView1->topLevelItem(0));
        EXPECT_TRUE(codes(w).isEmpty());
        EXPECT_EQ(w->statusTexts(),
                  (QStringList{u"库存总量：0"_s, u"商品总价：￥0"_s, u"销售总价：￥0"_s, u"利润金额：￥0"_s}));
        EXPECT_FALSE(w->ui->Panel2->isOpen());

        // the filter changes the list, never the totals
        const struct {
            int choice;
            QStringList codes;
        } filters[] = {{1, {u"J01"_s, u"W01"_s}}, {2, {u"C01"_s}}, {0, {u"C01"_s, u"J01"_s, u"P01"_s, u"W01"_s}}};
        for (const auto& f : filters) {
            w->ui->ComboBox1->setCurrentIndex(f.choice);
            Q_EMIT w->ui->ComboBox1->activated(f.choice);
            EXPECT_EQ(codes(w), f.codes);
            EXPECT_EQ(w->statusTexts().first(), u"库存总量：0"_s);
        }

        // a query lists every match, the totals count those in stock
        queryStock([](TfrmSellCunIf* d) {
            d->ui->ComboBox2->setEditText(u"一店"_s);
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton5->click();
        EXPECT_EQ(codes(w), (QStringList{u"J01"_s, u"C01"_s, u"P01"_s}));
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：12"_s);
        // 显示全部: every item, negative totals counted
        w->ui->ToolButton6->click();
        EXPECT_EQ(codes(w).size(), 4);
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：13"_s);
    });
}

TEST_P(SellCunDlgTest, DeleteWarnsAboutStockAndKeepsTheColourRows)
{
    openList([&](TfrmSellCun* w) {
        // Answering No keeps all four rows, although the stock warning still comes before the
        // question.
        ui.answerNext(qm::MsgAnswer::No);
        w->ui->ToolButton12->click();
        EXPECT_EQ(ui.messages(), (QStringList{u"提示：当前库存大于0！"_s, u"是否确定删除销售库存当前记录？"_s}));
        EXPECT_EQ(ui.shown().at(ui.shown().size() - 2).caption, u"提示"_s);
        EXPECT_EQ(codes(w).size(), 4);
        // the totals are those of the items in stock from now on
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：15"_s);

        ui.clear();
        ui.answerNext(qm::MsgAnswer::Yes);
        w->ui->ToolButton12->click();
        EXPECT_EQ(codes(w), (QStringList{u"C01"_s, u"P01"_s, u"W01"_s}));
        // Deleting J01 removes its 12 from the 15, leaving 3, yet its red colour row is still in
        // the database.
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：3"_s);
        EXPECT_EQ(qm::test::colourRowCount(qm::db(), jacket, u"红"_s), 1);

        // no stock: only the question
        ui.clear();
        ui.answerNext(qm::MsgAnswer::Yes);
        w->ui->ToolButton12->click();
        EXPECT_EQ(ui.messages(), QStringList{u"是否确定删除销售库存当前记录？"_s});
    });
}

// The password is read from para.ini under [ips]. Each attempt queues its own input-dialog handler
// ahead of the clearing button.
TEST_P(SellCunDlgTest, ClearingNeedsThePasswordAndASecondYes)
{
    home.writeIni(u"setini/para.ini"_s, u"[ips]\r\nps=62417\r\n"_s);
    const auto password = [this](const QString& typed) {
        ui.onModal([typed](QObject* o) {
            auto* d = qobject_cast<TfrmInputps*>(o);
            d->ui->Edit1->setText(typed);
            d->ui->BitBtn1->click();
            // A refused password leaves the input dialog open, so BitBtn2 closes it and the modal
            // loop can end.
            if (d->isVisible())
                d->ui->BitBtn2->click();
            return d->result();
        });
    };
    openList([&](TfrmSellCun* w) {
        // A wrong password shows neither the question nor any clearing. With the right one,
        // answering No leaves all four rows in the table.
        password(u"wrong"_s);
        w->ui->ToolButton1->click();
        password(u"62417"_s);
        ui.answerNext(qm::MsgAnswer::No);
        w->ui->ToolButton1->click();
        EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售库存]"_s).toInt(), 4);

        ui.clear();
        password(u"62417"_s);
        ui.answerNext(qm::MsgAnswer::Yes);
        w->ui->ToolButton1->click();
        EXPECT_EQ(ui.messages(), QStringList{u"警告：是否确定清空库存表！清空后将不可恢复！"_s});
        EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Error);
        // Only the stock list table is emptied; the size totals table keeps its rows.
        EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售库存]"_s).toInt(), 0);
        EXPECT_GT(qm::db().scalar(u"select count(*) from [尺码汇总]"_s).toInt(), 0);
        // neither the list nor the totals move
        EXPECT_EQ(codes(w).size(), 4);
        // The window does not reload after clearing, so it still shows four items and the old
        // total.
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：13"_s);
    });
}

TEST_P(SellCunDlgTest, BatchEditThroughTheWindowActsOnTheLastQuery)
{
    // the scope is the last stock query of any window
    queryStock([](TfrmSellCunIf* d) {
        d->ui->ComboBox2->setEditText(u"二店"_s);
        d->ui->BitBtn1->click();
    });
    qm::services().showModal(qm::ensureForm(frmSellCunIf));
    openList([&](TfrmSellCun* w) {
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmUdSc*>(o);
            // The brand and price fields stay disabled until their check boxes are ticked.
            EXPECT_FALSE(d->ui->ComboBox1->isEnabled());
            EXPECT_FALSE(d->ui->Edit2->isEnabled());
            // the price is no number: refused before the question, nothing changes
            d->ui->CheckBox1->click();
            d->ui->ComboBox1->setCurrentText(u"品牌"_s);
            d->ui->Edit1->setText(u"新牌"_s);
            d->ui->CheckBox2->click();
            d->ui->ComboBox2->setCurrentText(u"销售价格"_s);
            // A price that is not a number is refused before the question is asked, and the dialog
            // stays open so a corrected value can be typed.
            d->ui->Edit2->setText(u"abc"_s);
            d->ui->BitBtn1->click();
            EXPECT_TRUE(d->isVisible());
            d->ui->Edit2->setText(u"88"_s);
            ui.answerNext(qm::MsgAnswer::Yes);
            d->ui->BitBtn1->click();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        // A filter is active when the batch edit starts. The list then goes back to all items,
        // with the sales total taken over all four.
        w->ui->ComboBox1->setCurrentIndex(2);
        Q_EMIT w->ui->ComboBox1->activated(2);
        w->ui->ToolButton10->click();
        // then everything shows again, summed over every item
        EXPECT_EQ(codes(w).size(), 4);
        EXPECT_EQ(w->statusTexts().at(2), u"销售总价：￥1824"_s);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"价格必须是数字！"_s, u"是否确定要进行批量修改？"_s, u"批量修改成功！"_s}));
    // The coat falls inside the 二店 query and changes, while the jacket keeps its brand.
    EXPECT_EQ(qm::db().scalar(u"select [品牌] from [销售库存] where [ID]=?"_s, {coat}).toString(), u"新牌"_s);
    EXPECT_EQ(qm::db().scalar(u"select [销售价格] from [销售库存] where [ID]=?"_s, {coat}).toDouble(), 88);
    EXPECT_EQ(qm::db().scalar(u"select [品牌] from [销售库存] where [ID]=?"_s, {jacket}).toString(), u"童趣"_s);
}

// A price below 0 would pay money out for goods: refused before the question, in the name
// of the column chosen, however large the figure; the focus goes to the price typed and
// nothing changes, the text line included. A price of 0 is a price.
TEST_P(SellCunDlgTest, BatchEditRefusesAPriceBelowZero)
{
    // Rows are read in ID order, so a snapshot taken before the edits can be compared as a whole
    // after each refusal.
    const auto prices = [] {
        QStringList out;
        QSqlQuery q = qm::db().select(u"select [品牌],[进货价格],[销售价格] from [销售库存] order by [ID]"_s);
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return out;
    };
    const QStringList before = prices();
    // The refused values are a plain negative, one with a leading space and one too large for any
    // integer type.
    const std::pair<QString, QString> refused[] = {
        {u"销售价格"_s, u"-50"_s}, {u"进货价格"_s, u" -0.01"_s}, {u"销售价格"_s, u"-99999999999999999999"_s}};
    QStringList expected;
    openList([&](TfrmSellCun* w) {
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmUdSc*>(o);
            d->ui->CheckBox1->click();
            d->ui->ComboBox1->setCurrentText(u"品牌"_s);
            d->ui->Edit1->setText(u"新牌"_s);
            d->ui->CheckBox2->click();
            for (const auto& [column, typed] : refused) {
                SCOPED_TRACE((column + u' ' + typed).toStdString());
                d->ui->ComboBox2->setCurrentText(column);
                d->ui->Edit2->setText(typed);
                // Focus is moved away first, so the check shows that a refusal puts focus back on
                // the price field.
                d->ui->Edit1->setFocus();
                d->ui->BitBtn1->click();
                expected << column + u"不能小于0！"_s;
                EXPECT_EQ(ui.messages(), expected);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->focusWidget(), d->ui->Edit2);
                EXPECT_EQ(prices(), before);
            }
            // A price of 0 passes, and with no query made in this case, all four rows get the new
            // brand and a price of 0.
            d->ui->Edit2->setText(u"0"_s);
            ui.answerNext(qm::MsgAnswer::Yes);
            d->ui->BitBtn1->click();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        w->ui->ToolButton10->click();
    });
    EXPECT_EQ(ui.messages(), (expected + QStringList{u"是否确定要进行批量修改？"_s, u"批量修改成功！"_s}));
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售库存] where [销售价格]=0 and [品牌]='新牌'"_s).toInt(), 4);
}

TEST_P(SellCunDlgTest, PictureSizesAcrossAndAnEmptyList)
{
    int across = 0;
    // The counter records each time the across view is opened. Clearing the opener with an empty
    // function makes the second click do nothing, so the count stays at 1.
    qm::registerOpener(u"KcHeng.goodsList"_s, [&] { ++across; });
    openList([&](TfrmSellCun* w) {
        // the picture window: the picture, or its caption when there is none
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<Tfrmshowpic*>(o);
            EXPECT_EQ(d->windowTitle(), u"图片"_s);
            EXPECT_FALSE(d->ui->Image1->isHidden());
            return 0;
        });
        w->ui->ToolButton15->click();
        // On the row chosen here there is no picture, so the picture window shows its caption
        // instead.
        w->ADOQuery1->setRecNo(1);
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<Tfrmshowpic*>(o);
            EXPECT_TRUE(d->ui->Image1->isHidden());
            EXPECT_EQ(d->ui->Panel1->text(), u"没有图片"_s);
            return 0;
        });
        w->ui->ToolButton15->click();
        EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmshowpic));

        w->ui->SpeedButton1->click();
        EXPECT_EQ(across, 1);
        qm::registerOpener(u"KcHeng.goodsList"_s, {});
        w->ui->SpeedButton1->click();

        // an empty list: the item buttons do nothing
        w->ui->TreeView1->setCurrentItem(w->ui->TreeView1->topLevelItem(1));
        w->TreeView1Click();
        ASSERT_TRUE(codes(w).isEmpty());
        ui.clear();
        for (QToolButton* b : {w->ui->ToolButton3, w->ui->ToolButton12, w->ui->ToolButton15, w->ui->ToolButton17})
            b->click();
        Q_EMIT w->ui->DBGridEh1->rowDoubleClicked(0);
        EXPECT_TRUE(ui.shown().isEmpty());
    });
    EXPECT_EQ(across, 1);
}

TEST_P(SellCunDlgTest, LabelsOfTheListAndThePictureWindowOfTheOtherWindows)
{
    openList([&](TfrmSellCun* w) {
        // 打印条码: one label per listed item
        ui.onModal([](QObject* o) {
            auto* preview = qobject_cast<TfrmYulan*>(o);
            EXPECT_NE(preview, nullptr);
            if (preview) {
                // Four listed items with 6 report items each gives 24 items on the preview page.
                EXPECT_EQ(preview->ui->frPreview1->report().pages.first().items.size(), 4 * 6);
            }
            return 0;
        });
        w->ui->ToolButton14->click();
        ui.onModal([](QObject* o) {
            auto* designer = qobject_cast<qm::ReportDesigner*>(o);
            EXPECT_NE(designer, nullptr);
            if (designer) {
                // ToolButton16 opens the designer on the template code.frf.
                EXPECT_EQ(designer->templateName(), u"code.frf"_s);
            }
            return 0;
        });
        w->ui->ToolButton16->click();
    });
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();

    // 放大图片 / 显示图片 of the purchase entry, the register and the stock query table
    qm::registerGoodsPictureViewer();
    for (const auto& show : {TfrmAddEdit::ShowPicture, TfrmBasciMan::ShowPicture, TfrmSellCunFind::ShowPicture}) {
        ASSERT_TRUE(show);
        ui.clear();
        show(u"j01.png"_s);
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().text, u"Tfrmshowpic"_s);
    }
    EXPECT_FALSE(frmshowpic->ui->Image1->isHidden());
}

// The small windows on the sample shop: each fits the screen.
TEST_P(SellCunDlgTest, SmallWindowsFitTheScreen)
{
    // Screenshots are only taken on SQLite.
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    // Each modal window's minimum size must fit within 1024 by 700 before its screenshot is saved,
    // and returning 0 ends its modal loop.
    const auto fits = [](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        EXPECT_LE(w->minimumSizeHint().width(), 1024) << w->metaObject()->className();
        EXPECT_LE(w->minimumSizeHint().height(), 700) << w->metaObject()->className();
        qm::test::saveScreenshot(w);
        return 0;
    };
    ui.onModal(fits);
    qm::services().showModal(qm::ensureForm(frmUdSc));
    ui.onModal(fits);
    showGoodsPicture(u"j01.png"_s);
    ui.onModal(fits);
    qm::ensureForm(frmprtCode)->setItem(u"J01"_s, u"童装夹克"_s, u"150"_s, u"01"_s, u"4"_s, u"童趣"_s, u"05"_s);
    qm::services().showModal(frmprtCode);
    // No queued answer may be left unused, which means none of these windows asked a question.
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST_P(SellCunDlgTest, Screenshot)
{
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    openList([&](TfrmSellCun* w) {
        // The window is sized to the small screen before its minimum size is checked and its
        // picture is saved.
        w->resize(1024, 700);
        EXPECT_LE(w->minimumSizeHint().width(), 1024);
        EXPECT_LE(w->minimumSizeHint().height(), 700);
        qm::test::saveScreenshot(w);
    });
}

// One instance is made per engine returned by testEngines, and each is named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SellCunDlgTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
