/*
 * Keeps two process-wide lists: the global windows created so far, each with a function that
 * deletes it and clears its pointer, and the registered window kinds. destroyAllForms takes the
 * tracking list before closing, so windows created while others close are left for the next call.
 */
#include "core/platform/Forms.h"

#include "core/platform/SkinEngine.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace qm {
namespace {
struct Tracked {
    QPointer<QWidget> form;
    std::function<void()> destroy;
};
QList<Tracked>& tracked()
{
    static QList<Tracked> list;
    return list;
}
// filled before main runs, read afterwards
QList<FormKind>& kinds()
{
    static QList<FormKind> list;
    return list;
}
} // namespace

void trackForm(QWidget* form, std::function<void()> destroy)
{
    tracked().append(Tracked{form, std::move(destroy)});
}

void destroyAllForms()
{
    // newest first: later windows may refer to earlier ones while closing
    QList<Tracked> list = std::move(tracked());
    tracked().clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->form)
            it->destroy();
}

QList<FormKind> formKinds()
{
    return kinds();
}

int addFormKind(const QMetaObject* meta, QWidget* (*create)())
{
    kinds().append(FormKind{meta, create});
    // The new kind's index is returned; formKindOf stores it, so each class is added once.
    return int(kinds().size()) - 1;
}

void registerWithSkin(QWidget* form)
{
    SkinEngine::instance().addForm(form);
}

} // namespace qm
