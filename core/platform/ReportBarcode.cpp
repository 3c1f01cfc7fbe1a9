#include "core/platform/ReportBarcode.h"

#include "core/base/Format.h"

#include <QByteArray>

#include <cmath>
#include <memory>

#include <zint.h>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// zint's own texts ("Error 204: Invalid character...") never reach a shop: each refusal
// says in its words what the symbology takes.
QString refusalReason(BarcodeSymbology symbology, int rc)
{
    switch (symbology) {
    case BarcodeSymbology::Code128:
        if (rc == ZINT_ERROR_INVALID_DATA)
            return u"里面有汉字或其它条码不能表示的字符（Code 128 条码只能用字母、数字和常用符号）"_s;
        if (rc == ZINT_ERROR_TOO_LONG)
            return u"内容太长，Code 128 条码放不下"_s;
        break;
    case BarcodeSymbology::Ean13:
        if (rc == ZINT_ERROR_INVALID_DATA)
            return u"EAN-13 条码只能是数字"_s;
        if (rc == ZINT_ERROR_TOO_LONG)
            return u"EAN-13 条码只能有 12 或 13 位数字"_s;
        if (rc == ZINT_ERROR_INVALID_CHECK)
            return u"EAN-13 条码最后一位校验位不对"_s;
        break;
    case BarcodeSymbology::Code39:
        if (rc == ZINT_ERROR_INVALID_DATA)
            return u"Code 39 条码只能用字母、数字、空格和 - . $ / + %"_s;
        if (rc == ZINT_ERROR_TOO_LONG)
            return u"内容太长，Code 39 条码放不下"_s;
        break;
    case BarcodeSymbology::QrCode:
        if (rc == ZINT_ERROR_TOO_LONG)
            return u"内容太长，二维码放不下"_s;
        break;
    }
    return u"这些内容编不成条码"_s;
}

// Dots per millimetre.
double perMm(double dpi)
{
    return dpi / 25.4;
}

// A box's edges on the printer's grid: the whole dots that lie inside it.
QRect boxInDots(const QRectF& mm, double dpi)
{
    const double k = perMm(dpi);
    // a box drawn at 35 mm is meant to hold 35 mm, not one dot less for rounding noise
    const double eps = 1e-6;
    const int left = int(std::ceil(mm.left() * k - eps));
    const int top = int(std::ceil(mm.top() * k - eps));
    const int right = int(std::floor(mm.right() * k + eps));
    const int bottom = int(std::floor(mm.bottom() * k + eps));
    return QRect(QPoint(left, top), QSize(std::max(0, right - left), std::max(0, bottom - top)));
}

int moduleCount(double v)
{
    return int(std::lround(v));
}

} // namespace

std::optional<EncodedBarcode> encodeBarcode(BarcodeSymbology symbology, const QString& content,
                                            QString* error)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        if (error)
            *error = u"条码库内存不足"_s;
        return std::nullopt;
    }
    switch (symbology) {
    case BarcodeSymbology::Code128: symbol->symbology = BARCODE_CODE128; break;
    case BarcodeSymbology::Ean13: symbol->symbology = BARCODE_EANX; break;
    case BarcodeSymbology::Code39: symbol->symbology = BARCODE_CODE39; break;
    case BarcodeSymbology::QrCode: symbol->symbology = BARCODE_QRCODE; break;
    }
    // The report prints the readable text itself, in the template's font.
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    // one vector unit per module, and the blank margins a scanner needs to find the code
    symbol->scale = 0.5f;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = content.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = u"条码内容“"_s + content + u"”无法编码："_s + refusalReason(symbology, rc);
        return std::nullopt;
    }
    EncodedBarcode out;
    out.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // colour -1 is the foreground; zint draws light cells of some symbols as rectangles too
        if (r->colour == -1 || r->colour == 7)
            out.bars.append(QRectF(r->x, r->y, r->width, r->height));
    }
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    if (out.text.isEmpty())
        out.text = content;
    out.twoDimensional = symbology == BarcodeSymbology::QrCode;
    return out;
}

std::optional<QList<QRect>> barcodeDots(const EncodedBarcode& code, const QRectF& boxMm, double dpi)
{
    const int across = moduleCount(code.size.width());
    const int down = moduleCount(code.size.height());
    if (across <= 0 || down <= 0 || dpi <= 0)
        return std::nullopt;
    const QRect box = boxInDots(boxMm, dpi);
    int module = box.width() / across;
    if (code.twoDimensional)
        module = std::min(module, box.height() / down);
    if (module < 1)
        return std::nullopt;
    const int left = box.left() + (box.width() - across * module) / 2;
    QList<QRect> dots;
    dots.reserve(code.bars.size());
    for (const QRectF& bar : code.bars) {
        const int x = left + moduleCount(bar.x()) * module;
        const int w = moduleCount(bar.width()) * module;
        int y = 0;
        int h = 0;
        if (code.twoDimensional) {
            y = box.top() + moduleCount(bar.y()) * module;
            h = moduleCount(bar.height()) * module;
        } else {
            // the height of a bar is no matter to a scanner: the bars fill the box
            y = box.top() + int(std::lround(bar.y() / code.size.height() * box.height()));
            const int bottom = box.top() + int(std::lround(bar.bottom() / code.size.height() * box.height()));
            h = bottom - y;
        }
        if (w > 0 && h > 0)
            dots.append(QRect(x, y, w, h));
    }
    return dots;
}

std::optional<QList<QRectF>> barcodeBarsAt(const EncodedBarcode& code, const QRectF& boxMm, double dpi)
{
    const std::optional<QList<QRect>> dots = barcodeDots(code, boxMm, dpi);
    if (!dots)
        return std::nullopt;
    const double k = perMm(dpi);
    QList<QRectF> mm;
    mm.reserve(dots->size());
    for (const QRect& d : *dots)
        mm.append(QRectF(d.x() / k, d.y() / k, d.width() / k, d.height() / k));
    return mm;
}

QString barcodeTooWideReason(const EncodedBarcode& code, const QRectF& boxMm, double dpi)
{
    const double k = perMm(dpi);
    const QString at = u"在 %1 dpi 的打印机上，"_s.arg(qRound(dpi));
    // one dot per module, and a dot lost at each edge of the box to the printer's grid
    const auto least = [k](double modules) { return formatFixed((std::lround(modules) + 2) / k, 1); };
    if (code.twoDimensional)
        return at + u"%1×%2 毫米的位置放不下这个二维码（至少要 %3×%4 毫米）"_s.arg(
                        formatFixed(boxMm.width(), 1), formatFixed(boxMm.height(), 1), least(code.size.width()),
                        least(code.size.height()));
    return at + u"宽 %1 毫米的位置放不下这么长的条码（至少要 %2 毫米）"_s.arg(formatFixed(boxMm.width(), 1),
                                                                              least(code.size.width()));
}

} // namespace qm
