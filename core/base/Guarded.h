#pragma once

#include "core/base/DbError.h"
#include "core/base/FailureText.h"
#include "core/base/Services.h"

#include <utility>

namespace qm {

// The one way a window's handler meets a database failure: the error dialog shows it in
// the system's words (the engine's own text in its details) and the window stays usable.
// Nothing is thrown into Qt's signal machinery.
// Returns false when the body failed.
template <class F>
bool guarded(F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const DbError& e) {
        showFailure(e);
        return false;
    }
}

// The same where the failure needs more than the error dialog (mending the window, or
// saying it in the shop's words): onFailure gets the error instead of the dialog.
template <class F, class H>
bool guarded(F&& body, H&& onFailure)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (const DbError& e) {
        std::forward<H>(onFailure)(e);
        return false;
    }
}

// Browsing and look-ups whose failure the window does not mention: a tree click that
// cannot list, a dictionary value that cannot be read; the window keeps what it shows.
template <class F>
bool quietly(F&& body)
{
    return guarded(std::forward<F>(body), [](const DbError&) {});
}

} // namespace qm
