#pragma once

#include <functional>

class QWidget;

namespace qm {

// Global window instances keep the system's names (frmSellMan) and are created on first
// use through ensureForm, which also registers them with the skin engine. Tests call
// destroyAllForms() between cases so that each case starts from fresh windows.
void trackForm(QWidget* form, std::function<void()> destroy);
void destroyAllForms();
void registerWithSkin(QWidget* form);

template <class T>
T* ensureForm(T*& global, bool skinned = true)
{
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
