/*
 * Drives the stock query table window through the N72 opener on each database engine the suite is
 * instantiated with. SetUp fixes the clock, opens a shop and inserts four items with size sets and
 * colour rows. Each test opens the window with openTable, whose modal handler runs the test body
 * while the window is up. Inside that body, queryStock queues the answer for the nested query
 * dialog before pressing the toolbar button that shows it. Static helpers read codes, formatted
 * cells, row tints, colours and visible slot titles back from the grid and the matrix panel.
 * TearDown clears the registered opener and the picture hook, so later tests don't inherit them.
 */
#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/SizeEntry.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SellCunFindDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/StockOpeners.h"
#include "stock/ui/kcHengDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmSellCunFind.h"
#include "ui_TfrmKcHeng.h"
#include "ui_Tfmselectitem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::MatrixMode;

namespace {

// The operator the session logs in as; the panel's size title row is later read back under this
// same name.
const QString kOperator = u"店员甲"_s;

// A small shop: a jacket in stock in red and blue, a shirt sold out, trousers without a
// matrix that were oversold, and a coat in another department.
class SellCunFindTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        // A fixed "now" keeps the date edits and the stored purchase dates comparing the same on
        // every run.
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        openShop();
        qm::loginSession().OperatorName = kOperator;
        // With "全部" as the sales store the query dialog leaves the department box open, so all
        // four items, from both departments, can be listed.
        qm::loginSession().SaleStore = u"全部"_s;

