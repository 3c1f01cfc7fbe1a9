// Customer orders: taking one with its ticket, the order list, its query and delete.

#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "sales/CustomerOrder.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/CusYDDlg.h"
#include "sales/ui/CusydglDlg.h"
#include "sales/ui/ExchangeOpeners.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/cusydfindDlg.h"
#include "tests/sales/MemberFixture.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PrinterLines.h"
#include "ui_TfrmCusydfind.h"
#include "ui_TfrmCusYdgl.h"
#include "ui_TfrmCusYd.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qm::test {
namespace {

// Compares the bytes against the named golden file in tests/sales/golden/order, a folder found
// from this source file's own path through __FILE__, so the check works from any working
// directory.
void expectOrderGolden(const QString& name, const QByteArray& actual)
{
    test::expectGolden(goldenFolder(u"tests/sales/golden/order"_s, __FILE__), name, actual);
}

// Gathers the field from each record in row order, cut to its first 10 characters, so a comparison
// checks both which rows the query holds and their order; the field index is looked up once,
// before the loop.
QStringList columnHeads(const DataSet& data, const QString& field)
{
    QStringList out;
    const int f = data.fieldIndex(field);
    for (int r = 0; r < data.recordCount(); ++r)
        out << data.value(r, f).toString().left(10);
    return out;
}

// Runs once for each engine given to INSTANTIATE_TEST_SUITE_P below, so every query the windows
// issue is checked on each database.
class CustomerOrderTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        // Two colours, so the order window's colour box holds exactly 2 entries and index 1 is the
        // second of them.
        db().exec(u"insert into [服装颜色] ([颜色名称],[代码]) values ('红','01'),('蓝','02')"_s);
        registerExchangeOpeners();
    }
    // Clears the text job starter and the openers for N111, N26, N27 and SpeedButton10, so the
    // windows of one test are not opened by the next one.
    void TearDown() override
    {
        setTextJobStarter({});
        for (const char16_t* item : {u"N111", u"N26", u"N27"})
            registerOpener(QString::fromUtf16(item), {});
        registerPosOpener(u"SpeedButton10"_s, {});
        // Every answer queued with answerNext and every window queued with next must have been
        // used by the end of the test.
        EXPECT_EQ(ui.pendingAnswers(), 0) << "a scripted answer or window was not used";
        MemberTest::TearDown();
    }

    // Creates or truncates port.bin under home, so the golden comparison sees only the bytes this
    // test prints.
    QString emptyPort()
    {
        const QString path = home.file(u"port.bin"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        return path;
    }

    // Fills every box of the order window; the size, customer name and phone are always the same,
    // and only code, colour, quantity and deposit vary.
    static void fill(TfrmCusYd* w, const QString& code, const QString& colour, const QString& quantity,
                     const QString& deposit)
    {
        w->ui->Edit1->setText(code);
        w->ui->ComboBox1->setCurrentIndex(w->ui->ComboBox1->findText(colour));
        w->ui->Edit2->setText(u"XL"_s);
        w->ui->Edit3->setText(quantity);
        w->ui->Edit4->setText(deposit);
        w->ui->Edit5->setText(u"王女士"_s);
        w->ui->Edit6->setText(u"13912345678"_s);
    }
};

