/*
 * Lays out retail, wholesale and reprinted receipts as lists of GBK byte lines, one list for the
 * receipt printer's port and one for a Windows printer, and decides which outputs each print run
 * feeds. The layouts share one order: title, a rule, the line blocks, the summary lines, then the
 * shop's closing texts and trailing feed or empty lines, which differ between the port and printer
 * variants. receiptRunOutputs and ReceiptCopies turn the output settings into the sequence of runs
 * the caller prints.
 */
#include "sales/ReceiptText.h"

#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/Money.h"
#include "sales/BillSave.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QByteArray gbk(const QString& s)
{
    return Gbk::encode(s);
}

// W(s, n): s followed by blanks, then its first n bytes.
QByteArray column(const QString& s, int n)
{
    // A 9-byte code in a 14-byte column gets 5 blanks, so the next column starts at the same place
    // on every line.
    return Gbk::padRight(gbk(s), n);
}

QByteArray rule(char c)
{
    return QByteArray(kReceiptWidth, c);
}

// The receipt is printed after the bill is saved: a box that holds no number counts as
// 0 instead of stopping the print.
Money amountOf(const QString& text)
{
    return tenderAmount(text).value_or(Money());
}

qint64 wholePoints(const QString& text)
{
    // Points are cut toward zero, not rounded: "12.9" gives 12 and "-3.5" gives -3. Unparsable
    // text, infinity and NaN give 0.
    const auto v = parseNumber(text);
    if (!v || !std::isfinite(*v))
        return 0;
    return qint64(std::trunc(*v));
}

void appendLineBlock(QList<QByteArray>& out, const SaleLine& l)
{
    // Each sale line is two label/value pairs and a dashed rule, five byte lines in all. The label
    // line is 14 bytes before 名称 (4 for 编号 plus 10 blanks), matching the code column.
    out << gbk(u"编号          名称"_s);
    out << column(l.goodsCode, 14) + gbk(l.goodsName);
    out << gbk(u"单价   数量   颜色  尺码  金额"_s);
    // The columns take 7+7+6+6 = 26 bytes, leaving 6 of the 32 for the amount, which is not cut.
    out << column(l.price.toString(), 7) + column(l.fieldText(SaleLine::Quantity), 7) + column(l.colour, 6)
               + column(l.size, 6) + gbk(l.amount.toString());
    out << rule('-');
}

void appendLines(QList<QByteArray>& out, const RetailReceiptData& b)
{
    for (const SaleLine& l : b.saleLines)
        appendLineBlock(out, l);
    // The gift heading and its rule appear only when there are gift lines.
    if (!b.giftLines.isEmpty()) {
        out << gbk(u"赠送商品："_s) << rule('-');
        for (const SaleLine& l : b.giftLines)
            appendLineBlock(out, l);
    }
}

// The totals, the member block, the tenders and the bill's own lines (ending with the date).
void appendSummary(QList<QByteArray>& out, const RetailReceiptData& b)
{
    out << gbk(u"应收金额: "_s + b.receivable);
    out << gbk(u"折    扣: "_s + b.retailDiscount.trimmed());
    out << gbk(u"数    量: "_s + b.quantityTotal);
    if (b.memberMode) {
        // Points earned are computed from the receivable text, not read from a box; an unreadable
        // receivable earns on 0.
        const qint64 earned = pointsEarnedBy(amountOf(b.receivable), b.pointsRate);
        out << gbk(u"优惠方式: "_s + b.memberType.trimmed());
        out << gbk(u"会员卡号: "_s + b.cardNo.trimmed());
        out << gbk(u"本次积分: "_s + QString::number(earned));
        // The total is the points before the bill, cut to a whole number, plus those earned;
        // "120.5" before and 8 earned prints 128.
        out << gbk(u"总共积分: "_s + QString::number(wholePoints(b.points) + earned));
        out << gbk(u"卡内扣除: "_s + b.cardDeduction.trimmed());
        // The balance is the stored value minus the deduction, both as typed; 100 and 35.5 leave
        // 64.5.
        out << gbk(u"卡内余额: "_s + (amountOf(b.storedValue) - amountOf(b.cardDeduction)).format2());
    }
    out << gbk(u"挂账金额: "_s + b.onAccount.trimmed());
    out << gbk(u"刷银联卡: "_s + b.bankCard.trimmed());
    out << gbk(u"顾客支付: "_s + b.cashReceived.trimmed());
    out << gbk(u"找    零: "_s + b.change);
    out << gbk(u"推销员:   "_s + b.salesman);
    out << gbk(u"营业员:   "_s + b.operatorName);
    out << gbk(u"单据号:   "_s + b.billNo);
    out << gbk(u"销售日期: "_s + b.printedAt.toString(u"yyyy-MM-dd HH:mm:ss"_s));
}

} // namespace