        qm::Database& db = qm::db();
        // The third slot has an empty title, so the jacket's panel later shows only 110, 120 and
        // 140.
        qm::test::addSizeSet(db, u"童装"_s, {u"110"_s, u"120"_s, u""_s, u"140"_s});
        qm::test::addSizeSet(db, u"男装"_s, {u"S"_s, u"M"_s, u"L"_s});
        jacket = addItem(u"J01"_s, u"童装夹克"_s, u"一店"_s, 12, 199.5, MatrixMode::ColourAndSize, u"童装"_s,
                         u"j01.jpg"_s);
        // The pairs read as slot and quantity: red 5+1+3 and blue 2+1 add up to 12, the jacket's
        // stock total.
        qm::test::addColourRow(db, jacket, u"红"_s, {{1, 5}, {2, 1}, {4, 3}});
        qm::test::addColourRow(db, jacket, u"蓝"_s, {{1, 2}, {4, 1}});
        // Zero stock makes this row one of the tinted ones.
        shirt = addItem(u"C01"_s, u"衬衫"_s, u"一店"_s, 0, 89, MatrixMode::SizeOnly, u"男装"_s, {});
        qm::test::addColourRow(db, shirt, u"无"_s, {{2, 0}});
        // Stock of -2 is an oversold row, and with no matrix the panel hides when this row is
        // current.
        trousers = addItem(u"P01"_s, u"长裤"_s, u"一店"_s, -2, 120, MatrixMode::NoMatrix, u""_s, {});
        // The coat is the only item in the second department, so a loose "一" department query
        // leaves it out.
        coat = addItem(u"W01"_s, u"大衣"_s, u"二店"_s, 3, 560, MatrixMode::ColourAndSize, u"男装"_s, {});
        qm::test::addColourRow(db, coat, u"黑"_s, {{3, 3}});
    }
    void TearDown() override
    {
        // Registering an empty opener under N72 drops the one that registerStockOpeners installed
        // in openTable.
        qm::registerOpener(u"N72"_s, {});
        TfrmSellCunFind::ShowPicture = {};
        closeShop();
    }

    static qint64 addItem(const QString& code, const QString& name, const QString& dept, double total,
                          double price, MatrixMode mode, const QString& sizeSet, const QString& picture)
    {
        // Returns the new row's id, which the tests compare with the panel's itemId.
        return qm::test::StockItem(code)
            .name(name)
            .department(dept)
            .stock(total)
            .price(price)
            .purchased(u"2026-12-01"_s)
            .matrix(mode)
            .sizeSet(sizeSet)
            .picture(picture)
            .barcode(code + u"-BC"_s)
            .insert(qm::db());
    }

    // Runs 查询商品 of the table: the stock query dialog comes up and `person` fills it.
    void queryStock(TfrmSellCunFind* w, const std::function<void(TfrmSellCunIf*)>& person)
    {
        // The handler's return value becomes the dialog's result, so returning d->result() passes
        // on whichever button the person pressed.
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            person(d);
            return d->result();
        });
        // The handler has to be queued before this click, because the click shows the dialog
        // modally and only returns once it has closed.
        w->ui->ToolButton1->click();
    }
    void queryAll(TfrmSellCunFind* w)
    {
        queryStock(w, [](TfrmSellCunIf* d) { d->ui->BitBtn1->click(); });
    }

    // Shows the table as the main menu does, with `person` acting in it.
    TfrmSellCunFind* openTable(const std::function<void(TfrmSellCunFind*)>& person)
    {
        // Registered on every call, so the opener is present even after a previous TearDown
        // removed it.
        qm::registerStockOpeners();
        // The table's own modal result is not read, so 0 is enough.
        ui.onModal([person](QObject* o) {
            person(qobject_cast<TfrmSellCunFind*>(o));
            return 0;
        });
        EXPECT_TRUE(qm::runOpener(u"N72"_s));
        // The global form pointer that the opener fills; the first test checks that it still holds
        // the same window after a second open.
        return frmSellCunFind;
    }

    static QString cell(const TfrmSellCunFind* w, int row, const QString& field)
    {
        // Uses the model's display text, so numbers and dates are compared as the grid formats
        // them, e.g. "199.5" and "2026-12-01".
        return w->ui->DBGridEh1->model()->displayText(row, w->ui->DBGridEh1->columnIndex(field));
    }
    static QStringList codes(const TfrmSellCunFind* w)
    {
        QStringList out;
        for (int r = 0; r < w->ui->DBGridEh1->model()->rowCount(); ++r)
            out << cell(w, r, u"服装编码"_s);
        return out;
    }
    static bool tinted(const TfrmSellCunFind* w, int row)
    {
        const qm::GridModel* m = w->ui->DBGridEh1->model();
        // Only column 3 is sampled; a row counts as tinted when its background there equals the
        // grid model's tint colour.
        return m->index(row, 3).data(Qt::BackgroundRole).value<QColor>() == qm::GridModel::tintColor();
    }
    // The colours the matrix panel lists, and the slot titles it shows.
    static QStringList colours(const TfrmSellCunFind* w)
    {
        QStringList out;
        for (const qm::ColourRow& r : w->ui->Panel2->model()->rows())
            out << r.colour;
        return out;
    }
    static QStringList slotTitles(const TfrmSellCunFind* w)
    {
        QStringList out;
        // Columns 1 to 5 hold the size slots and hidden ones are skipped, so an empty slot title
        // such as the jacket's third never shows up here.
        for (int c = 1; c <= 5; ++c)
            if (!w->ui->Panel2->grid()->isColumnHidden(c))
                out << w->ui->Panel2->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    // Filled by SetUp with the ids of the inserted rows.
    qint64 jacket = 0, shirt = 0, trousers = 0, coat = 0;
};

