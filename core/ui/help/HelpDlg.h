#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QString>


namespace Ui {
class TfrmHelp;
}
namespace qm {
class HelpBrowser;
}

// The program's own help window, for a PC whose desktop cannot open the help documents
// (no browser, no desktop launcher): the shipped HTML with its pictures, the links between
// the documents followed inside the window, back and forward as in a browser. It shows
// without waiting, so the shop can read it beside the window it explains.
class TfrmHelp : public qm::FormWindow<QDialog, Ui::TfrmHelp> {
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget* parent = nullptr);
    ~TfrmHelp() override;

    // Shows the document (a local HTML file); the one shown first is the home of 首页.
    void showDocument(const QString& path);


private:
    void followTitle();
};

extern TfrmHelp* frmHelp;

namespace qm {

// F1, the help menu and the help page: the document of that name beside the program,
// opened by the desktop where it can, else in the help window. A document that is not
// there is said so.
void openHelpDocument(const QString& fileName);

} // namespace qm
