/*
 * Implements the scripted test services. Every call first appends a Shown record, then takes its
 * answer from the matching queue; when that queue is empty it counts an unanswered question and
 * falls back to a default. The message variants share answerBox and the file dialogs share
 * answerFileDialog, so the recording and queue rules live in one place. ScopedServices installs
 * itself for its lifetime and restores the previous services on destruction.
 */
#include "tests/support/ScriptedServices.h"

#include <QPointer>
#include <QVariant>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qm::test {

namespace {

// Whether a box with these buttons has the given answer. YesNoCancel is written as anything but
// Ok, because it offers the other three.
bool offers(MsgButtons buttons, MsgAnswer answer)
{
    switch (buttons) {
    case MsgButtons::Ok: return answer == MsgAnswer::Ok;
    case MsgButtons::OkCancel: return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
    case MsgButtons::YesNo: return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel: return answer != MsgAnswer::Ok;
    }
    return false;
}

const char* answerName(MsgAnswer a)
{
    switch (a) {
    case MsgAnswer::Ok: return "Ok";
    case MsgAnswer::Cancel: return "Cancel";
    case MsgAnswer::Yes: return "Yes";
    case MsgAnswer::No: return "No";
    }
    return "?";
}

} // namespace

// Example: after setDefaultAnswer(Ok), a YesNo box does not offer Ok, so the swap below returns
// Yes. After setDefaultAnswer(No), an OkCancel box gets Cancel.
MsgAnswer ScriptedServices::defaultAnswer(MsgButtons buttons) const
{
    // An Ok-only box has one possible answer, so neither the default nor the swap applies.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (!m_default)
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    const MsgAnswer wanted = *m_default;
    if (offers(buttons, wanted))
        return wanted;
    switch (wanted) {
    case MsgAnswer::Ok: return MsgAnswer::Yes;       // YesNo, YesNoCancel
    case MsgAnswer::Yes: return MsgAnswer::Ok;       // OkCancel
    case MsgAnswer::Cancel: return MsgAnswer::No;    // YesNo
    case MsgAnswer::No: return MsgAnswer::Cancel;    // OkCancel
    }
    return MsgAnswer::Cancel;
}

MsgAnswer ScriptedServices::answerBox(const QString& kind, const QString& text, const QString& caption,
                                      MsgIcon icon, MsgButtons buttons, const QString& details)
{
    // Recorded before anything else, so Ok-only boxes and mismatched answers also appear in
    // shown() and messages().
    m_shown.append({kind, text, caption, icon, buttons, details});
    // A plain notice leaves the answer queue untouched, so answers queued for later questions are
    // kept for them.
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return defaultAnswer(buttons);
    }
    const MsgAnswer answer = m_answers.dequeue();
    // A mismatched answer fails the test but is still consumed and returned, so the code under
    // test keeps running on it.
    if (!offers(buttons, answer))
        ADD_FAILURE() << "scripted answer " << answerName(answer) << " does not fit the buttons of \""
                      << text.toStdString() << "\"";
    return answer;
}

MsgAnswer ScriptedServices::messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons)
{
    return answerBox(u"messageDlg"_s, text, QString(), icon, buttons);
}

MsgAnswer ScriptedServices::messageDlgWithDetails(const QString& text, const QString& details,
                                                  MsgIcon icon, MsgButtons buttons)
{
    return answerBox(u"messageDlg"_s, text, QString(), icon, buttons, details);
}

MsgAnswer ScriptedServices::messageBox(const QString& text, const QString& caption, MsgIcon icon,
                                       MsgButtons buttons)
{
    return answerBox(u"messageBox"_s, text, caption, icon, buttons);
}

std::optional<QString> ScriptedServices::inputBox(const QString& caption, const QString& prompt,
                                                  const QString& preset)
{
    // Recorded as OkCancel with the preset in detail, so a test can check what the box offered.
    m_shown.append({u"inputBox"_s, prompt, caption, MsgIcon::None, MsgButtons::OkCancel, preset});
    if (m_inputs.isEmpty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    return m_inputs.dequeue();
}

QString ScriptedServices::answerFileDialog(const QString& kind, const QString& caption,
                                           const QString& dir, const QString& filter)
{
    m_shown.append({kind, dir, caption, MsgIcon::None, MsgButtons::OkCancel, filter});
    if (m_files.isEmpty()) {
        ++m_unanswered;
        return QString();
    }
    return m_files.dequeue();
}

QString ScriptedServices::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return answerFileDialog(u"openFileName"_s, caption, dir, filter);
}

QString ScriptedServices::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return answerFileDialog(u"saveFileName"_s, caption, dir, filter);
}

int ScriptedServices::showModal(QObject* dialog)
{
    // The window is reached through its properties: the logic test programs, which use these
    // services too, link no widget library.
    QObject* widget = dialog && dialog->isWidgetType() ? dialog : nullptr;
    m_shown.append({u"modal"_s,
                    dialog ? QString::fromLatin1(dialog->metaObject()->className()) : QString(),
                    widget ? widget->property("windowTitle").toString() : QString(), MsgIcon::None,
                    MsgButtons::Ok, {}});
    // The record is kept even when no handler runs. A null dialog leaves the queued handler for
    // the next show.
    if (m_modals.isEmpty() || !dialog)
        return 0;
    // Taken before it runs: the handler may open further modal windows of its own.
    const std::function<int(QObject*)> handler = m_modals.dequeue();
    // Held through QPointer so that a handler which deletes the window leaves no dangling pointer
    // for the hide below.
    QPointer<QObject> shownWidget(widget);
    if (widget)
        widget->setProperty("visible", true);
    const int result = handler(dialog);
    // A modal show always ends with the window hidden, whatever the handler did.
    if (shownWidget && shownWidget->property("visible").toBool())
        shownWidget->setProperty("visible", false);
    return result;
}

bool ScriptedServices::openPath(const QString& path)
{
    m_shown.append({u"openPath"_s, path, QString(), MsgIcon::None, MsgButtons::Ok, {}});
    return !m_nothingOpens;
}

bool ScriptedServices::startProgram(const QString& program, const QStringList& args)
{
    m_shown.append({u"startProgram"_s, program, QString(), MsgIcon::None, MsgButtons::Ok, args.join(u' ')});
    return !m_nothingOpens;
}

bool ScriptedServices::openSheet(const SheetData& sheet, QString* error)
{
    m_shown.append({u"openSheet"_s, QString(), QString(), MsgIcon::None, MsgButtons::Ok, {}});
    // Kept whole for lastSheet(). Nothing is written, and error is left as it is.
    m_lastSheet = sheet;
    return true;
}

QStringList ScriptedServices::messages() const
{
    QStringList out;
    for (const Shown& s : m_shown) {
        // Only the message kinds count; input boxes, file dialogs and modal shows are left out.
        if (s.kind == u"messageDlg" || s.kind == u"messageBox")
            out.append(s.text);
    }
    return out;
}

void ScriptedServices::clear()
{
    // The queues and the default answer stay, so scripted answers carry over to what the test does
    // next.
    m_shown.clear();
    m_unanswered = 0;
    m_lastSheet = SheetData();
}

// The previous services are read in the initializer, before setServices(this) replaces them, so
// the destructor can put them back.
ScopedServices::ScopedServices() : m_previous(installedServices())
{
    setServices(this);
}

ScopedServices::~ScopedServices()
{
    setServices(m_previous);
}

} // namespace qm::test
