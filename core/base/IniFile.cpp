/*
 * Reads and writes an INI-style settings file stored as GBK text, one line at a time. Every call
 * reads the whole file again, classify sorts each line into section, key or other, and section and
 * key names match without regard to case. A write rebuilds the line list and hands the whole text
 * to saveFileWhole, which replaces the file in one step. A failed write leaves a message in
 * m_error that can be shown.
 */
#include "core/base/IniFile.h"

#include "core/base/FileSave.h"
#include "core/base/Format.h"
#include "core/base/Gbk.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

enum class LineKind { Other, Section, Value };

struct Line {
    LineKind kind = LineKind::Other;
    QString name;  // section or key name as spelled
    QString value; // raw value of a key line
};

Line classify(const QString& line)
{
    Line out;
    const QString t = line.trimmed();
    // Sections are recognised before comments; a header with no closing bracket still counts and
    // takes the rest of the line as its name.
    if (t.startsWith(u'[')) {
        qsizetype close = t.indexOf(u']');
        if (close < 0)
            close = t.size();
        out.kind = LineKind::Section;
        out.name = t.mid(1, close - 1).trimmed();
        return out;
    }
    // A comment line stays Other even when it holds '='.
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return out;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return out;
    out.kind = LineKind::Value;
    out.name = line.left(eq).trimmed();
    // The value is kept untrimmed, blanks and all, so what a file holds after '=' reads back
    // unchanged.
    out.value = line.mid(eq + 1);
    return out;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the key's line within the section (the first one when a file repeats it).
std::optional<qsizetype> findKey(const QStringList& lines, const QString& section, const QString& key)
{
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = classify(lines[i]);
        // The section flag is reset at every header, so a key in a later block that repeats the
        // section's name is still found.
        if (l.kind == LineKind::Section)
            inSection = sameName(l.name, section);
        else if (inSection && l.kind == LineKind::Value && sameName(l.name, key))
            return i;
    }
    return std::nullopt;
}

} // namespace

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {}

bool IniFile::readLines(QStringList* lines) const
{
    lines->clear();
    QFile file(m_fileName);
    // A missing file is not an error: it reads as no lines, so every value takes its default and
    // the first write creates the file.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = Gbk::decode(file.readAll());
    *lines = text.split(u'\n');
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast(); // the line break at the end of the last line
    // Both "\n" and "\r\n" line endings are accepted; writes always use "\r\n".
    for (QString& l : *lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    return true;
}

bool IniFile::writeLines(const QStringList& lines) const
{
    // The folder is created first, because saveFileWhole needs it to exist.
    if (!QDir().mkpath(QFileInfo(m_fileName).absolutePath())) {
        m_error = u"无法创建文件夹【%1】"_s.arg(QFileInfo(m_fileName).absolutePath());
        return false;
    }
    QString text;
    for (const QString& l : lines)
        text += l + u"\r\n"_s;
    // A file that holds the server password is kept from other users whoever writes it.
    const bool secret = m_ownerOnly || findKey(lines, u"setnet"_s, u"pw"_s).has_value();
    if (!saveFileWhole(m_fileName, Gbk::encode(text), &m_error,
                       secret ? FileAccess::OwnerOnly : FileAccess::Keep)) {
        qWarning() << "settings: cannot write" << m_fileName;
        return false;
    }
    m_error.clear();
    return true;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    QStringList lines;
    if (!readLines(&lines))
        return std::nullopt;
    const auto at = findKey(lines, section, key);
    if (!at)
        return std::nullopt;
    return classify(lines[*at]).value;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto text = value(section, key);
    // A value that is not a whole integer, such as "1.5" or "yes", gives the default rather than a
    // partial number.
    return text ? parseInteger(*text).value_or(defaultValue) : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any non-zero integer reads as true; text that is no integer falls back to the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const auto text = value(section, key);
    return text ? parseNumber(*text).value_or(defaultValue) : defaultValue;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QStringList lines;
    if (!readLines(&lines)) {
        m_error = u"无法读取文件【%1】"_s.arg(m_fileName);
        qWarning() << "settings: cannot read" << m_fileName << "- left as it is";
        return false;
    }
    QString clean = value;
    // Line breaks in the value become blanks, because a break would split the key line and the
    // rest would be read as another line.
    clean.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    // What GBK cannot hold would be read back as '?': refused rather than changed.
    if (!Gbk::holds(section) || !Gbk::holds(key) || !Gbk::holds(clean)) {
        m_error = u"设置文件不能保存其中的某些字符，请改用其它字符。"_s;
        return false;
    }

    if (const auto at = findKey(lines, section, key)) {
        // The name is kept as the file spells it, so changing a value never changes the name's
        // case.
        lines[*at] = classify(lines[*at]).name + u'=' + clean;
        return writeLines(lines);
    }
    // A new key goes after the last key of the section's first block, so comments
    // and blank lines before the next section stay where they are.
    std::optional<qsizetype> insertAt;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = classify(lines[i]);
        if (l.kind == LineKind::Section) {
            // Once the section's first block has given a place, the next header ends the search; a
            // section with a header but no keys gets the new key right after its header.
            if (insertAt)
                break;
            inSection = sameName(l.name, section);
            if (inSection)
                insertAt = i + 1;
        } else if (inSection && l.kind == LineKind::Value) {
            insertAt = i + 1;
        }
    }
    const QString newLine = key + u'=' + clean;
    if (insertAt) {
        lines.insert(*insertAt, newLine);
    } else {
        lines.append(u'[' + section + u']');
        lines.append(newLine);
    }
    return writeLines(lines);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? u"1"_s : u"0"_s);
}

bool IniFile::sectionExists(const QString& section) const
{
    const QStringList names = sections();
    for (const QString& n : names) {
        if (sameName(n, section))
            return true;
    }
    return false;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return value(section, key).has_value();
}

QStringList IniFile::sections() const
{
    QStringList lines;
    QStringList names;
    if (!readLines(&lines))
        return names;
    for (const QString& line : std::as_const(lines)) {
        const Line l = classify(line);
        if (l.kind != LineKind::Section || l.name.isEmpty())
            continue;
        // A repeated header is listed once, under the first spelling met; empty names are skipped.
        if (!names.contains(l.name, Qt::CaseInsensitive))
            names.append(l.name);
    }
    return names;
}

bool IniFile::eraseSection(const QString& section)
{
    QStringList lines;
    if (!readLines(&lines)) {
        m_error = u"无法读取文件【%1】"_s.arg(m_fileName);
        return false;
    }
    QStringList kept;
    bool inSection = false;
    bool erased = false;
    for (const QString& line : std::as_const(lines)) {
        const Line l = classify(line);
        if (l.kind == LineKind::Section)
            inSection = sameName(l.name, section);
        // Every block of the section goes, header included, along with any comments inside it;
        // lines before the first header are kept.
        if (inSection)
            erased = true;
        else
            kept.append(line);
    }
    // When there is nothing to erase, the file is left untouched and the call does not count as a
    // failure.
    return erased ? writeLines(kept) : true;
}

} // namespace qm
