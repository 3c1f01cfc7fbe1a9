// The credit settlement window, its amount dialog and ticket, and the receivables
// statements, driven through their controls.

#include "core/base/Gbk.h"
#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "finance/ui/SettlementOpeners.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/qzCheck.h"
#include "sales/ui/qzDlg.h"
#include "sales/ui/skdzdlg.h"
#include "sales/ui/skdzhzDlg.h"
#include "tests/sales/MemberFixture.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/WholesaleBills.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PrinterLines.h"
#include "ui_Tfrmskdzhz.h"
#include "ui_Tfrmskdz.h"
#include "ui_TfrmqzCheck.h"
#include "ui_Tfrmqz.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qm::test {
namespace {

void expectSettlementGolden(const QString& name, const QByteArray& actual)
{
    test::expectGolden(goldenFolder(u"tests/sales/golden/settlement"_s, __FILE__), name, actual);
}

struct BillState {
    Money cash;
    Money owed;
    QString state;
    bool operator==(const BillState&) const = default;
};
void PrintTo(const BillState& b, std::ostream* os)
{
    *os << "cash " << b.cash.toString().toStdString() << " owed " << b.owed.toString().toStdString() << " "
        << b.state.toStdString();
}

class SettlementWindowTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        registerSettlementOpeners();
        addWholesaler(db(), u"华东批发"_s);
        addWholesaler(db(), u"西城批发"_s);
        const QDate today(2026, 12, 14);
        addWholesaleBill(db(), u"P001"_s, u"华东批发"_s, today, {{u"W1"_s, m("300")}}, Money(), m("300"));
        addWholesaleBill(db(), u"P002"_s, u"华东批发"_s, today.addDays(-3), {{u"W1"_s, m("100")}, {u"W2"_s, m("50")}},
                         Money(), m("150"));
        addWholesaleBill(db(), u"P003"_s, u"西城批发"_s, today.addDays(-1), {{u"W1"_s, m("-40")}}, Money(), Money());
        // a member bill of the till on account
        addWholesaleBill(db(), u"Q001"_s, u"M001"_s, today, {{u"B1"_s, m("80")}}, Money(), m("30"));
        ui.clear();
    }
    void TearDown() override
    {
        setTextJobStarter({});
        for (const char16_t* item : {u"N38", u"N22", u"N183", u"N12", u"N182", u"N87", u"N88", u"nc", u"nq"})
            registerOpener(QString::fromUtf16(item), {});
        MemberTest::TearDown();
    }

    QString emptyPort()
    {
        const QString path = home.file(u"port.bin"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        return path;
    }

    static QStringList column(DataSet* data, const QString& field)
    {
        QStringList out;
        if (!data->isActive())
            return out;
        const int f = data->fieldIndex(field);
        for (int r = 0; r < data->recordCount(); ++r)
            out << gridValueText(data->value(r, f));
        return out;
    }

    // The amount dialog, played: the outstanding amount is checked and `amount` typed.
    void payWith(const QString& expectedOwed, const QString& amount)
    {
        next<Tfrmqz>([=](Tfrmqz* d) {
            EXPECT_EQ(d->ui->Edit1->text(), expectedOwed);
            EXPECT_EQ(d->ui->Edit2->text(), expectedOwed);
            EXPECT_TRUE(d->ui->Edit1->isReadOnly());
            d->ui->Edit2->setText(amount);
            d->ui->BitBtn1->click();
        });
    }
    // The amount dialog accepted as it was preset.
    void acceptPreset(const QString& expectedOwed, const std::function<void()>& meanwhile = {})
    {
        next<Tfrmqz>([=](Tfrmqz* d) {
            EXPECT_EQ(d->ui->Edit1->text(), expectedOwed);
            EXPECT_EQ(d->ui->Edit2->text(), expectedOwed);
            if (meanwhile)
                meanwhile();
            d->ui->BitBtn1->click();
        });
    }

    BillState bill(const QString& no)
    {
        QSqlQuery q = db().select(u"select [现金],[挂帐],[结帐状态] from [销售汇总] where [单号]=?"_s, {no});
        EXPECT_TRUE(q.next()) << no.toStdString();
        return {Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)), q.value(2).toString()};
    }
    QList<Money> receipts()
    {
        QList<Money> out;
        QSqlQuery q = db().select(u"select [金额] from [收款管理] order by [qm_key]"_s);
        while (q.next())
            out << Money::fromVariant(q.value(0));
        return out;
    }
};


