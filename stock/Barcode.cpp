/*
 * Composes and splits barcodes by a layout read from 条码规则. Each rule names a piece by its text and
 * gives a 1-based start and a width. ComposeBarcode joins the codes of the named pieces in rule
 * order, using neither start nor width. cutBarcode and SplitBarcode go the other way: they cut
 * goods, colour and size out of a scanned code by GBK byte position, then look up colour and size
 * names through callbacks. The Database overloads supply those callbacks as dictionary queries.
 */
#include "stock/Barcode.h"

#include "core/base/Gbk.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const BarcodeRule* firstRule(const BarcodeLayout& layout, BarcodePiece piece)
{
    const QString name = barcodePieceText(piece);
    // Rules match by their text, so when a piece appears twice, the first rule in layout order
    // wins.
    for (const BarcodeRule& r : layout) {
        if (r.item == name)
            return &r;
    }
    return nullptr;
}

// The name of a code in one dictionary table; the first entry in table order when
// several share the code.
CodeLookup dictionaryLookup(Database& db, const QString& table, const QString& nameColumn)
{
    // kept prepared: a scanned barcode looks its colour and size up each time
    return [&db, table, nameColumn](const QString& code) -> std::optional<QString> {
        // "top 1" plus the hidden-key order makes the first entry win among duplicate codes. The
        // lambda holds db by reference, so the Database must outlive the lookup.
        QSqlQuery& q = db.selectPrepared(u"select top 1 ["_s + nameColumn + u"] from ["_s + table
                                             + u"] where [代码]=? order by ["_s + kHiddenKey + u']',
                                         {code});
        std::optional<QString> name;
        if (q.next())
            name = q.value(0).toString();
        // Ends the result set before the next execution of the same prepared query.
        q.finish();
        return name;
    };
}

} // namespace

const QList<BarcodePiece>& barcodePieces()
{
    // Also the order in which barcodePieceFromText tries the names.
    static const QList<BarcodePiece> pieces{BarcodePiece::GoodsCode, BarcodePiece::GoodsType,
                                            BarcodePiece::Colour,    BarcodePiece::Size,
                                            BarcodePiece::Season,    BarcodePiece::Brand,
                                            BarcodePiece::Custom};
    return pieces;
}

QString barcodePieceText(BarcodePiece piece)
{
    switch (piece) {
    case BarcodePiece::GoodsCode:
        return u"产品货号"_s;
    case BarcodePiece::GoodsType:
        return u"商品类型"_s;
    case BarcodePiece::Colour:
        return u"颜色"_s;
    case BarcodePiece::Size:
        return u"尺码"_s;
    case BarcodePiece::Season:
        return u"季节"_s;
    case BarcodePiece::Brand:
        return u"品牌"_s;
    case BarcodePiece::Custom:
        return u"自定义"_s;
    }
    // An empty name for a value outside the enum.
    return {};
}

std::optional<BarcodePiece> barcodePieceFromText(const QString& text)
{
    for (BarcodePiece p : barcodePieces()) {
        if (barcodePieceText(p) == text)
            return p;
    }
    return std::nullopt;
}

BarcodeLayout loadBarcodeLayout(Database& db)
{
    // Rules with the same 顺序号 keep their insertion order through the hidden key.
    QSqlQuery q = db.select(u"select [顺序号],[项目名],[位置号],[宽度],[自定义] from [条码规则] "
                            "order by [顺序号],["_s
                            + kHiddenKey + u']');
    BarcodeLayout layout;
    while (q.next()) {
        layout << BarcodeRule{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                              q.value(3).toInt(), q.value(4).toString()};
    }
    return layout;
}

