/*
 * Drives the transfer register, the transfer query window and the stock change register through
 * their UI as a person would, then checks both what the windows show and what ends up in the
 * database. Windows open modally: a test queues a handler with ui.onModal before the action that
 * shows the window, queues answers to questions with ui.answerNext, and reads the messages shown
 * through ui.messages(). Helpers wrap the common steps: openNewTransfer shows the new-transfer
 * window, search enters a goods code (through the goods picker when pickRow is given), departments
 * chooses source and target, and type writes into the quantity grid. The fixture's shop has three
 * departments, three change types, the J01 jacket at the head shop and the third shop, and plain
 * P01 trousers.
 */
#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/StockChange.h"
#include "stock/TransferSave.h"
#include "stock/ui/AddBdDlg.h"
#include "stock/ui/DiaoBoFindDlg.h"
#include "stock/ui/DiaoBoFindIfDlg.h"
#include "stock/ui/DiaoboDlg.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SelectBasicDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/TransferOpeners.h"
#include "stock/ui/adddoDlg.h"
#include "stock/ui/diaoNumDlg.h"
#include "stock/ui/kcBdDlg.h"
#include "stock/ui/kcbdIfDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/ScrolledList.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_Tfrmkcbdif.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmSelectBasic.h"
#include "ui_TfrmSelCC.h"
#include "ui_TfrmDiaoNum.h"
#include "ui_TfrmDiaoBoFindIf.h"
#include "ui_TfrmAddDo.h"
#include "ui_TfrmAddBd.h"
#include "ui_LogListWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qm::MatrixMode;
using qm::MsgAnswer;

namespace {

// The operator every log and change row is booked under; the stock change window also shows it.
const QString kTransferClerk = u"店员甲"_s;

// A small shop: a jacket J01 with two colours in three sizes at the head shop and a few
// at the third shop, plain trousers P01 at the head shop, three departments and the
// change types.
class TransferWindowTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // openShop comes from WindowTest; the session it leaves is then given this operator and 全部
        // as SaleStore.
        openShop();
        qm::loginSession().OperatorName = kTransferClerk;
        qm::loginSession().SaleStore = u"全部"_s;

