#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

// A settings file in the old Windows ini form, read and written the way the shop's
// files have always been: GBK text, CR LF lines, section and key names not
// case-sensitive (the first spelling in the file is kept), values raw - everything
// after the first '=' as it stands, no quotes, no lists. Every read goes to the file,
// so a value one window writes is seen by the next read of another. A missing file
// or key, or a value that is not a number where one is asked for, gives the default.
class IniFile {
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    // The file holds a password: write it readable by its owner only. A file that holds
    // [setnet] pw (the server password) is always written so.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }
    bool ownerOnly() const { return m_ownerOnly; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // "0" is false, any other integer true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    // Each write rewrites the file at once (its folder is created when missing),
    // keeping the other lines, comments and their order. A line break in a value
    // becomes a blank, so a value cannot add lines of its own. The file is replaced
    // whole or not at all: false when it could not be written (a full disk), or when a
    // name or the value has a character GBK cannot hold (it would come back as '?');
    // the old file then stays and errorString() says why.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    // Written as 1 or 0.
    bool writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Section names in file order, each once, in its first spelling.
    QStringList sections() const;
    // Removes the section (every spelling of it) with its lines.
    bool eraseSection(const QString& section);

    // Why the last write failed, in words to show; empty after a write that succeeded.
    const QString& errorString() const { return m_error; }

private:
    // The file's lines; a missing file has none. False when the file is there but
    // cannot be read (a write then must not replace it).
    bool readLines(QStringList* lines) const;
    bool writeLines(const QStringList& lines) const;
    std::optional<QString> value(const QString& section, const QString& key) const;

    QString m_fileName;
    bool m_ownerOnly = false;
    mutable QString m_error;
};

} // namespace qm
