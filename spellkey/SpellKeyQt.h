#pragma once

#include <QString>

#include <optional>

namespace qm {

// The codes getbm gives for text in the given mode (3: pinyin initials, as the goods and
// supplier codes use). The text is taken as GBK and cut to 255 bytes on a character
// boundary; characters GBK lacks add nothing. Empty when the library fails (a mode outside
// 1-4, or no code table can be found or written).
std::optional<QString> spellCodes(const QString& text, int mode);

} // namespace qm
