#include "sales/ui/ReceiptPrint.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/LoginDlg.h"
#include "sales/BillSave.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/dyDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString operatorName()
{
    return frmLogin ? qm::loginSession().OperatorName : QString();
}

QString receiptPort()
{
    return frmLogin ? qm::loginSession().PrintPost : QString();
}

// The receipt is printed after the bill is stored: a box that holds no number counts as
// 0 instead of stopping the print.
Money amountOf(const QString& text)
{
    return tenderAmount(text).value_or(Money());
}

qint64 wholePoints(const QString& text)
{
    const std::optional<double> v = parseNumber(text);
    if (!v || !std::isfinite(*v))
        return 0;
    return qint64(std::trunc(*v));
}

qint64 earnedPoints(const TfrmSellMan& pos)
{
    return EarnedPoints(amountOf(pos.Edit12->text()), pos.PointsRate);
}

// The receipt on the Windows printer ("58MM"), one line after the other.
bool printOnPrinter(TfrmSellMan& pos, const RetailReceiptData& bill, const ReceiptTexts& texts)
{
    if (!pos.CustPrinter1)
        pos.CustPrinter1 = new TCustPrinter(&pos);
    TCustPrinter& printer = *pos.CustPrinter1;
    printer.PrinterIndex = frmLogin ? qm::loginSession().PrinterIndex : 0;
    printer.PrinterFontSize = 8;
    if (!printer.BeginPrint()) {
        showError(printer.errorString());
        return false;
    }
    for (const QByteArray& line : retailReceiptPrinterLines(bill, texts)) {
        if (line.isEmpty())
            printer.NewLine();
        else
            printer.WriteLine(Gbk::decode(line));
    }
    if (!printer.EndPrint()) {
        showError(printer.errorString());
        return false;
    }
    return true;
}

// The receipt through the shop's template: the lines go to [打印表], the bill's values to
// the template's variables, and the choice window prints or previews it.
bool printThroughTemplate(TfrmSellMan& pos)
{
    Database& db = qm::db();
    const QString op = operatorName();
    writePrintTable(db, op, pos.saleLines(), pos.giftLines());
    if (!pos.frReport1)
        pos.frReport1 = std::make_unique<Report>();
    Report& report = *pos.frReport1;
    try {
        DataSet rows(&db);
        rows.setSql(u"select * from [打印表] where [操作员]=? order by ["_s + kHiddenKey + u']', {op});
        rows.open();
        report.setRows(reportRowsOf(rows));
    } catch (const DbError& e) {
        showError(e.message());
        return false;
    }
    report.clearVariables();
    for (const auto& [name, value] : posReceiptVariables(pos))
        report.setVariable(name, value);

    Tfrmdy* choice = ensureForm(frmdy);
    choice->Mode = u"零售"_s;
    choice->Report = &report;
    services().showModal(choice);
    choice->Report = nullptr;
    return true;
}

} // namespace

ReceiptTexts loginReceiptTexts()
{
    if (!frmLogin)
        return {};
    return {qm::loginSession().PrintTitle, qm::loginSession().PrintEnd1, qm::loginSession().PrintEnd2};
}

ReceiptOutputSettings loginReceiptOutputs()
{
    ReceiptOutputSettings s;
    if (!frmLogin)
        return s;
    s.toPort = qm::loginSession().PrintToPort;
    s.toPrinter = qm::loginSession().PrintToPrinter;
    s.printerLayout = qm::loginSession().PrinterLayout;
    s.copies = qm::loginSession().ReceiptCopies;
    return s;
}

RetailReceiptData posReceiptData(const TfrmSellMan& pos)
{
    RetailReceiptData d;
    d.saleLines = pos.saleLines();
    d.giftLines = pos.giftLines();
    d.receivable = pos.Edit12->text();
    d.retailDiscount = pos.EDIT8->currentText();
    d.quantityTotal = pos.Label13->text();
    d.memberMode = pos.memberMode();
    d.memberType = pos.Edit3->text();
    d.cardNo = pos.Edit1->text();
    d.points = pos.Edit9->text();
    d.storedValue = pos.Edit4->text();
    d.cardDeduction = pos.Edit10->text();
    d.onAccount = pos.Edit16->text();
    d.bankCard = pos.Edit15->text();
    d.cashReceived = pos.Edit18->text();
    d.change = pos.Edit14->text();
    d.salesman = pos.ComboBox1->currentText();
    d.operatorName = operatorName();
    d.billNo = pos.BillNo;
    d.printedAt = Clock::now();
    d.pointsRate = pos.PointsRate;
    return d;
}

