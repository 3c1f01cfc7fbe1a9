/*
 * Reprints stored bills on the receipt outputs. ToolButton5Click asks for a sale-line condition
 * and lists the matching lines. ToolButton9Click takes the bill number of the current line and
 * reads that bill's receipt data. It then reopens the list on that bill's lines and sends the
 * receipt to each output in turn. A failure on the port or on the printer stops the outputs after
 * it. printOnPrinter writes text lines on the session's printer. printThroughTemplate fills the
 * report variables and opens the preview.
 */
#include "sales/ui/bdDlg.h"

#include "core/base/Clock.h"
#include "core/base/Gbk.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "core/platform/Report.h"
#include "core/ui/dialogs/yulandlg.h"
#include "sales/ReceiptPort.h"
#include "sales/ReceiptText.h"
#include "sales/SaleQueries.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/HistoryIfDlg.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/SaleQueryGrids.h"
#include "ui_Tfrmbd.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

Tfrmbd* frmbd = nullptr;

namespace {

// Only a negative 合计 is coloured. A zero amount stays plain in this list.
QColor lineColour(const qm::DataSet& data, int row)
{
    const std::optional<double> amount = qm::rowNumber(data, row, u"合计"_s);
    return amount && *amount < 0 ? qm::returnRowColour() : QColor();
}

} // namespace

Tfrmbd::Tfrmbd(QWidget* parent) : FormWindow(parent)
{
    CustPrinter1 = new TCustPrinter(this);

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh2->setColumns(qm::saleLineColumns(qm::SaleLineGrid::Reprint));
    ui->DBGridEh2->setDataSet(ADOQuery1);
    // The bill number is read by the reprint and 合计 by the row colour, so both are fetched besides
    // the columns shown.
    ui->DBGridEh2->setLargeResult({}, {u"单据号"_s, u"合计"_s});
    ui->DBGridEh2->setRowColour(lineColour);

    connect(ui->ToolButton5, &QToolButton::clicked, this, &Tfrmbd::ToolButton5Click);
    connect(ui->ToolButton9, &QToolButton::clicked, this, &Tfrmbd::ToolButton9Click);
    connect(ui->ToolButton11, &QToolButton::clicked, this, &Tfrmbd::ToolButton11Click);
}

Tfrmbd::~Tfrmbd() = default;

void Tfrmbd::FormShow()
{
    // Each show starts with an empty list until a search is run.
    ADOQuery1->close();
}

// 查询记录
void Tfrmbd::ToolButton5Click()
{
    const std::optional<qm::SqlCondition> where = qm::askSaleLineCondition();
    if (!where)
        return;
    const qm::SqlStatement s = qm::saleLineListStatement(qm::SaleLineList::All, *where);
    qm::openList(ADOQuery1, s);
}

