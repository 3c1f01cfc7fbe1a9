/*
 * UI tests for the purchase register that opener N159 shows and for the three purchase query
 * lists. The fixture saves four purchases: three of coats or trousers and one return of A01. Each
 * test queues a handler with ui.onModal and queued replies with ui.answerNext before the step that
 * opens a modal window, then checks the grids' rows, footers, tree filtering, the condition
 * dialog, delete and clear, text export, the column layout window and which window each dialog is
 * tied to. ui.pendingAnswers confirms that every queued reply was used.
 */
#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/ui/dialogs/InputPsDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/PurchaseSave.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/JinMingXiDlg.h"
#include "stock/ui/JinMingXiIfDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/PurchaseOpeners.h"
#include "stock/ui/cgjhthDlg.h"
#include "stock/ui/cgthDlg.h"
#include "stock/ui/jm_jhDlg.h"
#include "tests/stock/PurchaseWindowFixture.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/ModelChecker.h"
#include "ui_TfrmJm_jh.h"
#include "ui_TfrmJinMingXiIf.h"
#include "ui_TfrmInputps.h"
#include "ui_TfrmBasciMan.h"
#include "ui_TfrmAddEdit.h"
#include "ui_PurchaseListWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::MatrixMode;
using qm::MsgAnswer;

namespace {

class BasciManDlgTest : public qm::test::PurchaseWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the openers are then registered so that runOpener can
        // find N159, N161, N52 and N28.
        PurchaseWindowTest::SetUp();
        qm::registerPurchaseOpeners();
        // A01 and B02 are coats, C03 trousers; the brand 外套 has the name of a type
        jacket = purchase(u"A01"_s, u"外套"_s, u"小鹿"_s, QDate(2026, 11, 2), 3);
        purchase(u"B02"_s, u"外套"_s, u"外套"_s, QDate(2026, 12, 1), 2);
        purchase(u"C03"_s, u"裤子"_s, u"外套"_s, QDate(2026, 12, 10), 4);
        // The negative quantity makes this row a return, which the purchase register leaves out.
        purchase(u"A01"_s, u"外套"_s, u"小鹿"_s, QDate(2026, 12, 12), -1);   // a return
    }

    qint64 purchase(const QString& code, const QString& type, const QString& brand, const QDate& day,
                    double quantity)
    {
        // Each purchase is a ColourAndSize entry of department 总店 under size set 童装, with one red
        // row holding the whole quantity in size column 2.
        qm::PurchaseEntry e;
        e.goodsCode = code;
        e.goodsName = code + u"款"_s;
        e.department = u"总店"_s;
        e.purchaseDate = day;
        e.goodsType = type;
        e.brand = brand;
        e.matrixMode = qm::matrixModeText(MatrixMode::ColourAndSize);
        e.sizeSetName = u"童装"_s;
        // With the 3 + 2 + 4 purchases, the register's footers show a quantity of 9 and an amount
        // of 90, so this price works out at 10 a piece.
        e.purchasePrice = qm::Money::fromUnits(100000);
        qm::ColourRow red;
        red.colour = u"红"_s;
        red.setQuantity(2, quantity);
        return qm::savePurchase(db(), e, {red}).purchaseId;
    }

    // Reads one field by name from every record of the grid's data set, as text and in data set
    // order.
    static QStringList column(const qm::ListGrid* grid, const QString& field)
    {
        QStringList out;
        const qm::DataSet* data = grid->dataSet();
        for (int r = 0; r < data->recordCount(); ++r)
            out << data->value(r, data->fieldIndex(field)).toString();
        return out;
    }

    // The register shown as the main menu shows it; `person` plays while it is up.
    void withRegister(const std::function<void(TfrmBasciMan*)>& person)
    {
        // The handler is queued before runOpener, because the register runs modally and this is
        // the only chance to act on it while it is up.
        ui.onModal([person](QObject* o) {
            person(qobject_cast<TfrmBasciMan*>(o));
            return 0;
        });
        ASSERT_TRUE(qm::runOpener(u"N159"_s));
    }

    // The condition dialog answered by `fill` (then 查询), or by 返回 when fill is empty.
    void answerCondition(std::function<void(TfrmJinMingXiIf*)> fill)
    {
        // BitBtn1 is 查询 and BitBtn3 is 返回; the dialog's result is returned so that the opening
        // window can tell which one was pressed.
        ui.onModal([fill](QObject* o) {
            auto* d = qobject_cast<TfrmJinMingXiIf*>(o);
            if (fill) {
                fill(d);
                d->ui->BitBtn1->click();
            } else {
                d->ui->BitBtn3->click();
            }
            return d->result();
        });
    }

    qint64 jacket = 0;
};

