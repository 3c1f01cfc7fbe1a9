/*
 * Points QUILLMART_HOME and the code tables' cache variable at a temporary folder for one test's
 * lifetime, then restores QUILLMART_HOME; writeIni stores settings files there as GBK.
 */
#include "tests/support/TestHome.h"

#include "core/base/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm::test {

// Both values are read before the variable changes; m_hadPrevious tells an unset variable from an
// empty one, which qgetenv alone cannot.
TestHome::TestHome()
    : m_previous(qgetenv("QUILLMART_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("QUILLMART_HOME"))
{
    qputenv("QUILLMART_HOME", m_dir.path().toLocal8Bit());
    // the code tables' cache files stay inside the test's folder too
    qputenv("SPELLKEY_CACHE_DIR", m_dir.filePath(QStringLiteral("spellkey")).toLocal8Bit());
}

TestHome::~TestHome()
{
    if (m_hadPrevious)
        qputenv("QUILLMART_HOME", m_previous);
    else
        qunsetenv("QUILLMART_HOME");
    qunsetenv("SPELLKEY_CACHE_DIR");
}

void TestHome::writeIni(const QString& relative, const QString& text) const
{
    const QString path = file(relative);
    // Creates missing parent folders, so a relative path with subfolders works.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(qm::Gbk::encode(text));
}

} // namespace qm::test
