/*
 * Opens a help document from beside the program: through the desktop when that works, else in the
 * help window reached through ensureForm(frmHelp). A missing file is reported with its native
 * path. The window ties its back and forward buttons to the browser's history signals and retitles
 * itself after each source change.
 */
#include "core/ui/help/HelpDlg.h"

#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/help/HelpBrowser.h"
#include "ui_TfrmHelp.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

TfrmHelp* frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget* parent) : FormWindow(parent)
{
    setObjectName(u"TfrmHelp"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Both buttons start disabled because the history is empty. The browser's availability signals
    // then switch them on and off.
    ui->ToolButton1->setEnabled(false);
    ui->ToolButton2->setEnabled(false);

    connect(ui->ToolButton1, &QToolButton::clicked, ui->TextBrowser1, &QTextBrowser::backward);
    connect(ui->ToolButton2, &QToolButton::clicked, ui->TextBrowser1, &QTextBrowser::forward);
    connect(ui->ToolButton3, &QToolButton::clicked, ui->TextBrowser1, &QTextBrowser::home);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &QDialog::close);
    connect(ui->TextBrowser1, &QTextBrowser::backwardAvailable, ui->ToolButton1, &QToolButton::setEnabled);
    connect(ui->TextBrowser1, &QTextBrowser::forwardAvailable, ui->ToolButton2, &QToolButton::setEnabled);
    connect(ui->TextBrowser1, &QTextBrowser::sourceChanged, this, &TfrmHelp::followTitle);
}

TfrmHelp::~TfrmHelp()
{
    // Clears the global only when it points here, so a deleted window is never handed out again.
    if (frmHelp == this)
        frmHelp = nullptr;
}

void TfrmHelp::showDocument(const QString& path)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // A new document from the menu starts a new history; the same one just comes back.
    if (ui->TextBrowser1->source().adjusted(QUrl::RemoveFragment) != url) {
        ui->TextBrowser1->clearHistory();
        ui->TextBrowser1->setSource(url);
    }
    followTitle();
}

void TfrmHelp::followTitle()
{
    const QString title = ui->TextBrowser1->documentTitle();
    setWindowTitle(title.isEmpty() ? u"帮助"_s : title);
}

namespace qm {

void openHelpDocument(const QString& fileName)
{
    const QString path = programPath(fileName);
    if (!QFileInfo(path).isFile()) {
        showError(u"找不到帮助文件 %1，请重新安装本软件。"_s.arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (services().openPath(path))
        return;
    // no browser on this PC: the program shows the document itself
    TfrmHelp* help = ensureForm(frmHelp);
    help->showDocument(path);
    help->show();
    help->raise();
    help->activateWindow();
}

} // namespace qm