TEST_F(BasciManDlgTest, ShowListsThePurchasesWithTreeFootersAndColourRows)
{
    withRegister([&](TfrmBasciMan* w) {
        EXPECT_EQ(w->windowTitle(), u"采购进货管理"_s);
        // Two roots, 产品类型 and 产品品牌; the type root already holds 外套 and 裤子 when the window first
        // shows.
        ASSERT_EQ(w->ui->TreeView1->topLevelItemCount(), 2);
        QTreeWidgetItem* types = w->ui->TreeView1->topLevelItem(0);
        EXPECT_EQ(types->text(0), u"产品类型"_s);
        EXPECT_TRUE(types->isExpanded());
        ASSERT_EQ(types->childCount(), 2);
        EXPECT_EQ(types->child(1)->text(0), u"裤子"_s);
        EXPECT_EQ(w->ui->TreeView1->topLevelItem(1)->text(0), u"产品品牌"_s);

        // purchases only, by goods code; the footers over them
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"B02"_s, u"C03"_s}));
        const qm::ListGrid* g = w->ui->DBGridEh1;
        EXPECT_EQ(g->footerText(g->columnIndex(u"服装编码"_s)), u"合计"_s);
        EXPECT_EQ(g->footerText(g->columnIndex(u"服装名称"_s)), u"3"_s);
        EXPECT_EQ(g->footerText(g->columnIndex(u"进货数量"_s)), u"9"_s);
        EXPECT_EQ(g->footerText(g->columnIndex(u"进货金额"_s)), u"90"_s);
        EXPECT_EQ(g->columns()->caption(0), u"产品货号"_s);
        EXPECT_FALSE(g->columns()->isVisible(g->columnIndex(u"会员价格"_s)));
        // All 21 columns exist, 会员价格 among them but hidden.
        EXPECT_EQ(g->columns()->count(), 21);

        // the colour rows of the current purchase under its size set
        EXPECT_TRUE(w->ui->Panel6->isVisible());
        ASSERT_EQ(w->ui->Panel6->model()->rowCount(), 1);
        // The current row is the first A01 purchase, whose 3 sit in size column 2, headed 120
        // under size set 童装.
        EXPECT_EQ(w->ui->Panel6->model()->rows().first().quantity(2), 3);
        EXPECT_EQ(w->ui->Panel6->model()->headerData(2, Qt::Horizontal).toString(), u"120"_s);
        EXPECT_FALSE(w->ui->Image1->isVisible());
        qm::test::expectFitsSmallScreen(w);
        qm::test::PurchaseWindowTest::saveScreenshot(w, u"TfrmBasciMan"_s);
    });

    // at most 50 rows at first; 显示全部 lifts the limit
    for (int i = 0; i < 50; ++i)
        db().exec(u"insert into [商品资料] ([服装编码],[进货数量]) values (?,1)"_s, {u"Z%1"_s.arg(i, 2, 10, QChar(u'0'))});
    withRegister([&](TfrmBasciMan* w) {
        EXPECT_EQ(w->ADOQuery1->recordCount(), 50);
        w->ui->ToolButton4->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 53);
    });
}

TEST_F(BasciManDlgTest, ATreeClickListsAGoodsTypeElseABrand)
{
    withRegister([&](TfrmBasciMan* w) {
        // Sets the current node, then calls the click slot directly and returns the goods codes it
        // lists.
        const auto click = [&](QTreeWidgetItem* node) {
            w->ui->TreeView1->setCurrentItem(node);
            w->TreeView1Click(node);
            return column(w->ui->DBGridEh1, u"服装编码"_s);
        };
        QTreeWidgetItem* types = w->ui->TreeView1->topLevelItem(0);
        QTreeWidgetItem* brands = w->ui->TreeView1->topLevelItem(1);
        // 外套 is both: the goods-type rows win
        EXPECT_EQ(click(brands->child(1)), (QStringList{u"A01"_s, u"B02"_s}));
        EXPECT_EQ(click(brands->child(0)), (QStringList{u"A01"_s}));   // 小鹿, the return left out
        EXPECT_EQ(click(types->child(1)), (QStringList{u"C03"_s}));
        // A root node lists nothing and leaves the colour panel empty.
        EXPECT_EQ(click(types), QStringList());
        EXPECT_FALSE(w->ui->Panel6->model()->rowCount());
    });
}

