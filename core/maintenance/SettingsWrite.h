#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace qm {

class IniFile;

struct SettingValue {
    QString section;
    QString key;
    QString value;
};

// Writes the values in the order given and stops at the first one that does not reach
// the file. A value the GBK settings file cannot hold as it is (a character code page 936
// has no place for) writes nothing at all: it would come back changed at the next start.
// A window shows success only after this returned true; on false it shows
// settingsNotSavedMessage(). The one place that decides what a failed settings write is.
bool writeSettings(IniFile& ini, const QList<SettingValue>& values);
QString settingsNotSavedMessage();

// A box whose text goes into a settings file, named by its label.
struct SettingsBox {
    QString label;
    QString text;
};
// The first box whose text the settings file cannot hold as typed; nullopt when every
// text fits. Windows check their boxes so before anything is written or tried.
std::optional<qsizetype> firstUnsavableBox(const QList<SettingsBox>& boxes);
// The refusal naming the box; the text itself is not echoed (it may be a password).
QString unsavableTextMessage(const QString& label);

} // namespace qm
