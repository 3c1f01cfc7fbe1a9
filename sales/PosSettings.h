#pragma once

#include "core/base/Services.h"
#include "sales/ReceiptText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class Database;
class IniFile;

// ---- The sale and points fields of [系统信息] ---------------------------------------------

// The fields as the settings window edits them: the texts of its boxes.
struct ShopSaleSettings {
    QString spendPerPoint;     // 消费金额: spend that earns one step of points
    QString pointsPerStep;     // 积分数
    QString stackedDiscount;   // 打印票据: "是" prices member lines at discount x member discount
    QString roundAmounts;      // 四舍五入: "是" / "否"
    QString receiptCopies;     // 打印票据次数
    QString defaultDiscount;   // 默认折扣: the POS discount preset, from 0 to 1
};

// The row as stored (numbers in their shortest text); all empty when the shop has none.
ShopSaleSettings readShopSaleSettings(Database& db);

// Why a save is refused: the text, how it is shown and the box that gets the focus.
struct SaleSettingsRefusal {
    enum Field { None, SpendPerPoint, PointsPerStep, ReceiptCopies, DefaultDiscount };
    Field field = None;
    QString text;
    bool inBox = false;   // the application box with the caption "提示"; else a message dialog
    MsgIcon icon = MsgIcon::Warning;
};

// Every field is checked before anything is written, so that both engines store the
// same: SQLite would keep a word in a number column, and a spend of 0 or less would
// divide by zero when a member bill earns its points.
std::optional<SaleSettingsRefusal> checkShopSaleSettings(const ShopSaleSettings& s);

// Writes checked settings over the shop's row (one is added when the shop has none).
void saveShopSaleSettings(Database& db, const ShopSaleSettings& s);

// ---- Settings file keys ---------------------------------------------------------------------

// What the windows show when a settings key could not be written.
QString settingsWriteFailedMessage();   // "设置保存失败！请检查 setini 文件夹能否写入。"

// [OpenCard] IsOpenCard: open the card reader when the program starts.
bool readCardReaderOn(const IniFile& ini);
// A [setpos] switch of the till's check boxes (ispos, isbox, issong), shared by the POS and
// the wholesale window; one the settings file could not take (a full disk) is said at
// once and the file keeps its old contents.
void savePosOption(IniFile& ini, const QString& key, bool on);
bool writeCardReaderOn(IniFile& ini, bool on);

// [SetPrint] PrintTitle, PrintEnd1, PrintEnd2; a text the settings file cannot hold as
// it is writes none of them.
ReceiptTexts readReceiptTexts(const IniFile& ini);
bool writeReceiptTexts(IniFile& ini, const ReceiptTexts& texts);

// The receipt output as the printer window shows it.
struct ReceiptOutputChoice {
    QString port;              // [SetPrint] PrintPost, empty when never chosen
    bool toPort = false;       // [SelPrint] pos
    bool toPrinter = false;    // [SelPrint] nor
    // [selPrint] poswid as shown: "58MM" or "76MM", 76MM when missing, empty for another value
    QString portPaperWidth;
    // [selPrint] norwid as shown: "自定义" or "58MM", 58MM when missing, empty for another value
    QString printerKind;
};
ReceiptOutputChoice readReceiptOutputChoice(const IniFile& ini);

// The port printer: PrintPost, pos on, nor off, and poswid when it is one of its two
// widths. num and norwid stay as they were.
bool savePortPrinterOutput(IniFile& ini, const QString& port, const QString& paperWidth);
// A printer by its index: pos off, nor on, num, and norwid when it is one of its two
// kinds. PrintPost and poswid stay as they were.
bool saveWindowsPrinterOutput(IniFile& ini, int printerIndex, const QString& kind);

// [SetCard] ComPost: 1-4 for COM1-COM4, 0 when never chosen.
int readCardReaderPort(const IniFile& ini);
bool writeCardReaderPort(IniFile& ini, int port);

// ---- Test pages -----------------------------------------------------------------------------

// The receipt printer's test page as its port gets it: the reset, three text lines and
// three lines feeding the paper, each line ended by CR LF.
QByteArray portTestPageBytes();
// The lines a Windows printer's test page prints.
QStringList printerTestPageLines();

} // namespace qm