        qm::Database& db = qm::db();
        // Inserted in this order, which is the order the quantity dialog lists departments in.
        for (const QString& dept : {u"总店"_s, u"分店"_s, u"三店"_s})
            db.exec(u"insert into [部门设置] ([部门名称]) values (?)"_s, {dept});
        // 报损 goes out and 盘盈 comes in. 调整 is neither, which the stock change test uses to get a
        // refused direction.
        db.exec(u"insert into [变动类型] ([名称],[出入库]) values ('报损','出库'),('盘盈','入库'),('调整','其他')"_s);
        qm::test::addSizeSet(db, u"童装"_s, {u"110"_s, u"120"_s, u"130"_s});
        // The jacket is red and blue with 5 in each of three sizes, total 30. The second J01 at 三店
        // makes a search for J01 match twice, so the goods picker comes up. The trousers have no
        // matrix and 4 in stock.
        jacket = addItem(u"J01"_s, u"总店"_s, 30, MatrixMode::ColourAndSize, u"童装"_s);
        qm::test::addColourRow(db, jacket, u"红"_s, {{1, 5}, {2, 5}, {3, 5}});
        qm::test::addColourRow(db, jacket, u"蓝"_s, {{1, 5}, {2, 5}, {3, 5}});
        jacketThird = addItem(u"J01"_s, u"三店"_s, 2, MatrixMode::ColourAndSize, u"童装"_s);
        qm::test::addColourRow(db, jacketThird, u"红"_s, {{1, 2}});
        trousers = addItem(u"P01"_s, u"总店"_s, 4, MatrixMode::NoMatrix, u"不需要"_s);
    }
    void TearDown() override
    {
        // registerTransferOpeners registers these three menu items. They are cleared here so no
        // later test runs them, and the session is reset before the shop closes.
        for (const QString& item : {u"N68"_s, u"N69"_s, u"N119"_s})
            qm::registerOpener(item, {});
        qm::loginSession() = {};
        closeShop();
    }

    // Price 100 is what the quantity dialog shows and what one piece of a line is worth; the size
    // set is 童装 for the jacket and 不需要 for the trousers.
    static qint64 addItem(const QString& code, const QString& dept, double total, MatrixMode mode,
                          const QString& sizeSet)
    {
        return qm::test::StockItem(code)
            .name(code == u"P01"_s ? u"长裤"_s : u"童装夹克"_s)
            .type(u"外套"_s)
            .department(dept)
            .stock(total)
            .price(100.0)
            .purchased(u"2026-12-01"_s)
            .matrix(mode)
            .sizeSet(sizeSet)
            .barcode(code + u"-BC"_s)
            .insert(qm::db());
    }

    // Unlike the count in TransferSaveTest, this one takes no bound values; the where text goes
    // into the statement as it stands.
    int count(const QString& table, const QString& where = {})
    {
        return qm::db()
            .scalar(u"select count(*) from ["_s + table + u']' + (where.isEmpty() ? QString() : u" where "_s + where))
            .toInt();
    }
    double slot(qint64 id, const QString& colour, int s)
    {
        return qm::test::slotValue(qm::db(), id, colour, s).value_or(0);
    }

    // The person picks an item of a combo box from its list.
    static void choose(QComboBox* box, const QString& text)
    {
        // A text missing from the list fails the test instead of silently choosing nothing.
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a person's choice. It
        // is emitted here so the window's handling of that choice runs.
        Q_EMIT box->activated(i);
    }
    static void pressEnter(QWidget* w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once, so whatever Enter triggers, modal windows included,
        // has run when this returns.
        QApplication::sendEvent(w, &press);
    }
    // row is the colour row and the column is the slot; a setData the model refuses fails the
    // test.
    static void type(TfrmDiaoNum* d, int row, int slot, const QString& text)
    {
        qm::PurchaseEntryModel* m = d->entryModel();
        ASSERT_TRUE(m->setData(m->index(row, slot), text));
    }

    // Shows the new-transfer window as the register's 添加调拨 does, with `person` in it.
    TfrmAddDo* openNewTransfer(const std::function<void(TfrmAddDo*)>& person)
    {
        // The handler's return value, 0 here, is the result the modal ends with.
        ui.onModal([person](QObject* o) {
            person(qobject_cast<TfrmAddDo*>(o));
            return 0;
        });
        // ensureForm yields frmAddDo, which is also returned for checks after the window closes.
        qm::services().showModal(qm::ensureForm(frmAddDo));
        return frmAddDo;
    }
    // Enter in the goods code box with `code`; the quantity dialog comes up (through the
    // goods picker, choosing `pickRow`, when several items match) and `person` fills it.
    void search(TfrmAddDo* w, const QString& code, const std::function<void(TfrmDiaoNum*)>& person,
                int pickRow = -1)
    {
        // The picker's handler is queued before the quantity dialog's, matching the order the two
        // windows come up. It makes the pickRow-th record current, presses OK and ends with result
        // 1.
        if (pickRow >= 0) {
            ui.onModal([pickRow](QObject* o) {
                auto* picker = qobject_cast<TfrmSelectBasic*>(o);
                picker->ADOQuery1->setRecNo(pickRow);
                picker->ui->BitBtn1->click();
                return 1;
            });
        }
        ui.onModal([person](QObject* o) {
            person(qobject_cast<TfrmDiaoNum*>(o));
            return 0;
        });
        // Enter in Edit4 runs the search; both modals have come and gone when pressEnter returns.
        w->ui->Edit4->setText(code);
        pressEnter(w->ui->Edit4);
    }
    // The head shop to the branch, both chosen the way the person does.
    static void departments(TfrmDiaoNum* d, const QString& from = u"总店"_s, const QString& to = u"分店"_s)
    {
        // The source is chosen by clicking its row in the dialog's department list, and the target
        // from ComboBox2.
        for (int i = 0; i < d->ui->ListView1->topLevelItemCount(); ++i)
            if (d->ui->ListView1->topLevelItem(i)->text(0) == from)
                Q_EMIT d->ui->ListView1->itemClicked(d->ui->ListView1->topLevelItem(i), 0);
        choose(d->ui->ComboBox2, to);
    }
    static QStringList column(const QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Three items and no log rows mean no item was created and nothing was booked.
    void expectStockAsAtStart()
    {
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), jacket), 30);
        EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 2), 5);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), trousers), 4);
        EXPECT_EQ(count(u"商品调拨"_s), 0);
        EXPECT_EQ(count(u"销售库存"_s), 3);
    }

    qint64 jacket = 0, jacketThird = 0, trousers = 0;
};

