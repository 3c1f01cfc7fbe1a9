#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace qm {

// Whether a box still holds the text a window showed in it: blanks at both ends are no
// change, so the check of a box and the write of its value agree on what was changed.
bool leftAsShown(const QString& shownText, const QString& boxText);

// A number box a window filled with a stored figure: the text it showed and the figure
// behind it (null when the row stores none). While the person leaves the box as shown it
// stands for the stored figure exactly and unchecked: a figure stored beyond what the box
// takes (data carried over) must not stop a save that changes something else, and the
// figure is not replaced by the text it was shown as. A box the person changed is read as
// typed, within the box's limit.
struct ShownNumber {
    QString text;
    QVariant stored;

    // The stored figure while the box is left as shown; nullopt once it was changed, or
    // when the row stores none.
    std::optional<QVariant> storedIfLeft(const QString& boxText) const;
    // The number the box stands for: the stored figure while left as shown, else the typed
    // one read by parseQuantity within `limit` (nullopt when it is none).
    std::optional<double> value(const QString& boxText, double limit) const;
};

} // namespace qm
