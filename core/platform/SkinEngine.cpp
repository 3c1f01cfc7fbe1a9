#include "core/platform/SkinEngine.h"

#include <QFile>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

SkinEngine& SkinEngine::instance()
{
    static SkinEngine engine;
    return engine;
}

SkinEngine::SkinEngine()
{
    m_styleSheet = u"QWidget { font-size: 9pt; }"_s;
}

void SkinEngine::addForm(QWidget* form)
{
    if (!form || isRegistered(form))
        return;
    m_forms.append(form);
    form->setStyleSheet(m_styleSheet);
}

bool SkinEngine::isRegistered(const QWidget* form) const
{
    for (const auto& f : m_forms)
        if (f == form)
            return true;
    return false;
}

} // namespace qm
