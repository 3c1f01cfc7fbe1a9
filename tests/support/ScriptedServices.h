#pragma once

#include "core/base/Services.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qm::test {

// Services for tests: every call is recorded in order and answered from scripted queues.
//
// Answers:
// - message dialogs and boxes take the next answerNext(); a box with only an Ok button
//   asks nothing, so it answers Ok and leaves the queue alone;
// - inputBox takes the next answerInput(), the file dialogs the next answerFile();
// - each modal show takes the next onModal() handler, which gets the dialog already
//   shown (so its show handler has run), plays the person and returns the result;
//   without a handler nothing is shown and the result is 0 (Rejected);
// - openPath and startProgram succeed unless setNothingOpens(true);
// - a question with nothing queued gets the default (see defaultAnswer(); nullopt for an
//   input box, an empty name for a file dialog) and is counted in unansweredQuestions().
// A queued answer that is not one of the box's buttons fails the running test.
class ScriptedServices : public UiServices {
public:
    struct Shown {
        // "messageDlg", "messageBox", "inputBox", "openFileName", "saveFileName", "modal",
        // "openPath", "startProgram", "openSheet"
        QString kind;
        // The message; the prompt of an input box; the folder of a file dialog; the class
        // name of a modal window; the path opened; the program started.
        QString text;
        // The caption given, or the window title of a modal window.
        QString caption;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        // The preset of an input box; the filter of a file dialog; a program's arguments
        // joined by spaces; the details part of a message.
        QString detail;
    };

    MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) override;
    // Recorded as a "messageDlg" with the details in `detail`.
    MsgAnswer messageDlgWithDetails(const QString& text, const QString& details, MsgIcon icon,
                                    MsgButtons buttons) override;
    MsgAnswer messageBox(const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    int showModal(QObject* dialog) override;
    bool openPath(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openSheet(const SheetData& sheet, QString* error) override;

    void answerNext(MsgAnswer answer) { m_answers.enqueue(answer); }
    void answerInput(std::optional<QString> text) { m_inputs.enqueue(std::move(text)); }
    void answerFile(QString path) { m_files.enqueue(std::move(path)); }
    void onModal(std::function<int(QObject*)> handler) { m_modals.enqueue(std::move(handler)); }
    // A PC without a browser, mail program or desktop programs: openPath and startProgram
    // record the call and report failure (they succeed by default).
    void setNothingOpens(bool nothing) { m_nothingOpens = nothing; }

    // The answer an unanswered box with these buttons gets. Initially the way out: No for
    // YesNo, Cancel for OkCancel and YesNoCancel. A default set with setDefaultAnswer()
    // is used where the box has that button; otherwise Yes and Ok stand for each other,
    // as do No and Cancel (so Yes also accepts an OkCancel box).
    MsgAnswer defaultAnswer(MsgButtons buttons) const;
    void setDefaultAnswer(std::optional<MsgAnswer> answer) { m_default = answer; }

    const QList<Shown>& shown() const { return m_shown; }
    // Texts of the message dialogs and boxes, in order.
    QStringList messages() const;
    int unansweredQuestions() const { return m_unanswered; }
    // Scripted answers and handlers not used yet.
    qsizetype pendingAnswers() const
    {
        return m_answers.size() + m_inputs.size() + m_files.size() + m_modals.size();
    }
    // The sheet last given to openSheet (which writes nothing and succeeds).
    const SheetData& lastSheet() const { return m_lastSheet; }

    // Forgets what was shown, the unanswered count and the last sheet; answers already
    // queued and the default answer stay for what comes next.
    void clear();

private:
    MsgAnswer answerBox(const QString& kind, const QString& text, const QString& caption,
                        MsgIcon icon, MsgButtons buttons, const QString& details = {});
    QString answerFileDialog(const QString& kind, const QString& caption, const QString& dir,
                             const QString& filter);

    QList<Shown> m_shown;
    QQueue<MsgAnswer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<std::function<int(QObject*)>> m_modals;
    std::optional<MsgAnswer> m_default;
    bool m_nothingOpens = false;
    int m_unanswered = 0;
    SheetData m_lastSheet;
};

// Installs itself as the services for its lifetime and puts the previous ones back.
class ScopedServices : public ScriptedServices {
public:
    ScopedServices();
    ~ScopedServices() override;
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    UiServices* m_previous;
};

} // namespace qm::test
