// The wholesale window driven as a person drives it, by its hot keys, on both engines: a
// bill of matrix goods on account, returns, the pricing and totals, the wholesaler box,
// the checkout's failures after the save, and the receipt on every output.

#include "core/base/Gbk.h"
#include "core/platform/ListGrid.h"
#include "core/platform/Report.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/BillLinesModel.h"
#include "sales/CreditSettlement.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/dyDlg.h"
#include "sales/ui/pfSelldlg.h"
#include "sales/ui/pfthDlg.h"
#include "sales/ui/selectpfSelldlg.h"
#include "sales/ui/xgDlg.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SaleRows.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/GoldenFiles.h"
#include "ui_TfrmselectpfSell.h"
#include "ui_Tfrmpfth.h"
#include "ui_TfrmpfSell.h"
#include "ui_TfrmXg.h"
#include "ui_TfrmSelCC.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

using L = SaleLine::Field;

class Wholesale : public SellManTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }

    void SetUp() override
    {
        SellManTest::SetUp();
        db().exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?),(?,?,?)"_s,
                  {u"P01"_s, u"一批发"_s, 0.9, u"P02"_s, u"二批发"_s, 0.8});
        db().exec(u"insert into [部门设置] ([部门名称]) values (?),(?)"_s, {u"门店"_s, u"仓库"_s});
        // Plenty of every colour and size of the shop's shirt, and goods at odd prices.
        db().exec(u"update [尺码汇总] set [尺码1]=10,[尺码2]=10,[尺码3]=10 where [编号]=?"_s, {shop->shirt});
        db().exec(u"update [销售库存] set [库存总量]=60 where [ID]=?"_s, {shop->shirt});
        tie = SellManShop::item(db(), u"D4004"_s, u"领带"_s, u"门店"_s, u"不用二维表录入"_s, u"不需要"_s, 30, 33.5,
                                u"6900000000044"_s);
        sock = SellManShop::item(db(), u"E5005"_s, u"袜子"_s, u"仓库"_s, u"不用二维表录入"_s, u"不需要"_s, 50, 5.5,
                                 u"6900000000055"_s);
    }

    void TearDown() override
    {
        setTextJobStarter({});
        SellManTest::TearDown();
    }

    TfrmpfSell* showWholesale()
    {
        TfrmpfSell* w = ensureForm(frmpfSell);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A wholesaler picked from the list: the discount comes with it.
    void pickWholesaler(const QString& name)
    {
        TfrmpfSell* w = frmpfSell;
        const int index = w->ui->ComboBox2->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        w->ui->ComboBox2->showPopup();
        QAbstractItemView* list = w->ui->ComboBox2->view();
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_EQ(w->ui->ComboBox2->currentText(), name);
    }

    // A name typed and confirmed with Enter.
    void typeWholesaler(const QString& name)
    {
        frmpfSell->ui->ComboBox2->setEditText(name);
        QTest::keyClick(frmpfSell->ui->ComboBox2->lineEdit(), Qt::Key_Return);
    }

    void enter(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : static_cast<QWidget*>(frmpfSell), key);
    }

    int lines() const { return qm::lineCount(frmpfSell->ui->ListView1); }
    QStringList column(int field) const
    {
        QStringList out;
        for (int i = 0; i < lines(); ++i)
            out << qm::lineTexts(frmpfSell->ui->ListView1, i).at(field);
        return out;
    }
    void selectLine(int row)
    {
        QTreeView* list = frmpfSell->ui->ListView1;
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0, list->rootIndex()),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // The next colour x size picker: the person ticks and presses 选中.
    void answerColourSize(const QStringList& colours, const QStringList& sizes)
    {
        ui.onModal([colours, sizes](QObject* o) {
            auto* d = qobject_cast<TfrmSelCC*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            tick(d->ui->ListView1, colours);
            tick(d->ui->ListView2, sizes);
            d->ui->BitBtn1->click();
            return d->result();
        });
    }

    // The return picker: the sold lines of the bill, the quantity typed, 确定 (and Yes).
    void answerReturn(const QString& billNo, const QString& quantity, bool confirm = true)
    {
        ui.onModal([=, this](QObject* o) {
            auto* d = qobject_cast<Tfrmpfth*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            EXPECT_FALSE(d->Accepted);
            d->ui->Edit1->setText(billNo);
            d->ui->SpeedButton1->click();
            d->ui->Edit5->setText(quantity);
            if (confirm)
                ui.answerNext(MsgAnswer::Yes);
            d->ui->BitBtn1->click();
            if (d->isVisible())
                d->ui->BitBtn2->click();
            return d->result();
        });
    }

    qint64 count(const QString& table) { return db().scalar(u"select count(*) from ["_s + table + u']').toLongLong(); }

    // A line the desk refused: its warning alone, the focus on the box to mend, no line.
    void expectLineRefused(const QString& message, QWidget* focus)
    {
        EXPECT_EQ(messages(), QStringList{message}) << joined(messages());
        EXPECT_EQ(ui.shown().value(0).icon, MsgIcon::Warning);
        EXPECT_TRUE(focus->hasFocus());
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(frmpfSell->ui->Edit12->text(), u"0.0"_s);
    }
    // F5 then has no bill to store.
    void expectNothingToStore()
    {
        ui.clear();
        press(Qt::Key_F5);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|请输入要销售的商品信息！"_s}) << joined(messages());
        EXPECT_EQ(count(u"销售汇总"_s), 0);
    }
    double number(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toDouble(); }
    QString text(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toString(); }
    double slot(const QString& colour, int n)
    {
        return number(u"select ["_s + sizeSlotColumn(n) + u"] from [尺码汇总] where [编号]=? and [颜色]=?"_s,
                      {shop->shirt, colour});
    }

    // A sold belt line of an earlier bill: 3 pieces at 0.9.
    void soldBelts(const QString& billNo)
    {
        SaleLineRow(billNo)
            .code(u"B2002"_s)
            .name(u"皮带"_s)
            .barcode(u"6901234567890"_s)
            .colour(u"黑"_s)
            .size(u"均码"_s)
            .sizeSlot(0)
            .price(99.0)
            .quantity(3.0)
            .discount(0.9)
            .amount(267.3)
            .itemId(shop->belt)
            .card(u"二批发"_s)
            .salesman(u"赵六"_s)
            .department(u"门店"_s)
            .unit(u"件"_s)
            .day(QDate(2026, 12, 1))
            .insert(db());
    }

    qint64 tie = 0;
    qint64 sock = 0;
};

