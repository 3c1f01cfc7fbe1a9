// The sales query windows driven as a person does: the menu items and POS buttons that
// open them, the condition dialog, the lists with their colours and footers, the daily
// report and the receipt reprint.

#include "core/base/Gbk.h"
#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/HistoryIfDlg.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/SaleQueryGrids.h"
#include "sales/ui/SellHistoryDlg.h"
#include "sales/ui/allfindDlg.h"
#include "sales/ui/bdDlg.h"
#include "sales/ui/qtSellFinDlg.h"
#include "sales/ui/seldateDlg.h"
#include "sales/ui/songDlg.h"
#include "sales/ui/syDlg.h"
#include "sales/ui/thFindDlg.h"
#include "sales/ui/yybbDlg.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "tests/sales/PrintTableFault.h"
#include "tests/sales/SaleQueryFixture.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PrinterLines.h"
#include "tests/support/SaleRows.h"
#include "tests/support/ScrolledList.h"
#include "tests/support/SmallScreen.h"
#include "ui_Tfrmbd.h"
#include "ui_TfrmYybb.h"
#include "ui_TfrmSy.h"
#include "ui_TfrmSelDate.h"
#include "ui_TfrmQtSellFind.h"
#include "ui_TfrmHistoryIf.h"
#include "ui_SaleLineListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qm::test {
namespace {

QString cell(const ListGrid* grid, int row, const QString& field)
{
    // Reads a cell's display text, finding the column by field name so tests do not depend on
    // column positions.
    return grid->model()->displayText(row, grid->columnIndex(field));
}

QStringList column(const ListGrid* grid, const QString& field)
{
    // Collects one field over every row the model holds, in row order.
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << cell(grid, r, field);
    return out;
}

QColor background(const ListGrid* grid, int row)
{
    // Reads the background of the row's cell in column 2; an invalid QColor means the row is not
    // tinted.
    return grid->model()->index(row, 2).data(Qt::BackgroundRole).value<QColor>();
}

void expectReprintGolden(const QString& name, const QByteArray& actual)
{
    // Reprint golden files live in their own folder beside the receipt ones.
    test::expectGolden(goldenFolder(u"tests/sales/golden/reprint"_s, __FILE__), name, actual);
}

class SaleQueryWindows : public SaleQueryTest {
protected:
    void TearDown() override
    {
        // The text job starter is reset before the fixture's own TearDown, so no later test
        // inherits it.
        setTextJobStarter({});
        SaleQueryTest::TearDown();
    }

    // 开始查询 (or 查询记录) with `person` filling the condition dialog.
    void query(QToolButton* button, const std::function<void(TfrmHistoryIf*)>& person)
    {
        // The handler returns the dialog's result after the person acts, so the window sees an
        // accept or cancel exactly as the dialog decided.
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmHistoryIf*>(o);
            person(d);
            return d->result();
        });
        button->click();
    }
};

