/*
 * Moves the shop's sale and points settings between the [系统信息] table and the settings window's
 * text boxes, and reads and writes the till, receipt and card reader keys of the settings file.
 * The table path runs read, check, then save: readShopSaleSettings turns stored values into box
 * texts, checkShopSaleSettings refuses the first bad box, and saveShopSaleSettings turns the texts
 * back into numbers. The save dereferences the parsed numbers unchecked, so it expects settings
 * that passed the check. Each settings file function touches fixed sections and keys and, except
 * savePosOption, reports whether the write went through. The two test page builders give the
 * printer window something to send.
 */
#include "sales/PosSettings.h"

#include "core/base/FailureText.h"
#include "core/base/Format.h"
#include "core/base/Gbk.h"
#include "core/base/IniFile.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/data/Database.h"
#include "core/maintenance/SettingsWrite.h"
#include "sales/ReceiptPort.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QString storedText(const QVariant& v)
{
    // A null column becomes an empty box. A value that converts to a double and is not already a
    // string goes through shortestText. Any string, numeric or not, comes back exactly as stored.
    if (v.isNull())
        return {};
    // Numbers as the boxes show them: SQLite and PostgreSQL give different types
    // (a double, a numeric text), both read back as the same shortest text.
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    if (isNumber && v.typeId() != QMetaType::QString)
        return shortestText(d);
    return v.toString();
}

// Unlike storedText, this parses the value's text form, so a numeric string is normalised too.
// Text that parseNumber rejects is returned as it is rather than emptied.
QString numberText(const QVariant& v)
{
    if (v.isNull())
        return {};
    const std::optional<double> d = parseNumber(v.toString());
    return d ? shortestText(*d) : v.toString();
}

// Every field refusal goes to the box (inBox true) and names the field that gets the focus. Only
// the empty-box refusal in checkShopSaleSettings is built by hand, with inBox false and no field.
SaleSettingsRefusal refuse(SaleSettingsRefusal::Field field, const QString& text,
                           MsgIcon icon = MsgIcon::Warning)
{
    return {field, text, true, icon};
}

} // namespace

ShopSaleSettings readShopSaleSettings(Database& db)
{
    // Only the first row the select returns is read; the table is treated as one row of shop
    // settings.
    QSqlQuery q = db.select(u"select [消费金额],[积分数],[打印票据],[四舍五入],[打印票据次数],[默认折扣] "
                            "from [系统信息]"_s);
    ShopSaleSettings s;
    // With no row every field stays empty, which checkShopSaleSettings later refuses as missing
    // input.
    if (!q.next())
        return s;
    s.spendPerPoint = numberText(q.value(0));
    s.pointsPerStep = numberText(q.value(1));
    // The two yes/no fields are kept as raw text, not normalised like the numbers.
    s.stackedDiscount = q.value(2).toString();
    s.roundAmounts = q.value(3).toString();
    // Copies goes through storedText, so a count stored as text is shown exactly as stored.
    s.receiptCopies = storedText(q.value(4));
    s.defaultDiscount = numberText(q.value(5));
    return s;
}

std::optional<SaleSettingsRefusal> checkShopSaleSettings(const ShopSaleSettings& s)
{
    using F = SaleSettingsRefusal;
    // All six boxes are tested for emptiness first, so an empty box gets the general prompt before
    // any field's own message.
    for (const QString* text : {&s.spendPerPoint, &s.pointsPerStep, &s.receiptCopies,
                                &s.defaultDiscount, &s.stackedDiscount, &s.roundAmounts}) {
        if (text->isEmpty())
            return SaleSettingsRefusal{F::None, u"请输入相关信息！"_s, false, MsgIcon::Warning};
    }
    // The preset prices every retail line it is left on: a factor from 0 to 1, and a figure
    // above 1 hears that rule however large it is.
    if (isDiscountAboveOne(s.defaultDiscount))
        return refuse(F::DefaultDiscount, u"折扣不能大于1！"_s, MsgIcon::Information);
    if (isDiscountBelowZero(s.defaultDiscount))
        return refuse(F::DefaultDiscount, u"折扣不能小于0！"_s, MsgIcon::Information);
    // The sign tests run first so an out-of-range discount gets its own message before the general
    // format check.
    if (!parseQuantity(s.defaultDiscount, limits::kDiscount))
        return refuse(F::DefaultDiscount, u"折扣输入错误！"_s);
    const std::optional<double> spend = parseQuantity(s.spendPerPoint, limits::kAmountPerBox.toDouble());
    // Parsing is not enough for the spend: it must also be above zero.
    if (!spend || *spend <= 0)
        return refuse(F::SpendPerPoint, u"消费金额输入错误！"_s);
    if (!parseQuantity(s.pointsPerStep, limits::kPoints))
        return refuse(F::PointsPerStep, u"积分数输入错误！"_s);
    // Copies must be a whole number, unlike the other numeric fields.
    if (!parseInteger(s.receiptCopies, limits::kCopies))
        return refuse(F::ReceiptCopies, u"票据打印数量输入错误！"_s);
    return std::nullopt;
}