TEST_P(TransferWindowTest, AMatrixTransferFromTheRegisterBooksSixCellsIntoANewItem)
{
    // Registers the openers that runOpener calls. N68 shows the transfer register, whose handler
    // below carries the whole test.
    qm::registerTransferOpeners();
    ui.onModal([&](QObject* o) {
        auto* reg = qobject_cast<TfrmDiaobo*>(o);
        EXPECT_EQ(reg->windowTitle(), u"商品调拨管理"_s);
        EXPECT_TRUE(reg->ADOQuery1->isActive());
        // The register opens with the log already read, and it is empty so far.
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 0);

        // 添加调拨 opens the new-transfer window and reads the log again afterwards
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<TfrmAddDo*>(o);
            w->ui->Memo1->setPlainText(u"补货"_s);
            // J01 is at two shops: the goods picker chooses
            search(w, u"j0"_s, [&](TfrmDiaoNum* d) {
                // Reached through the picker: "j0" matched J01 at the head shop and at 三店, and row
                // 0 is the head shop's.
                EXPECT_EQ(d->GoodsCode, u"J01"_s);
                EXPECT_EQ(d->ui->Edit1->text(), u"童装夹克"_s);
                EXPECT_EQ(d->ui->Edit3->text(), u"100"_s);
                EXPECT_EQ(column(d->ui->ListView1, 0), (QStringList{u"总店"_s, u"分店"_s, u"三店"_s}));
                // Each department's stock of J01: 30 at the head shop, none at the branch and 2 at
                // the third shop.
                EXPECT_EQ(column(d->ui->ListView1, 1), (QStringList{u"30"_s, u"0"_s, u"2"_s}));
                departments(d);
                EXPECT_EQ(d->SourceId, jacket);
                // For matrix goods the plain quantity box is hidden and the grid has one row per
                // colour. Slot columns up to 3 show for the three-size set, and column 4 is
                // hidden.
                EXPECT_TRUE(d->ui->Edit4->isHidden());
                EXPECT_EQ(d->entryModel()->rowCount(), 2);
                EXPECT_FALSE(d->ui->DBGridEh1->isColumnHidden(3));
                EXPECT_TRUE(d->ui->DBGridEh1->isColumnHidden(4));
                EXPECT_EQ(d->ui->Panel2->itemId(), jacket);
                // s goes into slot s of both rows: six cells and 12 pieces, each within the 5 a
                // cell holds.
                for (int row = 0; row < 2; ++row)
                    for (int s = 1; s <= 3; ++s)
                        type(d, row, s, QString::number(s));
                ui.answerNext(MsgAnswer::Yes);   // 是否确认？
                d->ui->BitBtn1->click();
                EXPECT_TRUE(d->Accepted);
            }, 0);
            // Each cell with a quantity becomes a line of its own.
            EXPECT_EQ(w->Lines().size(), 6);
            EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 6);
            const QStringList first = [&] {
                QStringList out;
                for (int c = 0; c < 11; ++c)
                    out << w->ui->ListView1->topLevelItem(0)->text(c);
                return out;
            }();
            // The columns are barcode, code, name, type, price, quantity, amount (1 × 100),
            // source, target, colour and size.
            EXPECT_EQ(first, (QStringList{u"J01-BC"_s, u"J01"_s, u"童装夹克"_s, u"外套"_s, u"100"_s, u"1"_s,
                                          u"100"_s, u"总店"_s, u"分店"_s, u"红"_s, u"110"_s}));
            // The goods code box is emptied, ready for the next search.
            EXPECT_TRUE(w->ui->Edit4->text().isEmpty());

            ui.answerNext(MsgAnswer::Yes);   // 是否确定调拨当前商品？
            // Booking clears the list and its lines but keeps the remark for the next transfer.
            w->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"商品调拨成功！"_s);
            EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 0);
            EXPECT_TRUE(w->Lines().isEmpty());
            EXPECT_EQ(w->ui->Memo1->toPlainText(), u"补货"_s);
            return 0;
        });
        // ToolButton3 opens the new-transfer window handled above. When it closes the register
        // reads the log again: 6 rows, a quantity footer summing to 12 and a name footer counting
        // 6.
        reg->ui->ToolButton3->click();
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 6);
        EXPECT_EQ(reg->ui->DBGridEh1->footerText(reg->ui->DBGridEh1->columnIndex(u"调拨数量"_s)), u"12"_s);
        EXPECT_EQ(reg->ui->DBGridEh1->footerText(reg->ui->DBGridEh1->columnIndex(u"服装名称"_s)), u"6"_s);
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N68"_s));
    // Opening the windows registered each of them with SkinEngine.
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmDiaobo));
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmAddDo));
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmDiaoNum));

    // The branch had no J01, so the booking created one holding 12. Blue slot 3 moved 3 of its 5,
    // leaving 2.
    const qint64 target = qm::firstStockItem(qm::db(), u"J01"_s, u"分店"_s);
    ASSERT_NE(target, 0);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), jacket), 18);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), target), 12);
    EXPECT_DOUBLE_EQ(slot(target, u"蓝"_s, 3), 3);
    EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 3), 2);
    EXPECT_EQ(count(u"商品调拨"_s, u"[备注]='补货' and [操作员]='店员甲'"_s), 6);
}