// Opens empty; the wholesaler pick lists its bills and their sum; 300 settled by 100 with
// the ticket on the port and the printer, then the rest without; lines follow the list.
TEST_P(SettlementWindowTest, SettleCurrentInPartsWithTicket)
{
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    loginSession().PrintPost = emptyPort();
    loginSession().PrintTitle = u"岚禾服饰欢迎您"_s;
    PrinterLines printer;
    printer.install();
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        EXPECT_EQ(w->windowTitle(), u"欠账结帐"_s);
        EXPECT_EQ(w->ui->Label6->text(), u"0"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_FALSE(w->ADOQuery2->isActive());
        ASSERT_EQ(w->ui->ComboBox1->count(), 2);
        EXPECT_EQ(w->ui->ComboBox1->itemText(0), u"华东批发"_s);

        w->ui->Button1->click();
        EXPECT_EQ(w->ui->Label6->text(), u"480"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), (QStringList{u"P001"_s, u"P002"_s, u"Q001"_s}));
        EXPECT_EQ(w->ADOQuery2->recordCount(), 4);   // the lines of every open bill
        EXPECT_EQ(w->ui->DBGridEh2->footerText(8), u"530"_s);

        w->ui->ComboBox1->setCurrentIndex(0);
        w->ComboBox1Click();
        EXPECT_EQ(w->ui->Label6->text(), u"450"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), (QStringList{u"P001"_s, u"P002"_s}));
        EXPECT_EQ(w->ui->DBEditEh1->text(), u"P001"_s);
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), QStringList{u"300"_s});
        w->ADOQuery1->next();
        EXPECT_EQ(w->ui->DBEditEh1->text(), u"P002"_s);
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), (QStringList{u"100"_s, u"50"_s}));
        w->ADOQuery1->first();

        ui.answerNext(MsgAnswer::Yes);   // 是否确定结帐
        payWith(u"300"_s, u"100"_s);
        ui.answerNext(MsgAnswer::Yes);   // 是否打印
        w->ui->BitBtn1->click();

        // the lists keep what they showed until the next filter
        w->ComboBox1Click();
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"200"_s, u"200"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"是否确定结帐单据号为:P001 帐单？"_s, u"操作成功！是否打印？"_s,
                                          u"是否确定结帐单据号为:P001 帐单？"_s, u"操作成功！是否打印？"_s}));
    EXPECT_EQ(value(u"select [结帐状态] from [销售汇总] where [单号]='P001'"_s).toString(), u"已结帐"_s);
    EXPECT_EQ(Money::fromVariant(value(u"select [现金] from [销售汇总] where [单号]='P001'"_s)), m("300"));
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [客户]='华东批发' and [收款账号]='现金' and [操作员]='店员甲'"_s),
              2);
    expectSettlementGolden(u"port.bin"_s, readFile(loginSession().PrintPost));
    EXPECT_EQ(printer.jobs, 1);
    expectSettlementGolden(u"printer.txt"_s, printer.lines.join(u'\n').toUtf8() + '\n');
}