QList<QPair<QString, QString>> posReceiptVariables(const TfrmSellMan& pos)
{
    const bool member = pos.memberMode();
    const qint64 earned = earnedPoints(pos);
    const auto memberOnly = [member](const QString& value) { return member ? value : QString(); };
    return {
        {u"dyTime"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm"_s)},
        {u"dyDh"_s, pos.BillNo},
        {u"dySy"_s, operatorName()},
        {u"dyHy"_s, memberOnly(pos.Edit1->text())},
        {u"dyYe"_s, memberOnly((amountOf(pos.Edit4->text()) - amountOf(pos.Edit10->text())).format2())},
        {u"dyJf"_s, memberOnly(QString::number(wholePoints(pos.Edit9->text()) + earned))},
        {u"dyJfbc"_s, memberOnly(QString::number(earned))},
        {u"dyYs"_s, pos.Edit12->text()},
        {u"dySk"_s, pos.Edit15->text()},
        {u"dyKk"_s, pos.Edit10->text()},
        {u"dyYhq"_s, pos.Edit17->text()},
        {u"dyGz"_s, pos.Edit16->text()},
        {u"dySlhj"_s, pos.Label13->text()},
        {u"dyTxy"_s, pos.ComboBox1->currentText()},
        {u"dyGkzf"_s, pos.Edit18->text()},
        {u"dyZl"_s, pos.Edit14->text()},
    };
}

void writePrintTable(Database& db, const QString& operatorName, const QList<SaleLine>& saleLines,
                     const QList<SaleLine>& giftLines)
{
    try {
        db.exec(u"delete from [打印表] where [操作员]=?"_s, {operatorName});
    } catch (const DbError&) {
    }
    const auto append = [&](const SaleLine& l, bool gift) {
        // 合计 is the undiscounted amount of a sale line; 打折价 what the line costs.
        const Money full = gift ? l.amount : l.price.times(l.quantity);
        db.exec(u"insert into [打印表] ([操作员],[条形码],[产品货号],[产品名称],[颜色],[尺码],[单位],"
                "[单价],[数量],[折扣],[合计],[打折价]) values (?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                {operatorName, l.barcode, l.goodsCode, l.goodsName, l.colour, l.size, l.unit,
                 l.price.toDouble(), l.quantity, l.discount, full.toDouble(), l.amount.toDouble()});
    };
    try {
        for (const SaleLine& l : saleLines)
            append(l, false);
        for (const SaleLine& l : giftLines)
            append(l, true);
    } catch (const DbError&) {
    }
}

QString receiptPortWriteMessage()
{
    return u"小票打印机写入失败！"_s;
}

bool openDrawerAndPrintReceipts(TfrmSellMan& pos)
{
    if (pos.CheckBox2->isChecked() && OpenCashDrawer(receiptPort()) != PortStatus::Ok) {
        showError(cashDrawerMessage());
        return false;
    }
    if (pos.CheckBox1->isChecked()) {
        const int copies = frmLogin ? qm::loginSession().ReceiptCopies : 0;
        for (int i = 0; i < copies; ++i) {
            if (!pos.SellPrint())
                return false;
        }
    }
    return true;
}

} // namespace qm

bool TfrmSellMan::SellPrint()
{
    const QList<qm::ReceiptOutput> outputs = qm::receiptRunOutputs(qm::loginReceiptOutputs());
    if (outputs.isEmpty())
        return true;
    const qm::RetailReceiptData bill = qm::posReceiptData(*this);
    const qm::ReceiptTexts texts = qm::loginReceiptTexts();
    for (const qm::ReceiptOutput output : outputs) {
        switch (output) {
        case qm::ReceiptOutput::Port:
            switch (qm::PortPrinter(qm::receiptPort(), qm::retailReceiptPortLines(bill, texts))) {
            case qm::PortStatus::Ok:
                break;
            case qm::PortStatus::NotReady:
                // Nothing of this run is printed, on the Windows printer neither.
                qm::showWarning(qm::portNotReadyMessage());
                return true;
            case qm::PortStatus::WriteFailed:
                qm::showError(qm::receiptPortWriteMessage());
                return false;
            }
            break;
        case qm::ReceiptOutput::PrinterText:
            if (!qm::printOnPrinter(*this, bill, texts))
                return false;
            break;
        case qm::ReceiptOutput::CustomTemplate:
            if (!qm::printThroughTemplate(*this))
                return false;
            break;
        }
    }
    return true;
}
