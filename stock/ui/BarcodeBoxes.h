#pragma once

class QComboBox;
class QLineEdit;

namespace qm {

// The boxes of a goods form whose codes make up a barcode, and the box that takes it.
struct BarcodeBoxes {
    QLineEdit* goodsCode;
    QComboBox* typeCode;
    QComboBox* colourCode;
    QComboBox* sizeCode;
    QComboBox* seasonCode;
    QComboBox* brandCode;
    QLineEdit* barcode;
};

// 生成条码: the barcode from the boxes' codes after the shop's layout. With no layout the
// barcode box stays as it was; a database fault is shown, not thrown.
void composeBarcodeInto(const BarcodeBoxes& boxes);

} // namespace qm
