#pragma once

#include <QList>

#include <functional>

class QWidget;
struct QMetaObject;

namespace qm {

// Global window instances keep the system's names (frmSellMan) and are created on first
// use through ensureForm, which also registers them with the skin engine. Tests call
// destroyAllForms() between cases so that each case starts from fresh windows.
void trackForm(QWidget* form, std::function<void()> destroy);
void destroyAllForms();
void registerWithSkin(QWidget* form);

// Every window class the program creates through ensureForm, with a way to make a fresh
// one that is no global instance. The list fills itself as the program is linked (each
// use of ensureForm<T> adds T once), so whatever must hold for all windows, such as
// fitting a small screen, is checked over all of them without a list kept by hand.
struct FormKind {
    const QMetaObject* meta;
    QWidget* (*create)();
};
QList<FormKind> formKinds();
int addFormKind(const QMetaObject* meta, QWidget* (*create)());

template <class T>
inline const int formKindOf = addFormKind(&T::staticMetaObject, []() -> QWidget* { return new T(); });

template <class T>
T* ensureForm(T*& global, bool skinned = true)
{
    static_cast<void>(&formKindOf<T>);
    if (!global) {
        global = new T();
        T** slot = &global;
        trackForm(global, [slot] {
            delete *slot;
            *slot = nullptr;
        });
        if (skinned)
            registerWithSkin(global);
    }
    return global;
}

} // namespace qm