TEST_P(TransferWindowTest, EachRefusalOfTheQuantityDialogAddsNoLineAndBooksNothing)
{
    struct Case {
        const char* what;
        QString code;
        std::function<void(TfrmDiaoNum*)> fill;
        QString message;
    };
    // P01 has 4 at the head shop and none at 三店, and each J01 cell holds 5. Every case must leave
    // the dialog open with its message, add no line and book nothing. The last case queues no
    // answer to 是否确认？, and, as its name says, that counts as No, so the question is the last
    // message.
    const Case cases[] = {
        {"no source department", u"P01"_s, [](TfrmDiaoNum* d) { choose(d->ui->ComboBox2, u"分店"_s); },
         u"请选择调出部门！"_s},
        {"no target department", u"P01"_s, [](TfrmDiaoNum* d) { choose(d->ui->ComboBox1, u"总店"_s); },
         u"请选择调入部门！"_s},
        {"the same department", u"P01"_s, [](TfrmDiaoNum* d) { departments(d, u"总店"_s, u"总店"_s); },
         u"调出部门和调入部门不能相同！"_s},
        {"no item at the source", u"P01"_s, [](TfrmDiaoNum* d) { departments(d, u"三店"_s, u"分店"_s); },
         u"调出部门库存为0！"_s},
        {"plain: nothing typed", u"P01"_s, [](TfrmDiaoNum* d) { departments(d); }, u"请输入调拨数量！"_s},
        {"plain: not a number", u"P01"_s,
         [](TfrmDiaoNum* d) { departments(d); d->ui->Edit4->setText(u"2x"_s); }, u"调拨数量输入错误！"_s},
        {"plain: 0", u"P01"_s, [](TfrmDiaoNum* d) { departments(d); d->ui->Edit4->setText(u"0"_s); },
         u"调拨数量输入错误！"_s},
        {"plain: below 0", u"P01"_s, [](TfrmDiaoNum* d) { departments(d); d->ui->Edit4->setText(u"-3"_s); },
         u"调拨数量输入错误！"_s},
        {"plain: above the stock", u"P01"_s, [](TfrmDiaoNum* d) { departments(d); d->ui->Edit4->setText(u"4.5"_s); },
         u"调拨数量大于库存数量！"_s},
        {"matrix: nothing typed", u"J01"_s, [](TfrmDiaoNum* d) { departments(d); }, u"请输入调拨数量！"_s},
        {"matrix: above the slot", u"J01"_s,
         [](TfrmDiaoNum* d) { departments(d); type(d, 0, 1, u"2"_s); type(d, 1, 2, u"5.5"_s); },
         u"调拨数量大于库存数量！"_s},
        {"matrix: below 0", u"J01"_s, [](TfrmDiaoNum* d) { departments(d); type(d, 0, 1, u"-1"_s); },
         u"调拨数量输入错误！"_s},
        {"matrix: 0.5 is no piece", u"J01"_s, [](TfrmDiaoNum* d) { departments(d); type(d, 0, 1, u"0.5"_s); },
         u"调拨数量输入错误！"_s},
        {"matrix: No at the confirmation", u"J01"_s,
         [](TfrmDiaoNum* d) { departments(d); type(d, 0, 1, u"2"_s); }, u"是否确认？"_s},
    };
    openNewTransfer([&](TfrmAddDo* w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Clearing the messages makes messages().last() belong to this case alone.
            ui.clear();
            // the J01 at the third shop comes second in the picker
            search(w, c.code, [&](TfrmDiaoNum* d) {
                // For P01 the dialog comes up directly; for J01 it comes through the picker's row
                // 0, the head shop's item.
                c.fill(d);
                d->ui->BitBtn1->click();
                EXPECT_FALSE(d->Accepted);
                EXPECT_TRUE(d->isVisible());
            }, c.code == u"J01"_s ? 0 : -1);
            ASSERT_FALSE(ui.messages().isEmpty());
            EXPECT_EQ(ui.messages().last(), c.message);
            EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 0);
        }
    });
    // The refusals left stock and log as SetUp made them.
    expectStockAsAtStart();

    // plain goods are added without asking, as typed; 2.5 of a cell comes in as 2
    openNewTransfer([&](TfrmAddDo* w) {
        // For plain goods Edit4 takes the quantity and OK adds the line without a question; the
        // J01 cell of 2.5 becomes a line of 2.
        search(w, u"P01"_s, [&](TfrmDiaoNum* d) {
            departments(d);
            EXPECT_FALSE(d->ui->Edit4->isHidden());
            d->ui->Edit4->setText(u"2.5"_s);
            d->ui->BitBtn1->click();
        });
        search(w, u"J01"_s, [&](TfrmDiaoNum* d) {
            departments(d);
            type(d, 0, 2, u"2.5"_s);
            ui.answerNext(MsgAnswer::Yes);
            d->ui->BitBtn1->click();
        }, 0);
        // Column 5 is the quantity, 9 the colour and 14 the slot, which is 0 for plain goods.
        EXPECT_EQ(column(w->ui->ListView1, 5), (QStringList{u"2.5"_s, u"2"_s}));
        EXPECT_EQ(column(w->ui->ListView1, 9), (QStringList{u"无"_s, u"红"_s}));
        EXPECT_EQ(column(w->ui->ListView1, 14), (QStringList{u"0"_s, u"2"_s}));
        // a double click takes a line out at once
        Q_EMIT w->ui->ListView1->itemDoubleClicked(w->ui->ListView1->topLevelItem(0), 0);
        // Taking out the plain line leaves only the jacket line.
        EXPECT_EQ(w->Lines().size(), 1);
        EXPECT_EQ(w->Lines().first().colour, u"红"_s);
        // the window shown again starts without lines
    });
    // The window closed with a line in it and booked nothing; shown again, it starts empty.
    openNewTransfer([&](TfrmAddDo* w) {
        EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 0);
        ui.clear();
        // Booking an empty list only says so.
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages(), QStringList{u"请先查找要调拨的商品！"_s});
        // nothing matches
        w->ui->Edit4->setText(u"Z9"_s);
        pressEnter(w->ui->Edit4);
        // A code that matches no item is answered with a message.
        EXPECT_EQ(ui.messages().last(), u"没有找到匹配记录！"_s);
    });
    // Neither window booked anything.
    expectStockAsAtStart();
}

