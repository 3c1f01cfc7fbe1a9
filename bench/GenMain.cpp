// quillmart-gen: creates a database of either engine filled with a generated shop, for
// benchmarks and for trying the programs on a shop of size.
//
//   quillmart-gen --file shop.db [--items 50000] [--years 3] ...
//   quillmart-gen --pg 127.0.0.1:5432 --pg-db fzdata --pg-schema bench ...

#include "bench/ShopDataGenerator.h"
#include "core/base/Console.h"
#include "core/base/DbError.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/install/SchemaInstall.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sodium.h>

using namespace Qt::StringLiterals;

// Every option is checked before any database is touched. The program then opens or creates the
// target, installs the schema with an administrator password, fills it through generateShop and
// prints the counts. Exit code 2 means a bad option, 1 a start-up or database failure, and 0
// success.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"quillmart-gen"_s);

    QCommandLineParser cli;
    cli.setApplicationDescription(u"Creates a database filled with a generated shop."_s);
    cli.addHelpOption();
    const QCommandLineOption file(u"file"_s, u"SQLite database file to create (must not exist)."_s, u"path"_s);
    const QCommandLineOption pg(u"pg"_s, u"PostgreSQL server host:port."_s, u"server"_s);
    const QCommandLineOption pgUser(u"pg-user"_s, u"PostgreSQL user (default postgres)."_s, u"user"_s,
                                    u"postgres"_s);
    const QCommandLineOption pgDb(u"pg-db"_s, u"PostgreSQL database (default fzdata)."_s, u"name"_s, u"fzdata"_s);
    const QCommandLineOption pgSchema(u"pg-schema"_s, u"Schema to create for the shop (must not exist)."_s,
                                      u"name"_s, u"public"_s);
    // None of these options has a default of its own; when one is not given, the matching
    // ShopScale field keeps its value.
    const QCommandLineOption items(u"items"_s, u"Stock items (default 5000)."_s, u"n"_s);
    const QCommandLineOption departments(u"departments"_s, u"Departments (default 3)."_s, u"n"_s);
    const QCommandLineOption colours(u"colours"_s, u"Colour rows per item (default 3)."_s, u"n"_s);
    const QCommandLineOption members(u"members"_s, u"Members (default 2000)."_s, u"n"_s);
    const QCommandLineOption years(u"years"_s, u"Years of sales (default 2)."_s, u"n"_s);
    const QCommandLineOption bills(u"bills-per-day"_s, u"Sales bills a day (default 60)."_s, u"n"_s);
    const QCommandLineOption lines(u"lines-per-bill"_s, u"Average lines a bill (default 3)."_s, u"n"_s);
    const QCommandLineOption noPurchases(u"no-purchases"_s, u"Leave the purchase register empty."_s);
    const QCommandLineOption seed(u"seed"_s, u"Random seed."_s, u"n"_s);
    const QCommandLineOption lastDay(u"last-day"_s, u"Last day of sales, yyyy-mm-dd."_s, u"date"_s);
    const QCommandLineOption adminPassword(u"admin-password"_s,
                                           u"Password of the administrator (generated when not given)."_s,
                                           u"password"_s);
    for (const auto& o : {file, pg, pgUser, pgDb, pgSchema, items, departments, colours, members, years, bills, lines,
                          noPurchases, seed, lastDay, adminPassword})
        cli.addOption(o);
    // Ends the program on --help or on an option it does not know.
    cli.process(app);

    // The two are equal when both or neither is given, and exactly one target is required.
    if (cli.isSet(file) == cli.isSet(pg)) {
        qm::stdErr() << "give either --file or --pg\n";
        return 2;
    }
    qm::bench::ShopScale scale;
    bool ok = true;
    // An unset option leaves the field alone. A value that is not a whole number, or is negative,
    // is reported and clears ok, but parsing goes on, so every bad option is reported before the
    // exit with 2.
    const auto number = [&](const QCommandLineOption& o, int& target) {
        if (!cli.isSet(o))
            return;
        bool good = false;
        const int v = cli.value(o).toInt(&good);
        if (!good || v < 0) {
            qm::stdErr() << "--" << o.names().first() << " needs a whole number\n";
            ok = false;
            return;
        }
        target = v;
    };
    number(items, scale.stockItems);
    number(departments, scale.departments);
    number(colours, scale.coloursPerItem);
    number(members, scale.members);
    number(years, scale.years);
    number(bills, scale.billsPerDay);
    number(lines, scale.linesPerBill);
    // The seed goes through an int so the same parser can read it; since negatives are refused,
    // only 0 up to INT_MAX reaches the unsigned field.
    int seedValue = int(scale.seed);
    number(seed, seedValue);
    scale.seed = std::uint32_t(seedValue);
    scale.purchases = !cli.isSet(noPurchases);
    if (cli.isSet(lastDay)) {
        scale.lastDay = QDate::fromString(cli.value(lastDay), u"yyyy-MM-dd"_s);
        if (!scale.lastDay.isValid()) {
            qm::stdErr() << "--last-day needs a date yyyy-mm-dd\n";
            ok = false;
        }
    }
    if (!ok)
        return 2;
    // Runs before any password is generated or hashed below.
    if (sodium_init() < 0) {
        qm::stdErr() << "libsodium cannot start\n";
        return 1;
    }

    try {
        qm::ConnectionParams params;
        if (cli.isSet(file)) {
            params.engine = qm::Engine::Sqlite;
            params.sqlitePath = cli.value(file);
            // An existing file is refused, so createIfMissing only ever makes a fresh database.
            if (QFileInfo::exists(params.sqlitePath)) {
                qm::stdErr() << "the file " << params.sqlitePath << " exists already\n";
                return 1;
            }
            params.createIfMissing = true;
        } else {
            params.engine = qm::Engine::Postgres;
            QString server = cli.value(pg);
            // Splits at the last colon, so "host:5433" gives host "host" and port 5433. With no
            // colon, or a colon in first place, the whole text is the host and the port stays as
            // params has it; a port that is not a number reads as 0.
            const int colon = int(server.lastIndexOf(u':'));
            if (colon > 0) {
                params.port = server.mid(colon + 1).toInt();
                server.truncate(colon);
            }
            params.host = server;
            params.user = cli.value(pgUser);
            params.database = cli.value(pgDb);
            const QString schema = cli.value(pgSchema);
            // A schema other than public is first created over a connection without a schema, with
            // any double quote in the name doubled inside the quoted identifier. The shop's
            // connection then uses that schema, and public is taken as already there.
            if (schema != u"public"_s) {
                auto admin = qm::Database::open(params);
                admin->execNative(u"CREATE SCHEMA \""_s + QString(schema).replace(u'"', u"\"\""_s) + u'"');
                params.schema = schema;
            }
        }
        auto db = qm::Database::open(params);

        qm::InstallOptions opt;
        // Only a generated password is printed, once, at the end; a password given on the command
        // line is never echoed.
        const bool generated = !cli.isSet(adminPassword);
        const QString password = generated ? qm::generatePassword() : cli.value(adminPassword);
        opt.adminPasswordHash = qm::hashPassword(password);
        qm::installSchema(*db, opt);

        QElapsedTimer timer;
        timer.start();
        // The callback prints each stage that generateShop reports and flushes at once, so
        // progress shows during long writes.
        const qm::bench::ShopCounts n = qm::bench::generateShop(*db, scale, [](const QString& what) {
            qm::stdOut() << "writing " << what << "...\n";
            qm::stdOut().flush();
        });
        // The elapsed milliseconds are shown in seconds with one decimal: 12345 ms prints as 12.3
        // s.
        qm::stdOut() << u"%1 stock items, %2 colour rows, %3 purchases, %4 members, %5 bills, %6 sale lines in %7 s\n"_s
                     .arg(n.stockItems)
                     .arg(n.colourRows)
                     .arg(n.purchases)
                     .arg(n.members)
                     .arg(n.bills)
                     .arg(n.saleLines)
                     .arg(timer.elapsed() / 1000.0, 0, 'f', 1);
        if (generated)
            qm::stdOut() << u"administrator password (shown only this once): %1\n"_s.arg(password);
    } catch (const qm::DbError& e) {
        qm::stdErr() << e.message() << '\n';
        return 1;
    }
    return 0;
}