TEST_P(SaleQueryWindows, TheFourLineListsOpenEmptyAndShowTheirLines)
{
    struct Case {
        QString item;
        QString caption;
        QStringList codes;
    };
    // Each menu item opens its own list window; the expected codes are those of the matching query
    // list, in its order.
    const QList<Case> cases{
        {u"N9"_s, u"销售记录"_s, {u"J01"_s, u"T01"_s, u"a%b_c"_s, u"axb_c"_s, u"A01"_s, u"A02"_s}},
        {u"N113"_s, u"退货记录"_s, {u"T01"_s}},
        {u"N16"_s, u"赠送记录"_s, {u"G01"_s}},
        {u"N114"_s, u"全部明细"_s,
         {u"J01"_s, u"T01"_s, u"G01"_s, u"T01"_s, u"a%b_c"_s, u"axb_c"_s, u"A01"_s, u"A02"_s}},
    };
    for (const Case& c : cases) {
        open<SaleLineListWindow>(c.item, [&](SaleLineListWindow* w) {
            EXPECT_EQ(w->windowTitle(), c.caption);
            EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
            // The list opens without querying; lines appear only after ToolButton2.
            EXPECT_FALSE(w->ADOQuery1->isActive());
            // read as scrolled, as a shop with years of sales is
            readAsScrolled(*w->ui->DBGridEh1, 2, 2);
            w->ui->ToolButton2->click();
            w->ADOQuery1->waitForCount();   // the rows past the first ones follow the count
            // A short result may arrive unpaged; either way the column must list every line.
            EXPECT_TRUE(w->ADOQuery1->isPaged() || w->ADOQuery1->recordCount() <= 2);
            EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), c.codes) << c.item.toStdString();
            expectFitsSmallScreen(w);
            saveScreenshot(w);
        });
    }
    // the all-lines footer: quantities, amounts and the count of lines over every row
    const ListGrid* all = frmAllFind->ui->DBGridEh1;
    EXPECT_EQ(all->footerText(all->columnIndex(u"服装编码"_s)), u"合计"_s);
    // Quantities sum to 1+2+1-1+1+1+1+3=9. Amounts sum to
    // 300-50+150+80+1000000.1+234567.79=1235047.89, and the bill column's footer counts the 8
    // lines.
    EXPECT_EQ(all->footerText(all->columnIndex(u"数量"_s)), u"9"_s);
    EXPECT_EQ(all->footerText(all->columnIndex(u"合计"_s)), u"1235047.89"_s);
    EXPECT_EQ(all->footerText(all->columnIndex(u"单据号"_s)), u"8"_s);
    // a return light cyan, a gift light yellow, the rest plain
    EXPECT_EQ(background(all, 0), QColor());
    EXPECT_EQ(background(all, 2), giftRowColour());
    EXPECT_EQ(background(all, 3), returnRowColour());
    // the other lists keep the grid's colours
    EXPECT_EQ(background(frmThFind->ui->DBGridEh1, 0), QColor());
    // the sales list titles: card number after the time, bill after the maker
    const GridSnapshot shot = frmSellHistory->ui->DBGridEh1->snapshot();
    // Titles are checked by position: columns 9 to 11 and 17 to 18.
    EXPECT_EQ(shot.titles.mid(9, 3), (QStringList{u"销售日期"_s, u"时间"_s, u"客户名称"_s}));
    EXPECT_EQ(shot.titles.mid(17, 2), (QStringList{u"厂家"_s, u"单据号"_s}));
}

TEST_P(SaleQueryWindows, TheConditionDialogStartsBlankAtEveryShowAndIsShared)
{
    open<TfrmThFind>(u"N113"_s, [&](TfrmThFind* w) {
        query(w->ui->ToolButton1, [](TfrmHistoryIf* d) {
            EXPECT_EQ(d->windowTitle(), u"查询条件"_s);
            EXPECT_FALSE(d->ui->DateTimePicker1->isEnabled());
            // The dates start disabled and show today, the fixed 2026-12-14.
            EXPECT_EQ(d->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
            expectFitsSmallScreen(d);
            saveScreenshot(d);
            d->ui->Edit1->setText(u"T01"_s);
            d->ui->CheckBox2->setChecked(true);
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), QStringList{u"T01"_s});
        // a quantity that is no number: refused in the dialog, the list as it was
        query(w->ui->ToolButton1, [&](TfrmHistoryIf* d) {
            // The code box is empty at the second show, but the fuzzy tick is kept.
            EXPECT_TRUE(d->ui->Edit1->text().isEmpty());
            EXPECT_TRUE(d->ui->CheckBox2->isChecked());   // 模糊查询 stays
            d->ui->Edit6->setText(u"abc"_s);
            d->ui->BitBtn1->click();
            // The dialog stays unaccepted and raises one message; BitBtn3 then closes it without
            // changing the list.
            EXPECT_FALSE(d->Accepted);
            EXPECT_EQ(messages().size(), 1);
            d->ui->BitBtn3->click();
        });
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), QStringList{u"T01"_s});
    });
    // The message is read after the window closes and must name the refused text.
    EXPECT_TRUE(messages().value(0).contains(u"“abc”不是有效的数字"_s));
    // the same dialog from the gift list, a condition matching nothing
    open<TfrmSong>(u"N16"_s, [&](TfrmSong* w) {
        query(w->ui->ToolButton1, [](TfrmHistoryIf* d) {
            EXPECT_TRUE(d->ui->Edit6->text().isEmpty());
            // Ticking CheckBox1 is what enables the dates. On 2026-12-13 there is no gift, so the
            // query runs yet shows no rows, and the amount footer reads "0".
            d->ui->CheckBox1->setChecked(true);
            EXPECT_TRUE(d->ui->DateTimePicker1->isEnabled());
            d->ui->DateTimePicker1->setDate(QDate(2026, 12, 13));
            d->ui->DateTimePicker2->setDate(QDate(2026, 12, 13));
            d->ui->BitBtn1->click();
        });
        EXPECT_TRUE(w->ADOQuery1->isActive());
        EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), 0);
        EXPECT_EQ(w->ui->DBGridEh1->footerText(w->ui->DBGridEh1->columnIndex(u"合计"_s)), u"0"_s);
    });
}

