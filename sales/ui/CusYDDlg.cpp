/*
 * A customer order dialog. FormShow clears the six text boxes, reloads the colour list and sets
 * the date to today. 确定 gathers the boxes into an OrderTexts, checks it, saves it under the
 * logged-in operator and offers to print a ticket. Each refusal, failed save or failed print
 * returns early and keeps the window open. Only a finished save, printed or not, closes it.
 */
#include "sales/ui/CusYDDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "sales/CustomerOrder.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "ui_TfrmCusYd.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmCusYd* frmCusYd = nullptr;

TfrmCusYd::TfrmCusYd(QWidget* parent) : FormWindow(parent)
{
    // The printer is parented to the dialog and reused for each ticket, at 10 points.
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCusYd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCusYd::~TfrmCusYd() = default;

void TfrmCusYd::FormShow()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        e->clear();
    ui->ComboBox1->clear();
    qm::guarded([this] { ui->ComboBox1->addItems(qm::orderColours(qm::db())); });
    ui->ComboBox1->setCurrentIndex(-1);
    ui->DateTimePicker1->setDate(qm::Clock::today());
}

// 确定
void TfrmCusYd::BitBtn1Click()
{
    // The OrderTexts fields are filled by position, so this order must match its declaration and
    // the same list in printTicket.
    qm::OrderTexts order{ui->Edit1->text(), ui->ComboBox1->currentText(), ui->Edit2->text(), ui->Edit3->text(),
                               ui->Edit4->text(), ui->Edit5->text(),         ui->Edit6->text(), ui->DateTimePicker1->date()};
    if (const auto refusal = qm::checkOrder(order)) {
        // A box holding no number is shown as an error, and other refusals as a warning.
        if (refusal->notANumber)
            qm::showError(refusal->message);
        else
            qm::showWarning(refusal->message);
        // The refusal names a box. colour, quantity and deposit map to their boxes, and any other
        // name falls back to Edit1.
        QWidget* box = refusal->box == u"colour"     ? static_cast<QWidget*>(ui->ComboBox1)
                       : refusal->box == u"quantity" ? ui->Edit3
                       : refusal->box == u"deposit"  ? ui->Edit4
                                                     : ui->Edit1;
        box->setFocus();
        return;
    }
    if (order.deposit.isEmpty()) {
        // The 0 is written into the box as well as the order, because printTicket rebuilds the
        // order from the boxes.
        ui->Edit4->setText(u"0"_s);
        order.deposit = ui->Edit4->text();
    }
    // A failed save returns before the print question, so nothing is printed for an order not
    // stored.
    if (!qm::guarded([&] { qm::saveOrder(qm::db(), order, qm::loginSession().OperatorName); }))
        return;
    // Answering no skips printing and closes the window. A print failure keeps it open.
    if (qm::askYesNo(u"顾客订货成功！是否打印票据？"_s) && !printTicket())
        return;
    accept();
}

bool TfrmCusYd::printTicket()
{
    const qm::LoginSession& session = qm::loginSession();
    qm::OrderTicketData t;
    // Read again from the boxes, which already hold the 0 deposit set in BitBtn1Click.
    t.order = {ui->Edit1->text(), ui->ComboBox1->currentText(), ui->Edit2->text(), ui->Edit3->text(),
               ui->Edit4->text(), ui->Edit5->text(),         ui->Edit6->text(), ui->DateTimePicker1->date()};
    t.title = session.PrintTitle;
    t.printedAt = qm::Clock::now();
    // printMemberTicket receives both line sets, those for the receipt port and those for
    // CustPrinter1.
    return qm::printMemberTicket(*CustPrinter1, qm::orderTicketPortLines(t), qm::orderTicketPrinterLines(t));
}