TEST_P(SellCunFindTest, TheMenuItemOpensAnEmptyListThatTheQueryDialogFills)
{
    TfrmSellCunFind* w = openTable([&](TfrmSellCunFind* w) {
        // This opening block checks how the opener shows the window: the title, a stay-on-top flag
        // and a maximized state.
        EXPECT_EQ(w->windowTitle(), u"库存查询表"_s);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        // The list is not queried when it opens; it stays empty until the query dialog is
        // accepted.
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), 0);

        // a department typed loosely; the dialog shows over the window that stays on top
        queryStock(w, [w](TfrmSellCunIf* d) {
            ASSERT_NE(d->windowHandle(), nullptr);
            // The dialog is parented to the stay-on-top table while it shows, so it is not hidden
            // behind it.
            EXPECT_EQ(d->windowHandle()->transientParent(), w->windowHandle());
            // Together with CheckBox2 (loose matching), "一" matches the first department and not
            // "二店", so the coat stays out.
            d->ui->ComboBox2->setEditText(u"一"_s);
            d->ui->CheckBox2->setChecked(true);
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(codes(w), (QStringList{u"J01"_s, u"C01"_s, u"P01"_s}));
        // Once the dialog has closed its transient parent is cleared again.
        EXPECT_EQ(frmSellCunIf->windowHandle()->transientParent(), nullptr);

        // titles, footers over all rows, values as the grid shows them
        const qm::GridSnapshot shot = w->ui->DBGridEh1->snapshot();
        EXPECT_EQ(shot.titles,
                  (QStringList{u"库存总量"_s, u"产品货号"_s, u"条形码"_s, u"产品名称"_s, u"产品类型"_s, u"所属部门"_s,
                               u"计量单位"_s, u"品牌"_s, u"季节"_s, u"颜色名"_s, u"尺码名"_s, u"厂家"_s,
                               u"销售价格"_s, u"提成金额"_s, u"库存上限"_s, u"库存下限"_s, u"进货日期"_s,
                               u"颜色尺码设置"_s}));
        // Footer 0 sums the stock over every row, 12 + 0 + (-2) = 10; footer 1 counts the rows, 3.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(0), u"10"_s);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(1), u"3"_s);
        EXPECT_EQ(cell(w, 0, u"销售价格"_s), u"199.5"_s);
        EXPECT_EQ(cell(w, 0, u"进货日期"_s), u"2026-12-01"_s);
        EXPECT_EQ(cell(w, 0, u"颜色尺码设置"_s), u"颜色尺码都需要"_s);
        // nothing left or oversold: tinted
        EXPECT_FALSE(tinted(w, 0));
        // Shirt at 0 and trousers at -2 are tinted; the jacket with 12 is not.
        EXPECT_TRUE(tinted(w, 1));
        EXPECT_TRUE(tinted(w, 2));

        // a query dialog answered with 返回 leaves the list as it was
        queryStock(w, [](TfrmSellCunIf* d) {
            d->ui->Edit1->setText(u"W01"_s);
            // Even with a code typed in, a dialog left with 返回 runs no new query, so the three
            // rows stay.
            d->ui->BitBtn3->click();
        });
        EXPECT_EQ(codes(w).size(), 3);
        // The close button hides the window, which ends the modal run.
        w->ui->ToolButton8->click();
        EXPECT_FALSE(w->isVisible());
    });
    // These checks run after the modal run has ended, on what the opener left behind: a skinned
    // window, shown first under its class name.
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(w));
    ASSERT_GE(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().text, u"TfrmSellCunFind"_s);

    // the window lives on and opens empty again
    openTable([](TfrmSellCunFind* again) {
        EXPECT_FALSE(again->ADOQuery1->isActive());
        EXPECT_EQ(again->ui->DBGridEh1->model()->rowCount(), 0);
        EXPECT_FALSE(again->ui->Panel2->isOpen());
    });
    EXPECT_EQ(frmSellCunFind, w);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_P(SellCunFindTest, TheMatrixPanelFollowsTheCurrentRow)
{
    openTable([&](TfrmSellCunFind* w) {
        queryAll(w);
        // With no term every item comes back, in insert order.
        ASSERT_EQ(codes(w), (QStringList{u"J01"_s, u"C01"_s, u"P01"_s, u"W01"_s}));

        // the first row is current after the query
        EXPECT_EQ(w->ui->Panel2->itemId(), jacket);
        EXPECT_FALSE(w->ui->Panel2->isHidden());
        EXPECT_EQ(colours(w), (QStringList{u"红"_s, u"蓝"_s}));
        // The jacket's size set has an empty third title, so only three slot columns stay visible.
        EXPECT_EQ(slotTitles(w), (QStringList{u"110"_s, u"120"_s, u"140"_s}));
        EXPECT_FALSE(w->ui->Panel2->grid()->isColumnHidden(0));
        // titled through the operator's title row
        EXPECT_EQ(qm::readSizeTitleRow(qm::db(), kOperator).value_or(qm::SizeLabels{}).at(3), u"140"_s);

        // a click in the grid moves the row: sizes only
        QTableView* view = w->ui->DBGridEh1->view();
        // Setting the view's current index moves the dataset's record number to the same row.
        view->setCurrentIndex(view->model()->index(1, 2));
        EXPECT_EQ(w->ADOQuery1->recNo(), 1);
        EXPECT_EQ(w->ui->Panel2->itemId(), shirt);
        EXPECT_EQ(slotTitles(w), (QStringList{u"S"_s, u"M"_s, u"L"_s}));
        // A size-only item hides the colour column 0.
        EXPECT_TRUE(w->ui->Panel2->grid()->isColumnHidden(0));
        EXPECT_EQ(qm::readSizeTitleRow(qm::db(), kOperator).value_or(qm::SizeLabels{}).at(0), u"S"_s);

        // no matrix at all: the panel hides
        w->ADOQuery1->setRecNo(2);
        EXPECT_TRUE(w->ui->Panel2->isHidden());

        // sorting keeps the panel on the current row's item
        w->ADOQuery1->setRecNo(3);
        EXPECT_EQ(w->ui->Panel2->itemId(), coat);
        EXPECT_FALSE(w->ui->Panel2->isHidden());
        // Column 0 is the stock total, so ascending order is -2, 0, 3, 12: P01, C01, W01, J01.
        ASSERT_TRUE(w->ui->DBGridEh1->toggleTitleSort(0));   // by stock, ascending
        EXPECT_EQ(codes(w), (QStringList{u"P01"_s, u"C01"_s, u"W01"_s, u"J01"_s}));
        // The record number follows the coat to its new row after the sort.
        const int row = w->ADOQuery1->recNo();
        EXPECT_EQ(cell(w, row, u"服装编码"_s), u"W01"_s);
        EXPECT_EQ(w->ui->Panel2->itemId(), coat);
        EXPECT_EQ(colours(w), QStringList{u"黑"_s});

        // a query that finds nothing empties the panel
        queryStock(w, [](TfrmSellCunIf* d) {
            // A code that matches nothing leaves the query open but empty, and the panel closes
            // with no colours.
            d->ui->Edit1->setText(u"none"_s);
            d->ui->BitBtn1->click();
        });
        EXPECT_TRUE(w->ADOQuery1->isActive());
        EXPECT_EQ(codes(w).size(), 0);
        EXPECT_FALSE(w->ui->Panel2->isOpen());
        EXPECT_TRUE(colours(w).isEmpty());
    });
}

