/*
 * Runs the program's dialogs and desktop calls through Qt: message boxes, text input, file
 * choosing, modal showing, opening paths, starting programs and handing a workbook to the
 * spreadsheet program. Every dialog is parented to whichever window is active when it opens. A
 * message box is built from the button set that buttonSpecs gives, and after exec the clicked
 * button is matched back to its MsgAnswer, with escapeAnswer standing in for a close. File dialogs
 * pass their filter through qtFileFilter first, and openSheet writes a workbook to a reserved
 * temporary name before opening it with openPath.
 */
#include "core/platform/QtUiServices.h"

#include "core/platform/WindowWait.h"
#include "core/platform/XlsxWriter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QUrl>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// Null when no window of the program is active, which leaves the dialog top-level.
QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    // None, and any value outside the enum, give a box without an icon.
    return QMessageBox::NoIcon;
}

// Pairs a Qt standard button with the answer it reports and the Chinese label it shows in place of
// Qt's own.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
    QString text;
};

QList<ButtonSpec> buttonSpecs(MsgButtons buttons)
{
    const ButtonSpec ok{QMessageBox::Ok, MsgAnswer::Ok, u"确定"_s};
    const ButtonSpec cancel{QMessageBox::Cancel, MsgAnswer::Cancel, u"取消"_s};
    const ButtonSpec yes{QMessageBox::Yes, MsgAnswer::Yes, u"是"_s};
    const ButtonSpec no{QMessageBox::No, MsgAnswer::No, u"否"_s};
    switch (buttons) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    }
    // Reached only for a value outside the enum; such a box still gets its single Ok button.
    return {ok};
}

// Escape and the title bar's close give the box's way out: Cancel when it has one,
// else No, else Ok.
MsgAnswer escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: break;
    }
    return MsgAnswer::Cancel;
}

MsgAnswer runMessageBox(const QString& caption, const QString& text, MsgIcon icon, MsgButtons buttons,
                        const QString& details = {})
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(caption);
    box.setIcon(qtIcon(icon));
    // Messages quote names and codes people typed; they are never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!details.isEmpty())
        box.setDetailedText(details);

    const QList<ButtonSpec> specs = buttonSpecs(buttons);
    const MsgAnswer escape = escapeAnswer(buttons);
    // Kept so that the clicked button can be matched back to its answer by pointer after exec.
    QList<QPair<QAbstractButton*, MsgAnswer>> added;
    for (const ButtonSpec& spec : specs) {
        QPushButton* b = box.addButton(spec.button);
        b->setText(spec.text);
        added.append({b, spec.answer});
        // Example: for YesNo the escape answer is No, so the No button takes Escape and the title
        // bar's close.
        if (spec.answer == escape)
            box.setEscapeButton(b);
    }
    // The first button is the default, as on the platform's own dialogs.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.first().first));

    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : added) {
        if (button == clicked)
            return answer;
    }
    // When the clicked button matches none of those added, the escape answer is given.
    return escape;
}

} // namespace

QString qtFileFilter(const QString& filter)
{
    // Text without a pipe is taken to be in Qt's form already.
    if (!filter.contains(u'|'))
        return filter;
    // Example: "文本文件(*.txt)|*.txt|所有文件|*.*" splits into four parts read in pairs; the first
    // description already ends in "(*.txt)" and is kept, the second becomes "所有文件 (*.*)", giving
    // "文本文件(*.txt);;所有文件 (*.*)".
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        // Several patterns such as "*.jpg;*.png" become "*.jpg *.png"; a trailing description with
        // no part after it gets no patterns.
        const QString patterns = i + 1 < parts.size()
            ? parts.at(i + 1).split(u';', Qt::SkipEmptyParts).join(u' ').trimmed()
            : QString();
        // A description without patterns is still offered as it stands, and a pair empty on both
        // sides is dropped.
        if (patterns.isEmpty()) {
            if (!description.isEmpty())
                out.append(description);
            continue;
        }
        // "数据文件(*.MDB)" already names its patterns in the way Qt reads them.
        if (description.endsWith(u'(' + patterns + u')'))
            out.append(description);
        else
            out.append(description + u" ("_s + patterns + u')');
    }
    return out.join(u";;"_s);
}