TEST_P(SaleQueryWindows, TheDrillDownShowsItsLinesOnceThenTheMenuStartsEmpty)
{
    SqlCondition period;
    // The preset limits the next open to 2026-11-30, the day of A01 and A02.
    period.andEquals(u"[销售日期]", u"2026-11-30"_s);
    ensureForm(frmAllFind)->presetQuery(period);
    open<TfrmAllFind>(u"N114"_s, [](TfrmAllFind* w) {
        EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s), (QStringList{u"A01"_s, u"A02"_s}));
        // The drill-down shows its lines in the same query object the list uses.
        EXPECT_EQ(w->ADOQuery2, w->ADOQuery1);
    });
    // The preset is used only once: the next open from the menu starts with no active query.
    open<TfrmAllFind>(u"N114"_s, [](TfrmAllFind* w) { EXPECT_FALSE(w->ADOQuery2->isActive()); });
}

TEST_P(SaleQueryWindows, TheSalesListShowsTheStockMatrixOfTheCurrentLinesItem)
{
    open<TfrmSellHistory>(u"N9"_s, [&](TfrmSellHistory* w) {
        // The stock matrix is closed until lines are listed.
        EXPECT_FALSE(w->ui->Panel2->isOpen());
        readAsScrolled(*w->ui->DBGridEh1, 2, 2);
        w->ui->ToolButton2->click();
        // the jacket line sold the sample shirt, an item by colour and size
        EXPECT_TRUE(w->ui->Panel2->isOpen());
        // The first sales line is J01, linked to the sample shirt, so the panel opens for that
        // item.
        EXPECT_EQ(w->ui->Panel2->itemId(), sample->shirtId);
        EXPECT_TRUE(w->ui->Panel2->isVisibleTo(w));
        EXPECT_EQ(w->ui->Panel2->model()->rowCount(), 2);   // 红 and 蓝, as the stock stands now
        EXPECT_EQ(w->ui->Panel2->model()->headerData(2, Qt::Horizontal).toString(), u"M"_s);
        // a line of no stock item: nothing to show
        w->ADOQuery1->setRecNo(1);
        EXPECT_FALSE(w->ui->Panel2->isOpen());
        w->ADOQuery1->setRecNo(0);
        EXPECT_TRUE(w->ui->Panel2->isOpen());
    });
}

TEST_P(SaleQueryWindows, TheCashierRecordsByOperatorPeriodAndKind)
{
    open<TfrmSy>(u"N4"_s, [&](TfrmSy* w) {
        EXPECT_EQ(w->windowTitle(), u"收银记录"_s);
        EXPECT_EQ(w->ui->ComboBox1->itemText(0), u"全部"_s);
        EXPECT_GE(w->ui->ComboBox1->findText(u"店员乙"_s), 1);
        EXPECT_EQ(w->ui->ComboBox2->currentText(), u"全部"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        // Starts with the default of today and every operator, giving B001 and B002.
        w->ui->ToolButton1->click();   // today, everyone
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), (QStringList{u"B001"_s, u"B002"_s}));
        // the lines of the current bill, the return bill tinted
        EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s), (QStringList{u"J01"_s, u"T01"_s, u"G01"_s}));
        // Row 1, B002, is the return bill and carries the return colour; moving to it shows its
        // single T01 line below.
        EXPECT_EQ(background(w->ui->DBGridEh1, 1), returnRowColour());
        w->ADOQuery1->setRecNo(1);
        EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s), QStringList{u"T01"_s});

        // 店员乙 sales from 2026-11-01 leave only B003.
        w->ui->ComboBox1->setCurrentText(u"店员乙"_s);
        w->ui->DateTimePicker1->setDate(QDate(2026, 11, 1));
        w->ui->ComboBox2->setCurrentText(u"销售"_s);
        w->ui->ToolButton1->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), QStringList{u"B003"_s});
        w->ui->ToolButton2->click();   // every bill whatever the conditions
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), (QStringList{u"B001"_s, u"B002"_s, u"B003"_s, u"B004"_s}));
        // The footer adds all four receivables: 300-50+230+1234567.89=1235047.89.
        EXPECT_EQ(w->ui->DBGridEh1->footerText(w->ui->DBGridEh1->columnIndex(u"应收金额"_s)), u"1235047.89"_s);
        expectFitsSmallScreen(w);
        saveScreenshot(w);
    });
}

