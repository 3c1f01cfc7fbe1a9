#pragma once

#include "core/platform/ReportTemplate.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace qm {

// A barcode encoded by zint as dark rectangles in modules (the narrowest bar of a linear
// code, one cell of a 2D code is 1), with the quiet zones its symbology needs: `size`
// includes them and the bars stand inside.
struct EncodedBarcode {
    QList<QRectF> bars;
    QSizeF size;       // the symbol's width and height in modules, quiet zones included
    QString text;      // the readable text (an EAN-13 gets its check digit)
    bool twoDimensional = false;
};

// nullopt and, in `error`, the reason in the shop's words when the content cannot be
// written in that symbology (letters in an EAN-13, Chinese in a Code 128...).
std::optional<EncodedBarcode> encodeBarcode(BarcodeSymbology symbology, const QString& content,
                                            QString* error);

// The bars of a symbol in a box (mm on the paper) printed at `dpi` dots per inch, as
// rectangles of whole dots from the paper's corner. Every module is the same whole number
// of dots across (and square in a 2D code), as a scanner needs; the symbol with its quiet
// zones stands centred in the box, a linear code's bars over the box's whole height, a 2D
// code at its top. nullopt when one dot per module is already wider (for a 2D code, also
// taller) than the box: that code cannot be printed there at that resolution.
std::optional<QList<QRect>> barcodeDots(const EncodedBarcode& code, const QRectF& boxMm, double dpi);

// The same bars in mm: what barcodeDots gives, divided back into millimetres.
std::optional<QList<QRectF>> barcodeBarsAt(const EncodedBarcode& code, const QRectF& boxMm, double dpi);

// Why a code does not fit its box at a resolution, in the shop's words: the box's width
// and the narrowest one that would hold it.
QString barcodeTooWideReason(const EncodedBarcode& code, const QRectF& boxMm, double dpi);

} // namespace qm
