/*
 * Checks every value against the GBK code page before writing any, then writes them in order; also
 * finds the first box whose text would not survive and supplies the two fixed messages windows
 * show.
 */
#include "core/maintenance/SettingsWrite.h"

#include "core/base/Gbk.h"
#include "core/base/IniFile.h"

using namespace Qt::StringLiterals;

namespace qm {

bool writeSettings(IniFile& ini, const QList<SettingValue>& values)
{
    // Checking all values before writing any means a value the file cannot hold stops the save
    // with the file untouched.
    for (const SettingValue& v : values) {
        if (!Gbk::holds(v.value))
            return false;
    }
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

std::optional<qsizetype> firstUnsavableBox(const QList<SettingsBox>& boxes)
{
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (!Gbk::holds(boxes.at(i).text))
            return i;
    }
    return std::nullopt;
}

QString unsavableTextMessage(const QString& label)
{
    return u"“%1”中有不能保存的字符，请改用其它字符！"_s.arg(label);
}

} // namespace qm