// Six lines from two colours x three sizes, a belt by its barcode, 50 on account, F5: one
// header and seven lines under the first number of the day, the salesman of the checkout
// on every line, the stock booked per colour and size, and a new bill on screen.
TEST_P(Wholesale, AMatrixBillOnAccountIsStoredWhole)
{
    TfrmpfSell* w = showWholesale();
    EXPECT_TRUE(w->ui->ComboBox2->hasFocus());
    pickWholesaler(u"一批发"_s);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.9"_s);
    EXPECT_TRUE(w->ui->Edit7->hasFocus());
    w->ui->Edit7->setText(u"2"_s);
    QTest::keyClick(w->ui->Edit7, Qt::Key_Return);
    EXPECT_TRUE(w->ui->Edit5->hasFocus());
    w->ui->ComboBox1->setEditText(u"王五"_s);

    // A1001 is in two departments: the picker, then the colours and sizes
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmselectpfSell*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        EXPECT_EQ(frmpfSell->ADOQuery1->recordCount(), 2);
        EXPECT_TRUE(frmpfSell->ADOQuery1->locate(u"ID"_s, shop->shirt));
        EXPECT_EQ(d->ui->ComboBox1->count(), 2);
        d->ui->BitBtn1->click();
        return d->result();
    });
    answerColourSize({u"红"_s, u"蓝"_s}, {u"S"_s, u"M"_s, u"L"_s});
    press(Qt::Key_F2);
    enter(w->ui->Edit5, u"A1001"_s);
    EXPECT_EQ(modals(), (QStringList{u"TfrmselectpfSell"_s, u"TfrmSelCC"_s}));
    ASSERT_EQ(lines(), 6);
    EXPECT_EQ(column(L::Colour), (QStringList{u"红"_s, u"红"_s, u"红"_s, u"蓝"_s, u"蓝"_s, u"蓝"_s}));
    EXPECT_EQ(column(L::Size), (QStringList{u"S"_s, u"M"_s, u"L"_s, u"S"_s, u"M"_s, u"L"_s}));
    EXPECT_EQ(column(L::SizeSlot), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(L::Quantity), QStringList(6, u"2"_s));
    EXPECT_EQ(column(L::Discount), QStringList(6, u"0.9"_s));
    EXPECT_EQ(column(L::Amount), QStringList(6, u"180"_s));
    EXPECT_TRUE(w->ui->Edit5->text().isEmpty());

    // the belt by its barcode: found once, no picker
    press(Qt::Key_F3);
    EXPECT_TRUE(w->ui->Edit6->hasFocus());
    enter(w->ui->Edit6, u"690123456789"_s);
    ASSERT_EQ(lines(), 7);
    EXPECT_EQ(column(L::Amount).last(), u"178.2"_s);
    EXPECT_EQ(w->ui->Edit12->text(), u"1258.2"_s);
    EXPECT_EQ(w->ui->Label13->text(), u"14"_s);

    // tenders: cash and on account, the change follows
    press(Qt::Key_F9);
    EXPECT_TRUE(w->ui->Edit18->hasFocus());
    w->ui->Edit18->setText(u"1300"_s);
    w->ui->Edit16->setText(u"50"_s);
    EXPECT_EQ(w->ui->Edit14->text(), u"91.80"_s);
    w->ui->ComboBox1->setEditText(u"赵六"_s);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());

    const QString billNo = u"2026121401000"_s;
    EXPECT_EQ(text(u"select [单号] from [销售汇总]"_s), billNo);
    EXPECT_EQ(text(u"select [顾客姓名] from [销售汇总]"_s), u"一批发"_s);
    EXPECT_EQ(text(u"select [结帐状态] from [销售汇总]"_s), u"未结帐"_s);
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select [现金] from [销售汇总]"_s)), m("1208.2"));
    EXPECT_EQ(number(u"select count(*) from [销售管理] where [单据号]=? and [会员卡号]=? and [推销员]=?"_s,
                     {billNo, u"一批发"_s, u"赵六"_s}),
              7);
    EXPECT_EQ(number(u"select [号码] from [单据号]"_s), 1001);
    for (const QString& colour : {u"红"_s, u"蓝"_s})
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(slot(colour, n), 8) << colour.toStdString() << n;
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->shirt}), 48);
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 18);

    // the next bill
    EXPECT_EQ(lines(), 0);
    EXPECT_TRUE(w->ui->ComboBox2->currentText().isEmpty());
    EXPECT_EQ(w->ui->Edit12->text(), u"0.0"_s);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"1"_s);
    EXPECT_TRUE(w->Bill->savedAs.isEmpty());
}

