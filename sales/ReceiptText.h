#pragma once

#include "sales/SaleLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace qm {

// The shop's receipt texts from the settings file.
struct ReceiptTexts {
    QString title;   // PrintTitle
    QString end1;    // PrintEnd1
    QString end2;    // PrintEnd2
};

// The bill on the POS window when its receipt is printed: the lines and the texts of the
// boxes as they stand (the receipt prints most of them as typed).
struct RetailReceiptData {
    QList<SaleLine> saleLines;
    QList<SaleLine> giftLines;
    QString receivable;        // Edit12
    QString retailDiscount;    // EDIT8, printed on member bills too
    QString quantityTotal;     // Label13
    bool memberMode = false;
    QString memberType;        // Edit3
    QString cardNo;            // Edit1
    QString points;            // Edit9: the member's points before this bill
    QString storedValue;       // Edit4: the balance before this bill
    QString cardDeduction;     // Edit10
    QString onAccount;         // Edit16
    QString bankCard;          // Edit15
    QString cashReceived;      // Edit18
    QString change;            // Edit14
    QString salesman;          // ComboBox1
    QString operatorName;
    QString billNo;
    QDateTime printedAt;
    int pointsRate = 0;
};

// The retail receipt is 32 bytes wide whatever the paper setting says.
inline constexpr int kReceiptWidth = 32;

// The receipt lines for the receipt printer's port, as GBK bytes without line ends. Columns
// are padded with blanks and cut by bytes, so a cut may fall inside a Chinese character;
// labels are ten bytes wide. The coupon is not printed.
QList<QByteArray> retailReceiptPortLines(const RetailReceiptData& bill, const ReceiptTexts& texts);

// The same receipt for a Windows printer ("58MM" layout): the title indented by 4, the
// rule under the date, no feed lines, two empty lines at the end.
QList<QByteArray> retailReceiptPrinterLines(const RetailReceiptData& bill, const ReceiptTexts& texts);

// The wholesale bill as its receipt prints it: the lines and the texts of the window's
// boxes as they stand when the stored bill is still on screen.
struct WholesaleReceiptData {
    QList<SaleLine> lines;
    QString wholesaler;        // ComboBox2
    QString discount;          // EDIT8, printed trimmed
    QString quantityTotal;     // Label13
    QString receivable;        // Edit12
    QString onAccount;         // Edit16
    QString cashPaid;          // Edit18
    QString change;            // Edit14
    QString salesman;          // ComboBox1
    QString operatorName;
    QString billNo;            // the number the bill was stored under
    QDateTime printedAt;
};

// The receipt printer's paper: "76MM" prints 41 columns, anything else 32.
int wholesalePortWidth(const QString& portPaperWidth);
// The wholesale receipt for the receipt printer's port, 41 or 32 columns wide, as GBK
// bytes without line ends (the printer reset comes with the port bytes).
QList<QByteArray> wholesaleReceiptPortLines(const WholesaleReceiptData& bill, const ReceiptTexts& texts,
                                            int width);
// The same receipt for a Windows printer ("58MM"): the 32-column text without the feed
// lines, then an empty line, the closing lines, the rule and two empty lines.
QList<QByteArray> wholesaleReceiptPrinterLines(const WholesaleReceiptData& bill, const ReceiptTexts& texts);
// The variables of the wholesale receipt template, in the order dyTime ... dyZl.
QList<QPair<QString, QString>> wholesaleReceiptVariables(const WholesaleReceiptData& bill);
// A stored bill printed again from its lines ("补打票据"): no tenders, no member block,
// the totals over the stored lines and the user who reprints it after "营业员:".
struct ReprintReceiptData {
    QList<SaleLine> lines;     // in the order they were written
    QString quantityTotal;     // shortest text of the sums
    QString amountTotal;
    QString salesman;          // of the first line, "无" when it has none
    QString operatorName;      // the user who reprints
    QString billNo;
    QString saleDate;          // of the first line, yyyy-mm-dd
};
QList<QByteArray> reprintReceiptPortLines(const ReprintReceiptData& bill, const ReceiptTexts& texts);
QList<QByteArray> reprintReceiptPrinterLines(const ReprintReceiptData& bill, const ReceiptTexts& texts);

// Where one print run of a receipt goes.
enum class ReceiptOutput {
    Port,             // the receipt printer's port
    PrinterText,      // the Windows printer, text layout "58MM"
    CustomTemplate,   // the Windows printer through the shop's template ("自定义")
};

struct ReceiptOutputSettings {
    bool toPort = false;       // PrintToPort
    bool toPrinter = false;    // PrintToPrinter
    QString printerLayout;     // PrinterLayout: "58MM", "自定义", "10CM"...
    int copies = 1;            // ReceiptCopies
};

// The outputs of one print run in order: the port first, then the Windows printer when
// its layout prints anything ("10CM" and unknown layouts print nothing there).
QList<ReceiptOutput> receiptRunOutputs(const ReceiptOutputSettings& settings);
// ReceiptCopies print runs, each serving every output in turn (two copies with both
// outputs on: port, printer, port, printer). No copies print nothing.
QList<QList<ReceiptOutput>> ReceiptCopies(const ReceiptOutputSettings& settings);

} // namespace qm