TEST_P(SaleQueryWindows, TheFrontDeskQueryShowsTheOperatorsDay)
{
    open<TfrmQtSellFind>(u"SpeedButton14"_s, [&](TfrmQtSellFind* w) {
        EXPECT_EQ(w->windowTitle(), u"销售查询"_s);
        // The label shows the logged-in operator, whose bills alone are listed.
        EXPECT_EQ(w->ui->Label2->text(), u"店员甲"_s);
        // shown: 显示全部 of today, every line of the listed bills
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), (QStringList{u"B001"_s, u"B002"_s}));
        // The lower grid holds every line of both listed bills: B001's three and B002's one.
        EXPECT_EQ(w->ui->DBGridEh2->model()->rowCount(), 4);
        w->ui->ToolButton3->click();   // 退货记录
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), QStringList{u"B002"_s});
        // The front desk uses its own return colour, not the one the other lists use.
        EXPECT_EQ(background(w->ui->DBGridEh1, 0), frontDeskReturnColour());
        EXPECT_EQ(column(w->ui->DBGridEh2, u"合计"_s), QStringList{u"-50"_s});
        // the date alone changes nothing; 销售记录 of that day does
        w->ui->DateTimePicker1->setDate(QDate(2026, 11, 30));
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), QStringList{u"B002"_s});
        w->ui->ToolButton2->click();
        EXPECT_EQ(column(w->ui->DBGridEh1, u"单号"_s), QStringList{u"B004"_s});
        EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s), (QStringList{u"A01"_s, u"A02"_s}));
        expectFitsSmallScreen(w);
        saveScreenshot(w);
    });
    // someone else's bills are never shown
    loginSession().OperatorName = u"店员乙"_s;
    open<TfrmQtSellFind>(u"SpeedButton14"_s, [](TfrmQtSellFind* w) {
        EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), 0);
    });
}

TEST_P(SaleQueryWindows, TheDailyReportOfAPeriod)
{
    struct Case {
        QDate from, to;
        QStringList figures;   // 销售数量 退货数量 实际数量 销售总额 退货总额 实际总额
        int lines;
        int goods;
    };
    const QList<Case> cases{
        {QDate(2026, 12, 13), QDate(2026, 12, 14), {u"6"_s, u"-1"_s, u"5"_s, u"530.00"_s, u"-50.00"_s, u"480.00"_s}, 6, 5},
        {QDate(2026, 11, 30), QDate(2026, 11, 30),
         {u"4"_s, u"0"_s, u"4"_s, u"1234567.89"_s, u"0.00"_s, u"1234567.89"_s}, 2, 2},
        {QDate(2026, 1, 1), QDate(2026, 1, 2), {u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}, 0, 0},
    };
    for (const Case& c : cases) {
        // Two handlers are queued in order: the period dialog first, then the report it leads to.
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmSelDate*>(o);
            EXPECT_EQ(d->windowTitle(), u"选择时间段"_s);
            // The dialog starts unaccepted; only BitBtn1 accepts it, and the handler then returns
            // 1 so the report follows.
            EXPECT_FALSE(d->Accepted);
            expectFitsSmallScreen(d);
            saveScreenshot(d);
            d->ui->DateTimePicker1->setDate(c.from);
            d->ui->DateTimePicker2->setDate(c.to);
            d->ui->BitBtn1->click();
            return 1;
        });
        ui.onModal([&](QObject* o) {
            auto* w = qobject_cast<TfrmYybb*>(o);
            EXPECT_EQ(w->ui->Label2->text(), dailyReportPeriodText(c.from, c.to));
            EXPECT_EQ((QStringList{w->ui->Label4->text(), w->ui->Label6->text(), w->ui->Label8->text(), w->ui->Label10->text(),
                                   w->ui->Label12->text(), w->ui->Label14->text()}),
                      c.figures);
            EXPECT_EQ(w->ui->DBGridEh1->model()->rowCount(), c.lines);
            EXPECT_EQ(w->ui->DBGridEh2->model()->rowCount(), c.goods);
            // Only the first case has enough lines to check ordering.
            if (c.lines == 6) {
                // most sold first in the detail, byte order of the code in the summary
                EXPECT_EQ(column(w->ui->DBGridEh1, u"服装编码"_s),
                          (QStringList{u"T01"_s, u"G01"_s, u"J01"_s, u"a%b_c"_s, u"axb_c"_s, u"T01"_s}));
                EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s),
                          (QStringList{u"G01"_s, u"J01"_s, u"T01"_s, u"a%b_c"_s, u"axb_c"_s}));
                // T01's summary is 50, its 100 sold less the 50 returned.
                EXPECT_EQ(column(w->ui->DBGridEh2, u"销售合计"_s), (QStringList{u"0"_s, u"200"_s, u"50"_s, u"150"_s, u"80"_s}));
            }
            expectFitsSmallScreen(w);
            saveScreenshot(w);
            return 0;
        });
        EXPECT_TRUE(runOpener(u"N176"_s));
    }
    // cancelling the period shows no report
    ui.onModal([](QObject* o) {
        // BitBtn2 cancels the period dialog; the handler returns 0.
        qobject_cast<TfrmSelDate*>(o)->ui->BitBtn2->click();
        return 0;
    });
    EXPECT_TRUE(runOpener(u"N176"_s));
    // Only the period handler was queued and it was used; no report window was shown to need one.
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

