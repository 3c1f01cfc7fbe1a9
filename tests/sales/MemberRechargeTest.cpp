// Member recharge, its tickets and the recharge register.

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/data/DataSet.h"
#include "core/platform/CardReader.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "sales/MemberRecharge.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CusChongDlg.h"
#include "sales/ui/CusChongFindDlg.h"
#include "sales/ui/CusChongIfDlg.h"
#include "sales/ui/CusChongOkDlg.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/PosOpeners.h"
#include "tests/sales/MemberFixture.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PrinterLines.h"
#include "tests/support/ScrolledList.h"
#include "ui_TfrmCusChongOk.h"
#include "ui_TfrmCusChongIf.h"
#include "ui_MemberListWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace qm::test {
namespace {

void expectRechargeGolden(const QString& name, const QByteArray& actual)
{
    test::expectGolden(goldenFolder(u"tests/sales/golden/recharge"_s, __FILE__), name, actual);
}

class MemberRechargeTest : public MemberTest {
protected:
    void TearDown() override
    {
        setTextJobStarter({});
        setCardReader(nullptr);
        MemberTest::TearDown();
    }

    QString emptyPort()
    {
        const QString path = home.file(u"port.bin"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        return path;
    }

    static void lookUp(TfrmCusChongOk* w, const QString& card)
    {
        w->ui->Edit1->setText(card);
        QTest::keyClick(w->ui->Edit1, Qt::Key_Return);
    }

    Money stored(const QString& card)
    {
        return Money::fromVariant(value(u"select [押金] from [会员资料] where [卡号]=?"_s, {card}));
    }
    double points(const QString& card) { return number(u"select [积分] from [会员资料] where [卡号]=?"_s, {card}); }
};

// 100 paid, bonus 20 and 50 points on a card holding 30 and 10 points: 150 and 60, logged,
// with the ticket on the port and on the Windows printer.
TEST_P(MemberRechargeTest, RechargeBooksLogsAndPrintsBothTickets)
{
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    loginSession().PrintPost = emptyPort();
    home.writeIni(u"setini/init_ini.ini"_s, u"[RechargeTicket]\nAddress=青山路8号\nPhone=0571-88886666\n"_s);
    PrinterLines printer;
    printer.install();
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"0"_s);
        lookUp(w, u" M001 "_s);
        EXPECT_EQ(w->ui->Edit2->text(), u"张三"_s);
        EXPECT_EQ(w->ui->Edit3->text(), u"金卡"_s);
        EXPECT_EQ(w->ui->Edit4->text(), u"30"_s);
        EXPECT_EQ(w->ui->Edit5->text(), u"10"_s);
        w->ui->ComboBox1->setEditText(u"100"_s);
        w->ui->ComboBox2->setEditText(u"19"_s);
        w->ui->UpDown2->stepUp();   // the arrows step the bonus to 20
        w->ui->ComboBox3->setEditText(u"50"_s);
        checkFitsAndShoot(w);   // while it shows: the booking closes it
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(ui.messages(), QStringList{u"充值成功！是否打印票据？(Y/N)"_s});
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(150 * Money::kScale));
    EXPECT_EQ(points(u"M001"_s), 60);
    EXPECT_EQ(number(u"select [累计消费] from [会员资料] where [卡号]='M001'"_s), 500);
    QSqlQuery log = db().select(u"select [会员卡号],[充值金额],[奖励金额],[奖励积分],[充值日期],[操作员] from [会员充值] "
                                "order by [ID] desc"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), u"M001"_s);
    EXPECT_EQ(log.value(1).toDouble(), 100);
    EXPECT_EQ(log.value(2).toDouble(), 20);
    EXPECT_EQ(log.value(3).toDouble(), 50);
    EXPECT_EQ(log.value(4).toString().left(10), u"2026-12-14"_s);
    EXPECT_EQ(log.value(5).toString(), u"店员甲"_s);

    expectRechargeGolden(u"port.bin"_s, readFile(loginSession().PrintPost));
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_TRUE(printer.finished);
    expectRechargeGolden(u"printer.txt"_s, printer.lines.join(u'\n').toUtf8() + '\n');
}