// The list keeps what it showed after a settlement, but the amount dialog is preset with
// what the bill still owes: 300 part paid by 100, then the preset accepted on the same list
// closes the bill with 200. A balance that moves while the dialog shows it is refused.
TEST_P(SettlementWindowTest, SettleCurrentAgainOnTheSameListPaysWhatIsStillOwed)
{
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->ComboBox1->setCurrentIndex(0);
        w->ComboBox1Click();
        ASSERT_EQ(w->ui->DBEditEh1->text(), u"P001"_s);
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"300"_s, u"100"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();

        EXPECT_EQ(textOr(*w->ADOQuery1, u"挂帐"_s), u"300"_s);   // the list as it was
        ui.answerNext(MsgAnswer::Yes);
        acceptPreset(u"200"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        EXPECT_EQ(bill(u"P001"_s), (BillState{m("300"), Money(), u"已结帐"_s}));

        // another desk takes 50 of P002's 150 while the dialog shows it
        w->ADOQuery1->next();
        ui.answerNext(MsgAnswer::Yes);
        acceptPreset(u"150"_s, [&] {
            db().exec(u"update [销售汇总] set [现金]=[现金]+50,[挂帐]=[挂帐]-50 where [单号]='P002'"_s);
        });
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"是否确定结帐单据号为:P001 帐单？"_s, u"操作成功！是否打印？"_s,
                                          u"是否确定结帐单据号为:P001 帐单？"_s, u"操作成功！是否打印？"_s,
                                          u"是否确定结帐单据号为:P002 帐单？"_s,
                                          u"单据号为:P002 的帐单挂帐金额已变为100，请重新结帐！"_s}));
    EXPECT_EQ(bill(u"P002"_s), (BillState{m("50"), m("100"), u"未结帐"_s}));
    EXPECT_EQ(receipts(), (QList<Money>{m("100"), m("200")}));
}

// 结账全部 on a list whose bills were all settled one by one meanwhile books no receipt;
// on a list of which one bill was part paid, the preset is what the listed bills still owe.
TEST_P(SettlementWindowTest, SettleAllOnAStaleListBooksOnlyWhatIsStillOwed)
{
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->Edit3->setText(u"M001"_s);
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"30"_s, u"30"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->Label6->text(), u"30"_s);   // the list as it was
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn4->click();

        w->ui->ComboBox1->setCurrentIndex(0);
        w->ComboBox1Click();
        EXPECT_EQ(w->ui->Label6->text(), u"450"_s);
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"300"_s, u"100"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        ui.answerNext(MsgAnswer::Yes);
        acceptPreset(u"350"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn4->click();
        EXPECT_FALSE(w->ADOQuery1->isActive());
    });
    EXPECT_EQ(ui.messages(),
              (QStringList{u"是否确定结帐单据号为:Q001 帐单？"_s, u"操作成功！是否打印？"_s, u"是否确定结账全部帐单？"_s,
                           u"列表中的帐单都已结帐，不能再结帐！"_s, u"是否确定结帐单据号为:P001 帐单？"_s,
                           u"操作成功！是否打印？"_s, u"是否确定结账全部帐单？"_s, u"操作成功！是否打印？"_s}));
    EXPECT_EQ(receipts(), (QList<Money>{m("30"), m("100"), m("350")}));
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("300"), Money(), u"已结帐"_s}));
    EXPECT_EQ(bill(u"P002"_s), (BillState{m("150"), Money(), u"已结帐"_s}));
}

