#pragma once

#include "core/base/DbError.h"
#include "core/base/Services.h"

#include <utility>

namespace qm {

// The one way a window's handler meets a database failure: the error dialog shows it
// and the window stays usable. Nothing is thrown into Qt's signal machinery.
// Returns false when the body failed.
template <class F>
bool guarded(F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const DbError& e) {
        showError(e.message());
        return false;
    }
}

} // namespace qm
