// What follows a stored bill: the receipt on the port, on the Windows printer and through
// the shop's template, copy after copy, and the printer component underneath.

#include "core/base/Gbk.h"
#include "core/platform/Report.h"
#include "core/platform/SkinEngine.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/dyDlg.h"
#include "tests/sales/PrintTableFault.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/GoldenFiles.h"
#include "ui_TfrmSellMan.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// A printer that keeps what is drawn on it: 20 pixels to a Chinese character, lines 30
// high. It notes how long the receipt port's file was when each job started, which tells
// the order of the outputs.
struct PrinterLog {
    struct Job {
        int printerIndex = -1;
        int fontSize = 0;
        qint64 portBytesAtStart = -1;
        QList<std::tuple<int, int, QString>> drawn;
        bool finished = false;
    };
    QList<Job> jobs;
    QString port;
    bool failEnd = false;

    void install()
    {
        setTextJobStarter([this](int index, int fontSize, QString*) -> std::unique_ptr<TextPrintJob> {
            Job job;
            job.printerIndex = index;
            job.fontSize = fontSize;
            job.portBytesAtStart = port.isEmpty() ? -1 : QFileInfo(port).size();
            jobs << job;
            return std::make_unique<Recorder>(this, int(jobs.size()) - 1);
        });
    }

    class Recorder : public TextPrintJob {
    public:
        Recorder(PrinterLog* log, int job) : m_log(log), m_job(job) {}
        int charWidth() const override { return 20; }
        int lineHeight() const override { return 30; }
        void drawText(int x, int y, const QString& text) override { m_log->jobs[m_job].drawn << std::tuple{x, y, text}; }
        bool finish(QString* error) override
        {
            m_log->jobs[m_job].finished = true;
            if (m_log->failEnd)
                *error = u"打印任务失败"_s;
            return !m_log->failEnd;
        }

    private:
        PrinterLog* m_log;
        int m_job;
    };
};

// A printer that writes a PDF file in place of the printer of the index.
void printToPdf(const QString& path)
{
    setPrinterOpener([path](int, QString*) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
}

TEST(CustPrinter, TextAdvancesHalfACharacterPerByteAndLinesATheirHeightAndAThird)
{
    PrinterLog log;
    log.install();
    TCustPrinter printer;
    EXPECT_EQ(printer.PrinterIndex, 0);
    EXPECT_EQ(printer.PrinterFontSize, 10);
    EXPECT_EQ(printer.PageWidth, 20);
    printer.PrinterIndex = 2;
    printer.PrinterFontSize = 8;
    ASSERT_TRUE(printer.BeginPrint());
    EXPECT_TRUE(printer.active());
    printer.WriteText(u"A1我"_s);     // 4 bytes: 40 pixels on
    printer.WriteText(u"b"_s);
    printer.WriteLine(u"x"_s);        // then a new line: 30 + 30 + 10
    printer.WriteLine(u"谢谢"_s);
    printer.NewLine();
    printer.WriteText(u"end"_s);
    ASSERT_TRUE(printer.EndPrint());
    EXPECT_FALSE(printer.active());

    ASSERT_EQ(log.jobs.size(), 1);
    EXPECT_EQ(log.jobs[0].printerIndex, 2);
    EXPECT_EQ(log.jobs[0].fontSize, 8);
    EXPECT_TRUE(log.jobs[0].finished);
    using D = std::tuple<int, int, QString>;
    EXPECT_EQ(log.jobs[0].drawn, (QList<D>{D{10, 30, u"A1我"_s}, D{50, 30, u"b"_s}, D{60, 30, u"x"_s},
                                          D{10, 70, u"谢谢"_s}, D{10, 150, u"end"_s}}));

    // a job the printer refuses at its end reports it
    log.failEnd = true;
    ASSERT_TRUE(printer.BeginPrint());
    EXPECT_FALSE(printer.EndPrint());
    EXPECT_EQ(printer.errorString(), u"打印任务失败"_s);
    setTextJobStarter({});
}

TEST(CustPrinter, PrintsOnARealPrinterAndRefusesAPrinterThatIsNotThere)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"receipt.pdf"_s);
    printToPdf(pdf);
    TCustPrinter printer;
    ASSERT_TRUE(printer.BeginPrint()) << printer.errorString().toStdString();
    EXPECT_GT(printer.charWidth(), 0);
    EXPECT_GT(printer.lineHeight(), 0);
    EXPECT_EQ(printer.cursorX(), printer.charWidth() / 2);
    EXPECT_EQ(printer.cursorY(), printer.lineHeight());
    printer.WriteLine(u"岚禾服装店"_s);
    ASSERT_TRUE(printer.EndPrint());
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    setPrinterOpener({});

    // the system's printers: there is none at this index
    printer.PrinterIndex = TCustPrinter::GetPrinters().size() + 5;
    EXPECT_FALSE(printer.BeginPrint());
    EXPECT_EQ(printer.errorString(), printerNotReadyMessage());
    EXPECT_FALSE(printer.active());
}

