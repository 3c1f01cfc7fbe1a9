#pragma once

#include <QString>
#include <QTemporaryDir>

namespace qm::test {

// A fresh data folder (QUILLMART_HOME) for one test; the previous value comes back after.
class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    // Writes a settings file under the home folder, text given as UTF-8, stored as GBK.
    void writeIni(const QString& relative, const QString& text) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace qm::test
