#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>
#include <optional>

class QObject;

namespace qm {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// A sheet for the spreadsheet program: cells by row and column (0-based), each with
// a font size, and columns auto-fitted before the title cell is written.
struct SheetCell {
    int row = 0;
    int column = 0;
    QString text;
    int fontSize = 10;
};
struct SheetData {
    QList<SheetCell> cells;          // written in order
    QList<SheetCell> afterAutofit;   // written after the column widths are fitted
};

// The outside world as the windows see it. Every message box, input box, file dialog,
// modal show and shell "open" goes through here; tests install a scripted one.
class UiServices {
public:
    virtual ~UiServices() = default;

    // The platform's message dialog (icon, buttons; no caption of its own).
    virtual MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
    // The message dialog with a details part the person may open: an engine's or a
    // library's own text beside the system's sentence. Services without one show the
    // sentence alone.
    virtual MsgAnswer messageDlgWithDetails(const QString& text, const QString& details, MsgIcon icon,
                                            MsgButtons buttons)
    {
        return messageDlg(text, icon, buttons);
    }
    // The application message box with a caption.
    virtual MsgAnswer messageBox(const QString& text, const QString& caption, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // Returns nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& preset) = 0;
    // Empty when cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // Shows a dialog (a QDialog) modally; returns its result code.
    virtual int showModal(QObject* dialog) = 0;
    // The shell's "open" of a file or folder.
    virtual bool openPath(const QString& path) = 0;
    // Starts a program (calculator, notepad) detached.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    // Writes the sheet as a workbook and opens it in the spreadsheet program.
    virtual bool openSheet(const SheetData& sheet, QString* error) = 0;
};

UiServices& services();
// Installs the services (not owned); nullptr restores the built-in fallback.
void setServices(UiServices* s);
// The services installed with setServices, nullptr while the fallback answers
// (so a scope that installs its own can put the previous ones back).
UiServices* installedServices();

// Short forms used everywhere.
inline void showError(const QString& text) { services().messageDlg(text, MsgIcon::Error, MsgButtons::Ok); }
inline void showWarning(const QString& text) { services().messageDlg(text, MsgIcon::Warning, MsgButtons::Ok); }
// The warning with the caption "警告" that many windows give.
inline void showWarningBox(const QString& text)
{
    services().messageBox(text, QStringLiteral("警告"), MsgIcon::Warning, MsgButtons::Ok);
}
inline void showInfo(const QString& text) { services().messageDlg(text, MsgIcon::Information, MsgButtons::Ok); }
inline bool askYesNo(const QString& text) {
    return services().messageDlg(text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

} // namespace qm