// Returns through F1: a part of a sold line, then the whole of it again (nothing records
// what came back already); a quantity of 0 or above the sold one is refused.
TEST_P(Wholesale, ReturnsOfASoldLine)
{
    soldBelts(u"2026120101003"_s);
    TfrmpfSell* w = showWholesale();
    answerReturn(u"2026120101003"_s, u"2"_s);
    press(Qt::Key_F1);
    ASSERT_EQ(lines(), 1);
    EXPECT_EQ(w->ui->ComboBox2->currentText(), u"二批发"_s);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"1"_s);   // the discount is not looked up
    EXPECT_EQ(qm::lineTexts(w->ui->ListView1, 0).mid(0, 10),
              (QStringList{u"6901234567890"_s, u"B2002"_s, u"皮带"_s, u"黑"_s, u"均码"_s, u"件"_s, u"99"_s,
                           u"-2"_s, u"0.9"_s, u"-178.2"_s}));
    EXPECT_EQ(column(L::StockAtEntry), QStringList{u"20"_s});
    EXPECT_EQ(column(L::MatrixMode), QStringList{u"不用二维表录入"_s});
    EXPECT_EQ(w->ui->Edit12->text(), u"-178.20"_s);
    EXPECT_EQ(w->ui->Edit18->text(), u"-178.20"_s);
    EXPECT_EQ(w->ui->Label13->text(), u"-2"_s);

    answerReturn(u"2026120101003"_s, u"3"_s);
    press(Qt::Key_F1);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(column(L::Amount).last(), u"-267.3"_s);
    EXPECT_EQ(w->ui->Edit12->text(), u"-445.50"_s);

    ui.clear();
    answerReturn(u"2026120101003"_s, u"0"_s, false);
    answerReturn(u"2026120101003"_s, u"4"_s, false);
    press(Qt::Key_F1);
    press(Qt::Key_F1);
    EXPECT_EQ(messages(), (QStringList{u"messageBox|警告|退货数量输入错误！"_s, u"messageBox|警告|退货数量大于售出数量！"_s}))
        << joined(messages());
    EXPECT_EQ(lines(), 2);

    ui.clear();
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 25);
    EXPECT_EQ(Money::fromVariant(db().scalar(u"select [应收金额] from [销售汇总] where [顾客姓名]=?"_s, {u"二批发"_s})),
              m("-445.5"));
}

// A failure behind the return picker's double click is told as behind its 确定, and the
// picker stays open with nothing taken over.
TEST_P(Wholesale, TheReturnPickersDoubleClickIsGuarded)
{
    soldBelts(u"2026120101003"_s);
    showWholesale();
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<Tfrmpfth*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        d->ui->Edit1->setText(u"2026120101003"_s);
        d->ui->SpeedButton1->click();
        d->ui->Edit5->setText(u"1"_s);
        QTableView* view = d->ui->DBGridEh2->view();
        int column = 0;
        while (view->isColumnHidden(column))
            ++column;
        const QRect cell = view->visualRect(view->model()->index(0, column));
        // the stock the picker reads last cannot be read
        db().exec(u"alter table [销售库存] rename to [销售库存旧]"_s);
        ui.answerNext(MsgAnswer::Yes);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        db().exec(u"alter table [销售库存旧] rename to [销售库存]"_s);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Accepted);
        d->ui->BitBtn2->click();
        return d->result();
    });
    press(Qt::Key_F1);
    EXPECT_EQ(messages(), (QStringList{u"messageDlg|是否确定退货[皮带]商品？"_s,
                                       u"messageDlg|数据库操作失败，本次操作没有完成！"_s}))
        << joined(messages());
    EXPECT_EQ(lines(), 0);
}

// 3 pieces at 33.50 with 0.9: 90.45, or 90 when the shop rounds amounts.
TEST_P(Wholesale, LinesArePricedAtTheDiscountAndRoundedWhenTheShopRounds)
{
    for (const bool round : {true, false}) {
        SCOPED_TRACE(round);
        setShopSettings(1, false, round);
        TfrmpfSell* w = showWholesale();
        pickWholesaler(u"一批发"_s);
        w->ui->Edit7->setText(u"3"_s);
        enter(w->ui->Edit5, u"D4004"_s);
        EXPECT_EQ(column(L::Amount), QStringList{round ? u"90"_s : u"90.45"_s});
        EXPECT_EQ(column(L::Price), QStringList{u"33.5"_s});
        w->hide();
    }
}

// Deleting leaves the receivable with two integer digits; editing writes "0.00".
TEST_P(Wholesale, DeleteAndEditWriteTheReceivable)
{
    TfrmpfSell* w = showWholesale();
    press(Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|请先输入要销售的商品信息！"_s});
    typeWholesaler(u"一批发"_s);
    enter(w->ui->Edit5, u"E5005"_s);
    enter(w->ui->Edit5, u"B2002"_s);
    EXPECT_EQ(w->ui->Edit12->text(), u"104.5"_s);
    selectLine(1);
    press(Qt::Key_F6);
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(w->ui->Edit12->text(), u"05.50"_s);
    EXPECT_EQ(w->ui->Label13->text(), u"1"_s);

    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmXg*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        d->ui->Edit2->setText(u"3"_s);
        d->ui->BitBtn1->click();
        return d->result();
    });
    selectLine(0);
    press(Qt::Key_F7);
    EXPECT_EQ(column(L::Quantity), QStringList{u"3"_s});
    EXPECT_EQ(w->ui->Edit12->text(), u"16.00"_s);   // the editor rounds 16.5 to the even unit
    EXPECT_EQ(w->ui->Label13->text(), u"3"_s);
}