QList<QByteArray> retailReceiptPortLines(const RetailReceiptData& b, const ReceiptTexts& t)
{
    // Each feed entry is a single LF byte. Sent through portPrinterBytes, it is followed by CR LF
    // like any line.
    const QByteArray feed(1, '\x0A');
    QList<QByteArray> out;
    // The port title is indented by 8 blanks, the printer title by 4.
    out << QByteArray(8, ' ') + gbk(t.title);
    out << rule('=');
    appendLines(out, b);
    appendSummary(out, b);
    out << feed;
    out << gbk(t.end1) << gbk(t.end2) << rule('-');
    out << feed << feed << feed;
    return out;
}

QList<QByteArray> retailReceiptPrinterLines(const RetailReceiptData& b, const ReceiptTexts& t)
{
    QList<QByteArray> out;
    out << QByteArray(4, ' ') + gbk(t.title);
    out << rule('=');
    appendLines(out, b);
    appendSummary(out, b);
    out << rule('-');
    out << gbk(t.end1) << gbk(t.end2);
    out << QByteArray() << QByteArray();
    return out;
}

namespace {

// Lines 2 to 15 of the wholesale receipt: title, column heads, lines and the bill's own
// lines down to the date.
QList<QByteArray> wholesaleBody(const WholesaleReceiptData& b, const ReceiptTexts& t, int width)
{
    // Any width above 32 switches to the wide column set; wholesalePortWidth yields only 41 or 32.
    const bool wide = width > kReceiptWidth;
    QList<QByteArray> out;
    out << QByteArray(wide ? 9 : 5, ' ') + gbk(t.title);
    out << QByteArray(width, '=');
    out << gbk(wide ? u"编号     名称          单价  数量  金额"_s : u"编号   名称    单价  数量  金额"_s);
    for (const SaleLine& l : b.lines) {
        // Narrow columns take 7+8+6+6 = 27 of 32 bytes before the amount, wide ones 9+14+6+6 = 35
        // of 41.
        out << column(l.goodsCode, wide ? 9 : 7) + column(l.goodsName, wide ? 14 : 8)
                   + column(l.fieldText(SaleLine::Price), 6) + column(l.fieldText(SaleLine::Quantity), 6)
                   + gbk(l.fieldText(SaleLine::Amount));
    }
    out << QByteArray(width, '-');
    out << gbk(u"客    户: "_s + b.wholesaler);
    out << gbk(u"折    扣: "_s + b.discount.trimmed());
    out << gbk(u"数    量: "_s + b.quantityTotal);
    out << gbk(u"应    收: "_s + b.receivable);
    out << gbk(u"挂    帐: "_s + b.onAccount);
    out << gbk(u"推销员:   "_s + b.salesman);
    out << gbk(u"营业员:   "_s + b.operatorName);
    out << gbk(u"单据号:   "_s + b.billNo);
    out << gbk(u"销售日期: "_s + b.printedAt.toString(u"yyyy-MM-dd HH:mm:ss"_s));
    return out;
}

void appendReprintFooter(QList<QByteArray>& out, const ReprintReceiptData& b)
{
    out << gbk(u"推销员:   "_s + b.salesman);
    out << gbk(u"营业员:   "_s + b.operatorName);
    out << gbk(u"单据号:   "_s + b.billNo);
    out << gbk(u"销售日期: "_s + b.saleDate);
}

} // namespace

int wholesalePortWidth(const QString& portPaperWidth)
{
    // The comparison is trimmed and ignores case, so " 76mm" also gives 41.
    return portPaperWidth.trimmed().compare(u"76MM"_s, Qt::CaseInsensitive) == 0 ? 41 : kReceiptWidth;
}

