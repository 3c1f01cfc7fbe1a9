/*
 * Wraps getbm for Qt: it encodes the text to GBK, packs it into getbm's length-prefixed 256-byte
 * buffer and decodes the result back.
 */
#include "spellkey/SpellKeyQt.h"

#include "core/base/Gbk.h"
#include "spellkey/SpellKey.h"

#include <QByteArray>

#include <array>
#include <cstring>

namespace qm {

std::optional<QString> spellCodes(const QString& text, int mode)
{
    const QByteArray bytes = Gbk::encode(text);
    // Cut at 255 bytes without splitting a two-byte character.
    qsizetype length = 0;
    while (length < bytes.size()) {
        const bool pair = Gbk::isLeadByte(uchar(bytes[length])) && length + 1 < bytes.size();
        const qsizetype step = pair ? 2 : 1;
        // Example: at 254 bytes with a two-byte character next, 254 + 2 > 255, so the text stops
        // at 254.
        if (length + step > 255)
            break;
        length += step;
    }
    std::array<unsigned char, 256> buffer{};
    buffer[0] = static_cast<unsigned char>(length);
    std::memcpy(buffer.data() + 1, bytes.constData(), std::size_t(length));
    // A capacity of 255 lets the result use the whole buffer.
    if (!getbm(buffer.data(), 255, mode))
        return std::nullopt;
    return Gbk::decode(QByteArray(reinterpret_cast<const char*>(buffer.data() + 1), buffer[0]));
}

} // namespace qm
