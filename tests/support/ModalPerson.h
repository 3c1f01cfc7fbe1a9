#pragma once

#include "tests/support/ScriptedServices.h"

#include <QObject>

#include <functional>

#include <gtest/gtest.h>

namespace qm::test {

// The next modal window, which must be a T, is played by `person` and closes with 0.
template <class T>
void playNextModal(ScriptedServices& ui, const std::function<void(T*)>& person)
{
    ui.onModal([person](QObject* o) {
        auto* w = qobject_cast<T*>(o);
        EXPECT_NE(w, nullptr) << o->metaObject()->className();
        if (w)
            person(w);
        return 0;
    });
}

} // namespace qm::test
