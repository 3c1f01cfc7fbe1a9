#pragma once

#include <QList>
#include <QString>

namespace qm {

class IniFile;

struct SettingValue {
    QString section;
    QString key;
    QString value;
};

// Writes the values in the order given and stops at the first one that does not reach
// the file. A window shows success only after this returned true; on false it shows
// settingsNotSavedMessage(). The one place that decides what a failed settings write is.
bool writeSettings(IniFile& ini, const QList<SettingValue>& values);
QString settingsNotSavedMessage();

} // namespace qm
