#pragma once

#include "core/ui/login/WindowRegistry.h"

#include <QString>

namespace qm {

// The windows the POS side buttons open. Each subsystem registers the opener of its
// window under the button's name ("SpeedButton14"), once at start-up; the opener creates
// the window when missing, registers it with the skin, prepares it as the POS wants it
// (the fund summary on today and locked to the operator, say) and shows it modally.
//
// A button that shares its window with a main-menu item (the purchase entry with N80,
// the stock query table with N72...) runs that item's opener when no POS opener is
// registered, so a window registered for the main menu is reached from the POS too.
// A button with neither opens nothing. Rights are the POS window's business: an opener
// runs only after the window has checked them.
void registerPosOpener(const QString& buttonName, Opener open);
Opener posOpener(const QString& buttonName);
// The main-menu item whose window the button opens the same way; empty when none.
QString posButtonMenuItem(const QString& buttonName);
// Runs the button's opener (or its menu item's); false when there is none.
bool runPosOpener(const QString& buttonName);

// The main-menu item POS1: the POS window, shown without waiting.
void registerSalesOpeners();

} // namespace qm
