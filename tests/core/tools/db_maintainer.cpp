// A program that maintains the file database until it is killed, for the tests that end it
// at a random moment:
//
//   qm_db_maintainer --sqlite FILE --restore FIRST,SECOND
//       restores FIRST, then SECOND, then FIRST again..., each on a fresh connection,
//       printing "restored <file>" after each;
//   qm_db_maintainer --sqlite FILE --initialise ROWS
//       initialises, then fills the tables data initialisation empties with ROWS rows
//       each in one transaction, again and again, printing "emptied" and "filled";
//   qm_db_maintainer --sqlite FILE --desk
//       a program that connects, prints "connected", then for each line read adds a
//       department of that name and prints "saved <name>", until its input ends.

#include "core/data/Database.h"
#include "core/maintenance/DataClear.h"
#include "core/maintenance/FileDatabase.h"
#include "core/schema/SchemaModel.h"
#include "tests/core/MaintenanceSample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <exception>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* name : {"sqlite", "restore", "initialise"})
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), u"value"_s));
    args.addOption(QCommandLineOption(u"desk"_s));
    args.process(app);

    QTextStream out(stdout);
    qm::ConnectionParams p;
    p.engine = qm::Engine::Sqlite;
    p.sqlitePath = args.value(u"sqlite"_s);
    try {
        if (args.isSet(u"desk"_s)) {
            auto db = qm::Database::open(p);
            out << "connected" << Qt::endl;
            QTextStream in(stdin);
            QString name;
            while (in.readLineInto(&name)) {
                db->exec(u"insert into [部门设置] ([部门名称],[密码]) values (?,'')"_s, {name});
                out << "saved " << name << Qt::endl;
            }
            return 0;
        }
        if (args.isSet(u"restore"_s)) {
            const QStringList sources = args.value(u"restore"_s).split(u',');
            for (qsizetype i = 0;; ++i) {
                const QString source = sources.at(i % sources.size());
                auto db = qm::Database::open(p);
                db->scalar(u"select count(*) from [部门设置]"_s);
                const auto result = qm::restoreFileDatabase(source, p.sqlitePath, [&db] { db.reset(); });
                if (result != qm::RestoreResult::Restored) {
                    out << "failed " << int(result) << Qt::endl;
                    return 1;
                }
                out << "restored " << source << Qt::endl;
            }
        }
        const int rows = args.value(u"initialise"_s).toInt();
        auto db = qm::Database::open(p);
        // A killed run may have left the tables full: empty them before filling again.
        for (;;) {
            qm::initialiseTables(*db);
            out << "emptied" << Qt::endl;
            qm::Transaction tx(*db);
            for (const QString& name : qm::initialisedTables())
                qm::test::fillTable(*db, *qm::findTable(name), rows);
            tx.commit();
            out << "filled" << Qt::endl;
        }
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << Qt::endl;
        return 1;
    }
}