class CheckoutPrint : public SellManTest {
protected:
    void TearDown() override
    {
        setTextJobStarter({});
        setPrinterOpener({});
        SellManTest::TearDown();
    }

    QString emptyPort()
    {
        const QString path = home.file(u"port.bin"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        return path;
    }

    // A member bill of 199.9 (the belt and a red S shirt at 0.8, a blue S shirt free),
    // 50 from the card, the rest in cash.
    TfrmSellMan* memberBill()
    {
        TfrmSellMan* pos = showPos();
        pos->ui->CheckBox1->setChecked(true);
        pos->ui->RadioButton2->click();
        pos->ui->Edit1->setText(u"M001"_s);
        QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        scan(u"B2002"_s);
        scan(u"A10010101"_s);
        pos->ui->CheckBox3->click();
        press(Qt::Key_F3);
        scan(u"A10010201"_s);
        EXPECT_EQ(pos->ui->Edit12->text(), u"159.2"_s);
        pos->ui->Edit10->setText(u"50"_s);
        pos->ui->ComboBox1->setCurrentIndex(pos->ui->ComboBox1->findText(u"王五"_s));
        return pos;
    }

    // Enter in the cash box; a box the tenders left at 0 gets what is due first.
    void sell()
    {
        if (frmSellMan->ui->Edit18->text() == u"0")
            frmSellMan->ui->Edit18->setText(frmSellMan->ui->Edit12->text());
        frmSellMan->ui->Edit18->setFocus();
        QTest::keyClick(frmSellMan->ui->Edit18, Qt::Key_Return);
    }
};

// Two copies with both outputs on: port, printer, port, printer; the printer gets the
// receipt's own layout on printer 1 in 8 points.
TEST_F(CheckoutPrint, CopiesAlternateBetweenThePortAndTheWindowsPrinter)
{
    const QString port = emptyPort();
    qm::loginSession().PrintToPort = true;
    qm::loginSession().PrintPost = port;
    qm::loginSession().PrintToPrinter = true;
    qm::loginSession().PrinterLayout = u"58MM"_s;
    qm::loginSession().PrinterIndex = 1;
    qm::loginSession().ReceiptCopies = 2;
    qm::loginSession().PrintTitle = u"岚禾服装店"_s;
    qm::loginSession().PrintEnd1 = u"谢谢惠顾"_s;
    PrinterLog log;
    log.port = port;
    log.install();

    TfrmSellMan* pos = memberBill();
    const RetailReceiptData bill = posReceiptData(*pos->Bill);
    const ReceiptTexts texts = loginReceiptTexts();
    sell();
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());

