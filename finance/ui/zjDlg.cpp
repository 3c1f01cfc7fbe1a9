/*
 * Shows the till statement for a period. The constructor adds the income and expense charts and a
 * receipt printer, and preset lets an opener fill in the dates and operator. FormShow refills the
 * operator list and clicks 统计, so the figures are computed on opening. BitBtn1Click sums the
 * period through sumFundSummary, and showFigures writes the boxes, the totals and the chart bars.
 * BitBtn2Click reads those same boxes and labels back, so a ticket carries exactly what is on
 * screen. It prints to the port, the printer or both, as the login session says.
 */
#include "finance/ui/zjDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "finance/ui/FundSummaryCharts.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "ui_TfrmZj.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

TfrmZj* frmZj = nullptr;

TfrmZj::TfrmZj(QWidget* parent) : FormWindow(parent)
{
    Chart1 = qm::addFundSummaryChart(ui->Chart1Host, u"收入"_s);
    Chart1->setObjectName(u"Chart1"_s);
    Chart2 = qm::addFundSummaryChart(ui->Chart2Host, u"支出"_s);
    Chart2->setObjectName(u"Chart2"_s);
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->PrinterFontSize = 10;
    // With NoInsert, an operator name typed into the editable box is not added to the list that
    // FormShow rebuilds.
    ui->ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // BitBtn3 closes the dialog as rejected, without printing or recomputing.
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmZj::~TfrmZj() = default;

void TfrmZj::preset(const QDate& from, const QDate& to, const QString& operatorText, bool operatorFixed)
{
    ui->DateTimePicker1->setDate(from);
    ui->DateTimePicker2->setDate(to);
    ui->ComboBox1->setEditText(operatorText);
    // A fixed operator disables the box, so the statement stays on the opener's operator.
    ui->ComboBox1->setEnabled(!operatorFixed);
}

void TfrmZj::FormShow()
{
    // The list is "全部" and every user; the text the opener set stays.
    const QString chosen = ui->ComboBox1->currentText();
    qm::guarded([this] {
        // The every-operator entry is put first, ahead of the user names read from 管理员.
        QStringList names{qm::allOperatorsText()};
        // If the select fails, clear never runs, because the names are all gathered before the box
        // is touched. The old list then stays.
        QSqlQuery q = qm::db().select(u"select [用户名] from [管理员]"_s);
        while (q.next())
            names << q.value(0).toString();
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(names);
    });
    ui->ComboBox1->setEditText(chosen);
    // The click runs the same computation as pressing 统计, using the preset period and operator.
    ui->BitBtn1->click();
}

// 统计
void TfrmZj::BitBtn1Click()
{
    qm::guarded([this] {
        const auto boxes = qm::sumFundSummary(qm::db(), ui->DateTimePicker1->date(), ui->DateTimePicker2->date(),
                                              ui->ComboBox1->currentText());
        // An empty result leaves the figures already on show untouched.
        if (boxes)
            showFigures(*boxes);
    });
}

void TfrmZj::showFigures(const qm::FundSummaryBoxes& b)
{
    ui->Edit2->setText(b.cash);
    ui->Edit3->setText(b.cardDeduction);
    ui->Edit4->setText(b.bankCard);
    ui->Edit5->setText(b.onAccount);
    ui->Edit6->setText(b.coupon);
    ui->Edit1->setText(b.deposits);
    ui->Edit13->setText(b.recharges);
    ui->Edit7->setText(b.extraIncome);
    ui->Edit8->setText(b.returnCash);
    ui->Edit9->setText(b.returnCard);
    ui->Edit10->setText(b.returnCoupon);
    ui->Edit11->setText(b.extraExpense);
    // The totals are derived from the box texts alone, not read again from the database. They fill
    // income, expense, balance and cash left.
    const qm::FundSummaryTotals t = qm::fundSummaryTotals(b);
    ui->Label7->setText(t.income);
    ui->Label33->setText(t.expense);
    ui->Label23->setText(t.balance);
    ui->Edit12->setText(t.cashLeft);

    // A box whose text does not parse as Money is drawn as a zero bar rather than refused.
    const auto bar = [](const QString& label, const QString& box) {
        return qm::FundBar{label, qm::Money::parse(box).value_or(qm::Money()).toDouble()};
    };
    // The income chart gets eight bars and the expense chart four, each labelled with its box's
    // caption.
    qm::setFundSummaryBars(Chart1, {bar(u"收取现金"_s, b.cash), bar(u"卡内扣除"_s, b.cardDeduction),
                                    bar(u"刷银联卡"_s, b.bankCard), bar(u"挂帐金额"_s, b.onAccount),
                                    bar(u"优惠券"_s, b.coupon), bar(u"收取定金"_s, b.deposits),
                                    bar(u"会员充值"_s, b.recharges), bar(u"额外收入"_s, b.extraIncome)});
    qm::setFundSummaryBars(Chart2, {bar(u"退回现金"_s, b.returnCash), bar(u"返还卡内"_s, b.returnCard),
                                    bar(u"退优惠券"_s, b.returnCoupon), bar(u"额外支出"_s, b.extraExpense)});
}

qm::FundSummaryBoxes TfrmZj::shownBoxes() const
{
    qm::FundSummaryBoxes b;
    b.cash = ui->Edit2->text();
    b.cardDeduction = ui->Edit3->text();
    b.bankCard = ui->Edit4->text();
    b.onAccount = ui->Edit5->text();
    b.coupon = ui->Edit6->text();
    b.deposits = ui->Edit1->text();
    b.recharges = ui->Edit13->text();
    b.extraIncome = ui->Edit7->text();
    b.returnCash = ui->Edit8->text();
    b.returnCard = ui->Edit9->text();
    b.returnCoupon = ui->Edit10->text();
    b.extraExpense = ui->Edit11->text();
    return b;
}

// 打印: the figures as they stand on the window.
void TfrmZj::BitBtn2Click()
{
    if (!qm::askYesNo(u"是否确定打印？"_s))
        return;
    const qm::LoginSession& session = qm::loginSession();
    qm::FundSummaryTicketData t;
    t.title = session.PrintTitle;
    t.from = ui->DateTimePicker1->date();
    t.to = ui->DateTimePicker2->date();
    t.printedAt = qm::Clock::now();
    t.boxes = shownBoxes();
    // The totals come from the labels, not recomputed, so the printed figures match the window
    // even when a box was edited by hand.
    t.totals = {ui->Label7->text(), ui->Label33->text(), ui->Label23->text(), ui->Edit12->text()};
    if (session.PrintToPort) {
        const qm::PortStatus status = qm::PortPrinter(session.PrintPost, qm::fundSummaryPortLines(t));
        if (status == qm::PortStatus::NotReady) {
            // a port that cannot be opened stops the printer copy too
            qm::showWarning(qm::portNotReadyMessage());
            return;
        }
        // A failed port write is reported, but the printer copy still follows. Only a port that is
        // not ready stops both.
        if (status == qm::PortStatus::WriteFailed)
            qm::showError(qm::receiptPortWriteMessage());
    }
    if (session.PrintToPrinter) {
        // The printer index is taken from the session at each print, so a changed setting applies
        // without reopening the window.
        CustPrinter1->PrinterIndex = session.PrinterIndex;
        // If the print cannot begin, the error is shown and nothing is written.
        if (!CustPrinter1->BeginPrint()) {
            qm::showError(CustPrinter1->errorString());
            return;
        }
        for (const QString& line : qm::fundSummaryTicketLines(t))
            CustPrinter1->WriteLine(line);
        for (int i = 0; i < 4; ++i)
            CustPrinter1->NewLine();
        // A failure when finishing is reported after all lines were sent.
        if (!CustPrinter1->EndPrint())
            qm::showError(CustPrinter1->errorString());
    }
}
