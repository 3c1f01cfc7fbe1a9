// The fund summary window: its three openers, its figures and charts, and its ticket on
// both receipt outputs.

#include "core/base/Gbk.h"
#include "finance/ui/FundSummaryCharts.h"
#include "finance/ui/zjDlg.h"
#include "sales/ui/CustPrinter.h"
#include "tests/finance/FinanceWindowFixture.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PrinterLines.h"
#include "ui_TfrmZj.h"

#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

void expectGolden(const QString& name, const QByteArray& actual)
{
    test::expectGolden(goldenFolder(u"tests/finance/golden/fund-summary"_s, __FILE__), name, actual);
}

class FundSummaryWindowTest : public FinanceWindowTest {
protected:
    void TearDown() override
    {
        setTextJobStarter({});
        FinanceWindowTest::TearDown();
    }

    QString emptyPort()
    {
        const QString path = home.file(u"port.bin"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        return path;
    }

    static QStringList boxTexts(TfrmZj* w)
    {
        QStringList out;
        for (QLineEdit* e : {w->ui->Edit2, w->ui->Edit3, w->ui->Edit4, w->ui->Edit5, w->ui->Edit6, w->ui->Edit1, w->ui->Edit13, w->ui->Edit7,
                             w->ui->Edit8, w->ui->Edit9, w->ui->Edit10, w->ui->Edit11, w->ui->Edit12})
            out << e->text();
        return out << w->ui->Label7->text() << w->ui->Label33->text() << w->ui->Label23->text();
    }
};

// 资金汇总 opens on the month so far for everyone, computed, with both charts; 当前营业账目
// on today; the POS button on today, fixed to the cashier.
TEST_P(FundSummaryWindowTest, OpenersSetPeriodAndOperatorAndOpenComputed)
{
    next<TfrmZj>([&](TfrmZj* w) {
        EXPECT_EQ(w->windowTitle(), u"资金汇总"_s);
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(w->ui->DateTimePicker2->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"全部"_s);
        EXPECT_TRUE(w->ui->ComboBox1->isEnabled());
        EXPECT_EQ(w->ui->ComboBox1->itemText(0), u"全部"_s);
        EXPECT_EQ(w->ui->ComboBox1->count(),
                  1 + db().scalar(u"select count(*) from [管理员]"_s).toInt());
        EXPECT_EQ(boxTexts(w), (QStringList{u"136.48"_s, u"30"_s, u"20"_s, u"10"_s, u"7"_s, u"35.5"_s, u"100.1"_s,
                                            u"200"_s, u"-10"_s, u"-20"_s, u"-5"_s, u"-80.25"_s, u"381.83"_s,
                                            u"539.08"_s, u"-115.25"_s, u"423.83"_s}));
        EXPECT_EQ(fundSummaryBars(w->Chart1),
                  (QList<FundBar>{{u"收取现金"_s, 136.48}, {u"卡内扣除"_s, 30}, {u"刷银联卡"_s, 20},
                                  {u"挂帐金额"_s, 10}, {u"优惠券"_s, 7}, {u"收取定金"_s, 35.5},
                                  {u"会员充值"_s, 100.1}, {u"额外收入"_s, 200}}));
        EXPECT_EQ(fundSummaryBars(w->Chart2),
                  (QList<FundBar>{{u"退回现金"_s, -10}, {u"返还卡内"_s, -20}, {u"退优惠券"_s, -5},
                                  {u"额外支出"_s, -80.25}}));
        checkFitsAndShoot(w);

        // any text typed filters every sum; an empty one keeps the figures
        w->ui->ComboBox1->setEditText(kCashierA);
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->Edit2->text(), u"105.15"_s);
        w->ui->ComboBox1->setEditText(QString());
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->ui->Edit2->text(), u"105.15"_s);
    });
    ASSERT_TRUE(runPeriodOpener(u"N178"_s, QDate(2026, 12, 1), QDate(2026, 12, 14)));

    next<TfrmZj>([&](TfrmZj* w) {
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->ComboBox1->currentText(), u"全部"_s);
        EXPECT_TRUE(w->ui->ComboBox1->isEnabled());
        EXPECT_EQ(w->ui->Edit2->text(), u"33.33"_s);
        EXPECT_EQ(w->ui->Edit13->text(), u"0.1"_s);
    });
    ASSERT_TRUE(runPeriodOpener(u"N44"_s, QDate(2026, 12, 14), QDate(2026, 12, 14)));

    next<TfrmZj>([&](TfrmZj* w) {
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->DateTimePicker2->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->ComboBox1->currentText(), kCashierB);
        EXPECT_FALSE(w->ui->ComboBox1->isEnabled());
        // the day's bills took no other tender: sums of zeros, unlike sums over no rows
        EXPECT_EQ(boxTexts(w), (QStringList{u"33.33"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"15.5"_s, u"0.1"_s,
                                            u"0.0"_s, u"0.0"_s, u"0.0"_s, u"0.0"_s, u"-50"_s, u"-1.07"_s,
                                            u"48.93"_s, u"-50.00"_s, u"-1.07"_s}));
    });
    ASSERT_TRUE(runPosOpener(u"SpeedButton4"_s));
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

// The ticket of the figures shown: on the port (golden bytes) and the same lines on the
// Windows printer; nothing on either when the port cannot be opened or the answer is No.
TEST_P(FundSummaryWindowTest, TicketOnBothOutputsOrNeither)
{
    PrinterLines printer;
    printer.install();
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    loginSession().PrintPost = emptyPort();
    next<TfrmZj>([&](TfrmZj* w) {
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn2->click();
        EXPECT_EQ(ui.messages(), QStringList{u"是否确定打印？"_s});
        const QByteArray port = readFile(loginSession().PrintPost);
        expectGolden(u"port.bin"_s, port);
        QStringList portLines = Gbk::decode(port.mid(4)).split(u"\r\n"_s);
        portLines = portLines.mid(0, 25);
        EXPECT_EQ(printer.lines, portLines);
        EXPECT_TRUE(printer.finished);

        // No: nothing printed
        ui.answerNext(MsgAnswer::No);
        w->ui->BitBtn2->click();
        EXPECT_EQ(printer.jobs, 1);

        // a port that cannot be opened stops both outputs
        ui.clear();
        loginSession().PrintPost = home.file(u"no/such/folder/port"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn2->click();
        EXPECT_EQ(ui.messages(), (QStringList{u"是否确定打印？"_s, u"小票打印设置未准备好！"_s}));
        EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
        EXPECT_EQ(printer.jobs, 1);
    });
    ASSERT_TRUE(runPeriodOpener(u"N178"_s, QDate(2026, 12, 1), QDate(2026, 12, 14)));
}

INSTANTIATE_TEST_SUITE_P(Engines, FundSummaryWindowTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
