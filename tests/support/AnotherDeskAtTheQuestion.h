#pragma once

#include "tests/support/ScriptedServices.h"

#include <functional>
#include <utility>

namespace qm::test {

// Scripted services that let another desk act while this desk's Yes/No question is open:
// `meanwhile` runs once, at the first such question, before it is answered.
class AnotherDeskAtTheQuestion : public ScopedServices {
public:
    std::function<void()> meanwhile;

    MsgAnswer messageDlg(const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        if (buttons == MsgButtons::YesNo && meanwhile)
            std::exchange(meanwhile, {})();
        return ScopedServices::messageDlg(text, icon, buttons);
    }
};

} // namespace qm::test
