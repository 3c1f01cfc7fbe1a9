#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

namespace qm {

// ---- The printers of the system ---------------------------------------------------------

// The names of the installed printers, in printer-index order.
QStringList systemPrinterNames();
// Tests install a stand-in list of printers; an empty function puts the system's back.
void setPrinterNamesSource(std::function<QStringList()> source);

// A printer for a printer index, ready to print on; nullptr with a message in *error when
// there is no such printer. Tests install their own opener (a printer writing a file).
using PrinterOpener = std::function<std::unique_ptr<QPrinter>(int printerIndex, QString* error)>;
std::unique_ptr<QPrinter> openPrinter(int printerIndex, QString* error);
// An empty opener puts the system's printers back.
void setPrinterOpener(PrinterOpener opener);

// "打印机未准备好！": the printer of the index cannot start a job.
QString printerNotReadyMessage();

// ---- Text jobs --------------------------------------------------------------------------

// A print job that text is drawn on at printer pixels: what TCustPrinter writes to.
class TextPrintJob {
public:
    virtual ~TextPrintJob() = default;
    // Pixels of one double-byte character ("我") and of one line of the job's font.
    virtual int charWidth() const = 0;
    virtual int lineHeight() const = 0;
    // Draws the text with its top left corner at (x, y).
    virtual void drawText(int x, int y, const QString& text) = 0;
    // Ends the job, which prints it. False with a message when the printer failed.
    virtual bool finish(QString* error) = 0;
};

// Starts a text job on the printer of the index with a font of that many points; nullptr
// with a message when it cannot start. By default on openPrinter(); tests install a
// starter that records what is drawn.
using TextJobStarter =
    std::function<std::unique_ptr<TextPrintJob>(int printerIndex, int fontSize, QString* error)>;
std::unique_ptr<TextPrintJob> startTextJob(int printerIndex, int fontSize, QString* error);
// An empty starter puts the printer jobs back.
void setTextJobStarter(TextJobStarter starter);

} // namespace qm

// Prints plain text lines on a Windows printer: the receipts and tickets whose output is
// the printer rather than the receipt port. Text is placed as on a receipt roll: each
// byte of GBK text (a Chinese character takes two) advances half a character width, and
// lines are a line height and a third apart. There are no pages: a job is one long page.
class TCustPrinter : public QObject {
    Q_OBJECT
    Q_PROPERTY(int PrinterIndex MEMBER PrinterIndex)
    Q_PROPERTY(int PrinterFontSize MEMBER PrinterFontSize)
    Q_PROPERTY(int PageWidth MEMBER PageWidth)
public:
    explicit TCustPrinter(QObject* parent = nullptr);
    ~TCustPrinter() override;

    int PrinterIndex = 0;      // the printer, by its place in GetPrinters()
    int PrinterFontSize = 10;  // points
    int PageWidth = 20;        // kept with the window; nothing reads it

    // Starts a job on PrinterIndex with a font of PrinterFontSize. False, with
    // errorString() set, when the printer cannot start one.
    bool BeginPrint();
    void WriteText(const QString& text);
    void NewLine();
    void WriteLine(const QString& text);
    // Ends the job: the printer prints it. False, with errorString(), when it failed.
    bool EndPrint();

    static QStringList GetPrinters();

    bool active() const { return m_job != nullptr; }
    const QString& errorString() const { return m_error; }
    // Where the next text goes, and the measures of the job's font (printer pixels).
    int cursorX() const { return m_x; }
    int cursorY() const { return m_y; }
    int charWidth() const { return m_w; }
    int lineHeight() const { return m_h; }

private:
    std::unique_ptr<qm::TextPrintJob> m_job;
    QString m_error;
    int m_w = 0;
    int m_h = 0;
    int m_x = 0;
    int m_y = 0;
};
