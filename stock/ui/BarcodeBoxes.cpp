/*
 * Collects the line edit's text and each combo box's current text as barcode codes, and asks
 * ComposeBarcode to build the barcode from them against the shared database.
 */
#include "stock/ui/BarcodeBoxes.h"

#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "stock/Barcode.h"

#include <QComboBox>
#include <QLineEdit>

namespace qm {

void composeBarcodeInto(const BarcodeBoxes& boxes)
{
    BarcodeCodes codes;
    codes.goodsCode = boxes.goodsCode->text();
    codes.typeCode = boxes.typeCode->currentText();
    codes.colourCode = boxes.colourCode->currentText();
    codes.sizeCode = boxes.sizeCode->currentText();
    codes.seasonCode = boxes.seasonCode->currentText();
    codes.brandCode = boxes.brandCode->currentText();
    guarded([&] {
        // Only a returned barcode is written; nullopt, or a fault that guarded catches, leaves the
        // barcode box as it was.
        if (const std::optional<QString> barcode = ComposeBarcode(db(), codes))
            boxes.barcode->setText(*barcode);
    });
}

} // namespace qm