// A bill with a return line, reprinted with the port and the "58MM" printer both on by a
// user who did not sell it.
TEST_P(SaleQueryWindows, TheReprintPrintsTheStoredBillOnEveryOutput)
{
    // Adds a return line to B001. The bill becomes four lines totalling quantity 1+2+1-1=3 and
    // amount 200+100+0-120=180, the figures checked on both outputs below.
    SaleLineRow(u"B001"_s)
        .itemId(0)
        .code(u"R01"_s)
        .barcode(u"R01-BC"_s)
        .name(u"退货长裤名称很长很长"_s)
        .colour(u"灰"_s)
        .size(u"XL"_s)
        .price(120.0)
        .quantity(-1.0)
        .discount(1.0)
        .amount(-120.0)
        .clerk(u"店员甲"_s)
        .salesman(u"小王"_s)
        .card(u"无"_s)
        .day(u"2026-12-14"_s)
        .time(u"10:05:00"_s)
        .insert(db());
    // The port file is created empty and closed again at the end of this block, before anything
    // prints to it.
    const QString port = home.file(u"port.bin"_s);
    {
        QFile f(port);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    LoginSession& s = loginSession();
    // The reprint is done by 店长 while the bill was sold by 店员甲.
    s.OperatorName = u"店长"_s;
    s.PrintPost = port;
    s.PrintToPort = true;
    s.PrintToPrinter = true;
    s.PrinterLayout = u"58MM"_s;
    s.PrintTitle = u"岚禾服饰"_s;
    s.PrintEnd1 = u"谢谢惠顾"_s;
    s.PrintEnd2 = u"欢迎再来"_s;
    PrinterLines printer;
    // Captures the printer text in place of a real printer, so its lines and font size can be
    // checked.
    printer.install(std::nullopt);

    open<Tfrmbd>(u"N99"_s, [&](Tfrmbd* w) {
        EXPECT_EQ(w->windowTitle(), u"补打票据"_s);
        EXPECT_FALSE(w->ADOQuery1->isActive());
        // With no bill listed, the button does nothing and asks nothing.
        w->ui->ToolButton9->click();   // nothing listed: nothing to reprint
        EXPECT_TRUE(messages().isEmpty());
        query(w->ui->ToolButton5, [](TfrmHistoryIf* d) {
            // Fuzzy B00 lists every bill; the lower grid then holds all 8 fixture lines plus R01,
            // 9 in all.
            d->ui->Edit5->setText(u"B00"_s);
            d->ui->CheckBox2->setChecked(true);
            d->ui->BitBtn1->click();
        });
        EXPECT_EQ(w->ui->DBGridEh2->model()->rowCount(), 9);
        // the return line painted
        const int returnRow = int(column(w->ui->DBGridEh2, u"服装编码"_s).indexOf(u"R01"_s));
        EXPECT_EQ(background(w->ui->DBGridEh2, returnRow), returnRowColour());

        // Answering No to the question leaves the port file empty.
        ui.answerNext(MsgAnswer::No);
        w->ui->ToolButton9->click();
        EXPECT_EQ(readFile(port), QByteArray());

        w->ADOQuery1->setRecNo(1);
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton9->click();
        // narrowed to the bill, its lines in the order they were written
        EXPECT_EQ(column(w->ui->DBGridEh2, u"服装编码"_s), (QStringList{u"J01"_s, u"T01"_s, u"G01"_s, u"R01"_s}));
        expectFitsSmallScreen(w);
        saveScreenshot(w);
    });
    // the two questions, nothing else
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().filter(u"是否确定补打当前票据?"_s).size(), 2);
    const QByteArray bytes = readFile(port);
    expectReprintGolden(u"return_line_port.bin"_s, bytes);
    // The port shows the current user as 营业员, not the clerk who sold the bill.
    EXPECT_TRUE(bytes.contains(Gbk::encode(u"营业员:   店长"_s)));
    EXPECT_TRUE(bytes.contains(Gbk::encode(u"应    收: 180"_s)));
    EXPECT_TRUE(bytes.contains(Gbk::encode(u"数    量: 3"_s)));
    EXPECT_EQ(printer.fontSize, 8);
    EXPECT_EQ(printer.lines.value(0), u"    岚禾服饰"_s);
    EXPECT_TRUE(printer.lines.contains(u"应收金额: 180"_s));
    EXPECT_TRUE(printer.lines.contains(u"营业员:   店长"_s));
    EXPECT_TRUE(printer.lines.contains(u"销售日期: 2026-12-14"_s));
    // The header text appears four times, equal to the bill's four lines.
    EXPECT_EQ(printer.lines.filter(u"编号          名称"_s).size(), 4);
}

