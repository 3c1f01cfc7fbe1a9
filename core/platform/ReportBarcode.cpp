#include "core/platform/ReportBarcode.h"

#include <QByteArray>

#include <memory>

#include <zint.h>

using namespace Qt::StringLiterals;

namespace qm {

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
    const QByteArray utf8 = content.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = u"条码内容“"_s + content + u"”无法编码："_s + QString::fromUtf8(symbol->errtxt);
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

} // namespace qm
