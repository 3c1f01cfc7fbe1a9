#pragma once

// A fault in the receipt work table [打印表] on either engine: its rows cannot be deleted,
// or a row of one goods code cannot be inserted, until the fault is removed again.

#include "core/data/Database.h"

#include <QString>

namespace qm::test {

using namespace Qt::StringLiterals;

enum class PrintTableFault { Delete, Insert };

// `goodsCode` is the 产品货号 whose insert fails (Insert only).
inline void injectPrintTableFault(Database& db, Engine engine, PrintTableFault fault, const QString& goodsCode = {})
{
    const QString when = fault == PrintTableFault::Insert ? u"NEW.\"产品货号\"='"_s + goodsCode + u'\'' : QString();
    const QString event = fault == PrintTableFault::Insert ? u"INSERT"_s : u"DELETE"_s;
    if (engine == Engine::Sqlite) {
        db.execNative(u"CREATE TRIGGER qm_print_fault BEFORE "_s + event + u" ON \"打印表\" "_s
                      + (when.isEmpty() ? QString() : u"WHEN "_s + when + u' ')
                      + u"BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s);
        return;
    }
    db.execNative(u"CREATE OR REPLACE FUNCTION qm_print_fault() RETURNS trigger AS $$ BEGIN "
                  "RAISE EXCEPTION 'injected fault'; END $$ LANGUAGE plpgsql"_s);
    db.execNative(u"CREATE TRIGGER qm_print_fault BEFORE "_s + event + u" ON \"打印表\" FOR EACH ROW "_s
                  + (when.isEmpty() ? QString() : u"WHEN ("_s + when + u") "_s)
                  + u"EXECUTE FUNCTION qm_print_fault()"_s);
}

inline void removePrintTableFault(Database& db, Engine engine)
{
    db.execNative(u"DROP TRIGGER qm_print_fault"_s + (engine == Engine::Sqlite ? QString() : u" ON \"打印表\""_s));
}

} // namespace qm::test