// The arrows step what the box takes as a number; any other text (an exponent, a figure
// beyond the box's size) steps from 0.
TEST_P(MemberRechargeTest, ArrowsStepOnlyWhatTheBoxTakesAsANumber)
{
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        const struct {
            QComboBox* box;
            QSpinBox* arrows;
            QString typed;
            QString stepped;
        } cases[] = {
            {w->ui->ComboBox1, w->ui->UpDown1, u"99.5"_s, u"100.5"_s},
            {w->ui->ComboBox1, w->ui->UpDown1, u"1e3"_s, u"1"_s},
            {w->ui->ComboBox2, w->ui->UpDown2, u"100000000"_s, u"1"_s},
            {w->ui->ComboBox3, w->ui->UpDown3, u"5E1"_s, u"1"_s},
            {w->ui->ComboBox3, w->ui->UpDown3, u"999999998"_s, u"999999999"_s},
        };
        for (const auto& c : cases) {
            c.box->setEditText(c.typed);
            c.arrows->stepUp();
            EXPECT_EQ(c.box->currentText(), c.stepped) << c.typed.toStdString();
        }
        w->ui->BitBtn2->click();
    });
}

// A card stored before new numbers were trimmed keeps the blank after its number: read so
// from the card, or typed without the blank, it is found, recharged and logged under that
// number, and the register, which joins the log to the card, lists it.
TEST_P(MemberRechargeTest, ACardStoredWithABlankAfterItsNumberIsRecharged)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分]) values ('V004 ','孙七','银卡',10,0)"_s);
    for (const QString& typed : {u"V004 "_s, u"V004"_s}) {
        SCOPED_TRACE('"' + typed.toStdString() + '"');
        ui.clear();
        open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
            lookUp(w, typed);
            EXPECT_EQ(w->ui->Edit2->text(), u"孙七"_s);
            w->ui->ComboBox1->setEditText(u"100"_s);
            ui.answerNext(MsgAnswer::No);
            w->ui->BitBtn1->click();
            EXPECT_EQ(w->result(), QDialog::Accepted);
        });
        EXPECT_EQ(ui.messages(), QStringList{u"充值成功！是否打印票据？(Y/N)"_s});
    }
    EXPECT_EQ(stored(u"V004 "_s), Money::fromUnits(210 * Money::kScale));
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [会员卡号]='V004 ' and [充值金额]=100"_s), 2);
    DataSet list(&db());
    list.open(rechargeListStatement({u"V004"_s, {}, {}}));
    EXPECT_EQ(list.recordCount(), 2);
}

// The window books the member row its look-up showed, by its key as well as its card:
// renumbered on another desk before 确定, the card is refused rather than booked on a card
// that looks like it, or on the member renumbered onto it meanwhile.
TEST_P(MemberRechargeTest, TheRowLookedUpIsTheRowBooked)
{
    db().exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分]) values ('M001 ','孙七','银卡',10,0)"_s);
    const auto renumber = [this](const char* from, const char* to) {
        db().exec(u"update [会员资料] set [卡号]=? where [卡号]=?"_s,
                  {QString::fromUtf8(to), QString::fromUtf8(from)});
    };
    // every member row's stored value and points, in key order
    const auto members = [this] {
        QStringList rows;
        QSqlQuery q = db().select(u"select [卡号],[押金],[积分] from [会员资料] order by [qm_key]"_s);
        while (q.next())
            rows << q.value(0).toString() + u'|' + Money::fromVariant(q.value(1)).toString() + u'|'
                        + q.value(2).toString();
        return rows;
    };
    const struct {
        const char* name;
        QString card;
        QString shown;
        std::function<void()> meanwhile;
    } cases[] = {
        {"renumbered away from a look-alike", u"M001 "_s, u"孙七"_s, [&] { renumber("M001 ", "M009"); }},
        {"renumbered away, another onto its card", u"M002"_s, u"李四"_s,
         [&] {
             renumber("M002", "M008");
             renumber("V003", "M002");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QStringList before;
        open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
            lookUp(w, c.card);
            ASSERT_EQ(w->ui->Edit2->text(), c.shown);
            c.meanwhile();
            before = members();
            w->ui->ComboBox1->setEditText(u"100"_s);
            w->ui->BitBtn1->click();
            EXPECT_TRUE(w->isVisible());
            w->ui->BitBtn2->click();
        });
        EXPECT_EQ(ui.messages(), QStringList{u"会员卡号输入错误！"_s});
        EXPECT_EQ(members(), before);
        EXPECT_EQ(count(u"select count(*) from [会员充值] where [充值金额]=100"_s), 0);
    }
}

// Three emptied boxes book 0, 0 and 0 and still log a row; no ticket when declined.
TEST_P(MemberRechargeTest, EmptiedBoxesBookZerosAndLogARow)
{
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        lookUp(w, u"M002"_s);
        for (QComboBox* c : {w->ui->ComboBox1, w->ui->ComboBox2, w->ui->ComboBox3})
            c->setEditText(QString());
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"0"_s);
    });
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [会员卡号]='M002'"_s), 2);
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [会员卡号]='M002' and [充值金额]=0 and [奖励金额]=0 "
                    "and [奖励积分]=0"_s),
              1);
    EXPECT_EQ(stored(u"M002"_s), Money());
}