TEST_P(SaleQueryWindows, AReprintPortThatIsNotReadyPrintsNothing)
{
    LoginSession& s = loginSession();
    // COM9 maps to no device.
    s.PrintPost = u"COM9"_s;   // no such device
    s.PrintToPort = true;
    s.PrintToPrinter = true;
    s.PrinterLayout = u"58MM"_s;
    PrinterLines printer;
    printer.install(std::nullopt);
    open<Tfrmbd>(u"N99"_s, [&](Tfrmbd* w) {
        query(w->ui->ToolButton5, [](TfrmHistoryIf* d) { d->ui->BitBtn1->click(); });
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton9->click();
    });
    // The not-ready message is shown, and the printer receives nothing either.
    EXPECT_TRUE(messages().contains(portNotReadyMessage()));
    EXPECT_TRUE(printer.lines.isEmpty());
}

// The shop's template over the reprinted bill: rows that cannot be written all (the
// operator's last receipt cannot be removed, or a line cannot be added) print nothing
// through the template and leave the last receipt's rows as they were.
TEST_P(SaleQueryWindows, AReprintWhoseRowsCannotBeWrittenPrintsNothingThroughTheTemplate)
{
    LoginSession& s = loginSession();
    s.PrintToPrinter = true;
    s.PrinterLayout = u"自定义"_s;
    SaleLine last;
    last.goodsCode = u"上一张"_s;
    // Stores one row, 上一张, as this operator's last receipt in 打印表; it must still be there after
    // each failed reprint.
    writePrintTable(db(), s.OperatorName, {last}, {});   // this till's last receipt
    for (const PrintTableFault fault : {PrintTableFault::Delete, PrintTableFault::Insert}) {
        SCOPED_TRACE(int(fault));
        // Both faults use the same trigger name. The Insert fault fails on T01, B001's second
        // line, so the first line could already have been written.
        injectPrintTableFault(db(), GetParam(), fault, u"T01"_s);   // the bill's second line
        ui.clear();
        open<Tfrmbd>(u"N99"_s, [&](Tfrmbd* w) {
            query(w->ui->ToolButton5, [](TfrmHistoryIf* d) {
                d->ui->Edit5->setText(u"B001"_s);
                d->ui->BitBtn1->click();
            });
            ui.answerNext(MsgAnswer::Yes);
            w->ui->ToolButton9->click();   // no preview is shown
        });
        // After the question comes the not-prepared message, shown with the error icon; no preview
        // window appears.
        EXPECT_EQ(messages(), (QStringList{u"是否确定补打当前票据?"_s, receiptNotPreparedMessage(false)}));
        EXPECT_EQ(ui.shown().last().icon, MsgIcon::Error);
        for (const ScriptedServices::Shown& shown : ui.shown())
            EXPECT_NE(shown.text, u"TfrmYulan"_s);
        // 打印表 still holds exactly the one earlier row for the operator.
        QSqlQuery rows = db().select(u"select [产品货号] from [打印表] where [操作员]=?"_s, {s.OperatorName});
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(0).toString(), u"上一张"_s);
        EXPECT_FALSE(rows.next());
        // The trigger is dropped before the next fault creates one under the same name.
        removePrintTableFault(db(), GetParam());
    }
}

// Runs the window tests once per engine, since the injected faults differ by engine.
INSTANTIATE_TEST_SUITE_P(Engines, SaleQueryWindows, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
