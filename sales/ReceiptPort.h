#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace qm {

// The device of a port name: COM1..COM4 -> /dev/ttyS0..3, LPT1/LPT2 -> /dev/lp0 and
// /dev/lp1 (names as Windows writes them, any case, blanks around ignored), an absolute
// path as it is. Empty for anything else.
QString portDevicePath(const QString& portName);
// Tests point port names (upper case, "COM3") at files of their own; an empty map puts
// the devices back.
void setPortDevices(const QHash<QString, QString>& devices);

enum class PortStatus {
    Ok,
    NotReady,      // the device could not be opened: nothing was written
    WriteFailed,   // opened, but the bytes did not all go out in time
};

inline constexpr int kPortTimeoutMs = 3000;

// Writes the bytes to the port's device, opened raw and without blocking (a serial line
// is switched to raw mode), appending to whatever the device is, and gives up when the
// printer takes no bytes for timeoutMs.
PortStatus writeToPort(const QString& portName, const QByteArray& bytes,
                       int timeoutMs = kPortTimeoutMs);

// The bytes a receipt printer gets for a list of lines: ESC "@" (reset) and CR LF first,
// then each line followed by CR LF.
QByteArray portPrinterBytes(const QList<QByteArray>& lines);
// The cash drawer command: ESC "@" + CR LF, then the pulse ESC "p" 0x00 0x3C 0xFF + CR LF.
QByteArray cashDrawerBytes();

// Prints the lines on the receipt printer of the port.
PortStatus PortPrinter(const QString& portName, const QList<QByteArray>& lines);
// Opens the cash drawer behind the receipt printer of the port.
PortStatus OpenCashDrawer(const QString& portName);

// What the windows show when the port is not ready or the drawer does not open.
QString portNotReadyMessage();   // "小票打印设置未准备好！"
QString cashDrawerMessage();     // "找不到钱箱设置,是否您没有打开电源或是端口设置错误"

} // namespace qm