    const QByteArray oneReceipt = portPrinterBytes(retailReceiptPortLines(bill, texts));
    EXPECT_EQ(readFile(port), oneReceipt + oneReceipt);
    ASSERT_EQ(log.jobs.size(), 2);
    QStringList expected;
    for (const QByteArray& line : retailReceiptPrinterLines(bill, texts))
        expected << Gbk::decode(line);
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        const PrinterLog::Job& job = log.jobs[j];
        EXPECT_EQ(job.portBytesAtStart, oneReceipt.size() * (j + 1));
        EXPECT_EQ(job.printerIndex, 1);
        EXPECT_EQ(job.fontSize, 8);
        EXPECT_TRUE(job.finished);
        // every line that has text, one under the other from the left margin
        QStringList drawn;
        for (int i = 0; i < job.drawn.size(); ++i) {
            const auto& [x, y, text] = job.drawn[i];
            EXPECT_EQ(x, 10);
            drawn << text;
        }
        QStringList printed = expected;
        printed.removeAll(QString());
        EXPECT_EQ(drawn, printed);
        EXPECT_EQ(drawn.first(), u"    岚禾服装店"_s);
        EXPECT_EQ(drawn.at(drawn.indexOf(u"销售日期: 2026-12-14 10:30:15"_s) + 1), QString(32, u'-'));
        EXPECT_EQ(drawn.last(), u"谢谢惠顾"_s);
    }
    // the lines stand one line height and a third apart; the empty second closing line
    // takes its place too
    const auto& job = log.jobs[0].drawn;
    EXPECT_EQ(std::get<1>(job[0]), 30);
    EXPECT_EQ(std::get<1>(job[1]), 70);
    EXPECT_EQ(std::get<1>(job.last()), 30 + 40 * (int(expected.size()) - 4));
}

TEST_F(CheckoutPrint, TheOutputsFollowTheLoginSettings)
{
    struct Case {
        const char* name;
        bool toPort, toPrinter;
        QString layout;
        int copies;
        bool receiptBox;   // "打小票"
        int portReceipts, printerJobs, templateShows;
    };
    const Case cases[] = {
        {"10CM prints nothing on the Windows printer", false, true, u"10CM"_s, 1, true, 0, 0, 0},
        {"no copies print nothing", true, true, u"58MM"_s, 0, true, 0, 0, 0},
        {"打小票 not ticked prints nothing", true, true, u"58MM"_s, 2, false, 0, 0, 0},
        {"the port alone", true, false, u"58MM"_s, 1, true, 1, 0, 0},
        {"the shop's template, once per copy", false, true, u"自定义"_s, 2, true, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString port = emptyPort();
        qm::loginSession().PrintPost = port;
        qm::loginSession().PrintToPort = c.toPort;
        qm::loginSession().PrintToPrinter = c.toPrinter;
        qm::loginSession().PrinterLayout = c.layout;
        qm::loginSession().ReceiptCopies = c.copies;
        PrinterLog log;
        log.install();
        TfrmSellMan* pos = showPos();
        pos->ui->CheckBox1->setChecked(c.receiptBox);
        scan(u"B2002"_s);
        pos->ui->Edit18->setText(u"100"_s);
        const QByteArray oneReceipt =
            portPrinterBytes(retailReceiptPortLines(posReceiptData(*pos->Bill), loginReceiptTexts()));
        sell();
        EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());
        EXPECT_EQ(readFile(port), oneReceipt.repeated(c.portReceipts));
        EXPECT_EQ(log.jobs.size(), c.printerJobs);
        EXPECT_EQ(modals(), QStringList(c.templateShows, u"Tfrmdy"_s));
    }
}