QList<QByteArray> wholesaleReceiptPortLines(const WholesaleReceiptData& b, const ReceiptTexts& t, int width)
{
    const QByteArray feed(1, '\x0A');
    QList<QByteArray> out = wholesaleBody(b, t, width);
    out << feed;
    // The closing rule follows the chosen width, unlike the retail receipt's fixed 32.
    out << gbk(t.end1) << gbk(t.end2) << QByteArray(width, '-');
    out << feed << feed;
    return out;
}

QList<QByteArray> reprintReceiptPortLines(const ReprintReceiptData& b, const ReceiptTexts& t)
{
    const QByteArray feed(1, '\x0A');
    QList<QByteArray> out;
    // Reprints have no gift lines and no member block; the totals come from the data as given.
    out << QByteArray(5, ' ') + gbk(t.title);
    out << rule('=');
    for (const SaleLine& l : b.lines)
        appendLineBlock(out, l);
    out << gbk(u"数    量: "_s + b.quantityTotal);
    out << gbk(u"应    收: "_s + b.amountTotal);
    appendReprintFooter(out, b);
    out << feed;
    out << gbk(t.end1) << gbk(t.end2) << rule('-');
    out << feed << feed;
    return out;
}

QList<QByteArray> wholesaleReceiptPrinterLines(const WholesaleReceiptData& b, const ReceiptTexts& t)
{
    QList<QByteArray> out = wholesaleBody(b, t, kReceiptWidth);
    out << QByteArray();
    out << gbk(t.end1) << gbk(t.end2) << rule('-');
    out << QByteArray() << QByteArray();
    return out;
}

QList<QByteArray> reprintReceiptPrinterLines(const ReprintReceiptData& b, const ReceiptTexts& t)
{
    QList<QByteArray> out;
    out << QByteArray(4, ' ') + gbk(t.title);
    out << rule('=');
    for (const SaleLine& l : b.lines)
        appendLineBlock(out, l);
    // The printer variant prints the amount before the quantity; the port variant prints them the
    // other way round.
    out << gbk(u"应收金额: "_s + b.amountTotal);
    out << gbk(u"数    量: "_s + b.quantityTotal);
    appendReprintFooter(out, b);
    out << rule('-');
    out << gbk(t.end1) << gbk(t.end2);
    out << QByteArray() << QByteArray();
    return out;
}

QList<QPair<QString, QString>> wholesaleReceiptVariables(const WholesaleReceiptData& b)
{
    // The time keeps minutes only, unlike the text receipts, which print seconds.
    return {
        {u"dyTime"_s, b.printedAt.toString(u"yyyy-MM-dd HH:mm"_s)},
        {u"dyDh"_s, b.billNo},
        {u"dySy"_s, b.operatorName},
        {u"dyHy"_s, b.wholesaler},
        {u"dyYs"_s, b.receivable},
        {u"dyGz"_s, b.onAccount},
        {u"dySlhj"_s, b.quantityTotal},
        {u"dyTxy"_s, b.salesman},
        {u"dyGkzf"_s, b.cashPaid},
        {u"dyZl"_s, b.change},
    };
}

QList<ReceiptOutput> receiptRunOutputs(const ReceiptOutputSettings& s)
{
    QList<ReceiptOutput> outputs;
    // Whenever the port is on, it comes first in a run.
    if (s.toPort)
        outputs << ReceiptOutput::Port;
    if (s.toPrinter) {
        // Layouts other than the two known ones add nothing for the printer, so a run may hold
        // only the port or nothing.
        if (s.printerLayout == u"自定义")
            outputs << ReceiptOutput::CustomTemplate;
        else if (s.printerLayout == u"58MM")
            outputs << ReceiptOutput::PrinterText;
    }
    return outputs;
}

QList<QList<ReceiptOutput>> ReceiptCopies(const ReceiptOutputSettings& s)
{
    QList<QList<ReceiptOutput>> runs;
    const QList<ReceiptOutput> outputs = receiptRunOutputs(s);
    // With no outputs there are no runs at all, whatever the copy count.
    if (outputs.isEmpty())
        return runs;
    // Copies of 0 or below give no runs; 3 copies with only the port give three runs of [Port].
    for (int i = 0; i < s.copies; ++i)
        runs << outputs;
    return runs;
}

} // namespace qm
