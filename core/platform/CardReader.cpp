/*
 * Supplies the run's card reader: either a wrapper over the vendor library's three functions or a
 * simulated reader backed by one file per COM port, chosen once from the settings file unless
 * another reader is installed. readCardNumber and writeCardNumber convert between GBK text and a
 * zero-ended BufferSize buffer and always go through cardReader().
 */
#include "core/platform/CardReader.h"

#include "core/base/FileSave.h"
#include "core/base/Gbk.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// Callers treat any non-zero code as failure; this one is returned when the library is not ready
// or the simulated reader refuses.
constexpr int kFailed = 1;

// The text of a buffer up to its first zero byte, at most the buffer's size.
QByteArray untilZero(const char* buffer)
{
    // memchr scans at most BufferSize bytes, so a buffer with no zero byte yields all 251 bytes
    // instead of running past its end.
    const void* zero = std::memchr(buffer, 0, CardReader::BufferSize);
    const qsizetype n = zero ? static_cast<const char*>(zero) - buffer : CardReader::BufferSize;
    return QByteArray(buffer, n);
}

// The vendor's library, loaded by name.
class LibraryCardReader : public CardReader {
public:
    explicit LibraryCardReader(const QString& name) : m_lib(name)
    {
        // When the library does not load, the function pointers stay null and ready() is false, so
        // every call returns kFailed.
        if (!m_lib.load())
            return;
        m_open = reinterpret_cast<OpenFn>(m_lib.resolve("HCE300_Open"));
        m_read = reinterpret_cast<ReadFn>(m_lib.resolve("HCE300_Read"));
        m_write = reinterpret_cast<WriteFn>(m_lib.resolve("HCE300_Write"));
    }

    int open(int port) override { return ready() ? m_open(port) : kFailed; }
    int read(int area, char* buffer) override { return ready() ? m_read(area, buffer) : kFailed; }
    int write(int area, const char* buffer) override
    {
        if (!ready())
            return kFailed;
        // The library takes a writable buffer; it gets a copy of ours.
        char copy[BufferSize];
        // Exactly BufferSize bytes are copied, so the caller's buffer must be at least that long.
        std::memcpy(copy, buffer, BufferSize);
        return m_write(area, copy);
    }

private:
    using OpenFn = int (*)(int);
    using ReadFn = int (*)(int, char*);
    using WriteFn = int (*)(int, char*);
    bool ready() const { return m_open && m_read && m_write; }

    QLibrary m_lib;
    OpenFn m_open = nullptr;
    ReadFn m_read = nullptr;
    WriteFn m_write = nullptr;
};

CardReader* g_installed = nullptr;
std::unique_ptr<CardReader> g_own;

} // namespace

QString SimulatedCardReader::cardFile(int port)
{
    return homePath(u"setini/card-COM%1.txt"_s.arg(port));
}

int SimulatedCardReader::open(int port)
{
    // Only ports 1 to 4 open; a port outside that range also forgets the previous one, so reads
    // and writes fail until a valid open.
    if (port < 1 || port > 4) {
        m_port = 0;
        return kFailed;
    }
    m_port = port;
    return 0;
}

int SimulatedCardReader::read(int area, char* buffer)
{
    if (m_port == 0 || area != CardNumberArea || !buffer)
        return kFailed;
    QFile card(cardFile(m_port));
    if (!card.open(QIODevice::ReadOnly))
        return kFailed;
    QByteArray number = card.read(MaxCardNumberBytes);
    // A zero byte in the file ends the number early, as it would on a card.
    if (const qsizetype zero = number.indexOf('\0'); zero >= 0)
        number.truncate(zero);
    // Zeroing the whole buffer before copying at most 250 bytes leaves a zero byte after the
    // number.
    std::memset(buffer, 0, BufferSize);
    std::memcpy(buffer, number.constData(), size_t(number.size()));
    return 0;
}

int SimulatedCardReader::write(int area, const char* buffer)
{
    if (m_port == 0 || area != CardNumberArea || !buffer)
        return kFailed;
    const QString path = cardFile(m_port);
    if (!QFileInfo::exists(path))
        return kFailed;   // no card on the reader
    QByteArray number = untilZero(buffer);
    // untilZero gives 251 bytes when the buffer holds no zero; the extra byte is dropped.
    if (number.size() > MaxCardNumberBytes)
        number.truncate(MaxCardNumberBytes);
    // The card keeps its old number unless the new one is written whole.
    return saveFileWhole(path, number) ? 0 : kFailed;
}

CardReader& cardReader()
{
    if (g_installed)
        return *g_installed;
    // The reader is chosen once and kept in g_own until setCardReader(nullptr) resets it; a blank
    // or whitespace-only Library value means the simulated reader.
    if (!g_own) {
        const IniFile ini(homePath(u"setini/init_ini.ini"_s));
        const QString library = ini.readString(u"SetCard"_s, u"Library"_s, QString()).trimmed();
        if (library.isEmpty())
            g_own = std::make_unique<SimulatedCardReader>();
        else
            g_own = std::make_unique<LibraryCardReader>(library);
    }
    return *g_own;
}

void setCardReader(CardReader* reader)
{
    // While a reader is installed, g_own is kept but unused; only passing nullptr drops it.
    g_installed = reader;
    if (!reader)
        g_own.reset();
}

std::optional<QString> readCardNumber()
{
    char buffer[CardReader::BufferSize] = {};
    if (cardReader().read(CardReader::CardNumberArea, buffer) != 0)
        return std::nullopt;
    return Gbk::decode(untilZero(buffer));
}

bool writeCardNumber(const QString& number)
{
    const QByteArray bytes = Gbk::encode(number);
    // A number whose GBK bytes exceed 250 is refused before the reader is touched; the
    // zero-initialised buffer then ends the copied number with zeros.
    if (bytes.size() > CardReader::MaxCardNumberBytes)
        return false;
    char buffer[CardReader::BufferSize] = {};
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    return cardReader().write(CardReader::CardNumberArea, buffer) == 0;
}

} // namespace qm