// The refusals in their order, then an order without deposit saved with 0 and printed on
// the port and on the Windows printer: the two boxes 备注信息 and 电话姓名 under their
// labels on the port and swapped on the printer, the day of printing as the order date.
TEST_P(CustomerOrderTest, OrderTakenAndPrinted)
{
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    loginSession().PrintPost = emptyPort();
    loginSession().PrintTitle = u"岚禾服饰"_s;
    PrinterLines printer;
    printer.install();
    open<TfrmCusYd>(u"N26"_s, [&](TfrmCusYd* w) {
        checkFitsAndShoot(w);
        EXPECT_EQ(w->ui->ComboBox1->count(), 2);
        EXPECT_TRUE(w->ui->ComboBox1->currentText().isEmpty());
        // Each click below hits the next refusal in turn; the message list at the end checks their
        // order.
        w->ui->BitBtn1->click();
        // The full-width space U+3000 counts as blank, just like an ordinary space.
        w->ui->Edit1->setText(u" \u3000"_s);   // blanks are no code
        w->ui->BitBtn1->click();
        w->ui->Edit1->setText(u" A1001 "_s);
        w->ui->BitBtn1->click();
        w->ui->ComboBox1->setCurrentIndex(1);
        w->ui->BitBtn1->click();
        w->ui->Edit3->setText(u"两件"_s);
        w->ui->BitBtn1->click();
        // A value too large for the number parser is refused as not a number, not as out of range.
        w->ui->Edit3->setText(u"1e308"_s);
        w->ui->BitBtn1->click();
        w->ui->Edit3->setText(u"1000000"_s);
        w->ui->BitBtn1->click();
        w->ui->Edit3->setText(u"2"_s);
        w->ui->Edit4->setText(u"5元"_s);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages(), (QStringList{u"请输入产品编码！"_s, u"请输入产品编码！"_s, u"请选择产品颜色！"_s,
                                              u"请输入订货数量！"_s, u"“两件”不是有效的数值！"_s,
                                              u"“1e308”不是有效的数值！"_s,
                                              u"“1000000”超出允许的范围，大小不能超过 999999！"_s,
                                              u"“5元”不是有效的数值！"_s}));
        // Only the icon of the last refusal is checked.
        EXPECT_EQ(ui.shown().last().icon, MsgIcon::Error);
        EXPECT_EQ(count(u"select count(*) from [顾客订货]"_s), 0);

        // Clears the recorded messages so the next check sees only the confirmation.
        ui.clear();
        // The code keeps its surrounding spaces; the query below shows it is stored untrimmed. An
        // empty deposit is saved as a zero Money.
        fill(w, u" A1001 "_s, u"蓝"_s, u"2"_s, QString());
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 20));
        // Answers Yes to the question asked after the save, so the ticket is printed.
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages(), QStringList{u"顾客订货成功！是否打印票据？"_s});
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    QSqlQuery q = db().select(u"select [产品编码],[产品颜色],[产品尺码],[数量],[定金],[顾客姓名],[联系电话],[订货日期],"
                              "[操作员] from [顾客订货]"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u" A1001 "_s);
    EXPECT_EQ(q.value(1).toString(), u"蓝"_s);
    EXPECT_EQ(q.value(2).toString(), u"XL"_s);
    EXPECT_EQ(q.value(3).toDouble(), 2);
    EXPECT_EQ(Money::fromVariant(q.value(4)), Money());
    EXPECT_EQ(q.value(5).toString(), u"王女士"_s);
    EXPECT_EQ(q.value(6).toString(), u"13912345678"_s);
    // The picker's date is stored as the order date; left(10) drops any time part the engine adds.
    EXPECT_EQ(q.value(7).toString().left(10), u"2026-12-20"_s);
    EXPECT_EQ(q.value(8).toString(), u"店员甲"_s);
    EXPECT_FALSE(q.next());

    expectOrderGolden(u"port.bin"_s, readFile(loginSession().PrintPost));
    EXPECT_EQ(printer.jobs, 1);
    // The captured printer lines are joined by newlines with one trailing newline, the layout of
    // printer.txt.
    expectOrderGolden(u"printer.txt"_s, printer.lines.join(u'\n').toUtf8() + '\n');
}

// A receipt port that is not ready: the order stays saved, the window open, nothing on
// the Windows printer.
TEST_P(CustomerOrderTest, PortNotReadyKeepsTheOrderAndTheWindow)
{
    loginSession().PrintToPort = true;
    loginSession().PrintToPrinter = true;
    // A path inside a folder that does not exist, so the receipt port cannot be opened.
    loginSession().PrintPost = home.file(u"no/such/folder/port.bin"_s);
    PrinterLines printer;
    printer.install();
    open<TfrmCusYd>(u"N26"_s, [&](TfrmCusYd* w) {
        fill(w, u"A1002"_s, u"红"_s, u"1"_s, u"50"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages().last(), u"小票打印设置未准备好！"_s);
        EXPECT_NE(w->result(), QDialog::Accepted);
    });
    // The order with deposit 50 is saved even though printing failed.
    EXPECT_EQ(count(u"select count(*) from [顾客订货] where [定金]=50"_s), 1);
    EXPECT_EQ(printer.jobs, 0);
}

