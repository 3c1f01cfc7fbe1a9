/*
 * Opens the system's printers by index and runs plain text jobs on them for TCustPrinter. Three
 * hooks, the printer name source, the opener and the job starter, are held in function-local
 * statics, and an empty hook means the system default. The default path runs startTextJob, then
 * openPrinter, then systemPrinter, then a PrinterTextJob whose painter draws in printer pixels.
 * TCustPrinter holds one job from BeginPrint to EndPrint and moves a text cursor over it.
 */
#include "sales/ui/CustPrinter.h"

#include "core/base/Gbk.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

PrinterOpener& installedOpener()
{
    // Empty until a setter installs a function, and an empty function selects the default path.
    static PrinterOpener opener;
    return opener;
}

TextJobStarter& installedStarter()
{
    static TextJobStarter starter;
    return starter;
}

std::unique_ptr<QPrinter> systemPrinter(int printerIndex, QString* error)
{
    const QStringList names = systemPrinterNames();
    // With two printers, index 2 or -1 is refused with the not-ready message.
    if (printerIndex < 0 || printerIndex >= names.size()) {
        *error = printerNotReadyMessage();
        return nullptr;
    }
    // HighResolution paints at the printer's own resolution, so all measures below are printer
    // pixels.
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(names.at(printerIndex)),
                                              QPrinter::HighResolution);
    if (!printer->isValid()) {
        *error = printerNotReadyMessage();
        return nullptr;
    }
    return printer;
}

// A text job painted on a printer; the painter's end sends the page.
class PrinterTextJob : public TextPrintJob {
public:
    explicit PrinterTextJob(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

    bool begin(int fontSize)
    {
        if (!m_painter.begin(m_printer.get()))
            return false;
        QFont font = m_painter.font();
        // A size of zero or less keeps the painter's default font size.
        if (fontSize > 0)
            font.setPointSize(fontSize);
        m_painter.setFont(font);
        const QFontMetrics metrics = m_painter.fontMetrics();
        // The width of one double-byte character, so TCustPrinter can advance half of it per GBK
        // byte.
        m_w = metrics.horizontalAdvance(u"我"_s);
        m_h = metrics.height();
        m_ascent = metrics.ascent();
        return true;
    }

    int charWidth() const override { return m_w; }
    int lineHeight() const override { return m_h; }

    void drawText(int x, int y, const QString& text) override
    {
        // The painter draws on the base line; the job places text by its top.
        m_painter.drawText(QPoint(x, y + m_ascent), text);
    }

    bool finish(QString* error) override
    {
        // The painter's end sends the page, and a printer left in its error state also counts as a
        // failure.
        const bool ended = m_painter.end();
        if (!ended || m_printer->printerState() == QPrinter::Error) {
            *error = printerNotReadyMessage();
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    int m_w = 0;
    int m_h = 0;
    int m_ascent = 0;
};

} // namespace

namespace {
std::function<QStringList()>& printerNamesSource()
{
    static std::function<QStringList()> source;
    return source;
}
} // namespace

QStringList systemPrinterNames()
{
    if (const auto& source = printerNamesSource())
        return source();
    return QPrinterInfo::availablePrinterNames();
}

void setPrinterNamesSource(std::function<QStringList()> source)
{
    printerNamesSource() = std::move(source);
}

std::unique_ptr<QPrinter> openPrinter(int printerIndex, QString* error)
{
    QString ignored;
    // error may be null. The hooks and systemPrinter always get somewhere to write.
    QString* message = error ? error : &ignored;
    if (installedOpener())
        return installedOpener()(printerIndex, message);
    return systemPrinter(printerIndex, message);
}

void setPrinterOpener(PrinterOpener opener)
{
    installedOpener() = std::move(opener);
}

QString printerNotReadyMessage()
{
    return u"打印机未准备好！"_s;
}

std::unique_ptr<TextPrintJob> startTextJob(int printerIndex, int fontSize, QString* error)
{
    QString ignored;
    QString* message = error ? error : &ignored;
    if (installedStarter())
        return installedStarter()(printerIndex, fontSize, message);
    std::unique_ptr<QPrinter> printer = openPrinter(printerIndex, message);
    if (!printer)
        return nullptr;
    auto job = std::make_unique<PrinterTextJob>(std::move(printer));
    if (!job->begin(fontSize)) {
        *message = printerNotReadyMessage();
        return nullptr;
    }
    return job;
}

void setTextJobStarter(TextJobStarter starter)
{
    installedStarter() = std::move(starter);
}

} // namespace qm

TCustPrinter::TCustPrinter(QObject* parent) : QObject(parent)
{
    setObjectName(u"CustPrinter1"_s);
}

TCustPrinter::~TCustPrinter() = default;

bool TCustPrinter::BeginPrint()
{
    // The error left by an earlier job is dropped before this one starts.
    m_error.clear();
    m_job = qm::startTextJob(PrinterIndex, PrinterFontSize, &m_error);
    if (!m_job) {
        // A starter that returns no job and no message still leaves a readable error.
        if (m_error.isEmpty())
            m_error = qm::printerNotReadyMessage();
        return false;
    }
    m_w = m_job->charWidth();
    m_h = m_job->lineHeight();
    // Text starts half a character in and one line down. For example, with charWidth 40 and
    // lineHeight 48 the cursor starts at (20, 48).
    m_x = m_w / 2;
    m_y = m_h;
    return true;
}

void TCustPrinter::WriteText(const QString& text)
{
    // With no job the text is dropped and the cursor does not move.
    if (!m_job)
        return;
    m_job->drawText(m_x, m_y, text);
    // Each GBK byte advances half a character width. "我A" is three bytes, so with a width of 40
    // the cursor moves 3 * 40 / 2 = 60.
    m_x += qm::Gbk::byteLength(text) * m_w / 2;
}

void TCustPrinter::NewLine()
{
    // A line height of 48 moves the cursor down 48 + 16 = 64, and the third is rounded down.
    m_y += m_h + m_h / 3;
    m_x = m_w / 2;
}

void TCustPrinter::WriteLine(const QString& text)
{
    WriteText(text);
    NewLine();
}

bool TCustPrinter::EndPrint()
{
    if (!m_job)
        return false;
    // The job is taken out before finishing, so active() is false afterwards whether or not the
    // printer succeeded.
    std::unique_ptr<qm::TextPrintJob> job = std::move(m_job);
    m_error.clear();
    return job->finish(&m_error);
}

QStringList TCustPrinter::GetPrinters()
{
    return qm::systemPrinterNames();
}