TEST_F(BasciManDlgTest, TheConditionDialogNarrowsEveryPurchaseList)
{
    withRegister([&](TfrmBasciMan* w) {
        // a period: both ends count
        answerCondition([](TfrmJinMingXiIf* d) {
            EXPECT_FALSE(d->ui->dxDateEdit1->isEnabled());
            expectFitsSmallScreen(d);
            saveScreenshot(d, u"TfrmJinMingXiIf"_s);
            d->ui->CheckBox1->setChecked(true);
            EXPECT_TRUE(d->ui->dxDateEdit1->isEnabled());
            d->ui->dxDateEdit1->setDate(QDate(2026, 12, 1));
            d->ui->dxDateEdit2->setDate(QDate(2026, 12, 10));
        });
        w->ui->ToolButton3->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"B02"_s, u"C03"_s}));
        // a type and a brand together
        answerCondition([](TfrmJinMingXiIf* d) {
            // Type 外套 and brand 外套 together: A01 has brand 小鹿 and C03 is trousers, so only B02 is
            // left.
            d->ui->ComboBox9->setCurrentText(u"外套"_s);
            d->ui->ComboBox6->setCurrentText(u"外套"_s);
        });
        w->ui->ToolButton3->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"B02"_s}));
        // 返回 leaves the list as it was
        answerCondition({});
        w->ui->ToolButton3->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"B02"_s}));
        // a quote is a character to look for, not SQL
        answerCondition([](TfrmJinMingXiIf* d) { d->ui->Edit1->setText(u"A'01%"_s); });
        w->ui->ToolButton3->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 0);
        // nothing filled in: everything of the list's kind
        answerCondition([](TfrmJinMingXiIf* d) { EXPECT_TRUE(d->ui->Edit1->text().isEmpty()); });
        w->ui->ToolButton3->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 3);
    });

    // the three query lists: their own rows, the same dialog
    struct Case {
        const char* item;
        QStringList all;
        QStringList coats;
    };
    // N161 lists the purchases, N52 only the A01 return, and N28 both together. The type text 外 is
    // a partial match, so it keeps the 外套 rows and drops C03.
    const QList<Case> cases = {
        {"N161", {u"A01"_s, u"B02"_s, u"C03"_s}, {u"A01"_s, u"B02"_s}},
        {"N52", {u"A01"_s}, {u"A01"_s}},
        {"N28", {u"A01"_s, u"A01"_s, u"B02"_s, u"C03"_s}, {u"A01"_s, u"A01"_s, u"B02"_s}},
    };
    for (const Case& c : cases) {
        // In each list window ToolButton1 opens the same condition dialog and ToolButton2 shows
        // every row again.
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<PurchaseListWindow*>(o);
            EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), c.all) << c.item;
            expectFitsSmallScreen(w);
            saveScreenshot(w, QString::fromLatin1(w->metaObject()->className()));
            answerCondition([](TfrmJinMingXiIf* d) { d->ui->ComboBox9->setCurrentText(u"外"_s); });
            w->ui->ToolButton1->click();
            EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), c.coats) << c.item;
            w->ui->ToolButton2->click();
            EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), c.all) << c.item;
            return 0;
        });
        ASSERT_TRUE(qm::runOpener(QString::fromLatin1(c.item)));
    }
    EXPECT_EQ(frmcgth->windowTitle(), u"采购退货查询"_s);

    // the returns tinted among the purchases, a quantity of 0 not; the department fifth
    purchase(u"D04"_s, u"外套"_s, u"小鹿"_s, QDate(2026, 12, 13), 0);
    frmcgjhth->FormShow();
    qm::ListGrid* g = frmcgjhth->ui->DBGridEh1;
    EXPECT_EQ(g->columns()->at(4).field, u"所属部门"_s);
    QStringList tinted;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        tinted << (g->model()->index(r, 0).data(Qt::BackgroundRole).isValid() ? u"tint"_s : u"-"_s);
    EXPECT_EQ(tinted, (QStringList{u"-"_s, u"tint"_s, u"-"_s, u"-"_s, u"-"_s}));
}