// The template's rows and variables: a sale line's 合计 is its undiscounted amount, a
// gift's is 0; the member's values are there on a member bill only.
TEST_F(CheckoutPrint, TheShopTemplateGetsTheLinesAndTheBillsValues)
{
    qm::loginSession().PrintToPrinter = true;
    qm::loginSession().PrinterLayout = u"自定义"_s;
    qm::loginSession().ReceiptCopies = 1;
    SaleLine before;
    before.goodsCode = u"上一张"_s;
    writePrintTable(db(), u"店员甲"_s, {before}, {});   // this till's last receipt
    db().exec(u"insert into [打印表] ([操作员],[产品货号]) values (?,?)"_s, {u"店员乙"_s, u"别人的"_s});
    // what the shop's template makes of them
    QStringList printed;
    ui.onModal([&](QObject* o) {
        auto* choice = qobject_cast<Tfrmdy*>(o);
        EXPECT_NE(choice, nullptr);
        if (!choice)
            return 0;
        EXPECT_EQ(choice->windowTitle(), u"选项"_s);
        EXPECT_EQ(choice->Mode, u"零售"_s);
        EXPECT_EQ(choice->Report, frmSellMan->frReport1.get());
        EXPECT_TRUE(choice->Report->loadTemplate(Tfrmdy::templateName(choice->Mode)));
        EXPECT_TRUE(choice->Report->prepare()) << choice->Report->errorString().toStdString();
        for (const PreparedPage& page : choice->Report->prepared().pages)
            for (const PreparedItem& item : page.items)
                printed << item.text;
        choice->BitBtn3->click();   // 关闭打印
        return choice->result();
    });
    TfrmSellMan* pos = memberBill();
    const QList<QPair<QString, QString>> expectedVariables = posReceiptVariables(*pos->Bill);
    sell();
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());

    EXPECT_EQ(expectedVariables,
              (QList<QPair<QString, QString>>{
                  {u"dyTime"_s, u"2026-12-14 10:30"_s}, {u"dyDh"_s, u"2026121401000"_s},
                  {u"dySy"_s, u"店员甲"_s}, {u"dyHy"_s, u"M001"_s}, {u"dyYe"_s, u"50.00"_s},
                  {u"dyJf"_s, u"65"_s}, {u"dyJfbc"_s, u"15"_s}, {u"dyYs"_s, u"159.2"_s},
                  {u"dySk"_s, u"0.0"_s}, {u"dyKk"_s, u"50"_s}, {u"dyYhq"_s, u"0.0"_s},
                  {u"dyGz"_s, u"0.0"_s}, {u"dySlhj"_s, u"2"_s}, {u"dyTxy"_s, u"王五"_s},
                  {u"dyGkzf"_s, u"109.2"_s}, {u"dyZl"_s, u"0.00"_s}}));
    for (const QString& text : {u"单号：2026121401000"_s, u"收银：店员甲"_s, u"导购：王五"_s, u"皮带"_s,
                                u"男士衬衫"_s, u"会员卡号：M001"_s, u"卡内余额：50.00"_s, u"累计积分：65"_s,
                                u"应收：159.2"_s})
        EXPECT_TRUE(printed.contains(text)) << text.toStdString() << " in " << joined(printed);

    // this till's rows were replaced, the other user's kept
    auto q = db().select(u"select [条形码],[产品货号],[产品名称],[颜色],[尺码],[单位],[单价],[数量],[折扣],"
                         "[合计],[打折价] from [打印表] where [操作员]=? order by [qm_key]"_s,
                         {u"店员甲"_s});
    struct Row { QString code, colour; double quantity, discount; Money full, amount; };
    const Row expected[] = {{u"B2002"_s, u"黑"_s, 1, 0.8, m("99"), m("79.2")},
                            {u"A1001"_s, u"红"_s, 1, 0.8, m("100"), m("80")},
                            {u"A1001"_s, u"蓝"_s, 1, 0.8, Money(), Money()}};
    for (const Row& e : expected) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toString(), e.code);
        EXPECT_EQ(q.value(3).toString(), e.colour);
        EXPECT_EQ(q.value(7).toDouble(), e.quantity);
        EXPECT_EQ(q.value(8).toDouble(), e.discount);
        EXPECT_EQ(Money::fromVariant(q.value(9)), e.full);
        EXPECT_EQ(Money::fromVariant(q.value(10)), e.amount);
    }
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db().scalar(u"select [产品货号] from [打印表] where [操作员]=?"_s, {u"店员乙"_s}).toString(), u"别人的"_s);

    // a retail bill leaves the member's variables empty
    scan(u"B2002"_s);
    for (const auto& [name, value] : posReceiptVariables(*pos->Bill)) {
        if (name == u"dyHy" || name == u"dyYe" || name == u"dyJf" || name == u"dyJfbc") {
            EXPECT_TRUE(value.isEmpty()) << name.toStdString();
        }
    }
}