// Two dialogs of 3 against a slot of 5: the booking counts them together; and a failure
// at the third line keeps the list whole with nothing booked.
TEST_P(TransferWindowTest, ARefusedOrFailedBookingKeepsEveryLine)
{
    // Adds a line of 3 pieces in the given slot of red (row 0) or blue (row 1) of the head shop's
    // jacket, answering Yes to the dialog's question.
    const auto addThree = [&](TfrmAddDo* w, int slot, const QString& colour) {
        search(w, u"J01"_s, [&](TfrmDiaoNum* d) {
            departments(d);
            type(d, colour == u"红"_s ? 0 : 1, slot, u"3"_s);
            ui.answerNext(MsgAnswer::Yes);
            d->ui->BitBtn1->click();
        }, 0);
    };
    openNewTransfer([&](TfrmAddDo* w) {
        // Each dialog of 3 passes on its own against the slot's 5, but the booking sums them to 6
        // and refuses the list, keeping both lines.
        addThree(w, 1, u"红"_s);
        addThree(w, 1, u"红"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages().last(), u"调拨数量大于库存数量！"_s);
        EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 2);
        // No at the question books nothing either
        ui.answerNext(MsgAnswer::No);
        // No at 是否确定调拨当前商品？ books nothing and keeps both lines.
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->Lines().size(), 2);
    });
    expectStockAsAtStart();

    // The trigger fails 商品调拨 inserts whose colour is 蓝, so in the next list the third line fails
    // after the first two are written.
    if (GetParam() == qm::Engine::Sqlite) {
        qm::db().execNative(u"CREATE TRIGGER qm_fail BEFORE INSERT ON [商品调拨] WHEN NEW.[服装颜色]='蓝' "
                            "BEGIN SELECT RAISE(ABORT,'injected'); END"_s);
    } else {
        qm::db().execNative(u"CREATE FUNCTION qm_fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "IF NEW.\"服装颜色\"='蓝' THEN RAISE EXCEPTION 'injected'; END IF; RETURN NEW; END $$"_s);
        qm::db().execNative(u"CREATE TRIGGER qm_fail BEFORE INSERT ON \"商品调拨\" FOR EACH ROW "
                            "EXECUTE FUNCTION qm_fail()"_s);
    }
    // Each line of 3 fits its own cell of 5, so only the trigger stops the booking. The list stays
    // whole for another try, and stock is as at the start.
    openNewTransfer([&](TfrmAddDo* w) {
        addThree(w, 1, u"红"_s);
        addThree(w, 2, u"红"_s);
        addThree(w, 3, u"蓝"_s);
        ASSERT_EQ(w->Lines().size(), 3);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages().last(), qm::transferFailedMessage());
        EXPECT_EQ(w->ui->ListView1->topLevelItemCount(), 3);
        EXPECT_EQ(w->Lines().size(), 3);
    });
    expectStockAsAtStart();
}