// The amount dialog refuses an empty amount and stays; 取消 writes nothing; a typed text
// that is no number is refused before any bill is touched; a bill closed elsewhere
// meanwhile is refused before the amount is asked.
TEST_P(SettlementWindowTest, RefusalsWriteNothing)
{
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->BitBtn1->click();   // nothing listed: nothing asked
        w->ui->Edit3->setText(u"M001"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"Q001"_s});
        EXPECT_EQ(w->ui->Label6->text(), u"30"_s);

        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();

        ui.answerNext(MsgAnswer::Yes);
        next<Tfrmqz>([](Tfrmqz* d) {
            d->ui->Edit2->clear();
            d->ui->BitBtn1->click();
            EXPECT_FALSE(d->Accepted);
            EXPECT_TRUE(d->isVisible());
            d->ui->BitBtn2->click();
        });
        w->ui->BitBtn1->click();

        ui.answerNext(MsgAnswer::Yes);
        payWith(u"30"_s, u"30元"_s);
        w->ui->BitBtn1->click();

        // closed elsewhere: refused before the amount is asked
        db().exec(u"update [销售汇总] set [结帐状态]='已结帐' where [单号]='Q001'"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"是否确定结帐单据号为:Q001 帐单？"_s, u"是否确定结帐单据号为:Q001 帐单？"_s,
                                          u"请输入本次结账金额！"_s, u"是否确定结帐单据号为:Q001 帐单？"_s,
                                          u"“30元”不是有效的数值！"_s, u"是否确定结帐单据号为:Q001 帐单？"_s,
                                          u"单据号为:Q001 的帐单已结帐，不能再结帐！"_s}));
    EXPECT_EQ(count(u"select count(*) from [收款管理]"_s), 0);
    EXPECT_EQ(Money::fromVariant(value(u"select [挂帐] from [销售汇总] where [单号]='Q001'"_s)), m("30"));
}

// 结账全部 over the listed bills with the typed amount: one receipt naming the member card,
// the window reset. A line's total changed by a double click lands on the bill's account.
TEST_P(SettlementWindowTest, SettleAllAndChangeALineTotal)
{
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->Edit1->setText(u"P00"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), (QStringList{u"P001"_s, u"P002"_s}));
        w->ADOQuery1->next();
        EXPECT_EQ(w->ui->DBEditEh1->text(), u"P002"_s);
        // the 100 line of P002 raised to 120
        w->ui->BitBtn3->click();
        ui.answerInput(u"abc"_s);
        emit w->ui->DBGridEh2->view()->doubleClicked(w->ui->DBGridEh2->model()->index(0, 8));
        ui.answerInput(u"120"_s);
        ui.answerNext(MsgAnswer::Yes);
        emit w->ui->DBGridEh2->view()->doubleClicked(w->ui->DBGridEh2->model()->index(0, 8));
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), (QStringList{u"120"_s, u"50"_s}));
        EXPECT_EQ(w->ui->DBEditEh1->text(), u"P002"_s);

        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 11));
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"P002"_s});
        EXPECT_EQ(w->ui->Label6->text(), u"170"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn4->click();
        w->ui->Edit3->setText(u"M001"_s);
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"30"_s, u"25"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn4->click();
        EXPECT_FALSE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->Label6->text(), u"0"_s);
        EXPECT_TRUE(w->ui->Edit3->text().isEmpty());
    });
    EXPECT_EQ(ui.messages(),
              (QStringList{u"双击绿色表格中的商品明细，可直接修改合计！"_s, u"合计输入错误！"_s,
                           u"您输入的销售合计为：120 元！是否确定修改？"_s, u"是否确定结账全部帐单？"_s,
                           u"是否确定结账全部帐单？"_s, u"操作成功！是否打印？"_s}));
    EXPECT_EQ(Money::fromVariant(value(u"select [应收金额] from [销售汇总] where [单号]='P002'"_s)), m("170"));
    EXPECT_EQ(Money::fromVariant(value(u"select [挂帐] from [销售汇总] where [单号]='P002'"_s)), m("170"));
    EXPECT_EQ(value(u"select [结帐状态] from [销售汇总] where [单号]='Q001'"_s).toString(), u"已结帐"_s);
    EXPECT_EQ(value(u"select [结帐状态] from [销售汇总] where [单号]='P002'"_s).toString(), u"未结帐"_s);
    EXPECT_EQ(value(u"select [客户] from [收款管理]"_s).toString(), u"M001"_s);
    EXPECT_EQ(Money::fromVariant(value(u"select [金额] from [收款管理]"_s)), m("25"));
}

