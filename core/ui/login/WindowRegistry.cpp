/*
 * Keeps one name-to-function table per opener kind, with register, look-up and run functions for
 * each kind on top of it. The same item name may sit in several kinds independently. Registering
 * again under a name replaces the function stored before.
 */
#include "core/ui/login/WindowRegistry.h"

#include <QHash>

namespace qm {
namespace {

template <class F>
QHash<QString, F>& table()
{
    // A function-local static, one per instantiated F, so the three kinds never share entries.
    static QHash<QString, F> openers;
    return openers;
}

template <class F>
void put(const QString& name, F open)
{
    // An empty std::function tests false, so passing one removes the name rather than storing a
    // function that would throw when called.
    if (open)
        table<F>().insert(name, std::move(open));
    else
        table<F>().remove(name);
}

} // namespace

void registerOpener(const QString& itemName, Opener open)
{
    put(itemName, std::move(open));
}

Opener opener(const QString& itemName)
{
    // value() gives a default-constructed, empty function for an unknown name, which the run
    // functions test before calling.
    return table<Opener>().value(itemName);
}

bool runOpener(const QString& itemName)
{
    // a copy: the opener may register others while it runs
    const Opener open = opener(itemName);
    if (!open)
        return false;
    open();
    return true;
}

void registerPeriodOpener(const QString& itemName, PeriodOpener open)
{
    put(itemName, std::move(open));
}

PeriodOpener periodOpener(const QString& itemName)
{
    return table<PeriodOpener>().value(itemName);
}

bool runPeriodOpener(const QString& itemName, const QDate& from, const QDate& to)
{
    const PeriodOpener open = periodOpener(itemName);
    if (!open)
        return false;
    open(from, to);
    return true;
}

void registerListOpener(const QString& itemName, ListOpener open)
{
    put(itemName, std::move(open));
}

ListOpener listOpener(const QString& itemName)
{
    return table<ListOpener>().value(itemName);
}

DataSet* runListOpener(const QString& itemName)
{
    const ListOpener open = listOpener(itemName);
    return open ? open() : nullptr;
}

} // namespace qm