// Refusals: no member looked up, a card typed over after the look-up that has no member
// row, an amount that is no number: nothing is written and the window stays. A negative
// amount lowers the stored value as typed. The card reader fills the card box.
TEST_P(MemberRechargeTest, RefusalsWriteNothing)
{
    SimulatedCardReader reader;
    setCardReader(&reader);
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        w->ui->BitBtn1->click();   // nothing looked up
        lookUp(w, u"X999"_s);
        EXPECT_TRUE(w->ui->Edit2->text().isEmpty());
        w->ui->BitBtn3->click();   // no card on the reader
        reader.open(1);
        QDir().mkpath(QFileInfo(SimulatedCardReader::cardFile(1)).path());
        QFile card(SimulatedCardReader::cardFile(1));
        ASSERT_TRUE(card.open(QIODevice::WriteOnly));
        card.write("M001");
        card.close();
        w->ui->BitBtn3->click();
        EXPECT_EQ(w->ui->Edit1->text(), u"M001"_s);
        QTest::keyClick(w->ui->Edit1, Qt::Key_Return);
        EXPECT_EQ(w->ui->Edit2->text(), u"张三"_s);
        w->ui->Edit1->setText(u"X999"_s);   // typed over: the name box still shows 张三
        w->ui->ComboBox1->setEditText(u"100"_s);
        w->ui->BitBtn1->click();
        EXPECT_TRUE(w->isVisible());
        w->ui->Edit1->setText(u"M001"_s);
        w->ui->ComboBox1->setEditText(u"一百"_s);
        w->ui->BitBtn1->click();
        EXPECT_TRUE(w->isVisible());
        w->ui->ComboBox1->setEditText(u"-10"_s);
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn1->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"请先输入要充值的会员卡号！"_s, u"会员卡号输入错误！"_s, u"初始化失败！"_s,
                                          u"会员卡号输入错误！"_s, u"“一百”不是有效的数值！"_s,
                                          u"充值成功！是否打印票据？(Y/N)"_s}));
    EXPECT_EQ(count(u"select count(*) from [会员充值]"_s), 3);
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [充值金额]=-10"_s), 1);
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(20 * Money::kScale));
}

// Amounts and points beyond their boxes, or with an exponent, book nothing: a recharge of
// 900000000000000 plus as much bonus once took 44.7 trillion off the card, and points of 1e300
// were stored. The largest amounts and points a box takes still book, negatives included.
TEST_P(MemberRechargeTest, AmountsAndPointsBeyondTheirBoxesBookNothing)
{
    const struct {
        RechargeTexts texts;
        QString message;
    } refused[] = {
        {{u"M001"_s, u"900000000000000"_s, u"900000000000000"_s, u"0"_s},
         u"“900000000000000”超出允许的范围，大小不能超过 99999999.99！"_s},
        {{u"M001"_s, u"100"_s, u"-100000000"_s, u"0"_s}, u"“-100000000”超出允许的范围，大小不能超过 99999999.99！"_s},
        {{u"M001"_s, u"100"_s, u"0"_s, u"1e300"_s}, u"“1e300”不是有效的数值！"_s},
        {{u"M001"_s, u"100"_s, u"0"_s, u"1000000000"_s}, u"“1000000000”超出允许的范围，大小不能超过 999999999！"_s},
        {{u"M001"_s, u"1e2"_s, u"0"_s, u"0"_s}, u"“1e2”不是有效的数值！"_s},
    };
    const Money before = stored(u"M001"_s);
    const double pointsBefore = points(u"M001"_s);
    const qint64 logged = count(u"select count(*) from [会员充值]"_s);
    for (const auto& c : refused) {
        const RechargeResult r = bookRecharge(db(), c.texts, u"店员甲"_s, QDate(2026, 12, 14));
        EXPECT_EQ(r.outcome, RechargeOutcome::NotANumber) << c.message.toStdString();
        EXPECT_EQ(numberRefusalMessage(r.badText, r.badLimit), c.message);
    }
    EXPECT_EQ(count(u"select count(*) from [会员充值]"_s), logged);
    EXPECT_EQ(stored(u"M001"_s), before);
    EXPECT_EQ(points(u"M001"_s), pointsBefore);

    for (const char16_t* amount : {u"99999999.99", u"-99999999.99"}) {
        const RechargeTexts most{u"M001"_s, QString::fromUtf16(amount), QString::fromUtf16(amount), u"999999999"_s};
        EXPECT_EQ(bookRecharge(db(), most, u"店员甲"_s, QDate(2026, 12, 14)).outcome, RechargeOutcome::Booked);
    }
    EXPECT_EQ(stored(u"M001"_s), before);
    EXPECT_EQ(points(u"M001"_s), pointsBefore + 2 * 999999999.0);
}