// A line of goods sold re-priced below 0 is refused after the question, in the system's
// words: nothing is written and the lists stay at the line the person was on.
TEST_P(SettlementWindowTest, ALineTotalBelowZeroIsRefused)
{
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->Edit1->setText(u"P00"_s);
        w->ADOQuery1->next();
        ASSERT_EQ(w->ui->DBEditEh1->text(), u"P002"_s);
        w->ADOQuery2->next();
        ui.answerInput(u"-50"_s);
        ui.answerNext(MsgAnswer::Yes);
        emit w->ui->DBGridEh2->view()->doubleClicked(w->ui->DBGridEh2->model()->index(1, 8));
        EXPECT_EQ(w->ui->DBEditEh1->text(), u"P002"_s);
        EXPECT_EQ(w->ADOQuery2->recNo(), 1);
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), (QStringList{u"100"_s, u"50"_s}));
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"您输入的销售合计为：-50 元！是否确定修改？"_s, u"合计不能小于0！"_s}));
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
    EXPECT_EQ(Money::fromVariant(value(u"select sum([合计]) from [销售管理] where [单据号]='P002'"_s)), m("150"));
    EXPECT_EQ(bill(u"P002"_s), (BillState{Money(), m("150"), u"未结帐"_s}));
    EXPECT_EQ(Money::fromVariant(value(u"select [应收金额] from [销售汇总] where [单号]='P002'"_s)), m("150"));
}

// A line's total on a bill settled since the lists were read, by this desk on the same list
// or by another desk, is refused with the settlement's own message; a line deleted
// meanwhile is refused as well. Nothing is written and the lists are read again.
TEST_P(SettlementWindowTest, ALineOfABillNoLongerOpenIsLeftAsItWas)
{
    const std::unique_ptr<Database> otherDesk = database->openAnother();
    const auto changeFirstLineTo = [&](TfrmqzCheck* w, const QString& total) {
        ui.answerInput(total);
        ui.answerNext(MsgAnswer::Yes);
        emit w->ui->DBGridEh2->view()->doubleClicked(w->ui->DBGridEh2->model()->index(0, 8));
    };
    const auto receivable = [&](const QString& no) {
        return Money::fromVariant(value(u"select [应收金额] from [销售汇总] where [单号]=?"_s, {no}));
    };
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        // settled here, on the list as it was
        w->ui->ComboBox1->setCurrentIndex(0);
        w->ComboBox1Click();
        ASSERT_EQ(w->ui->DBEditEh1->text(), u"P001"_s);
        ui.answerNext(MsgAnswer::Yes);
        payWith(u"300"_s, u"300"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        ASSERT_EQ(column(w->ADOQuery2, u"合计"_s), QStringList{u"300"_s});
        changeFirstLineTo(w, u"250"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"P002"_s});
        EXPECT_EQ(w->ui->Label6->text(), u"150"_s);
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), (QStringList{u"100"_s, u"50"_s}));

        // a line of P002 deleted on another desk
        otherDesk->exec(u"delete from [销售管理] where [单据号]='P002' and [服装编码]='W1'"_s);
        changeFirstLineTo(w, u"90"_s);
        EXPECT_EQ(column(w->ADOQuery2, u"合计"_s), QStringList{u"50"_s});

        // settled on another desk
        w->ui->Edit3->setText(u"M001"_s);
        ASSERT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"Q001"_s});
        ASSERT_EQ(settleBill(*otherDesk, u"Q001"_s, u"30"_s, m("30"), u"M001"_s, u"店员乙"_s, QDate(2026, 12, 14))
                      .outcome,
                  SettleOutcome::Settled);
        changeFirstLineTo(w, u"60"_s);
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        EXPECT_FALSE(w->ADOQuery2->isActive());
        EXPECT_EQ(w->ui->Label6->text(), u"0"_s);
    });
    EXPECT_EQ(ui.messages(),
              (QStringList{u"是否确定结帐单据号为:P001 帐单？"_s, u"操作成功！是否打印？"_s,
                           u"您输入的销售合计为：250 元！是否确定修改？"_s, u"单据号为:P001 的帐单已结帐，不能再结帐！"_s,
                           u"您输入的销售合计为：90 元！是否确定修改？"_s, u"没有找到当前商品明细，它可能已被删除！"_s,
                           u"您输入的销售合计为：60 元！是否确定修改？"_s, u"单据号为:Q001 的帐单已结帐，不能再结帐！"_s}));
    EXPECT_EQ(bill(u"P001"_s), (BillState{m("300"), Money(), u"已结帐"_s}));
    EXPECT_EQ(receivable(u"P001"_s), m("300"));
    EXPECT_EQ(bill(u"Q001"_s), (BillState{m("80"), Money(), u"已结帐"_s}));
    EXPECT_EQ(receivable(u"Q001"_s), m("80"));
    EXPECT_EQ(bill(u"P002"_s), (BillState{Money(), m("150"), u"未结帐"_s}));
    EXPECT_EQ(Money::fromVariant(value(u"select sum([合计]) from [销售管理] where [单据号] in ('P001','Q001')"_s)),
              m("380"));
}