// 补打票据: every output prints every line of the bill, one copy per click.
void Tfrmbd::ToolButton9Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || ADOQuery1->recNo() < 0)
        return;
    if (qm::services().messageDlg(u"是否确定补打当前票据?"_s, qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // A missing 单据号 field or a null value gives an empty bill number, which is still passed on to
    // the reads below.
    const int f = ADOQuery1->fieldIndex(u"单据号"_s);
    const QVariant billValue = f < 0 ? QVariant() : ADOQuery1->currentValue(f);
    const QString billNo = billValue.isNull() ? QString() : billValue.toString();
    qm::ReprintReceiptData bill;
    // The bill is read first and the list is then narrowed to its lines, both in one guarded
    // block. Any failure there prints nothing.
    const bool read = qm::guarded([&] {
        bill = qm::storedBillReceipt(qm::db(), billNo, qm::loginSession().OperatorName);
        const qm::SqlStatement lines = qm::billLinesStatement(billNo);
        ADOQuery1->close();
        ADOQuery1->open(lines);
    });
    if (!read)
        return;
    const qm::ReceiptTexts texts = qm::loginReceiptTexts();
    // The outputs run in the order given. A return from any case skips the outputs after it, while
    // a template reprint never stops the run.
    for (const qm::ReceiptOutput output : qm::receiptRunOutputs(qm::loginReceiptOutputs())) {
        switch (output) {
        case qm::ReceiptOutput::Port:
            // The port comes from the login session, and the lines are built from the stored bill
            // and the receipt texts.
            switch (qm::PortPrinter(qm::loginSession().PrintPost, qm::reprintReceiptPortLines(bill, texts))) {
            case qm::PortStatus::Ok:
                break;
            case qm::PortStatus::NotReady:
                qm::showWarning(qm::portNotReadyMessage());
                return;
            case qm::PortStatus::WriteFailed:
                qm::showError(qm::receiptPortWriteMessage());
                return;
            }
            break;
        case qm::ReceiptOutput::PrinterText:
            if (!printOnPrinter(bill))
                return;
            break;
        case qm::ReceiptOutput::CustomTemplate:
            printThroughTemplate(bill);
            break;
        }
    }
}

// 关闭返回
void Tfrmbd::ToolButton11Click()
{
    reject();
}

bool Tfrmbd::printOnPrinter(const qm::ReprintReceiptData& bill)
{
    // The session's printer and font size 8 are set at each reprint, replacing whatever an earlier
    // call left.
    CustPrinter1->PrinterIndex = qm::loginSession().PrinterIndex;
    CustPrinter1->PrinterFontSize = 8;
    if (!CustPrinter1->BeginPrint()) {
        qm::showError(CustPrinter1->errorString());
        return false;
    }
    for (const QByteArray& line : qm::reprintReceiptPrinterLines(bill, qm::loginReceiptTexts())) {
        // An empty byte line becomes a blank line. The other lines are decoded from GBK bytes
        // before they are written.
        if (line.isEmpty())
            CustPrinter1->NewLine();
        else
            CustPrinter1->WriteLine(qm::Gbk::decode(line));
    }
    if (!CustPrinter1->EndPrint()) {
        qm::showError(CustPrinter1->errorString());
        return false;
    }
    return true;
}

// The shop's receipt template over the bill's lines in [打印表], shown in the preview,
// whose own button prints it.
void Tfrmbd::printThroughTemplate(const qm::ReprintReceiptData& bill)
{
    const QString op = qm::loginSession().OperatorName;
    // The report is created on the first template reprint and kept for the next ones.
    if (!frReport1)
        frReport1 = std::make_unique<qm::Report>();
    qm::Report& report = *frReport1;
    // The bill's lines go into the print rows first. If that fails, no variable is set and no
    // preview opens.
    if (!qm::preparePrintRows(report, bill.lines, {})) {
        qm::showError(qm::receiptNotPreparedMessage(false));
        return;
    }
    // Clearing first keeps values from an earlier reprint out of this one.
    report.clearVariables();
    // Names the stored bill gives no value for are still set, as empty text.
    const QList<QPair<QString, QString>> variables{
        {u"dyTime"_s, qm::Clock::now().toString(u"yyyy-MM-dd HH:mm"_s)},
        {u"dyDh"_s, bill.billNo},
        {u"dySy"_s, op},
        {u"dyHy"_s, {}},
        {u"dyYe"_s, {}},
        {u"dyJf"_s, {}},
        {u"dyJfbc"_s, {}},
        {u"dyYs"_s, bill.amountTotal},
        {u"dySk"_s, {}},
        {u"dyKk"_s, {}},
        {u"dyYhq"_s, {}},
        {u"dyGz"_s, {}},
        {u"dySlhj"_s, bill.quantityTotal},
        {u"dyTxy"_s, bill.salesman},
        {u"dyGkzf"_s, {}},
        {u"dyZl"_s, {}},
    };
    for (const auto& [name, value] : variables)
        report.setVariable(name, value);
    // The template is loaded after the variables are set, and a failure shows the report's own
    // error instead of a preview.
    if (!report.loadTemplate(u"chkreport.frf"_s)) {
        qm::showReportFailure(report);
        return;
    }
    showReportPreview(report);
}