void saveShopSaleSettings(Database& db, const ShopSaleSettings& s)
{
    // The values are bound in the column order of both statements below; the first six
    // placeholders match in each.
    const QVariantList values{*parseNumber(s.spendPerPoint), *parseNumber(s.pointsPerStep),
                              s.stackedDiscount, s.roundAmounts, *parseInteger(s.receiptCopies),
                              *parseNumber(s.defaultDiscount)};
    // The update and the fallback insert run in one transaction that is committed only at the end.
    Transaction tx(db);
    const int rows = db.exec(u"update [系统信息] set [消费金额]=?,[积分数]=?,[打印票据]=?,[四舍五入]=?,"
                             "[打印票据次数]=?,[默认折扣]=?"_s,
                             values);
    // No row updated means the table has no row. The insert creates one with an empty shop name, a
    // column the update never touches.
    if (rows == 0)
        db.exec(u"insert into [系统信息] ([消费金额],[积分数],[打印票据],[四舍五入],[打印票据次数],"
                "[默认折扣],[店铺名称]) values (?,?,?,?,?,?,'')"_s,
                values);
    tx.commit();
}

QString settingsWriteFailedMessage()
{
    return u"设置保存失败！请检查 setini 文件夹能否写入。"_s;
}

void savePosOption(IniFile& ini, const QString& key, bool on)
{
    // A failed write is shown to the user here instead of being returned; the other writers in
    // this file leave that to the caller.
    if (!ini.writeBool(u"setpos"_s, key, on))
        showFailure(u"设置保存失败！"_s, ini.errorString());
}

bool readCardReaderOn(const IniFile& ini)
{
    return ini.readBool(u"OpenCard"_s, u"IsOpenCard"_s, false);
}

bool writeCardReaderOn(IniFile& ini, bool on)
{
    return ini.writeBool(u"OpenCard"_s, u"IsOpenCard"_s, on);
}

ReceiptTexts readReceiptTexts(const IniFile& ini)
{
    return {ini.readString(u"SetPrint"_s, u"PrintTitle"_s, {}),
            ini.readString(u"SetPrint"_s, u"PrintEnd1"_s, {}),
            ini.readString(u"SetPrint"_s, u"PrintEnd2"_s, {})};
}

bool writeReceiptTexts(IniFile& ini, const ReceiptTexts& texts)
{
    return writeSettings(ini, {{u"SetPrint"_s, u"PrintTitle"_s, texts.title},
                               {u"SetPrint"_s, u"PrintEnd1"_s, texts.end1},
                               {u"SetPrint"_s, u"PrintEnd2"_s, texts.end2}});
}

ReceiptOutputChoice readReceiptOutputChoice(const IniFile& ini)
{
    ReceiptOutputChoice c;
    c.port = ini.readString(u"SetPrint"_s, u"PrintPost"_s, {});
    c.toPort = ini.readBool(u"SelPrint"_s, u"pos"_s, false);
    c.toPrinter = ini.readBool(u"SelPrint"_s, u"nor"_s, false);
    // A missing width reads as either default, so the second reading wins: the port
    // printer shows 76MM and the printer 58MM until one is stored. Any other stored
    // value selects nothing.
    const auto shown = [&](const QString& key, const QStringList& items, const QString& missing) {
        const QString v = ini.readString(u"selPrint"_s, key, missing);
        return items.contains(v) ? v : QString();
    };
    c.portPaperWidth = shown(u"poswid"_s, {u"58MM"_s, u"76MM"_s}, u"76MM"_s);
    c.printerKind = shown(u"norwid"_s, {u"自定义"_s, u"58MM"_s}, u"58MM"_s);
    return c;
}

bool savePortPrinterOutput(IniFile& ini, const QString& port, const QString& paperWidth)
{
    // The three output keys are written first, and a failure stops before the width is touched. A
    // width other than the two known ones leaves poswid unchanged and still counts as success.
    if (!ini.writeString(u"SetPrint"_s, u"PrintPost"_s, port)
        || !ini.writeBool(u"SelPrint"_s, u"pos"_s, true)
        || !ini.writeBool(u"SelPrint"_s, u"nor"_s, false))
        return false;
    if (paperWidth == u"58MM" || paperWidth == u"76MM")
        return ini.writeString(u"selPrint"_s, u"poswid"_s, paperWidth);
    return true;
}

bool saveWindowsPrinterOutput(IniFile& ini, int printerIndex, const QString& kind)
{
    if (!ini.writeBool(u"SelPrint"_s, u"pos"_s, false)
        || !ini.writeBool(u"SelPrint"_s, u"nor"_s, true)
        || !ini.writeInteger(u"SelPrint"_s, u"num"_s, printerIndex))
        return false;
    // As with the port printer, an unknown kind leaves norwid alone and the save still succeeds.
    if (kind == u"自定义" || kind == u"58MM")
        return ini.writeString(u"selPrint"_s, u"norwid"_s, kind);
    return true;
}

int readCardReaderPort(const IniFile& ini)
{
    return ini.readInteger(u"SetCard"_s, u"ComPost"_s, 0);
}

bool writeCardReaderPort(IniFile& ini, int port)
{
    return ini.writeInteger(u"SetCard"_s, u"ComPost"_s, port);
}

QByteArray portTestPageBytes()
{
    // Framed by portPrinterBytes like a real receipt, so a test that prints exercises the same
    // path receipts take.
    return portPrinterBytes({Gbk::encode(u"          小票打印测试页"_s),
                             QByteArray("       ----------------------"),
                             Gbk::encode(u"       测试通过，请保存退出！"_s),
                             QByteArray("\n"), QByteArray("\n"), QByteArray("\n")});
}

QStringList printerTestPageLines()
{
    // Returned as text, not as GBK bytes like the port test page.
    return {u"quillmart 服装零售管理系统"_s, u"打印测试"_s, u"   2004-10-15"_s};
}

} // namespace qm
