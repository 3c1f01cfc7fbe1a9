#pragma once

// Nobody at the screen while a window benchmark runs: every box is answered with its first
// button and no window is shown modally. The last message is kept for a benchmark that
// has to say why a step failed; echo prints each one as it comes.

#include "core/base/Services.h"

#include <cstdio>

namespace qm::bench {

class UnattendedServices : public UiServices {
public:
    explicit UnattendedServices(bool echo = true) : m_echo(echo) {}

    MsgAnswer messageDlg(const QString& text, MsgIcon, MsgButtons) override { return answer(text); }
    MsgAnswer messageBox(const QString& text, const QString&, MsgIcon, MsgButtons) override { return answer(text); }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int showModal(QObject*) override { return 0; }
    bool openPath(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool openSheet(const SheetData&, QString*) override { return false; }

    QString lastMessage;

private:
    MsgAnswer answer(const QString& text)
    {
        lastMessage = text;
        if (m_echo)
            std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return MsgAnswer::Ok;
    }

    bool m_echo;
};

} // namespace qm::bench
