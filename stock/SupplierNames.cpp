/*
 * Resolves the text of a supplier box to the listed supplier name it stands for, by handing
 * storedNameFor two lookups: an exact-name test and a search for names that differ only by blanks
 * at their ends. suppliersStoredTrimmed reads the whole list once and runs the same resolution
 * over it in memory. The result maps trimmed spellings back to the blank-padded listed names that
 * own them.
 */
#include "stock/SupplierNames.h"

#include "core/base/Format.h"
#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qm {

StoredName listedSupplier(Database& db, const QString& boxText)
{
    return storedNameFor(
        boxText,
        [&db](const QString& n) {
            // This is an exact comparison of the text as given, blanks included.
            return db.scalar(u"select count(*) from [供应商] where [供应商名称]=?"_s, {n}).toLongLong() > 0;
        },
        [&db](const QString& trimmed) { return namesWithBlanksAround(db, u"供应商"_s, u"[供应商名称]", trimmed); });
}

QString ambiguousSupplierMessage(const QString& boxText)
{
    return u"供应商列表中有多个名称与“%1”只差前后的空格，请从列表中选择供应商！"_s.arg(typedEcho(typedName(boxText)));
}

QHash<QString, QString> suppliersStoredTrimmed(Database& db)
{
    // The whole list is read once and every name compared here, as listedSupplier compares
    // the names the database hands it.
    const QStringList listed = dictionaryNames(db, u"供应商"_s, u"供应商名称"_s);
    const auto isListed = [&listed](const QString& n) { return listed.contains(n); };
    const auto everyName = [&listed](const QString&) { return listed; };
    QHash<QString, QString> owners;
    for (const QString& name : listed) {
        const QString trimmed = typedName(name);
        // A name with no blanks at its ends (trimmed == name) is skipped, and so is a name made
        // only of blanks.
        if (trimmed.isEmpty() || trimmed == name)
            continue;
        const StoredName owner = storedNameFor(trimmed, isListed, everyName);
        // An entry is added only when the resolution finds an owner and that owner is this very
        // name. Any other outcome leaves the trimmed spelling out of the map.
        if (owner.found() && owner.name == name)
            owners.insert(trimmed, name);
    }
    return owners;
}

} // namespace qm
