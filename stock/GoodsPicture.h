#pragma once

// Goods pictures: files in the data folder's photo/, named by a bare file name in the
// goods' 图片 column.

#include <QString>

#include <optional>

namespace qm {

// photo/ in the data folder, and a picture's file there.
QString photoDir();
QString photoPath(const QString& fileName);

// Copies a chosen picture into photo/ and gives the name the goods keep. A file chosen
// from photo/ itself is kept as it is. When photo/ already holds a different file of the
// same name (another goods' picture), the copy takes a new name ("name(2).jpg", ...)
// instead of overwriting it; an identical file there is reused. nullopt when the copy
// cannot be written.
std::optional<QString> copyIntoPhotoDir(const QString& chosenPath);

} // namespace qm
