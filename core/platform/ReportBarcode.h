#pragma once

#include "core/platform/ReportTemplate.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace qm {

// A barcode encoded by zint as dark rectangles in zint's own units (one module = 1 for
// linear codes); the report scales them into the item's box.
struct EncodedBarcode {
    QList<QRectF> bars;
    QSizeF size;       // the symbol's width and height in the same units
    QString text;      // the readable text (an EAN-13 gets its check digit)
    bool twoDimensional = false;
};

// nullopt and a message when the content cannot be written in that symbology (letters
// in an EAN-13, Chinese in a Code 128...).
std::optional<EncodedBarcode> encodeBarcode(BarcodeSymbology symbology, const QString& content,
                                            QString* error);

} // namespace qm