// The wholesaler box: a pick brings the discount; Enter on a new name keeps the name as a
// wholesaler of the current discount; Enter on a known name leaves the discount alone.
TEST_P(Wholesale, TheWholesalerBox)
{
    TfrmpfSell* w = showWholesale();
    w->ui->EDIT8->setEditText(u"0.85"_s);
    typeWholesaler(u"一批发"_s);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.85"_s);
    EXPECT_TRUE(w->ui->Edit7->hasFocus());
    typeWholesaler(u"新客户"_s);
    EXPECT_EQ(text(u"select [编号] from [批发商] where [批发商名称]=?"_s, {u"新客户"_s}), u"新客户"_s);
    EXPECT_EQ(number(u"select [发货折扣] from [批发商] where [批发商名称]=?"_s, {u"新客户"_s}), 0.85);
    // a discount above 1 stores nothing, and says nothing: the name still goes on the bill
    w->ui->EDIT8->setEditText(u"1.5"_s);
    typeWholesaler(u"过路客"_s);
    EXPECT_EQ(number(u"select count(*) from [批发商] where [批发商名称]=?"_s, {u"过路客"_s}), 0);
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    pickWholesaler(u"二批发"_s);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.8"_s);
}

// A wholesaler name of blanks only is no wholesaler: Enter keeps nothing, and F5 warns as
// for an empty box. Blanks around a name are not part of it, in the list or on the bill.
TEST_P(Wholesale, BlanksAroundTheWholesalerName)
{
    TfrmpfSell* w = showWholesale();
    typeWholesaler(u"一批发"_s);
    enter(w->ui->Edit5, u"D4004"_s);
    ASSERT_EQ(lines(), 1);
    const auto wholesalers = count(u"批发商"_s);
    typeWholesaler(u" \u3000 "_s);
    EXPECT_EQ(count(u"批发商"_s), wholesalers);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageBox|警告|请选择批发商！"_s}) << joined(messages());
    EXPECT_EQ(count(u"销售汇总"_s), 0);

    ui.clear();
    typeWholesaler(u" 新客户 "_s);
    EXPECT_EQ(number(u"select count(*) from [批发商] where [批发商名称]=?"_s, {u"新客户"_s}), 1);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
    EXPECT_EQ(text(u"select [顾客姓名] from [销售汇总]"_s), u"新客户"_s);
}

// The wholesaler list keeps names as they were typed into it, blanks and all. "东方 "
// picked from it is that wholesaler, and so is "东方" typed (it looks the same in the box),
// with or without a blank before it: Enter adds no "东方" beside it and leaves the
// discount box as it is, and every bill goes under "东方 ", where the settlement's pick and
// the receivables look for its bills.
TEST_P(Wholesale, AListedNameWithBlanksIsTheBillsWholesaler)
{
    const QString east = u"东方 "_s;
    db().exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?)"_s, {u"P03"_s, east, 0.9});
    TfrmpfSell* w = showWholesale();
    const auto wholesalers = count(u"批发商"_s);
    QStringList bills;
    for (const QString& typed : {QString(), u"东方"_s, u" 东方"_s}) {
        SCOPED_TRACE('"' + typed.toStdString() + '"');
        if (typed.isEmpty()) {
            pickWholesaler(east);
            QTest::keyClick(w->ui->ComboBox2->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.9"_s);
        } else {
            w->ui->EDIT8->setEditText(u"0.75"_s);
            typeWholesaler(typed);
            EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.75"_s);
            EXPECT_TRUE(w->ui->Edit7->hasFocus());
        }
        EXPECT_EQ(count(u"批发商"_s), wholesalers);
        enter(w->ui->Edit5, u"D4004"_s);
        ASSERT_EQ(lines(), 1);
        w->ui->Edit16->setText(w->ui->Edit12->text());
        press(Qt::Key_F5);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
        ui.clear();
        bills << text(u"select [单号] from [销售汇总] order by [单号] desc"_s);
        EXPECT_EQ(text(u"select [顾客姓名] from [销售汇总] where [单号]=?"_s, {bills.last()}), east);
        EXPECT_EQ(text(u"select [会员卡号] from [销售管理] where [单据号]=?"_s, {bills.last()}), east);
    }
    EXPECT_EQ(count(u"批发商"_s), wholesalers);

    const auto field = [this](const SqlStatement& st, const QString& name) {
        QSqlQuery q = db().select(st.text, st.values);
        QStringList out;
        while (q.next())
            out << q.value(q.record().indexOf(name)).toString();
        out.sort();
        return out;
    };
    const QDate today = Clock::today();
    EXPECT_EQ(field(openBillsStatement(OpenBillFilter::customer(east)), u"单号"_s), bills);
    EXPECT_EQ(field(receivablesDetailStatement(east, today, today), u"单号"_s), bills);
    EXPECT_EQ(field(receivablesSummaryStatement(today, today), u"顾客姓名"_s), QStringList{east});

    // the wholesale return picker, the name typed as on the bills' desk
    Tfrmpfth* returns = ensureForm(frmpfth);
    returns->show();
    returns->ui->edit4->setEditText(u"东方"_s);
    returns->ui->SpeedButton1->click();
    EXPECT_EQ(returns->ADOQuery1->recordCount(), bills.size());
    returns->hide();
}

