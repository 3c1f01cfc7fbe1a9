#include "core/base/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qm {

namespace {

// ICU's "GBK" is Windows' code page 936 (0x80 is the euro sign, as on the shop's
// old machines); Debian's Qt reaches it through ICU.
constexpr const char* kCodec = "GBK";

// Without the converter every receipt and settings file would silently come out
// empty: stop at once instead.
void requireCodec()
{
    static const bool available = QStringEncoder(kCodec).isValid();
    if (!available)
        qFatal("The GBK text converter is missing (Qt without ICU)");
}

} // namespace

QByteArray Gbk::encode(const QString& text)
{
    requireCodec();
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

bool Gbk::holds(const QString& text)
{
    // Decoding the bytes again also finds the characters the converter writes as a look-alike.
    return decode(encode(text)) == text;
}

QString Gbk::decode(const QByteArray& bytes)
{
    // A lead byte with nothing after it is dropped silently by the converter; find it
    // first so that a cut character still shows as one.
    qsizetype end = bytes.size();
    bool cutLead = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(uchar(bytes[i]))) {
            if (i + 1 == bytes.size()) {
                cutLead = true;
                end = i;
                break;
            }
            ++i;
        }
    }
    requireCodec();
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes).first(end));
    if (cutLead)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

int Gbk::byteLength(const QString& text)
{
    return int(encode(text).size());
}

QByteArray Gbk::leftBytes(const QByteArray& bytes, int n)
{
    return bytes.left(qMax(n, 0));
}

QByteArray Gbk::padRight(const QByteArray& bytes, int width)
{
    width = qMax(width, 0);
    if (bytes.size() >= width)
        return bytes.left(width);
    return bytes + QByteArray(width - bytes.size(), ' ');
}

} // namespace qm
