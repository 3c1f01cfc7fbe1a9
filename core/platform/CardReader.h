#pragma once

#include <QString>

#include <optional>

namespace qm {

// The member card reader/writer on a COM port, reached only through these three calls.
// Each returns 0 on success and anything else on failure; the caller owns every buffer.
class CardReader {
public:
    // The card area that holds the card number.
    static constexpr int CardNumberArea = 2;
    // Size of the buffers read and write work on; a card number is at most one byte less
    // (the zero that ends it).
    static constexpr int BufferSize = 251;
    static constexpr int MaxCardNumberBytes = BufferSize - 1;

    virtual ~CardReader() = default;

    // Port 1-4 for COM1-COM4 (0 when none was ever chosen). The reader stays open for
    // the rest of the run; opening again switches it to the new port.
    virtual int open(int port) = 0;
    // Fills the BufferSize-byte buffer with the card number as text ended by a zero byte.
    virtual int read(int area, char* buffer) = 0;
    // Writes the text in the BufferSize-byte buffer, up to its first zero byte.
    virtual int write(int area, const char* buffer) = 0;
};

// A reader without hardware: COM1-COM4 always answer; the card lying on the reader of
// COMn is the file setini/card-COMn.txt of the data folder (its bytes are the card
// number, an empty file is a blank card, no file is no card). Read and write work on
// the port last opened and fail before any open, on another area, or without a card.
class SimulatedCardReader : public CardReader {
public:
    int open(int port) override;
    int read(int area, char* buffer) override;
    int write(int area, const char* buffer) override;

    int openPort() const { return m_port; }
    // The file that stands for the card on the reader of that port.
    static QString cardFile(int port);

private:
    int m_port = 0;
};

// The reader of the run. When [SetCard] Library of setini/init_ini.ini names the vendor's
// library it is loaded by that name (its HCE300_Open, HCE300_Read and HCE300_Write);
// a library that cannot be loaded fails every call. Otherwise the simulated reader.
CardReader& cardReader();
// Installs a reader (not owned) in place of the run's own; nullptr goes back to the
// run's own, chosen again from the settings on its next use.
void setCardReader(CardReader* reader);

// The number on the card (GBK text up to the first zero byte), nullopt on failure.
std::optional<QString> readCardNumber();
// False on failure, and for a number longer than MaxCardNumberBytes in GBK (nothing is
// written then).
bool writeCardNumber(const QString& number);

} // namespace qm
