#pragma once

#include <QByteArray>
#include <QString>

namespace qm {

// Code page 936 (GBK) where bytes leave or enter the program: settings files, receipts,
// the code tables. A Chinese character takes two bytes; ASCII takes one.
class Gbk {
public:
    // Characters code page 936 has no place for become '?'.
    static QByteArray encode(const QString& text);
    // Whether the text comes back exactly as it is from its bytes: every character has a
    // place in code page 936. A text that fails would be changed by writing it (a password
    // saved as "p??ss" that no longer connects).
    static bool holds(const QString& text);
    // Bytes that form no character become U+FFFD, a lead byte cut off at the end too.
    static QString decode(const QByteArray& bytes);
    static int byteLength(const QString& text);
    // The first n bytes as they are; the cut may fall inside a character, as the
    // receipt columns do.
    static QByteArray leftBytes(const QByteArray& bytes, int n);
    // Blanks appended up to width bytes, or cut to width bytes when longer.
    static QByteArray padRight(const QByteArray& bytes, int width);
    // The first byte of a two-byte character (0x81 to 0xFE).
    static bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
};

} // namespace qm