// Rows of the template that cannot be written whole are no receipt: nothing goes through
// the template, the operator's last receipt stays as it was, and the checkout stops with
// the stored bill on screen, saying it can be reprinted.
TEST_F(CheckoutPrint, AReceiptWhoseRowsCannotBeWrittenIsNotPrinted)
{
    qm::loginSession().PrintToPrinter = true;
    qm::loginSession().PrinterLayout = u"自定义"_s;
    qm::loginSession().ReceiptCopies = 2;
    db().exec(u"insert into [打印表] ([操作员],[产品货号]) values (?,?)"_s, {u"店员甲"_s, u"上一张"_s});
    injectPrintTableFault(db(), engine(), PrintTableFault::Insert, u"A1001"_s);   // the second line
    TfrmSellMan* pos = memberBill();
    sell();
    EXPECT_EQ(messages(), QStringList{u"messageDlg|"_s + receiptNotPreparedMessage(true)}) << joined(messages());
    EXPECT_TRUE(modals().isEmpty()) << joined(modals());
    EXPECT_EQ(db().scalar(u"select count(*) from [销售汇总] where [单号]=?"_s, {pos->Bill->billNo}).toInt(), 1);
    EXPECT_EQ(pos->Bill->savedAs, pos->Bill->billNo);
    EXPECT_EQ(db().scalar(u"select count(*) from [销售管理] where [单据号]=?"_s, {pos->Bill->billNo}).toInt(), 3);
    QSqlQuery rows = db().select(u"select [产品货号] from [打印表] where [操作员]=?"_s, {u"店员甲"_s});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), u"上一张"_s);
    EXPECT_FALSE(rows.next());
}

// 直接打印 prints the template on the receipt printer and closes; a template that cannot be
// prepared says why and prints nothing; 关闭打印 prints nothing.
TEST_F(CheckoutPrint, TheChoiceWindowPrintsPreviewsOrCloses)
{
    qm::loginSession().PrintToPrinter = true;
    qm::loginSession().PrinterLayout = u"自定义"_s;
    qm::loginSession().ReceiptCopies = 1;
    const QString pdf = home.file(u"receipt.pdf"_s);
    printToPdf(pdf);

    const auto sellWith = [&](std::function<void(Tfrmdy*)> person) {
        ui.onModal([person](QObject* o) {
            auto* choice = qobject_cast<Tfrmdy*>(o);
            person(choice);
            return choice->result();
        });
        TfrmSellMan* pos = showPos();
        pos->ui->CheckBox1->setChecked(true);
        scan(u"B2002"_s);
        sell();
    };

    sellWith([](Tfrmdy* choice) { choice->BitBtn1->click(); });
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    QFile::remove(pdf);

    // the preview is a window of its own; the choice stays open for 关闭打印
    ui.clear();
    sellWith([this](Tfrmdy* choice) {
        choice->BitBtn2->click();
        EXPECT_EQ(modals(), (QStringList{u"Tfrmdy"_s, u"TfrmYulan"_s}));
        choice->BitBtn3->click();
    });
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // the shop's own template names a field the receipt rows do not have
    QDir().mkpath(home.file(u"report"_s));
    QByteArray broken = readReportSource(u"chkreport.frf"_s);
    ASSERT_FALSE(broken.isEmpty());
    broken.replace("[产品名称]", "[没有的字段]");
    {
        QFile f(shopReportPath(u"chkreport.frf"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(broken);
    }
    ui.clear();
    sellWith([](Tfrmdy* choice) { choice->BitBtn1->click(); });
    ASSERT_EQ(messages().size(), 2);
    // the shop's words; where in the template the fault lies only in the details
    EXPECT_EQ(messages().first(), u"messageDlg|报表模板 chkreport.frf 有错误，没有打印。请用“报表设计”改正它。"_s);
    for (const auto& shown : ui.shown()) {
        if (shown.kind == u"messageDlg") {
            EXPECT_TRUE(shown.detail.contains(u"没有名为“没有的字段”的字段或变量"_s)) << shown.detail.toStdString();
        }
    }
    EXPECT_EQ(messages().last(), u"messageBox|提示|操作成功！"_s);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(frmdy->Mode, u"零售"_s);
    EXPECT_EQ(Tfrmdy::templateName(u"批发"_s), u"chkreportpf.frf"_s);
}

TEST_F(CheckoutPrint, SmokeShowsThePrintChoice)
{
    Tfrmdy* choice = ensureForm(frmdy);
    choice->Mode = u"零售"_s;
    choice->show();
    EXPECT_EQ(choice->windowTitle(), u"选项"_s);
    EXPECT_EQ(choice->BitBtn1->text(), u"直接打印"_s);
    EXPECT_TRUE(choice->BitBtn1->isDefault());
    EXPECT_EQ(choice->BitBtn2->text(), u"打印预览"_s);
    EXPECT_EQ(choice->BitBtn3->text(), u"关闭打印"_s);
    EXPECT_TRUE(SkinEngine::instance().isRegistered(choice));
    expectFitsSmallScreen(choice);
    saveScreenshot(choice);
    // Esc closes it without printing
    QTest::keyClick(choice, Qt::Key_Escape);
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(choice->result(), QDialog::Rejected);
}

// A points rate of 0 earns no points; the receipt still prints and the checkout ends.
TEST_F(CheckoutPrint, APointsRateOfZeroPrintsNoPoints)
{
    db().exec(u"update [系统信息] set [消费金额]=0"_s);
    const QString port = emptyPort();
    qm::loginSession().PrintToPort = true;
    qm::loginSession().PrintPost = port;
    qm::loginSession().ReceiptCopies = 1;
    TfrmSellMan* pos = memberBill();
    ASSERT_EQ(pos->Bill->pointsRate, 0);
    sell();
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s}) << joined(messages());
    const QByteArray sent = readFile(port);
    EXPECT_TRUE(sent.contains(Gbk::encode(u"本次积分: 0\r\n总共积分: 50\r\n"_s)));
    EXPECT_EQ(db().scalar(u"select [积分] from [会员资料] where [卡号]='M001'"_s).toDouble(), 50);
}

