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
    Edit1 = ui->Edit1;
    ComboBox1 = ui->ComboBox1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    Edit6 = ui->Edit6;
    DateTimePicker1 = ui->DateTimePicker1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCusYd::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCusYd::~TfrmCusYd() = default;

void TfrmCusYd::FormShow()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    ComboBox1->clear();
    qm::guarded([this] { ComboBox1->addItems(qm::orderColours(qm::db())); });
    ComboBox1->setCurrentIndex(-1);
    DateTimePicker1->setDate(qm::Clock::today());
}

// 确定
void TfrmCusYd::BitBtn1Click()
{
    qm::OrderTexts order{Edit1->text(), ComboBox1->currentText(), Edit2->text(), Edit3->text(),
                               Edit4->text(), Edit5->text(),         Edit6->text(), DateTimePicker1->date()};
    if (const auto refusal = qm::checkOrder(order)) {
        if (refusal->notANumber)
            qm::showError(refusal->message);
        else
            qm::showWarning(refusal->message);
        QWidget* box = refusal->box == u"colour"     ? static_cast<QWidget*>(ComboBox1)
                       : refusal->box == u"quantity" ? Edit3
                       : refusal->box == u"deposit"  ? Edit4
                                                     : Edit1;
        box->setFocus();
        return;
    }
    if (order.deposit.isEmpty()) {
        Edit4->setText(u"0"_s);
        order.deposit = Edit4->text();
    }
    if (!qm::guarded([&] { qm::saveOrder(qm::db(), order, qm::loginSession().OperatorName); }))
        return;
    if (qm::askYesNo(u"顾客订货成功！是否打印票据？"_s) && !printTicket())
        return;
    accept();
}

bool TfrmCusYd::printTicket()
{
    const qm::LoginSession& session = qm::loginSession();
    qm::OrderTicketData t;
    t.order = {Edit1->text(), ComboBox1->currentText(), Edit2->text(), Edit3->text(),
               Edit4->text(), Edit5->text(),         Edit6->text(), DateTimePicker1->date()};
    t.title = session.PrintTitle;
    t.printedAt = qm::Clock::now();
    return qm::printMemberTicket(*CustPrinter1, qm::orderTicketPortLines(t), qm::orderTicketPrinterLines(t));
}