// The list oldest first with the deposit sum, the query by a field and by the day, the
// close box after a 确定 repeating it, delete on a Yes, the export.
TEST_P(CustomerOrderTest, OrdersListedQueriedAndDeleted)
{
    // Dates 12-10, 12-01 and 12-12, so oldest first gives B2, A1, C3, and the deposit sum is 20.5
    // + 0 + 30 = 50.50.
    db().exec(u"insert into [顾客订货] ([产品编码],[产品颜色],[产品尺码],[数量],[定金],[顾客姓名],[联系电话],[订货日期],"
              "[操作员]) values ('A1','红','M',1,20.5,'王','139','2026-12-10','甲'),"
              "('B2','蓝','L',2,0,'李','138','2026-12-01','乙'),('C3','红','S',1,30,'张','139','2026-12-12','甲')"_s);
    open<TfrmCusYdgl>(u"N27"_s, [&](TfrmCusYdgl* w) {
        checkFitsAndShoot(w);
        EXPECT_EQ(columnHeads(*w->ADOQuery1, u"产品编码"_s), (QStringList{u"B2"_s, u"A1"_s, u"C3"_s}));
        EXPECT_EQ(w->ui->DBGridEh1->footerText(4), u"50.50"_s);

        // Queues the handler for the query window that the next ToolButton2 click opens.
        next<TfrmCusydfind>([&](TfrmCusydfind* d) {
            checkFitsAndShoot(d);
            d->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"请选择查询条件!"_s);
            d->ui->ComboBox1->setCurrentText(u"联系电话"_s);
            // A value with quotes; the empty list after it shows it was matched as a literal phone
            // value.
            d->ui->Edit1->setText(u"139' or '1'='1"_s);
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton2->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        next<TfrmCusydfind>([&](TfrmCusydfind* d) {
            // The chosen field is kept between openings, but the text is cleared.
            EXPECT_EQ(d->ui->ComboBox1->currentText(), u"联系电话"_s);   // kept from the last time
            EXPECT_TRUE(d->ui->Edit1->text().isEmpty());
            d->ui->Edit1->setText(u"139"_s);
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton2->click();
        // Phone 139 matches A1 and C3, still listed oldest first.
        EXPECT_EQ(columnHeads(*w->ADOQuery1, u"产品编码"_s), (QStringList{u"A1"_s, u"C3"_s}));
        next<TfrmCusydfind>([&](TfrmCusydfind* d) {
            d->ui->ComboBox1->setCurrentText(u"订货日期"_s);
            // Choosing the date field swaps the text box for the date picker.
            EXPECT_TRUE(d->ui->DateTimePicker1->isVisibleTo(d));
            EXPECT_FALSE(d->ui->Edit1->isVisibleTo(d));
            d->ui->DateTimePicker1->setDate(QDate(2026, 12, 12));
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton2->click();
        EXPECT_EQ(columnHeads(*w->ADOQuery1, u"产品编码"_s), QStringList{u"C3"_s});
        w->ui->ToolButton3->click();
        // The window is closed without 确定, and the list afterwards still shows C3, the last query
        // repeated.
        next<TfrmCusydfind>([&](TfrmCusydfind*) {});   // the close box
        w->ui->ToolButton2->click();
        EXPECT_EQ(columnHeads(*w->ADOQuery1, u"产品编码"_s), QStringList{u"C3"_s});

        // No keeps all three rows in the table.
        ui.answerNext(MsgAnswer::No);
        w->ui->ToolButton1->click();
        EXPECT_EQ(count(u"select count(*) from [顾客订货]"_s), 3);
        // Yes deletes only the current row, C3; the check after the window closes confirms it is
        // gone.
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton1->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        w->ui->ToolButton3->click();
        ui.clear();
        w->ui->ToolButton4->click();
        // The export shows exactly one thing, a sheet opened.
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().kind, u"openSheet"_s);
    });
    EXPECT_EQ(count(u"select count(*) from [顾客订货] where [产品编码]='C3'"_s), 0);
}

// Names each instance after its engine through engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, CustomerOrderTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