// Two tills on one login printing through the shop's template at once: each prints the
// lines it wrote, and its rows stay whatever the other till prints meanwhile.
class PrintTableDesks : public ::testing::TestWithParam<Engine> {};

TEST_P(PrintTableDesks, TwoTillsOnOneLoginEachPrintTheirOwnLines)
{
    TestDatabase till(GetParam());
    const std::unique_ptr<Database> otherTill = till.openAnother();
    const QString op = u"店员甲"_s;
    const auto lines = [](const QStringList& codes) {
        QList<SaleLine> out;
        for (const QString& code : codes) {
            SaleLine l;
            l.goodsCode = code;
            l.quantity = 1;
            out << l;
        }
        return out;
    };
    const auto printed = [&](Database& db) {
        const ReportRows rows = readPrintTable(db, op);
        const qsizetype code = rows.fields.indexOf(u"产品货号"_s);
        QStringList out;
        for (const QVariantList& row : rows.rows)
            out << row.value(code).toString();
        return out;
    };
    writePrintTable(till.db(), op, lines({u"A1001"_s, u"B2002"_s}), {});
    writePrintTable(*otherTill, op, lines({u"C3003"_s}), lines({u"G0001"_s}));
    EXPECT_EQ(printed(till.db()), (QStringList{u"A1001"_s, u"B2002"_s}));
    EXPECT_EQ(printed(*otherTill), (QStringList{u"C3003"_s, u"G0001"_s}));
    writePrintTable(till.db(), op, lines({u"D4004"_s}), {});
    EXPECT_EQ(printed(till.db()), QStringList{u"D4004"_s});
    EXPECT_EQ(printed(*otherTill), (QStringList{u"C3003"_s, u"G0001"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PrintTableDesks, ::testing::ValuesIn(testEngines()), engineParamName);

} // namespace
} // namespace qm::test