// 结帐当前 refused because another desk settled on the bill since the list was read (before
// the question, or while the amount dialog shows it) reads the lists and 挂帐总额 again, as
// a refused line change does: the list then shows what there is left to settle.
TEST_P(SettlementWindowTest, ARefusedSettlementReadsTheListsAgain)
{
    const auto settleElsewhere = [this] {
        db().exec(u"update [销售汇总] set [现金]=[现金]+[挂帐],[挂帐]=0,[结帐状态]='已结帐' where [单号]='P001'"_s);
    };
    const auto payFiftyElsewhere = [this] {
        db().exec(u"update [销售汇总] set [现金]=[现金]+50,[挂帐]=[挂帐]-50 where [单号]='P001'"_s);
    };
    const struct {
        const char* name;
        std::function<void()> beforeTheQuestion, whileTheDialogShows;
        QString refusal;
        QStringList listed;
        QString firstOwed, sum;
    } cases[] = {
        {"closed before the question", settleElsewhere, {}, u"单据号为:P001 的帐单已结帐，不能再结帐！"_s,
         {u"P002"_s}, u"150"_s, u"150"_s},
        {"closed during the dialog", {}, settleElsewhere, u"单据号为:P001 的帐单已结帐，不能再结帐！"_s,
         {u"P002"_s}, u"150"_s, u"150"_s},
        {"part paid during the dialog", {}, payFiftyElsewhere, u"单据号为:P001 的帐单挂帐金额已变为250，请重新结帐！"_s,
         {u"P001"_s, u"P002"_s}, u"250"_s, u"400"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(u"update [销售汇总] set [现金]=0,[挂帐]=300,[结帐状态]='未结帐' where [单号]='P001'"_s);
        open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
            w->ui->ComboBox1->setCurrentIndex(0);
            w->ComboBox1Click();
            ASSERT_EQ(w->ui->Label6->text(), u"450"_s);
            if (c.beforeTheQuestion)
                c.beforeTheQuestion();
            ui.answerNext(MsgAnswer::Yes);
            if (c.whileTheDialogShows)
                acceptPreset(u"300"_s, c.whileTheDialogShows);
            w->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), c.refusal);
            EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), c.listed);
            EXPECT_EQ(textOr(*w->ADOQuery1, u"挂帐"_s), c.firstOwed);
            EXPECT_EQ(w->ui->Label6->text(), c.sum);
            EXPECT_EQ(w->ui->DBEditEh1->text(), c.listed.first());
            EXPECT_EQ(column(w->ADOQuery2, u"单据号"_s).value(0), c.listed.first());
        });
    }
    EXPECT_EQ(receipts(), QList<Money>());
}