// Two listed names that differ only in their blanks, and "南山" typed: the window picks
// neither and adds no third; Enter and F5 ask for the wholesaler from the list, and
// nothing is stored until one is picked.
TEST_P(Wholesale, ATypedNameTwoListedNamesStandForIsPickedFromTheList)
{
    db().exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?),(?,?,?)"_s,
              {u"S1"_s, u"南山 "_s, 0.9, u"S2"_s, u" 南山"_s, 0.8});
    TfrmpfSell* w = showWholesale();
    const auto wholesalers = count(u"批发商"_s);
    const QString refusal = u"messageBox|警告|"_s + ambiguousWholesalerMessage(u"南山"_s);
    w->ui->EDIT8->setEditText(u"0.75"_s);
    typeWholesaler(u"南山"_s);
    EXPECT_EQ(messages(), QStringList{refusal}) << joined(messages());
    EXPECT_TRUE(w->ui->ComboBox2->hasFocus());
    EXPECT_EQ(count(u"批发商"_s), wholesalers);
    EXPECT_EQ(w->ui->EDIT8->currentText(), u"0.75"_s);

    ui.clear();
    enter(w->ui->Edit5, u"D4004"_s);
    ASSERT_EQ(lines(), 1);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{refusal}) << joined(messages());
    EXPECT_TRUE(w->ui->ComboBox2->hasFocus());
    EXPECT_EQ(count(u"销售汇总"_s), 0);
    EXPECT_EQ(count(u"批发商"_s), wholesalers);

    ui.clear();
    pickWholesaler(u" 南山"_s);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
    EXPECT_EQ(text(u"select [顾客姓名] from [销售汇总]"_s), u" 南山"_s);
}

// What the checks say before a search or a checkout, in their order.
TEST_P(Wholesale, RefusalsBeforeSearchAndCheckout)
{
    TfrmpfSell* w = showWholesale();
    enter(w->ui->Edit5, u"B2002"_s);
    press(Qt::Key_F5);
    typeWholesaler(u"一批发"_s);
    press(Qt::Key_F5);
    w->ui->Edit7->clear();
    enter(w->ui->Edit5, u"B2002"_s);
    w->ui->Edit7->setText(u"1"_s);
    w->ui->EDIT8->setEditText(QString());
    enter(w->ui->Edit5, u"B2002"_s);
    w->ui->EDIT8->setEditText(u"1"_s);
    enter(w->ui->Edit5, u"ZZZ"_s);
    EXPECT_EQ(messages(), (QStringList{u"messageBox|警告|请选择批发商！"_s, u"messageBox|警告|请选择批发商！"_s,
                                       u"messageDlg|请输入要销售的商品信息！"_s,
                                       u"messageDlg|销售数量输入错误！请检查！"_s,
                                       u"messageDlg|销售折扣输入错误！请检查！"_s,
                                       u"messageDlg|没有找到商品，或者该商品库存为０！"_s}))
        << joined(messages());
    EXPECT_EQ(w->ui->Edit5->selectedText(), u"ZZZ"_s);
    EXPECT_EQ(count(u"销售汇总"_s), 0);
}

// The department filter narrows the last code search; before any, it says so.
TEST_P(Wholesale, ThePickersDepartmentFilter)
{
    TfrmpfSell* w = showWholesale();
    typeWholesaler(u"一批发"_s);
    // no code search yet this run: the filter has nothing to narrow
    TfrmselectpfSell* picker = ensureForm(frmselectpfSell);
    picker->SearchCondition = {};
    picker->setGoods(w->ADOQuery1);
    picker->show();
    picker->ui->ComboBox1->setCurrentIndex(picker->ui->ComboBox1->findText(u"仓库"_s));
    emit picker->ui->ComboBox1->activated(picker->ui->ComboBox1->currentIndex());
    EXPECT_EQ(messages().size(), 1);
    picker->hide();

    ui.clear();
    int found = -1;
    ui.onModal([&found](QObject* o) {
        auto* d = qobject_cast<TfrmselectpfSell*>(o);
        d->ui->ComboBox1->setCurrentIndex(d->ui->ComboBox1->findText(u"仓库"_s));
        emit d->ui->ComboBox1->activated(d->ui->ComboBox1->currentIndex());
        found = frmpfSell->ADOQuery1->recordCount();
        d->ui->BitBtn2->click();
        return 0;
    });
    enter(w->ui->Edit5, u"A100"_s);
    EXPECT_EQ(found, 1);   // of A1001, A1002 and A1001 in 仓库, only the last
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());
    EXPECT_EQ(w->ui->Edit5->text(), u"A100"_s);
}

