#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace qm {

class DataSet;

// The windows a main-menu item opens, filled in by each subsystem as its windows come
// into being (a registration function per subsystem, called once at start-up). The
// main window asks here by the item's name ("N80", "POS1"); an item whose window is not
// registered opens nothing, so the core builds and runs without the other subsystems.
// Registering an empty function takes an opener away again.

// The opener of an item: create the window when missing, register it with the skin and
// show it (as a rule modally).
using Opener = std::function<void()>;
void registerOpener(const QString& itemName, Opener open);
Opener opener(const QString& itemName);
// Runs the item's opener; false when none is registered.
bool runOpener(const QString& itemName);

// Items that open their window on a period the main window chooses (profit analysis,
// fund summary): the opener sets the window's two dates, from and to, and shows it.
using PeriodOpener = std::function<void(const QDate& from, const QDate& to)>;
void registerPeriodOpener(const QString& itemName, PeriodOpener open);
PeriodOpener periodOpener(const QString& itemName);
bool runPeriodOpener(const QString& itemName, const QDate& from, const QDate& to);

// Items that show a list without waiting and let the main window replace its query
// (the members' birthdays): the opener shows the list and returns the query it owns.
using ListOpener = std::function<DataSet*()>;
void registerListOpener(const QString& itemName, ListOpener open);
ListOpener listOpener(const QString& itemName);
// The list's query, or nullptr when no list is registered.
DataSet* runListOpener(const QString& itemName);

} // namespace qm
