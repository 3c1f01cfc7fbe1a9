#include "core/maintenance/SettingsWrite.h"

#include "core/base/IniFile.h"

using namespace Qt::StringLiterals;

namespace qm {

bool writeSettings(IniFile& ini, const QList<SettingValue>& values)
{
    for (const SettingValue& v : values) {
        if (!ini.writeString(v.section, v.key, v.value))
            return false;
    }
    return true;
}

QString settingsNotSavedMessage()
{
    return u"设置保存失败！请检查 setini 文件夹能否写入。"_s;
}

} // namespace qm