// The stock query dialog's statement, as its OK leaves it: one item is picked at once and
// the boxes stay as they are; none found says so.
TEST_P(Wholesale, AdvancedSearch)
{
    TfrmpfSell* w = showWholesale();
    typeWholesaler(u"一批发"_s);
    w->ui->Edit5->setText(u"A1"_s);
    const auto answerQuery = [this](const QString& code) {
        ui.onModal([code](QObject* o) {
            auto* q = qobject_cast<TfrmSellCunIf*>(o);
            EXPECT_NE(q, nullptr);
            if (!q)
                return 0;
            q->SqlText = {u"select * from [销售库存] where [服装编码]=?"_s, {code}};
            q->Accepted = true;
            return 1;
        });
    };
    answerQuery(u"E5005"_s);
    w->ui->Button4->click();
    EXPECT_EQ(modals(), QStringList{u"TfrmSellCunIf"_s});
    EXPECT_EQ(column(L::GoodsCode), QStringList{u"E5005"_s});
    EXPECT_EQ(column(L::Department), QStringList{u"仓库"_s});
    EXPECT_EQ(w->ui->Edit5->text(), u"A1"_s);
    EXPECT_TRUE(w->SearchCondition.isEmpty());

    answerQuery(u"NONE"_s);
    w->ui->Button4->click();
    EXPECT_EQ(messages(), QStringList{u"messageDlg|没有找到匹配的库存商品！"_s}) << joined(messages());
    EXPECT_EQ(lines(), 1);
}

// The 发货折扣 box takes a factor: below 0, however large, every way of adding a line refuses
// it with the focus on the box before anything is searched, so nothing is priced with it,
// and the bill saves nothing and takes nothing from stock.
TEST_P(Wholesale, ADiscountBelowZeroAddsNoLine)
{
    TfrmpfSell* w = showWholesale();
    pickWholesaler(u"一批发"_s);
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"code", [&] { enter(w->ui->Edit5, u"B2002"_s); }},
        {"barcode", [&] { enter(w->ui->Edit6, u"6901234567890"_s); }},
        {"advanced search", [&] { w->ui->Button4->click(); }},
    };
    for (const QString& discount : {u"-0.5"_s, u"-0"_s, u"-20"_s}) {
        for (const auto& [name, add] : paths) {
            SCOPED_TRACE(discount.toStdString() + ' ' + name);
            ui.clear();
            w->ui->EDIT8->setEditText(discount);
            add();
            expectLineRefused(u"messageDlg|销售折扣不能小于0！"_s, w->ui->EDIT8);
            EXPECT_TRUE(modals().isEmpty()) << joined(modals());
        }
    }
    expectNothingToStore();
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 20);
}

// Goods whose stored price is below 0 are not sold below 0 at the wholesaler's discount:
// the price is named, the code or barcode stays selected, no line is added.
TEST_P(Wholesale, GoodsPricedBelowZeroAddNoLine)
{
    SellManShop::item(db(), u"F6006"_s, u"围巾"_s, u"门店"_s, u"不用二维表录入"_s, u"不需要"_s, 10, -50,
                      u"6909999900002"_s);
    TfrmpfSell* w = showWholesale();
    pickWholesaler(u"二批发"_s);
    ASSERT_EQ(w->ui->EDIT8->currentText(), u"0.8"_s);
    for (const auto& [box, text] : {std::pair{w->ui->Edit5, u"F6006"_s}, std::pair{w->ui->Edit6, u"6909999900002"_s}}) {
        SCOPED_TRACE(text.toStdString());
        ui.clear();
        enter(box, text);
        expectLineRefused(u"messageDlg|销售价格不能小于0！"_s, box);
        EXPECT_EQ(box->selectedText(), text);
    }
    expectNothingToStore();
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [服装编码]='F6006'"_s), 10);
}

// "销售查询" clicks the main menu's sales records item, only while the user may use it.
TEST_P(Wholesale, SalesRecordsThroughTheMainMenu)
{
    int opened = 0;
    registerOpener(u"N9"_s, [&opened] { ++opened; });
    TfrmMain* main = ensureForm(frmMain);
    TfrmpfSell* w = showWholesale();
    w->ui->BitBtn7->click();
    EXPECT_EQ(opened, 1);
    main->menuItem(u"N9"_s)->setEnabled(false);
    w->ui->BitBtn7->click();
    EXPECT_EQ(opened, 1);
    registerOpener(u"N9"_s, {});
}

// A drawer that does not open, or a printer that fails, after the save: the stored bill
// stays on screen, and F5 again writes nothing.
TEST_P(Wholesale, F5AfterADrawerOrPrinterFailureWritesNothing)
{
    struct Case {
        const char* name;
        bool drawer;
    };
    for (const Case c : {Case{"drawer", true}, Case{"printer", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        qm::loginSession().PrintPost = home.file(u"no/such/port"_s);
        qm::loginSession().PrintToPrinter = true;
        qm::loginSession().PrinterLayout = u"58MM"_s;
        qm::loginSession().ReceiptCopies = 1;
        setTextJobStarter([](int, int, QString* error) -> std::unique_ptr<TextPrintJob> {
            *error = u"打印机未准备好！"_s;
            return nullptr;
        });
        TfrmpfSell* w = showWholesale();
        w->ui->CheckBox2->setChecked(c.drawer);
        w->ui->CheckBox1->setChecked(!c.drawer);
        typeWholesaler(u"一批发"_s);
        enter(w->ui->Edit5, u"B2002"_s);
        press(Qt::Key_F5);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + (c.drawer ? cashDrawerMessage() : u"打印机未准备好！"_s)})
            << joined(messages());
        EXPECT_EQ(lines(), 1);
        EXPECT_EQ(w->Bill->savedAs, u"2026121401000"_s);
        ui.clear();
        press(Qt::Key_F5);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + alreadySavedMessage()}) << joined(messages());
        EXPECT_EQ(count(u"销售汇总"_s), 1);
        EXPECT_EQ(count(u"销售管理"_s), 1);
        EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 19);
        // F8 starts the next bill
        press(Qt::Key_F8);
        EXPECT_EQ(lines(), 0);
        EXPECT_TRUE(w->Bill->savedAs.isEmpty());
    }
}