TEST_F(BasciManDlgTest, DeleteAndClearAllTouchOnlyThePurchaseRows)
{
    const double stockBefore = db().scalar(u"select sum([库存总量]) from [销售库存]"_s).toDouble();
    withRegister([&](TfrmBasciMan* w) {
        // The jacket must be the current row, because ToolButton2 deletes the current record.
        ASSERT_TRUE(w->ADOQuery1->locate(u"id"_s, jacket));
        // No is answered first, so all four rows stay; the second click with Yes deletes the row.
        ui.answerNext(MsgAnswer::No);
        w->ui->ToolButton2->click();
        EXPECT_EQ(count(u"商品资料"_s), 4);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton2->click();
        EXPECT_EQ(ui.messages().last(), u"是否确定删除当前记录？"_s);
        EXPECT_EQ(count(u"商品资料"_s, u"[id]=?"_s, {jacket}), 0);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"B02"_s, u"C03"_s}));
        // The deleted purchase's size detail row in 进货尺码明细 is still there afterwards.
        EXPECT_EQ(count(u"进货尺码明细"_s, u"[编号]=?"_s, {jacket}), 1);

        // 清空数据: a wrong password stops it; No refreshes the list; Yes empties it
        qm::test::TestHome* homeDir = &home;
        // Sets the password that 清空数据 checks against.
        homeDir->writeIni(u"setini/para.ini"_s, u"[ips]\nps=62417\n"_s);
        ui.onModal([](QObject* o) {
            auto* p = qobject_cast<TfrmInputps*>(o);
            // A wrong password then BitBtn2 backs out; all three remaining rows, B02, C03 and the
            // A01 return, are still there.
            p->ui->Edit1->setText(u"000"_s);
            p->ui->BitBtn1->click();
            p->ui->BitBtn2->click();
            return p->result();
        });
        w->ui->ToolButton9->click();
        EXPECT_EQ(count(u"商品资料"_s), 3);
        const auto rightPassword = [this] {
            ui.onModal([](QObject* o) {
                auto* p = qobject_cast<TfrmInputps*>(o);
                p->ui->Edit1->setText(u"62417"_s);
                p->ui->BitBtn1->click();
                return p->result();
            });
        };
        rightPassword();
        ui.answerNext(MsgAnswer::No);
        // The tree narrows the list to 裤子, then the right password and No bring back the full
        // list, B02 and C03, after an error-icon warning.
        w->TreeView1Click(w->ui->TreeView1->topLevelItem(0)->child(1));
        w->ui->ToolButton9->click();
        EXPECT_EQ(ui.shown().last().icon, qm::MsgIcon::Error);
        EXPECT_EQ(ui.messages().last(), u"警告：是否确定清空进货表！"_s);
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"B02"_s, u"C03"_s}));
        rightPassword();
        ui.answerNext(MsgAnswer::Yes);
        // With Yes every 商品资料 row goes, returns included, and the grid and colour panel empty.
        w->ui->ToolButton9->click();
        EXPECT_EQ(count(u"商品资料"_s), 0);
        EXPECT_EQ(w->ADOQuery1->recordCount(), 0);
        EXPECT_FALSE(w->ui->Panel6->model()->rowCount());
    });
    // the stock booked by those purchases stays
    EXPECT_EQ(db().scalar(u"select sum([库存总量]) from [销售库存]"_s).toDouble(), stockBefore);
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST_F(BasciManDlgTest, TheListExportsToAFileTheSaveDialogNames)
{
    const QString path = home.file(u"进货"_s);
    withRegister([&](TfrmBasciMan* w) {
        QAction* text = nullptr;
        // The export action is found by its menu text; ToolButton7 drops down that same
        // PopupMenu1.
        for (QAction* a : w->PopupMenu1->actions())
            if (a->text() == u"导出数据到文本文件(.txt)"_s)
                text = a;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(w->ui->ToolButton7->menu(), w->PopupMenu1);
        // The save dialog is answered with a path that has no extension; the file is written to
        // that path with .txt added.
        ui.answerFile(path);
        ui.answerNext(MsgAnswer::No);   // not opened now
        text->trigger();
    });
    QFile file(path + u".txt"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(u"产品货号"_s));
    EXPECT_TRUE(written.contains(u"C03款"_s));
    // The caption 产品货号 and the goods name C03款 are written, but the hidden column's caption is
    // not.
    EXPECT_FALSE(written.contains(u"会员价格"_s));   // a hidden column is not written
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST_F(BasciManDlgTest, TheLayoutWindowSetsTheGridsColumns)
{
    withRegister([&](TfrmBasciMan* w) {
        // ToolButton12 is hidden from the user, but click still runs its action.
        EXPECT_FALSE(w->ui->ToolButton12->isVisibleTo(w));
        // 取消 writes nothing
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmJm_jh*>(o);
            EXPECT_FALSE(d->Accepted);
            // Each grid column is one row of the dialog's model: column 1 holds the width and the
            // check state in column 2 shows visibility.
            QAbstractItemModel* m = d->ui->DBGridEh1->model();
            EXPECT_EQ(m->rowCount(), 21);
            expectFitsSmallScreen(d);
            saveScreenshot(d, u"TfrmJm_jh"_s);
            m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
            d->ui->BitBtn2->click();
            return d->result();
        });
        w->ui->ToolButton12->click();
        EXPECT_TRUE(w->ui->DBGridEh1->columns()->isVisible(1));

        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmJm_jh*>(o);
            QAbstractItemModel* m = d->ui->DBGridEh1->model();
            qm::test::ModelChecker tester(m);
            // The untick made before 取消 was not kept, so the second opening starts from the saved
            // layout.
            EXPECT_EQ(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);   // dropped
            // Text, a negative, scientific notation, 10000 and the int maximum are all refused as
            // widths, while 150 is accepted.
            for (const QString& refused : {u"宽"_s, u"-1"_s, u"1e3"_s, u"10000"_s, u"2147483647"_s})
                EXPECT_FALSE(m->setData(m->index(0, 1), refused)) << refused.toStdString();
            EXPECT_TRUE(m->setData(m->index(0, 1), u"150"_s));
            EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
            m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
            d->ui->BitBtn1->click();
            return d->result();
        });
        w->ui->ToolButton12->click();
        // After OK both the grid's column set and its view take the change, and the width is
        // stored in 商品资料_界面.
        EXPECT_FALSE(w->ui->DBGridEh1->columns()->isVisible(1));
        EXPECT_TRUE(w->ui->DBGridEh1->view()->isColumnHidden(1));
        EXPECT_EQ(w->ui->DBGridEh1->columns()->width(0), 150);
        EXPECT_EQ(w->ui->DBGridEh1->view()->columnWidth(0), 150);
    });
    EXPECT_EQ(db().scalar(u"select [宽度] from [商品资料_界面] order by [qm_key]"_s).toInt(), 150);
}

