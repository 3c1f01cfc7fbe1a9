/*
 * Supplies the process-wide UiServices. An atomic pointer holds whatever setServices installed,
 * and services() returns that object or, while none is installed, one shared FallbackServices that
 * writes each message to stderr and declines each question. The acquire loads pair with the
 * release store, so a thread that reads the pointer also sees the installed object fully built.
 * installedServices returns the bare pointer, so a scope can remember it and put it back later.
 */
#include "core/base/Services.h"

#include <QByteArray>

#include <atomic>
#include <cstdio>

namespace qm {

namespace {

// What a program without a screen (the database tool, a script) gets: the message goes
// to stderr and every question is declined, so nothing ever waits for a person.
class FallbackServices final : public UiServices {
public:
    // The platform dialog has no caption, so the line carries only the kind prefix and the text.
    MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        print(QString(), text, icon);
        return decline(buttons);
    }
    MsgAnswer messageDlgWithDetails(const QString& text, const QString& details, MsgIcon icon,
                                    MsgButtons buttons) override
    {
        // The details go on a line of their own only when there are any, so an empty details part
        // adds no blank line.
        print(QString(), details.isEmpty() ? text : text + u'\n' + details, icon);
        return decline(buttons);
    }
    MsgAnswer messageBox(const QString& text, const QString& caption, MsgIcon icon,
                         MsgButtons buttons) override
    {
        print(caption, text, icon);
        return decline(buttons);
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    // Nothing is shown, and 0 is the code QDialog gives a rejected dialog.
    int showModal(QObject*) override { return 0; }
    bool openPath(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool openSheet(const SheetData&, QString* error) override
    {
        if (error)
            *error = QStringLiteral("no desktop to open a spreadsheet on");
        return false;
    }

private:
    // A single Ok has nothing to decline, so it answers Ok. YesNo answers No, and any choice that
    // has Cancel answers Cancel. The return after the switch also covers any value outside the
    // enum.
    static MsgAnswer decline(MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
            break;
        }
        return MsgAnswer::Cancel;
    }

    // For example, caption "警告", text "x" and Warning give "warning: 警告: x". The whole line goes
    // out in one write and is flushed at once.
    static void print(const QString& caption, const QString& text, MsgIcon icon)
    {
        const char* kind = "";
        switch (icon) {
        case MsgIcon::Error: kind = "error: "; break;
        case MsgIcon::Warning: kind = "warning: "; break;
        case MsgIcon::Information:
        case MsgIcon::Question:
        case MsgIcon::None: break;
        }
        QByteArray line = QByteArray(kind);
        if (!caption.isEmpty())
            line += caption.toUtf8() + QByteArrayLiteral(": ");
        line += text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
};

FallbackServices& fallback()
{
    // Built on first use, with thread-safe initialisation, and shared by every caller that has no
    // installed services.
    static FallbackServices instance;
    return instance;
}

// Not owned: the installer keeps the object alive while it is installed.
std::atomic<UiServices*> installed{nullptr};

} // namespace

UiServices& services()
{
    UiServices* s = installed.load(std::memory_order_acquire);
    return s ? *s : fallback();
}

void setServices(UiServices* s)
{
    installed.store(s, std::memory_order_release);
}

UiServices* installedServices()
{
    return installed.load(std::memory_order_acquire);
}

} // namespace qm
