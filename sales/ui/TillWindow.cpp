/*
 * Small helpers the till windows share. They give the clock label's text, put the focus on a box
 * with its text selected, add a hot key for the whole window, and report a rejected line as a
 * warning or an error depending on its kind.
 */
#include "sales/ui/TillWindow.h"

#include "core/base/Clock.h"
#include "core/base/Services.h"
#include "sales/BillInProgress.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

QString clockText()
{
    return Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

void focusAndSelect(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

QAction* addKeyAction(QWidget* window, const QString& name, Qt::Key key)
{
    auto* a = new QAction(window);
    a->setObjectName(name);
    a->setShortcut(QKeySequence(key));
    // With WindowShortcut the key fires whichever widget of the window has the focus. The action
    // works only once it is added to the window.
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    return a;
}

void showEntryFault(const EntryFault& fault)
{
    const QString message = entryFaultMessage(fault);
    // Only the three below-zero kinds are warnings. Every other fault kind is shown as an error.
    if (fault.kind == EntryFault::DiscountBelowZero || fault.kind == EntryFault::MemberDiscountBelowZero
        || fault.kind == EntryFault::SoldBelowZero)
        showWarning(message);
    else
        showError(message);
}

} // namespace qm
