/*
 * Sends receipt and cash drawer bytes to a printer port named the Windows way, by mapping the name
 * to a device file and writing to it with a timeout. portDevicePath resolves the name first
 * through the test override map, then as an absolute path, then through a fixed COM/LPT table.
 * writeToPort opens that path without blocking, makes a terminal raw, and loops write and poll
 * until all bytes are out or the printer stalls. portPrinterBytes and cashDrawerBytes frame the
 * payloads, and PortPrinter and OpenCashDrawer join the two steps.
 */
#include "sales/ReceiptPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

const QByteArray kCrLf("\r\n", 2);
const QByteArray kReset("\x1B\x40", 2);

// Closes the descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        // A negative descriptor, as a failed open returns, is never closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A serial line passes the bytes as they are: no newline translation, no echo.
void makeRaw(int fd)
{
    // Files and printer devices that are not terminals are left as they are.
    if (!::isatty(fd))
        return;
    termios tio{};
    // If the current settings cannot be read, the line is left untouched rather than given a
    // zeroed termios.
    if (::tcgetattr(fd, &tio) != 0)
        return;
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
}

QHash<QString, QString>& portDevices()
{
    // A function-local static, so the map exists before its first use; setPortDevices replaces it
    // as a whole.
    static QHash<QString, QString> devices;
    return devices;
}

} // namespace

void setPortDevices(const QHash<QString, QString>& devices)
{
    portDevices() = devices;
}

QString portDevicePath(const QString& portName)
{
    const QString name = portName.trimmed();
    if (name.isEmpty())
        return {};
    // Overrides are looked up by the trimmed, upper-cased name, so their keys must be upper case.
    // An override wins even over an absolute path.
    if (const auto it = portDevices().constFind(name.toUpper()); it != portDevices().cend())
        return *it;
    if (QDir::isAbsolutePath(name))
        return name;
    const QString upper = name.toUpper();
    static const std::pair<const char16_t*, const char16_t*> ports[] = {
        {u"COM1", u"/dev/ttyS0"}, {u"COM2", u"/dev/ttyS1"}, {u"COM3", u"/dev/ttyS2"},
        {u"COM4", u"/dev/ttyS3"}, {u"LPT1", u"/dev/lp0"},   {u"LPT2", u"/dev/lp1"}};
    for (const auto& [port, device] : ports) {
        if (upper == QStringView(port))
            return QString::fromUtf16(device);
    }
    return {};
}

PortStatus writeToPort(const QString& portName, const QByteArray& bytes, int timeoutMs)
{
    const QString path = portDevicePath(portName);
    if (path.isEmpty())
        return PortStatus::NotReady;
    // No O_CREAT: a port that is not there is not ready, it is not a new file.
    Fd fd(::open(QFile::encodeName(path).constData(),
                 O_WRONLY | O_NOCTTY | O_NONBLOCK | O_APPEND | O_CLOEXEC));
    if (fd.get() < 0)
        return PortStatus::NotReady;
    makeRaw(fd.get());

    // The deadline measures idle time, not the whole write. It is reset after every successful
    // write, so a long receipt that keeps moving never times out.
    QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            deadline.setRemainingTime(timeoutMs);   // the printer is taking bytes
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Only a full buffer (EAGAIN/EWOULDBLOCK) or a zero-byte write leads to waiting; any other
        // error ends the write.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return PortStatus::WriteFailed;
        pollfd p{fd.get(), POLLOUT, 0};
        // The wait is capped at timeoutMs. For example, with 3000 ms and 1200 left, poll waits at
        // most 1200.
        const int left = int(qMin<qint64>(deadline.remainingTime(), timeoutMs));
        if (left <= 0)
            return PortStatus::WriteFailed;
        const int r = ::poll(&p, 1, left);
        if (r == 0)
            return PortStatus::WriteFailed;
        // An interrupted poll goes back round to retry the write.
        if (r < 0 && errno != EINTR)
            return PortStatus::WriteFailed;
        // A descriptor that reports an error or hang-up ends the write instead of looping.
        if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return PortStatus::WriteFailed;
    }
    return PortStatus::Ok;
}

QByteArray portPrinterBytes(const QList<QByteArray>& lines)
{
    QByteArray out = kReset + kCrLf;
    for (const QByteArray& line : lines)
        out += line + kCrLf;
    return out;
}

QByteArray cashDrawerBytes()
{
    return kReset + kCrLf + QByteArray("\x1B\x70\x00\x3C\xFF", 5) + kCrLf;
}

PortStatus PortPrinter(const QString& portName, const QList<QByteArray>& lines)
{
    return writeToPort(portName, portPrinterBytes(lines));
}

PortStatus OpenCashDrawer(const QString& portName)
{
    return writeToPort(portName, cashDrawerBytes());
}

QString portNotReadyMessage()
{
    return u"小票打印设置未准备好！"_s;
}

QString cashDrawerMessage()
{
    return u"找不到钱箱设置,是否您没有打开电源或是端口设置错误"_s;
}

} // namespace qm