MsgAnswer QtUiServices::messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons)
{
    // The application's display name serves as the caption.
    return runMessageBox(QGuiApplication::applicationDisplayName(), text, icon, buttons);
}

MsgAnswer QtUiServices::messageDlgWithDetails(const QString& text, const QString& details, MsgIcon icon,
                                              MsgButtons buttons)
{
    return runMessageBox(QGuiApplication::applicationDisplayName(), text, icon, buttons, details);
}

MsgAnswer QtUiServices::messageBox(const QString& text, const QString& caption, MsgIcon icon,
                                   MsgButtons buttons)
{
    return runMessageBox(caption, text, icon, buttons);
}

std::optional<QString> QtUiServices::inputBox(const QString& caption, const QString& prompt,
                                              const QString& preset)
{
    QInputDialog dlg(dialogParent());
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(preset);
    dlg.setOkButtonText(u"确定"_s);
    dlg.setCancelButtonText(u"取消"_s);
    // Cancel, Escape and closing the window all give nullopt, which callers can tell apart from an
    // accepted empty text.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode mode, const QString& caption,
                                            const QString& dir, const QString& filter)
{
    auto dialog = std::make_unique<QFileDialog>(dialogParent(), caption, dir, qtFileFilter(filter));
    // The desktop's own dialog would speak the system's language, not the program's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        // ExistingFile makes the dialog refuse a name that does not exist.
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        // the callers ask their own overwrite question about the name they will really write
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return dialog;
}

QString QtUiServices::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    const auto dialog = makeFileDialog(QFileDialog::AcceptOpen, caption, dir, filter);
    // A cancelled dialog and an empty selection both give an empty string, so callers test the
    // name for emptiness.
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString QtUiServices::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    const auto dialog = makeFileDialog(QFileDialog::AcceptSave, caption, dir, filter);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

int QtUiServices::showModal(QObject* object)
{
    // A QDialog's exec result is passed on as it is.
    if (auto* dialog = qobject_cast<QDialog*>(object))
        return dialog->exec();
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return 0;

    // The guard turns null if the widget is deleted while it is on show, so the old modality is
    // put back only on a widget that still exists.
    QPointer<QWidget> guard(widget);
    const Qt::WindowModality previous = widget->windowModality();
    if (widget->isVisible())
        widget->hide(); // modality only takes effect on the next show
    widget->setWindowModality(Qt::ApplicationModal);
    showAndWait(widget);
    if (guard)
        guard->setWindowModality(previous);
    return 0;
}

bool QtUiServices::openPath(const QString& path)
{
    // web pages and mail addresses go to the desktop as addresses, everything else is a file
    const bool url = path.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || path.startsWith(u"https://"_s, Qt::CaseInsensitive)
        || path.startsWith(u"mailto:"_s, Qt::CaseInsensitive);
    // Example: a help page's https address is handed over as given, while a path such as
    // report/a.xlsx is turned into a file URL.
    return QDesktopServices::openUrl(url ? QUrl(path) : QUrl::fromLocalFile(path));
}

bool QtUiServices::startProgram(const QString& program, const QStringList& args)
{
    // Detached: the started program outlives this call and no exit code is awaited; false only
    // when it could not be started.
    return QProcess::startDetached(program, args);
}

bool QtUiServices::openSheet(const SheetData& sheet, QString* error)
{
    // The temporary file only reserves a unique name; the workbook is written over it and
    // must outlive this call, since the spreadsheet program reads it later.
    QTemporaryFile reserve(QDir::tempPath() + u"/quillmart-XXXXXX.xlsx"_s);
    // Without this the reserved file would be deleted when reserve goes out of scope, before the
    // spreadsheet program could read it.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        if (error)
            *error = u"无法创建临时文件: %1"_s.arg(reserve.errorString());
        return false;
    }
    const QString path = reserve.fileName();
    // Closed so that writeXlsx can write over the name; the empty file stays on disk until then.
    reserve.close();

    if (!writeXlsx(sheet, path, error)) {
        // A failed write removes the reserved file; the message is whatever writeXlsx put into
        // error.
        QFile::remove(path);
        return false;
    }
    if (!openPath(path)) {
        if (error)
            *error = u"无法打开文件: %1"_s.arg(path);
        // The workbook stays on disk even when the desktop cannot open it.
        return false;
    }
    return true;
}

} // namespace qm