// M001 looked up, then M002 typed over the card box without Enter: 确定 books nothing but
// looks M002 up and shows it; the next 确定 books to M002, whose figures the ticket prints.
TEST_P(MemberRechargeTest, CardTypedOverIsLookedUpBeforeBooking)
{
    loginSession().PrintToPort = true;
    loginSession().PrintPost = emptyPort();
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        lookUp(w, u"M001"_s);
        ASSERT_EQ(w->ui->Edit2->text(), u"张三"_s);
        w->ui->Edit1->setText(u"M002 "_s);
        w->ui->ComboBox1->setEditText(u"100"_s);
        w->ui->BitBtn1->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->ui->Edit2->text(), u"李四"_s);
        EXPECT_EQ(w->ui->Edit4->text(), u"0"_s);
        EXPECT_EQ(count(u"select count(*) from [会员充值]"_s), 2);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"会员卡号已改变，请核对会员资料后再充值！"_s,
                                          u"充值成功！是否打印票据？(Y/N)"_s}));
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(30 * Money::kScale));
    EXPECT_EQ(stored(u"M002"_s), Money::fromUnits(100 * Money::kScale));
    const QByteArray ticket = readFile(loginSession().PrintPost);
    EXPECT_TRUE(ticket.contains(Gbk::encode(u"会员姓名: 李四"_s))) << ticket.toStdString();
}

// A receipt port that cannot be opened: the recharge stays booked, the Windows printer
// gets nothing and the window stays open.
TEST_P(MemberRechargeTest, PortNotReadyStopsThePrintRun)
{
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    loginSession().PrintPost = home.file(u"no-such-folder/port.bin"_s);
    PrinterLines printer;
    printer.install();
    open<TfrmCusChongOk>(u"N93"_s, [&](TfrmCusChongOk* w) {
        lookUp(w, u"M001"_s);
        w->ui->ComboBox1->setEditText(u"50"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_TRUE(w->isVisible());
        w->ui->BitBtn2->click();
    });
    EXPECT_EQ(ui.messages().last(), u"小票打印设置未准备好！"_s);
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(80 * Money::kScale));
}