TEST_P(TransferWindowTest, TheRegisterDeletesLogRowsAndBothListsQuery)
{
    // Only code, departments, colour, size, mode and quantity are set.
    qm::TransferLine l;
    l.goodsCode = u"P01"_s;
    l.fromDepartment = u"总店"_s;
    l.toDepartment = u"分店"_s;
    l.colour = l.size = u"无"_s;
    l.matrixMode = u"不用二维表录入"_s;
    // Two bookings of P01, 1 and then 2 pieces, take the trousers from 4 to 1 and leave two log
    // rows.
    for (double q : {1.0, 2.0}) {
        l.quantity = q;
        ASSERT_TRUE(qm::saveTransfer(qm::db(), {l}, {}, kTransferClerk).booked);
    }
    // the log holds what was moved; no item is needed to query it
    qm::db().exec(u"insert into [商品调拨] ([服装编码],[所属部门],[调拨部门],[调拨数量],[调拨时间]) "
                  "values ('XP010','分店','三店',5,'2026-12-10')"_s);

    qm::registerTransferOpeners();
    ui.onModal([&](QObject* o) {
        auto* reg = qobject_cast<TfrmDiaobo*>(o);
        // Three rows are listed, ordered by target department, so 三店 comes first.
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 3);
        // by target department
        EXPECT_EQ(reg->ADOQuery1->fieldByName(u"调拨部门"_s).asString(), u"三店"_s);
        // setRecNo(1) makes the second row, a P01 row, current. No keeps it and Yes deletes it.
        reg->ADOQuery1->setRecNo(1);
        ui.answerNext(MsgAnswer::No);
        reg->ui->ToolButton12->click();
        EXPECT_EQ(count(u"商品调拨"_s), 3);
        ui.answerNext(MsgAnswer::Yes);
        reg->ui->ToolButton12->click();
        // The delete question is the last message; no message follows a delete.
        EXPECT_EQ(ui.messages().last(), u"是否确定删除当前记录？(Y/N)"_s);
        EXPECT_EQ(count(u"商品调拨"_s), 2);
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 2);

        // a query without 模糊查询 matches the whole code; with it, any part
        const auto query = [&](const std::function<void(TfrmDiaoBoFindIf*)>& person) {
            // Each query queues the condition dialog's handler and opens the dialog with
            // ToolButton5; the handler ends it with the dialog's own result.
            ui.onModal([person](QObject* o) {
                auto* d = qobject_cast<TfrmDiaoBoFindIf*>(o);
                person(d);
                return d->result();
            });
            reg->ui->ToolButton5->click();
        };
        query([](TfrmDiaoBoFindIf* d) {
            // The date box starts disabled, and the department combo lists the three departments.
            EXPECT_FALSE(d->ui->dxDateEdit1->isEnabled());
            EXPECT_EQ(d->ui->ComboBox1->count(), 3);
            d->ui->Edit1->setText(u"P01"_s);
            d->ui->BitBtn1->click();
        });
        // A whole-code match finds only the remaining P01 row. With CheckBox2 checked, XP010 also
        // contains P01, so two rows match.
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 1);
        query([](TfrmDiaoBoFindIf* d) {
            d->ui->Edit1->setText(u"P01"_s);
            d->ui->CheckBox2->setChecked(true);
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 2);
        // 返回 leaves the list as it is
        query([](TfrmDiaoBoFindIf* d) {
            d->ui->Edit1->setText(u"nothing"_s);
            d->ui->BitBtn3->click();
        });
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 2);
        // a number box that is no number: said, and the list stays closed
        query([](TfrmDiaoBoFindIf* d) {
            // The quantity box holds text that is not a number. The condition is refused with a
            // message and the list is closed, so the delete that follows finds no row; ToolButton6
            // then reads both rows again.
            d->ui->Edit3->setText(u"1' or '1'='1"_s);
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(ui.messages().last(), u"调拨数量输入错误！"_s);
        EXPECT_FALSE(reg->ADOQuery1->isActive());
        reg->ui->ToolButton12->click();   // nothing to delete
        reg->ui->ToolButton6->click();
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 2);
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N68"_s));
    // deleting the log gave nothing back
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), trousers), 1);

    // N69 opens the query window with its list closed until the first query, and with add and
    // delete hidden.
    ui.onModal([&](QObject* o) {
        auto* find = qobject_cast<TfrmDiaoBoFind*>(o);
        EXPECT_EQ(find->windowTitle(), u"商品调拨查询"_s);
        EXPECT_FALSE(find->ADOQuery1->isActive());
        EXPECT_TRUE(find->ui->ToolButton3->isHidden());
        EXPECT_TRUE(find->ui->ToolButton12->isHidden());
        EXPECT_EQ(find->ui->ToolButton5->text(), u"开始查询"_s);
        ui.onModal([](QObject* o) {
            auto* d = qobject_cast<TfrmDiaoBoFindIf*>(o);
            // CheckBox1 enables the date. From 2026-12-10, both the XP010 row of that day and the
            // P01 row of the fixed day 2026-12-14 match.
            d->ui->CheckBox1->setChecked(true);
            d->ui->dxDateEdit1->setDate(QDate(2026, 12, 10));
            d->ui->BitBtn1->click();
            return 1;
        });
        find->ui->ToolButton5->click();
        EXPECT_EQ(find->ADOQuery1->recordCount(), 2);   // both end days
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N69"_s));
}

// A long log is read as scrolled; 删除 still deletes the row shown, and only it.
TEST_P(TransferWindowTest, TheRegisterReadAsScrolledDeletesTheRowShown)
{
    // Three log rows, to 一店, 二店 and 三店, with no items behind them.
    qm::db().exec(u"insert into [商品调拨] ([服装编码],[所属部门],[调拨部门],[调拨数量],[调拨时间]) values "
                  "('XP01','总店','一店',1,'2026-12-10'),('XP02','总店','二店',2,'2026-12-10'),"
                  "('XP03','总店','三店',3,'2026-12-10')"_s);
    const auto codes = [](const TfrmDiaobo* w) {
        QStringList out;
        const int c = w->ui->DBGridEh1->columnIndex(u"服装编码"_s);
        for (int r = 0; r < w->ui->DBGridEh1->model()->rowCount(); ++r)
            out << w->ui->DBGridEh1->model()->displayText(r, c);
        return out;
    };
    qm::registerTransferOpeners();
    ui.onModal([&](QObject* o) {
        auto* reg = qobject_cast<TfrmDiaobo*>(o);
        // readAsScrolled makes the grid read a page at a time; ToolButton6 then reopens the query
        // paged.
        qm::test::readAsScrolled(*reg->ui->DBGridEh1);
        reg->ui->ToolButton6->click();
        EXPECT_TRUE(reg->ADOQuery1->isPaged());
        reg->ADOQuery1->waitForCount();   // the rows past the first ones follow the count
        EXPECT_EQ(codes(reg), (QStringList{u"XP01"_s, u"XP03"_s, u"XP02"_s}));   // by target department
        // setRecNo(1) makes XP03, the second row shown, current. Yes deletes it and only it, and
        // the row after it, XP02, becomes current.
        reg->ADOQuery1->setRecNo(1);
        ui.answerNext(MsgAnswer::Yes);
        reg->ui->ToolButton12->click();
        EXPECT_EQ(codes(reg), (QStringList{u"XP01"_s, u"XP02"_s}));
        EXPECT_EQ(reg->ADOQuery1->fieldByName(u"服装编码"_s).asString(), u"XP02"_s);
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N68"_s));
    // The table agrees with the grid: XP03 is gone and the other two rows stay.
    EXPECT_EQ(count(u"商品调拨"_s), 2);
    EXPECT_EQ(count(u"商品调拨"_s, u"[服装编码]='XP03'"_s), 0);
}

TEST_P(TransferWindowTest, StockChangesBookThroughThePickerAndTheRegisterQueries)
{
    // N119 shows the stock change register.
    qm::registerTransferOpeners();
    ui.onModal([&](QObject* o) {
        auto* reg = qobject_cast<TfrmkcBd*>(o);
        EXPECT_EQ(reg->windowTitle(), u"库存变动管理"_s);
        EXPECT_EQ(reg->ui->ToolButton3->text(), u"添加记录"_s);
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<TfrmAddBd*>(o);
            // The new change window shows the session's operator and the three change types.
            EXPECT_EQ(w->ui->Edit2->text(), kTransferClerk);
            EXPECT_EQ(w->ui->ComboBox1->count(), 3);
            // nothing listed: nothing happens
            ui.clear();
            w->ui->BitBtn1->click();
            EXPECT_TRUE(ui.messages().isEmpty());

            // Button1 opens the filter dialog; "01" with CheckBox2 checked lists three items, both
            // J01 and the P01.
            ui.onModal([](QObject* o) {
                auto* d = qobject_cast<TfrmSellCunIf*>(o);
                d->ui->Edit1->setText(u"01"_s);
                d->ui->CheckBox2->setChecked(true);
                d->ui->BitBtn1->click();
                return 1;
            });
            w->ui->Button1->click();
            EXPECT_EQ(w->ADOQuery1->recordCount(), 3);
            // locate makes the jacket current. If it fails, the rest would act on the wrong item,
            // so the handler stops.
            if (!w->ADOQuery1->locate(u"ID"_s, jacket)) {
                ADD_FAILURE() << "jacket not listed";
                return 0;
            }

            // OK checks the change type first, then the quantity, which must be a number above 0.
            w->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"请选择变动类型！"_s);
            choose(w->ui->ComboBox1, u"盘盈"_s);
            // Choosing 盘盈 shows its direction, 入库, as stored in 变动类型.
            EXPECT_EQ(w->ui->Edit3->text(), u"入库"_s);
            w->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"请输入变动数量！"_s);
            for (const QString& bad : {u"0"_s, u"-2"_s, u"x"_s}) {
                w->ui->Edit1->setText(bad);
                w->ui->BitBtn1->click();
                EXPECT_EQ(ui.messages().last(), u"变动数量输入错误！"_s);
            }

            // 入库 of 6 into a cell holding 5: stock coming in is not checked against stock
            w->ui->Edit1->setText(u"6"_s);
            // For 入库 the size picker does not check stock. Row 1 of the colour list is 蓝 and row 0
            // of the size list is 110.
            ui.onModal([](QObject* o) {
                auto* d = qobject_cast<TfrmSelCC*>(o);
                EXPECT_FALSE(d->CheckStock);
                d->ui->ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);   // 蓝
                d->ui->ListView2->topLevelItem(0)->setCheckState(0, Qt::Checked);   // 110
                d->ui->BitBtn1->click();
                return 1;
            });
            w->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"当前商品变动成功！"_s);
            // Blue 110 goes from 5 to 11 and the total from 30 to 36.
            EXPECT_DOUBLE_EQ(slot(jacket, u"蓝"_s, 1), 11);
            // the grid shows the item as it now stands
            EXPECT_EQ(w->ADOQuery1->fieldByName(u"库存总量"_s).asFloat(), 36);

            // 出库 of 6 from 5 is refused by the picker
            choose(w->ui->ComboBox1, u"报损"_s);
            ui.onModal([&](QObject* o) {
                auto* d = qobject_cast<TfrmSelCC*>(o);
                // For 报损 the picker checks stock, so 6 out of red 110's 5 is refused. BitBtn2 then
                // cancels, and nothing changes.
                EXPECT_TRUE(d->CheckStock);
                d->ui->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);   // 红
                d->ui->ListView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
                d->ui->BitBtn1->click();
                EXPECT_EQ(ui.messages().last(), u"红 110 库存不足！"_s);
                d->ui->BitBtn2->click();
                return 0;
            });
            w->ui->BitBtn1->click();
            EXPECT_DOUBLE_EQ(slot(jacket, u"红"_s, 1), 5);

            // a type that is neither out nor in: refused before anything
            choose(w->ui->ComboBox1, u"调整"_s);
            w->ui->BitBtn1->click();
            // 调整 is neither 出库 nor 入库, so it is refused with stockChangeDirectionErrorMessage
            // before anything is booked.
            EXPECT_EQ(ui.messages().last(), qm::stockChangeDirectionErrorMessage());

            // plain goods through a double click, below 0 allowed
            choose(w->ui->ComboBox1, u"报损"_s);
            if (!w->ADOQuery1->locate(u"ID"_s, trousers)) {
                ADD_FAILURE() << "trousers not listed";
                return 0;
            }
            // A double click on the trousers' row books the 报损 of 6 at once, taking 4 to −2.
            Q_EMIT w->ui->DBGridEh1->rowDoubleClicked(w->ADOQuery1->recNo());
            EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), trousers), -2);
            EXPECT_EQ(w->ui->Edit1->text(), u"6"_s);   // kept for the next change
            return 0;
        });
        reg->ui->ToolButton3->click();
        // Read again after the window closed, the register holds the two booked changes.
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 2);

        // Queues the condition dialog's handler and opens the dialog. If OK was refused, the
        // dialog is still visible and BitBtn2 closes it, leaving the register's list as it was.
        const auto query = [&](const QString& type, const QString& direction) {
            ui.onModal([&](QObject* o) {
                auto* d = qobject_cast<Tfrmkcbdif*>(o);
                d->ui->ComboBox1->setEditText(type);
                d->ui->ComboBox2->setEditText(direction);
                d->ui->BitBtn1->click();
                if (d->isVisible())
                    d->ui->BitBtn2->click();
                return d->result();
            });
            reg->ui->ToolButton5->click();
        };
        query(u"盘盈"_s, {});
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 1);
        query({}, u"出库"_s);
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 1);
        EXPECT_EQ(reg->ADOQuery1->fieldByName(u"服装编码"_s).asString(), u"P01"_s);
        // Type and direction together are refused, and the list keeps the one row it had.
        query(u"盘盈"_s, u"出库"_s);
        EXPECT_EQ(ui.messages().last(), u"变动类型和出入库只能选择一个！"_s);
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 1);   // 取消 after it: the list stays
        // A type that names no change type, quotes and all, finds no row.
        query(u"x' or '1'='1"_s, {});
        EXPECT_EQ(reg->ADOQuery1->recordCount(), 0);
        return 0;
    });
    ASSERT_TRUE(qm::runOpener(u"N119"_s));
}