// A card or a wholesaler typed without the blanks its row keeps lists that customer's
// bills, and the receipt names the customer as the bills do.
TEST_P(SettlementWindowTest, ACustomerTypedWithoutTheBlanksOfItsRowListsItsBills)
{
    db().exec(u"update [会员资料] set [卡号]='M002 ' where [卡号]='M002'"_s);
    addWholesaler(db(), u"东方 "_s);
    const QDate today(2026, 12, 14);
    addWholesaleBill(db(), u"R001"_s, u"M002 "_s, today, {{u"B1"_s, m("40")}}, Money(), m("40"));
    addWholesaleBill(db(), u"P010"_s, u"东方 "_s, today, {{u"W1"_s, m("70")}}, Money(), m("70"));
    open<TfrmqzCheck>(u"N38"_s, [&](TfrmqzCheck* w) {
        w->ui->Edit3->setText(u"M002"_s);
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"R001"_s});
        EXPECT_EQ(w->ui->Label6->text(), u"40"_s);
        ui.answerNext(MsgAnswer::Yes);
        acceptPreset(u"40"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();

        w->ui->ComboBox1->setEditText(u"东方"_s);
        w->ComboBox1Click();
        EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), QStringList{u"P010"_s});
        ui.answerNext(MsgAnswer::Yes);
        acceptPreset(u"70"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(bill(u"R001"_s).state, u"已结帐"_s);
    EXPECT_EQ(bill(u"P010"_s).state, u"已结帐"_s);
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [客户]='M002 ' and [金额]=40"_s), 1);
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [客户]='东方 ' and [金额]=70"_s), 1);
}

// The receivables summary and detail from their menu items: the period from the first of
// the month, wholesalers only, the return bill tinted, the export titled.
TEST_P(SettlementWindowTest, ReceivablesStatements)
{
    for (const QString& item : {u"N22"_s, u"N183"_s}) {
        open<Tfrmskdzhz>(item, [&](Tfrmskdzhz* w) {
            EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 1));
            EXPECT_EQ(w->ui->DateTimePicker2->date(), QDate(2026, 12, 14));
            EXPECT_FALSE(w->ADOQuery1->isActive());
            w->ui->Button1->click();
            EXPECT_EQ(column(w->ADOQuery1, u"顾客姓名"_s), (QStringList{u"华东批发"_s, u"西城批发"_s}));
            w->ui->Button3->click();
            checkFitsAndShoot(w);
        });
    }
    EXPECT_EQ(ui.lastSheet().afterAutofit.value(0).text, u"应收款对帐单汇总"_s);
    for (const QString& item : {u"N12"_s, u"N182"_s}) {
        open<Tfrmskdz>(item, [&](Tfrmskdz* w) {
            EXPECT_EQ(w->ui->ComboBox1->currentText(), u"华东批发"_s);
            w->ui->Button1->click();
            EXPECT_EQ(column(w->ADOQuery1, u"单号"_s), (QStringList{u"P001"_s, u"P002"_s}));
            w->ui->ComboBox1->setCurrentIndex(1);
            w->ui->Button1->click();
            ASSERT_EQ(w->ADOQuery1->recordCount(), 1);
            EXPECT_EQ(w->ui->DBGridEh1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                      QColor(191, 255, 223));
            w->ui->DateTimePicker1->setDate(QDate(2026, 12, 14));
            w->ui->Button1->click();
            EXPECT_TRUE(w->ADOQuery1->isEmpty());
            w->ui->Button3->click();   // nothing to export
            checkFitsAndShoot(w);
        });
    }
}

// The amount dialog on its own fits the screen.
TEST_P(SettlementWindowTest, AmountDialogFits)
{
    Tfrmqz* d = ensureForm(frmqz);
    d->show();
    EXPECT_FALSE(d->Accepted);
    checkFitsAndShoot(d);
    d->hide();
}

INSTANTIATE_TEST_SUITE_P(Engines, SettlementWindowTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