// A failure at the fifth line (its stock item removed meanwhile) stores nothing and keeps
// the bill on screen; mended, it is stored whole.
TEST_P(Wholesale, AFailureAtTheFifthLineStoresNothing)
{
    TfrmpfSell* w = showWholesale();
    typeWholesaler(u"一批发"_s);
    for (const QString& code : {u"B2002"_s, u"D4004"_s, u"B2002"_s, u"E5005"_s})
        enter(w->ui->Edit5, code);
    const qint64 gone = SellManShop::item(db(), u"F6006"_s, u"手套"_s, u"门店"_s, u"不用二维表录入"_s,
                                          u"不需要"_s, 5, 20, u"6900000000066"_s);
    enter(w->ui->Edit5, u"F6006"_s);
    enter(w->ui->Edit5, u"D4004"_s);
    ASSERT_EQ(lines(), 6);
    db().exec(u"delete from [销售库存] where [ID]=?"_s, {gone});
    const qint64 counter = qint64(number(u"select [号码] from [单据号]"_s));
    press(Qt::Key_F5);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(u"messageDlg|"_s)) << joined(messages());
    EXPECT_EQ(count(u"销售汇总"_s), 0);
    EXPECT_EQ(count(u"销售管理"_s), 0);
    EXPECT_EQ(number(u"select [号码] from [单据号]"_s), counter);
    EXPECT_EQ(number(u"select [库存总量] from [销售库存] where [ID]=?"_s, {shop->belt}), 20);
    EXPECT_EQ(lines(), 6);
    EXPECT_TRUE(w->Bill->savedAs.isEmpty());

    ui.clear();
    selectLine(4);
    press(Qt::Key_F6);
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
    EXPECT_EQ(count(u"销售管理"_s), 5);
}

