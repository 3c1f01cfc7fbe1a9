#pragma once

// The person at a load process's screen: message boxes are noted (the driver reads them
// after each action to tell a success from a refusal or a failure), questions get the
// answer the driver set for the action, and modal windows are played by the handlers the
// driver queued, as the window tests do. A modal window nobody queued a handler for is
// not shown and returns 0.

#include "core/base/Services.h"

#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace qm::bench {

class LoadServices : public UiServices {
public:
    MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        return note(text, icon, buttons);
    }
    MsgAnswer messageBox(const QString& text, const QString&, MsgIcon icon, MsgButtons buttons) override
    {
        return note(text, icon, buttons);
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int showModal(QObject* dialog) override
    {
        if (modals.isEmpty() || !dialog)
            return 0;
        const std::function<int(QObject*)> handler = modals.dequeue();
        auto* widget = qobject_cast<QWidget*>(dialog);
        QPointer<QWidget> shown(widget);
        if (widget)
            widget->show();
        const int result = handler(dialog);
        if (shown && shown->isVisible())
            shown->hide();
        return result;
    }
    bool openPath(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool openSheet(const SheetData&, QString*) override { return false; }

    // Forgets what the last action showed and what it left unused.
    void startAction(MsgAnswer questionAnswer = MsgAnswer::No)
    {
        messages.clear();
        modals.clear();
        question = questionAnswer;
    }

    QStringList messages;                          // every text shown during the action
    QQueue<std::function<int(QObject*)>> modals;   // the person's part in each modal window
    MsgAnswer question = MsgAnswer::No;            // for a Yes/No or Ok/Cancel question
    // Called as each message comes, while the window still shows what led to it.
    std::function<void(const QString&)> onMessage;

private:
    MsgAnswer note(const QString& text, MsgIcon, MsgButtons buttons)
    {
        messages << text;
        if (onMessage)
            onMessage(text);
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (question == MsgAnswer::Yes)
            return buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
        return buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel : MsgAnswer::No;
    }
};

} // namespace qm::bench
