#pragma once

#include "core/base/Services.h"

#include <QFileDialog>

#include <memory>

namespace qm {

// The services on a desktop: Qt's dialogs, parented to the active window, with the
// buttons labelled in Chinese; shell opens through the desktop.
class QtUiServices : public UiServices {
public:
    MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer messageDlgWithDetails(const QString& text, const QString& details, MsgIcon icon,
                                    MsgButtons buttons) override;
    MsgAnswer messageBox(const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override;
    // `filter` may be Qt's form ("文本文件 (*.txt);;所有文件 (*)") or the pipe form
    // ("文本文件(*.txt)|*.txt|所有文件|*.*") the windows inherited.
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    // A QDialog runs its own exec(); any other widget is shown application-modal until it
    // is hidden or destroyed, and gives 0.
    int showModal(QObject* dialog) override;
    // A local path, or an http(s) address for the help pages.
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    // Writes a fresh quillmart-XXXXXX.xlsx in the temporary folder and opens it; the file
    // stays there for the spreadsheet program.
    bool openSheet(const SheetData& sheet, QString* error) override;
};

// The file dialog the services run, parented to the active window: Qt's own, so that its
// buttons and labels are in the program's Chinese whatever the desktop's language; an open
// dialog takes an existing file, a save dialog any name without asking about overwriting.
std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode mode, const QString& caption,
                                            const QString& dir, const QString& filter);

// The pipe form of a file filter ("description|patterns|..." with patterns separated by
// ';') turned into Qt's ("description (patterns);;..."); Qt's own form passes unchanged.
QString qtFileFilter(const QString& filter);

} // namespace qm