// Two copies on the port (76 mm) and through the shop's template: port, template, port,
// template; each shows the stored number, the template's rows and variables are the bill's.
TEST_P(Wholesale, ReceiptsOnThePortAndThroughTheTemplate)
{
    const QString port = home.file(u"port.bin"_s);
    {
        QFile f(port);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qm::loginSession().PrintToPort = true;
    qm::loginSession().PrintPost = port;
    qm::loginSession().PortPaperWidth = u"76MM"_s;
    qm::loginSession().PrintToPrinter = true;
    qm::loginSession().PrinterLayout = u"自定义"_s;
    qm::loginSession().ReceiptCopies = 2;
    qm::loginSession().PrintTitle = u"岚禾服装店"_s;
    SaleLine last;
    last.goodsCode = u"上一张"_s;
    writePrintTable(db(), u"店员甲"_s, {last}, {});   // this till's last receipt
    // a number of today is taken already: the bill goes under the next one
    db().exec(u"update [单据号] set [日期]=?,[号码]=1000"_s, {QDate(2026, 12, 14)});
    SaleBillRow(u"2026121401000"_s).receivable(5).customer(u"别的柜台"_s).insert(db());

    QList<qint64> portSizes;
    QStringList printed;
    for (int copy = 0; copy < 2; ++copy) {
        ui.onModal([&](QObject* o) {
            auto* choice = qobject_cast<Tfrmdy*>(o);
            EXPECT_NE(choice, nullptr);
            if (!choice)
                return 0;
            portSizes << QFileInfo(port).size();
            EXPECT_EQ(choice->Mode, u"批发"_s);
            EXPECT_EQ(choice->Report, frmpfSell->frReport1.get());
            EXPECT_TRUE(choice->Report->loadTemplate(Tfrmdy::templateName(choice->Mode)));
            EXPECT_TRUE(choice->Report->prepare()) << choice->Report->errorString().toStdString();
            printed.clear();
            for (const PreparedPage& page : choice->Report->prepared().pages)
                for (const PreparedItem& item : page.items)
                    printed << item.text;
            choice->BitBtn3->click();
            return choice->result();
        });
    }
    TfrmpfSell* w = showWholesale();
    w->ui->CheckBox1->setChecked(true);
    pickWholesaler(u"一批发"_s);
    w->ui->Edit7->setText(u"2"_s);
    enter(w->ui->Edit5, u"B2002"_s);
    w->ui->Edit7->setText(u"1"_s);
    enter(w->ui->Edit5, u"D4004"_s);
    w->ui->ComboBox1->setEditText(u"王五"_s);
    w->ui->Edit18->setText(u"300"_s);
    // the receipt of the bill as the screen shows it
    WholesaleReceiptData before;
    before.lines = w->Bill->saleLines();
    before.wholesaler = w->ui->ComboBox2->currentText();
    before.discount = w->ui->EDIT8->currentText();
    before.quantityTotal = w->ui->Label13->text();
    before.receivable = w->ui->Edit12->text();
    before.onAccount = w->ui->Edit16->text();
    before.cashPaid = w->ui->Edit18->text();
    before.change = w->ui->Edit14->text();
    before.salesman = w->ui->ComboBox1->currentText();
    before.operatorName = u"店员甲"_s;
    before.printedAt = Clock::now();
    press(Qt::Key_F5);
    EXPECT_EQ(messages(), QStringList{u"messageDlg|操作成功，谢谢惠顾！"_s}) << joined(messages());
    EXPECT_EQ(modals(), (QStringList{u"Tfrmdy"_s, u"Tfrmdy"_s}));

    const QString stored = u"2026121401001"_s;
    EXPECT_EQ(number(u"select count(*) from [销售汇总] where [单号]=? and [顾客姓名]=?"_s, {stored, u"一批发"_s}), 1);
    WholesaleReceiptData bill = before;
    bill.billNo = stored;
    const QByteArray one = portPrinterBytes(wholesaleReceiptPortLines(bill, loginReceiptTexts(), 41));
    EXPECT_EQ(readFile(port), one + one);
    EXPECT_EQ(portSizes, (QList<qint64>{one.size(), 2 * one.size()}));
    EXPECT_TRUE(one.contains(Gbk::encode(u"单据号:   "_s + stored + u"\r\n"_s)));
    EXPECT_TRUE(one.contains(QByteArray(41, '=')));

    for (const QString& t : {u"2026121401001"_s, u"店员甲"_s, u"一批发"_s, u"王五"_s, u"208.35"_s, u"领带"_s})
        EXPECT_TRUE(printed.join(u'\n').contains(t)) << t.toStdString() << " in " << joined(printed);
    auto q = db().select(u"select [产品货号],[单价],[数量],[折扣],[合计],[打折价] from [打印表] where [操作员]=? "
                         "order by [qm_key]"_s,
                         {u"店员甲"_s});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"B2002"_s);
    EXPECT_EQ(q.value(2).toDouble(), 2);
    EXPECT_EQ(q.value(3).toDouble(), 0.9);
    EXPECT_EQ(Money::fromVariant(q.value(4)), m("198"));
    EXPECT_EQ(Money::fromVariant(q.value(5)), m("178.2"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"D4004"_s);
    EXPECT_EQ(Money::fromVariant(q.value(5)), m("30.15"));
    EXPECT_FALSE(q.next());
}

// The opener, the captions, the [setpos] boxes shared with the till, the clock, the
// weekday and the three windows on a small screen.
TEST_P(Wholesale, SmokeShowsTheWindowsOnASmallScreen)
{
    home.writeIni(u"setini/init_ini.ini"_s, u"[setpos]\nispos=1\nisbox=0\n"_s);
    ui.onModal([](QObject* o) {
        auto* w = qobject_cast<TfrmpfSell*>(o);
        EXPECT_NE(w, nullptr);
        return 0;
    });
    registerSalesOpeners();
    ASSERT_TRUE(runOpener(u"N33"_s));
    EXPECT_EQ(modals(), QStringList{u"TfrmpfSell"_s});
    TfrmpfSell* w = showWholesale();
    EXPECT_EQ(w->windowTitle(), u"批发销售"_s);
    EXPECT_TRUE(SkinEngine::instance().isRegistered(w));
    EXPECT_TRUE(w->ui->CheckBox1->isChecked());
    EXPECT_FALSE(w->ui->CheckBox2->isChecked());
    EXPECT_EQ(w->ui->Label26->text(), u" 星期一"_s);
    EXPECT_EQ(w->ui->Label24->text(), u"店员甲"_s);
    EXPECT_EQ(w->ui->ComboBox2->count(), 2);
    EXPECT_EQ(w->ui->ComboBox1->count(), 2);
    EXPECT_EQ(w->ui->EDIT8->count(), 12);
    EXPECT_EQ(w->ui->BitBtn1->text(), u"确定【F5】"_s);
    EXPECT_EQ(w->ui->Button4->text(), u"高级查询(&F)"_s);
    EXPECT_EQ(w->Lines->headerData(L::GoodsCode, Qt::Horizontal).toString(), u"产品编码"_s);
    EXPECT_EQ(w->Lines->headerData(L::Price, Qt::Horizontal).toString(), u"定价"_s);
    EXPECT_EQ(w->Lines->headerData(L::Amount, Qt::Horizontal).toString(), u"合计"_s);
    Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 31, 0)));
    w->Timer1Timer();
    EXPECT_EQ(w->ui->Label25->text(), u"2026-12-14 10:31:00"_s);
    w->ui->CheckBox2->click();
    EXPECT_TRUE(IniFile(initIniPath()).readBool(u"setpos"_s, u"isbox"_s, false));
    expectFitsSmallScreen(w);
    saveScreenshot(w);

    TfrmselectpfSell* picker = ensureForm(frmselectpfSell);
    picker->setGoods(w->ADOQuery1);
    picker->show();
    EXPECT_EQ(picker->windowTitle(), u"选择批发销售商品"_s);
    expectFitsSmallScreen(picker);
    saveScreenshot(picker);
    picker->hide();

    soldBelts(u"2026120101003"_s);
    Tfrmpfth* returns = ensureForm(frmpfth);
    returns->show();
    EXPECT_EQ(returns->windowTitle(), u"批发退货"_s);
    EXPECT_EQ(returns->ui->edit4->count(), 2);
    EXPECT_EQ(returns->ui->Edit5->text(), u"1"_s);
    returns->ui->SpeedButton1->click();
    EXPECT_EQ(messages().last(), u"messageBox|警告|输入查询条件！"_s);
    returns->ui->CheckBox1->setChecked(true);
    returns->ui->DateTimePicker1->setDate(QDate(2026, 12, 1));
    returns->ui->SpeedButton1->click();
    EXPECT_EQ(returns->ADOQuery1->recordCount(), 1);
    expectFitsSmallScreen(returns);
    saveScreenshot(returns);
    QTest::keyClick(returns, Qt::Key_Escape);
    EXPECT_FALSE(returns->isVisible());

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, Wholesale, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