TEST_P(SellCunFindTest, ToolBarOffersTheListOperationsAndTheOtherStockWindows)
{
    QStringList pictures;
    // The picture hook collects file names instead of displaying them.
    TfrmSellCunFind::ShowPicture = [&](const QString& picture) { pictures << picture; };
    // The export file name is answered without an extension; the text export appends ".txt".
    const QString exportBase = home.file(u"库存"_s);

    openTable([&](TfrmSellCunFind* w) {
        QStringList buttons;
        for (QToolButton* b : {w->ui->ToolButton1, w->ui->ToolButton2, w->ui->ToolButton3, w->ui->ToolButton5, w->ui->ToolButton6,
                               w->ui->ToolButton7, w->ui->ToolButton8})
            buttons << b->text();
        EXPECT_EQ(buttons, (QStringList{u"查询商品"_s, u"横向尺码"_s, u"放大图片"_s, u"选择输出列"_s, u"导出数据"_s,
                                        u"报表打印"_s, u"关闭返回"_s}));

        // no row yet: no picture to show
        w->ui->ToolButton3->click();
        EXPECT_TRUE(pictures.isEmpty());
        // the stock with sizes across, trimmed and with its list closed, over this window
        ui.onModal([w](QObject* o) {
            auto* across = qobject_cast<TfrmKcHeng*>(o);
            EXPECT_EQ(across->windowHandle()->transientParent(), w->windowHandle());
            EXPECT_TRUE(across->ui->ToolButton1->isHidden());
            EXPECT_FALSE(across->ADOQuery1->isActive());
            EXPECT_TRUE(across->ui->DBGridEh1->header()->isSectionHidden(across->ui->DBGridEh1->columnIndex(u"品牌"_s)));
            return 0;
        });
        w->ui->ToolButton2->click();
        EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmKcHeng));

        // After the query the jacket is current and gives "j01.jpg"; on row 1 the shirt has no
        // picture and the hook gets an empty string.
        queryAll(w);
        w->ui->ToolButton3->click();
        w->ADOQuery1->setRecNo(1);
        w->ui->ToolButton3->click();
        EXPECT_EQ(pictures, (QStringList{u"j01.jpg"_s, u""_s}));

        // the column chooser: the grid follows the choice
        ui.onModal([](QObject* o) {
            auto* chooser = qobject_cast<Tfmselectitem*>(o);
            // Item 2 is the barcode column, the third title of the grid; unticking it and
            // confirming hides that column.
            chooser->ui->LV->topLevelItem(2)->setCheckState(0, Qt::Unchecked);   // 条形码
            chooser->ui->Button1->click();
            return 0;
        });
        w->ui->ToolButton5->click();
        EXPECT_TRUE(w->ui->DBGridEh1->header()->isSectionHidden(w->ui->DBGridEh1->columnIndex(u"条形码"_s)));

        // the export menu, then a text export of every row in the grid's order
        QStringList kinds;
        // Separators are skipped here, so the list holds only the four export kinds.
        for (QAction* a : w->PopupMenu1->actions())
            if (!a->isSeparator())
                kinds << a->text();
        EXPECT_EQ(kinds, (QStringList{u"导出数据到Excel"_s, u"导出数据到Word"_s, u"导出数据到文本文件(.txt)"_s,
                                      u"导出数据到网页文件(.htm)"_s}));
        EXPECT_EQ(w->ui->ToolButton6->menu(), w->PopupMenu1);
        ASSERT_TRUE(w->ui->DBGridEh1->toggleTitleSort(1));
        // A second toggle on column 1 reverses the codes, giving W01, P01, J01, C01, the order the
        // export file is checked against.
        ASSERT_TRUE(w->ui->DBGridEh1->toggleTitleSort(1));   // codes descending
        ui.answerFile(exportBase);
        // Index 4 counts the menu's separators too, so it reaches the text export, the third kind
        // listed above.
        w->PopupMenu1->actions().at(4)->trigger();
        QFile file(exportBase + u".txt"_s);
        ASSERT_TRUE(file.exists());

        // the print preview of the grid
        w->ui->ToolButton7->click();
    });
    QStringList modal;
    for (const auto& s : ui.shown())
        if (s.kind == u"modal")
            modal << s.text;
    // Every modal window of the run, in the order shown: the table, the sizes-across window, the
    // query dialog, the column chooser and the preview.
    EXPECT_EQ(modal, (QStringList{u"TfrmSellCunFind"_s, u"TfrmKcHeng"_s, u"TfrmSellCunIf"_s, u"Tfmselectitem"_s,
                                  u"QPrintPreviewDialog"_s}));
    QFile file(exportBase + u".txt"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The barcode column hidden through the chooser is left out of the export.
    EXPECT_FALSE(text.contains(u"J01-BC"_s));   // the hidden column stays out
    // W01 before J01 before C01 follows the descending code sort of the grid.
    EXPECT_LT(text.indexOf(u"W01"_s), text.indexOf(u"J01"_s));
    EXPECT_LT(text.indexOf(u"J01"_s), text.indexOf(u"C01"_s));
}

// Shows both windows on the sample shop; saves them when QUILLMART_SCREENSHOTS names a folder.
TEST_P(SellCunFindTest, Screenshot)
{
    // Each screenshot is first checked to fit a small screen.
    const auto save = [&](QWidget* w) {
        expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w);
    };
    // The pictures are taken on one engine only; on the others the test is skipped.
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    // A single sales store locks the department, so the query lists only the three
    // first-department items.
    qm::loginSession().SaleStore = u"一店"_s;
    openTable([&](TfrmSellCunFind* w) {
        w->resize(1366, 700);
        queryStock(w, [&](TfrmSellCunIf* d) {
            // The name filled in for the picture is cleared before the query, so it does not
            // narrow the result.
            d->ui->Edit2->setText(u"童装"_s);
            d->ui->CheckBox2->setChecked(true);
            d->ui->CheckBox1->setChecked(true);
            d->ui->dxDateEdit1->setDate(QDate(2026, 12, 1));
            save(d);
            d->ui->Edit2->clear();
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(codes(w).size(), 3);
        save(w);
    });
}

// One instance per engine from testEngines, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SellCunFindTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