TEST_F(BasciManDlgTest, APurchaseEnteredFromTheRegisterShowsInItsList)
{
    withRegister([&](TfrmBasciMan* w) {
        ui.onModal([&](QObject* o) {
            auto* e = qobject_cast<TfrmAddEdit*>(o);
            // Opened from the register, the entry form shows Panel2 and hides Panel3.
            EXPECT_TRUE(e->ui->Panel2->isVisible());
            EXPECT_FALSE(e->ui->Panel3->isVisible());
            e->ui->DBEdit1->setText(u"B01"_s);
            e->ui->DBEdit2->setText(u"新款"_s);
            choose(e->ui->DBComboBox1, qm::matrixModeText(MatrixMode::NoMatrix));
            e->ui->DBEdit6->setText(u"2"_s);
            ui.answerNext(MsgAnswer::Yes);
            // SpeedButton1 saves the entry; the queued Yes answers the question it asks.
            e->ui->SpeedButton1->click();
            return 0;
        });
        w->ui->ToolButton1->click();
        // The new B01 takes its place among the others by goods code.
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"B01"_s, u"B02"_s, u"C03"_s}));
    });
}

// The register and the purchase query stay on top: the windows they open stand in front
// of them, not behind.
TEST_F(BasciManDlgTest, TheListsOnTopHoldTheirWindowsInFront)
{
    QStringList tied;
    const auto tiedTo = [&tied](QWidget* owner) {
        // Each handler checks that the dialog's native window is transient for its opener's
        // window, then records the dialog's class name.
        return [&tied, owner](QObject* o) {
            const auto* w = qobject_cast<QWidget*>(o);
            const QString name = QString::fromLatin1(o->metaObject()->className());
            EXPECT_EQ(w->windowHandle()->transientParent(), owner->windowHandle()) << name.toStdString();
            tied << name;
            return 0;
        };
    };
    withRegister([&](TfrmBasciMan* w) {
        // The register stays on top, so each dialog it opens must be tied to it or it would open
        // behind.
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ui.onModal(tiedTo(w));
        w->ui->ToolButton1->click();    // 进货登记
        ui.onModal(tiedTo(w));
        w->ui->ToolButton3->click();    // the condition dialog
        ui.onModal(tiedTo(w));
        w->ui->ToolButton12->click();   // 界面控制
    });
    // The same check for a query list: N161 stays on top, and its condition dialog is tied to it.
    ui.onModal([&](QObject* o) {
        auto* w = qobject_cast<PurchaseListWindow*>(o);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ui.onModal(tiedTo(w));
        w->ui->ToolButton1->click();
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N161"_s));
    // The names show that all four dialogs were opened, in the order their buttons were clicked.
    EXPECT_EQ(tied, (QStringList{u"TfrmAddEdit"_s, u"TfrmJinMingXiIf"_s, u"TfrmJm_jh"_s, u"TfrmJinMingXiIf"_s}))
        << tied.join(u' ').toStdString();
}

} // namespace
