/*
 * Makes Chinese the default locale and installs Qt's own Chinese catalogue, taken from Qt's
 * translations folder, on the application.
 */
#include "core/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace qm {

bool useChineseForQtTexts(QCoreApplication& app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
    QLocale::setDefault(chinese);
    // qt_zh_CN.qm gathers the catalogues of Qt's modules (qtbase_zh_CN.qm and the others).
    auto* translator = new QTranslator(&app);
    // On failure the translator is deleted at once rather than left as an unused child of the
    // application; the default locale stays Chinese either way.
    if (!translator->load(chinese, u"qt"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace qm