std::optional<QString> ComposeBarcode(const BarcodeLayout& layout, const BarcodeCodes& codes)
{
    if (layout.isEmpty())
        return std::nullopt;
    QString barcode;
    for (const BarcodeRule& rule : layout) {
        const std::optional<BarcodePiece> piece = barcodePieceFromText(rule.item);
        if (!piece)
            continue;
        switch (*piece) {
        case BarcodePiece::GoodsCode:
            barcode += codes.goodsCode;
            break;
        case BarcodePiece::GoodsType:
            barcode += codes.typeCode;
            break;
        case BarcodePiece::Colour:
            barcode += codes.colourCode;
            break;
        case BarcodePiece::Size:
            barcode += codes.sizeCode;
            break;
        case BarcodePiece::Season:
            barcode += codes.seasonCode;
            break;
        case BarcodePiece::Brand:
            barcode += codes.brandCode;
            break;
        case BarcodePiece::Custom:
            // A custom rule adds its own fixed text, not a code from codes.
            barcode += rule.custom;
            break;
        }
    }
    return barcode;
}

std::optional<QString> ComposeBarcode(Database& db, const BarcodeCodes& codes)
{
    return ComposeBarcode(loadBarcodeLayout(db), codes);
}

QString trimScannedCode(const QString& code)
{
    qsizetype begin = 0;
    qsizetype end = code.size();
    // Any character at or below a space is trimmed at both ends, so tabs, CR and LF go as well as
    // blanks.
    while (begin < end && code.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && code.at(end - 1).unicode() <= u' ')
        --end;
    return code.mid(begin, end - begin);
}

QString cutBarcodePiece(const QString& code, int start, int width)
{
    const QByteArray bytes = Gbk::encode(code);
    // start is 1-based and counts GBK bytes, so a Chinese character takes two positions; 0 or
    // below counts as 1. Example: "AB12XL", start 3, width 2: from is 2, and the piece is "12".
    const int from = qMax(start, 1) - 1;
    // A zero or negative width, or a start past the end, gives an empty piece; a width that
    // reaches past the end gives a shorter one.
    if (width <= 0 || from >= bytes.size())
        return {};
    return Gbk::decode(bytes.mid(from, width));
}

std::optional<BarcodeParts> cutBarcode(const BarcodeLayout& layout, const QString& scanned)
{
    const BarcodeRule* goods = firstRule(layout, BarcodePiece::GoodsCode);
    const BarcodeRule* colour = firstRule(layout, BarcodePiece::Colour);
    const BarcodeRule* size = firstRule(layout, BarcodePiece::Size);
    // Goods, colour and size rules must all exist; other pieces are never cut from a scan.
    if (!goods || !colour || !size)
        return std::nullopt;
    const QString code = trimScannedCode(scanned);
    return BarcodeParts{cutBarcodePiece(code, goods->start, goods->width),
                        cutBarcodePiece(code, colour->start, colour->width),
                        cutBarcodePiece(code, size->start, size->width)};
}

SplitBarcodeResult SplitBarcode(const BarcodeLayout& layout, const QString& scanned,
                                const CodeLookup& colourName, const CodeLookup& sizeName)
{
    using Status = SplitBarcodeResult::Status;
    SplitBarcodeResult result;
    const std::optional<BarcodeParts> parts = cutBarcode(layout, scanned);
    if (!parts) {
        result.status = Status::MissingRule;
        return result;
    }
    // The cut codes are kept even when a lookup then fails, so the caller can show what was read.
    result.codes = *parts;
    // An empty code, such as from a scan too short to reach it, skips the lookup and leaves the
    // name empty. Colour is checked before size, so a scan with both unknown reports
    // UnknownColour.
    if (!parts->colourCode.isEmpty()) {
        const std::optional<QString> name = colourName(parts->colourCode);
        if (!name) {
            result.status = Status::UnknownColour;
            return result;
        }
        result.colourName = *name;
    }
    if (!parts->sizeCode.isEmpty()) {
        const std::optional<QString> name = sizeName(parts->sizeCode);
        if (!name) {
            result.status = Status::UnknownSize;
            return result;
        }
        result.sizeName = *name;
    }
    result.status = Status::Ok;
    return result;
}

SplitBarcodeResult SplitBarcode(Database& db, const QString& scanned)
{
    // Fresh lookups for each call; both hold db by reference, and db lives through this call.
    return SplitBarcode(loadBarcodeLayout(db), scanned,
                        dictionaryLookup(db, u"服装颜色"_s, u"颜色名称"_s),
                        dictionaryLookup(db, u"尺码"_s, u"尺码名称"_s));
}

} // namespace qm