// Shows every window on the sample shop, checks that it fits the smallest screen, and
// saves it when QUILLMART_SCREENSHOTS names a folder.
TEST_P(TransferWindowTest, Screenshot)
{
    // Pictures are taken on SQLite only; other engines skip.
    if (GetParam() != qm::Engine::Sqlite)
        GTEST_SKIP() << "one set of pictures is enough";
    // processEvents lets pending layout and paint events run before the size check and the
    // picture.
    const auto check = [&](QWidget* w) {
        QApplication::processEvents();
        qm::test::expectFitsSmallScreen(w);
        qm::test::saveScreenshot(w);
    };
    // These forms are shown modeless, checked and hidden one at a time.
    for (QDialog* d : std::initializer_list<QDialog*>{qm::ensureForm(frmDiaobo), qm::ensureForm(frmDiaoBoFind),
                                                      qm::ensureForm(frmkcBd), qm::ensureForm(frmDiaoBoFindIf),
                                                      qm::ensureForm(frmkcbdif)}) {
        d->show();
        check(d);
        d->hide();
    }
    // The quantity dialog is pictured with a cell typed, then the new-transfer window with the
    // resulting line.
    openNewTransfer([&](TfrmAddDo* w) {
        search(w, u"J01"_s, [&](TfrmDiaoNum* d) {
            departments(d);
            type(d, 0, 1, u"2"_s);
            check(d);
            ui.answerNext(MsgAnswer::Yes);
            d->ui->BitBtn1->click();
        }, 0);
        check(w);
    });
    // The stock change window is pictured after its filter dialog is confirmed as it opens, with
    // the items that lists.
    ui.onModal([&](QObject* o) {
        auto* w = qobject_cast<TfrmAddBd*>(o);
        ui.onModal([](QObject* o) {
            qobject_cast<TfrmSellCunIf*>(o)->ui->BitBtn1->click();
            return 1;
        });
        w->ui->Button1->click();
        check(w);
        return 0;
    });
    qm::services().showModal(qm::ensureForm(frmAddBd));
}

// One instance per engine that testEngines returns, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, TransferWindowTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