// The register: a delete gives nothing back and re-opens on the last statement of the
// query dialog, whichever list gave it; before any query on the whole list.
TEST_P(MemberRechargeTest, RegisterDeleteReopensOnTheLastQuery)
{
    const auto rows = [](const MemberListWindow* w) {
        QStringList out;
        const int card = w->ui->DBGridEh1->columnIndex(u"卡号"_s);
        const int amount = w->ui->DBGridEh1->columnIndex(u"充值金额"_s);
        for (int r = 0; r < w->ui->DBGridEh1->model()->rowCount(); ++r)
            out << w->ui->DBGridEh1->model()->displayText(r, card) + u':'
                       + w->ui->DBGridEh1->model()->displayText(r, amount);
        return out;
    };
    db().exec(u"insert into [会员充值] ([会员卡号],[充值金额],[奖励金额],[奖励积分],[充值日期],[操作员]) "
              "values ('M002',30,0,0,'2026-12-03','店员甲'),('GONE',9,0,0,'2026-12-03','店员甲')"_s);
    open<TfrmCusChong>(u"N74"_s, [&](TfrmCusChong* w) {
        EXPECT_EQ(rows(w), (QStringList{u"M001:20"_s, u"M002:50"_s, u"M002:30"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(2), u"100"_s);
        w->ADOQuery1->setRecNo(0);
        ui.answerNext(MsgAnswer::Yes);
        w->ToolButton2->click();
        EXPECT_EQ(rows(w), (QStringList{u"M002:50"_s, u"M002:30"_s}));
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(stored(u"M001"_s), Money::fromUnits(30 * Money::kScale));
    EXPECT_EQ(points(u"M001"_s), 10);

    open<TfrmCusChongFind>(u"N166"_s, [&](TfrmCusChongFind* w) {
        EXPECT_FALSE(w->ADOQuery1->isActive());
        next<TfrmCusChongIf>([](TfrmCusChongIf* d) {
            d->ui->Edit1->setText(u"M002"_s);
            d->ui->DateEdit1->setDate(QDate(2026, 12, 3));
            d->ui->BitBtn1->click();
        });
        w->ToolButton1->click();
        EXPECT_EQ(rows(w), QStringList{u"M002:30"_s});
        checkFitsAndShoot(w);
    });
    open<TfrmCusChong>(u"N74"_s, [&](TfrmCusChong* w) {
        EXPECT_EQ(rows(w).size(), 2);   // every show lists all
        w->ADOQuery1->setRecNo(0);
        ui.answerNext(MsgAnswer::Yes);
        w->ToolButton2->click();
        EXPECT_EQ(rows(w), QStringList{u"M002:30"_s});
    });
    EXPECT_EQ(count(u"select count(*) from [会员充值]"_s), 2);   // the one of GONE stays
}

// The register read as scrolled: the same rows and sums, 删除 by the row's own key.
TEST_P(MemberRechargeTest, RegisterReadAsScrolledDeletesTheRowShown)
{
    db().exec(u"insert into [会员充值] ([会员卡号],[充值金额],[奖励金额],[奖励积分],[充值日期],[操作员]) "
              "values ('M002',30,0,0,'2026-12-03','店员甲')"_s);
    open<TfrmCusChong>(u"N74"_s, [&](TfrmCusChong* w) {
        const int amount = w->ui->DBGridEh1->columnIndex(u"充值金额"_s);
        const QStringList footers = w->ui->DBGridEh1->footerTexts();
        qm::test::readAsScrolled(*w->ui->DBGridEh1);
        w->ToolButton4->click();
        ASSERT_TRUE(w->ADOQuery1->isPaged());
        EXPECT_EQ(w->ui->DBGridEh1->footerTexts(), footers);
        w->ADOQuery1->setRecNo(1);
        EXPECT_EQ(w->ui->DBGridEh1->model()->displayText(1, amount), u"50"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ToolButton2->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 2);
        EXPECT_EQ(w->ui->DBGridEh1->model()->displayText(1, amount), u"30"_s);
    });
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [充值金额]=50"_s), 0);
    EXPECT_EQ(count(u"select count(*) from [会员充值]"_s), 2);
}

// 报表打印 previews the list through its template, 【报表设计】 opens the designer on it.
TEST_P(MemberRechargeTest, ReportButtonsPreviewAndDesignTheTemplate)
{
    open<TfrmCusChong>(u"N74"_s, [&](TfrmCusChong* w) {
        QStringList shown;
        const auto note = [&](QObject* o) {
            shown << QString::fromLatin1(o->metaObject()->className()) + u'|' + o->property("windowTitle").toString();
            return 0;
        };
        ui.onModal(note);
        w->toolButton(u"报表打印"_s)->click();
        ui.onModal(note);
        w->PopupMenu2->actions().at(1)->trigger();
        EXPECT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown.value(0).startsWith(u"TfrmYulan|"_s)) << shown.value(0).toStdString();
        EXPECT_EQ(shown.value(1), u"qm::ReportDesigner|报表设计 - report/cuschongrep.frf"_s);
        w->ToolButton3->click();   // 充值查询: the dialog fits as well
    });
    ASSERT_NE(frmCusChongIf, nullptr);
    frmCusChongIf->show();
    checkFitsAndShoot(frmCusChongIf);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u" | "_s).toStdString();
}

TEST_P(MemberRechargeTest, RechargeQueryTextIsBound)
{
    for (const QString& text : {u"' or ''='"_s, u"%"_s, u"_"_s}) {
        const SqlStatement st = rechargeListStatement({text, text, {}});
        DataSet list(&db());
        list.open(st);
        EXPECT_EQ(list.recordCount(), 0) << text.toStdString();
    }
}

// The POS buttons open the member windows through the main menu's items.
TEST_P(MemberRechargeTest, PosButtonsOpenTheMemberWindows)
{
    ui.onModal([](QObject* o) {
        EXPECT_STREQ(o->metaObject()->className(), "TfrmAddEditCus");
        return 0;
    });
    EXPECT_TRUE(runPosOpener(u"SpeedButton7"_s));
    ui.onModal([](QObject* o) {
        EXPECT_STREQ(o->metaObject()->className(), "TfrmCusChongOk");
        return 0;
    });
    EXPECT_TRUE(runPosOpener(u"SpeedButton8"_s));
    ui.onModal([](QObject* o) {
        EXPECT_STREQ(o->metaObject()->className(), "TfrmCusFind");
        return 0;
    });
    EXPECT_TRUE(runPosOpener(u"SpeedButton9"_s));
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberRechargeTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
