#pragma once

// Goods barcodes made of pieces (goods code, dictionary codes, fixed texts) after the
// layout in [条码规则]. Composing joins the pieces in layout order; cutting takes the
// goods, colour and size codes out of a scanned code by each rule's start and length,
// counted in GBK bytes as the shop's scanners and labels count them.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace qm {

class Database;

enum class BarcodePiece {
    GoodsCode,   // "产品货号"
    GoodsType,   // "商品类型"
    Colour,      // "颜色"
    Size,        // "尺码"
    Season,      // "季节"
    Brand,       // "品牌"
    Custom,      // "自定义": the rule's fixed text
};
// In the order the rule dictionary offers them.
const QList<BarcodePiece>& barcodePieces();
QString barcodePieceText(BarcodePiece piece);
std::optional<BarcodePiece> barcodePieceFromText(const QString& text);

// A row of [条码规则].
struct BarcodeRule {
    int order = 0;     // [顺序号]
    QString item;      // [项目名]; a text naming none of the pieces contributes nothing
    int start = 0;     // [位置号], 1-based byte position in a scanned code
    int width = 0;     // [宽度], in bytes
    QString custom;    // [自定义]
};
// The rules in ascending [顺序号].
using BarcodeLayout = QList<BarcodeRule>;
BarcodeLayout loadBarcodeLayout(Database& db);

// The codes a barcode is made of, as the window's boxes hold them (untrimmed).
// An empty code adds nothing (a window without a brand code leaves it empty).
struct BarcodeCodes {
    QString goodsCode;
    QString typeCode;
    QString colourCode;
    QString sizeCode;
    QString seasonCode;
    QString brandCode;
};

// The pieces joined in layout order; nullopt for an empty layout (the caller leaves its
// barcode as it was).
std::optional<QString> ComposeBarcode(const BarcodeLayout& layout, const BarcodeCodes& codes);
std::optional<QString> ComposeBarcode(Database& db, const BarcodeCodes& codes);

// Blanks and control characters removed at both ends.
QString trimScannedCode(const QString& code);
// The piece of a code that starts at byte `start` (1-based) and is `width` bytes long in
// GBK: empty when it starts past the end, the rest when it runs past the end. A cut that
// falls inside a Chinese character leaves half a character, which does not decode.
QString cutBarcodePiece(const QString& code, int start, int width);

struct BarcodeParts {
    QString goodsCode;
    QString colourCode;
    QString sizeCode;
    bool operator==(const BarcodeParts&) const = default;
};
// Cuts the trimmed code by the first rule named "产品货号", "颜色" and "尺码" in layout
// order; nullopt when one of the three rules is missing.
std::optional<BarcodeParts> cutBarcode(const BarcodeLayout& layout, const QString& scanned);

// A code's name in a dictionary, nullopt when no entry has that code.
using CodeLookup = std::function<std::optional<QString>(const QString& code)>;

struct SplitBarcodeResult {
    enum class Status { Ok, MissingRule, UnknownColour, UnknownSize };
    Status status = Status::MissingRule;
    BarcodeParts codes;
    QString colourName;   // empty for an empty colour code
    QString sizeName;     // empty for an empty size code
    bool ok() const { return status == Status::Ok; }
};

// Cuts the scanned code and turns the colour and size codes into names. An empty code
// is not looked up and gives the empty name.
SplitBarcodeResult SplitBarcode(const BarcodeLayout& layout, const QString& scanned,
                                const CodeLookup& colourName, const CodeLookup& sizeName);
// The same over the layout in the database and the names in [服装颜色] and [尺码].
SplitBarcodeResult SplitBarcode(Database& db, const QString& scanned);

} // namespace qm
