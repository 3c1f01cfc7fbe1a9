// quillmart-dbinit: creates the database the programs expect, with the rows it ships with
// and the first administrator. It never touches an existing database.

#include "core/base/Console.h"
#include "core/base/PasswordHash.h"
#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/install/PostgresCatalog.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr QFileDevice::Permissions kDatabaseFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

// A failure that ends the tool with a message and exit status 1.
struct Refusal {
    QString message;
};

QString readPasswordFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Refusal{u"cannot read the password file %1: %2"_s.arg(path, f.errorString())};
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

void removeSqliteFiles(const QString& path)
{
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
        QFile::remove(path + suffix);
}

QString installSqlite(const QString& requestedPath, const qm::InstallOptions& opt)
{
    const QString path = QFileInfo(requestedPath).absoluteFilePath();
    if (QFileInfo::exists(path))
        throw Refusal{u"%1 already exists; the tool never overwrites a database"_s.arg(path)};
    // The journal of a deleted database beside a new file would be replayed into it: the
    // person is told which files are left over, to delete them with the database.
    QStringList leftovers;
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s}) {
        if (QFileInfo::exists(path + suffix))
            leftovers << path + suffix;
    }
    if (!leftovers.isEmpty()) {
        throw Refusal{u"%1 is gone but its journal files are left over; delete them to create a new "
                      "database there: %2"_s.arg(path, leftovers.join(u' '))};
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Refusal{u"cannot create the folder %1"_s.arg(folder)};

    // Created exclusively with its final mode, so the file is never readable by others,
    // not even for a moment, and a file that appeared meanwhile is not taken over.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (fd < 0)
        throw Refusal{u"cannot create %1: %2"_s.arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    ::close(fd);

    try {
        qm::ConnectionParams params;
        params.engine = qm::Engine::Sqlite;
        params.sqlitePath = path;
        auto db = qm::Database::open(params);
        qm::installSchema(*db, opt);
        db.reset();
        if (!QFile::setPermissions(path, kDatabaseFileMode))
            throw Refusal{u"cannot set the permissions of %1"_s.arg(path)};
    } catch (...) {
        removeSqliteFiles(path);
        throw;
    }
    return path;
}

// Who may install pg_trgm, a trusted extension, after "the " or "The ".
constexpr QStringView kTrigramInstallers =
    u"catalog's owner, a role with CREATE on the catalog or, where there is no such role, a superuser";

// Before the search indexes are added to an existing catalog, everything they take is
// checked, so that a refusal leaves the catalog as it was (not even pg_trgm installed) and
// is one message naming what must be run first, and by whom:
// - an index is made by the owner of its table (or a member of that role), so a role that
//   does not own the shop's tables (the catalog's owner, say) is told which role does;
// - it is made in the table's schema, which takes CREATE there: since PostgreSQL 15 only
//   the catalog's owner has that in schema public, so a role whose tables stand in a
//   catalog that passed to another role lacks it, and the owner must grant it;
// - pg_trgm, where missing, takes CREATE on the catalog from whoever installs it.
void requireRightsToIndex(qm::Database& db, const QString& catalog)
{
    if (qm::hasTrigramIndexes(db))
        return;
    QStringList tables;
    for (const qm::TableDef& t : qm::schemaTables()) {
        if (!t.trigramColumns.isEmpty())
            tables << qm::pgIdentifier(t.name);
    }
    // The role that makes the indexes: this one, unless another owns the tables (a role that
    // owns some of them only is named for the rest).
    QSqlQuery q = db.select(
        u"select current_user, current_schema(), o.maker, has_schema_privilege(o.maker, current_schema(), 'CREATE'), "
        "has_database_privilege(o.maker, current_database(), 'CREATE'), "
        "format('GRANT CREATE ON SCHEMA %I TO %I', current_schema(), o.maker) "
        "from (select distinct case when pg_has_role(current_user, tableowner, 'USAGE') then current_user "
        "else tableowner end as maker from pg_tables where schemaname = current_schema() and tablename in ("_s
            + qm::placeholders(tables.size()) + u")) o order by o.maker = current_user, o.maker"_s,
        QVariantList(tables.cbegin(), tables.cend()));
    if (!q.next())
        return;   // no shop tables: making the indexes says what is wrong
    const QString user = q.value(0).toString();
    const QString schema = q.value(1).toString();
    const QString maker = q.value(2).toString();
    const bool mayCreateInSchema = q.value(3).toBool();
    const bool extensionMissing = !qm::hasTrigramSupport(db) && !q.value(4).toBool();
    QStringList statements;
    if (extensionMissing)
        statements << qm::pgTrigramCreateStatement();
    if (!mayCreateInSchema)
        statements << q.value(5).toString();
    q.finish();

    const QString runFirst = statements.isEmpty()
                                 ? u"; nothing was changed. "_s
                                 : u"; nothing was changed. The catalog's owner or a superuser must first run in the "
                                   "catalog\n  %1;\nthen "_s.arg(statements.join(u";\n  "_s));
    if (maker != user) {
        throw Refusal{u"the shop's tables in schema %1 of the catalog %2 belong to the role %3, and only %3 may add "
                      "their search indexes, not %4"_s.arg(schema, catalog, maker, user)
                      + runFirst + (statements.isEmpty() ? u"Run"_s : u"run"_s)
                      + u" this command as %1 (--user %1)"_s.arg(maker)};
    }
    if (statements.isEmpty())
        return;
    QStringList reasons;
    if (!mayCreateInSchema) {
        reasons << u"the role %1 may not create the search indexes in schema %2 of the catalog %3 (only the catalog's "
                   "owner may create there unless it grants that)"_s.arg(user, schema, catalog);
    }
    if (extensionMissing) {
        reasons << u"pg_trgm is not installed in the catalog %1, and the role %2 may not install it (that takes the "
                   "catalog's owner or a role with CREATE on the catalog)"_s.arg(catalog, user);
    }
    throw Refusal{reasons.join(u"; "_s) + runFirst + u"run this command again"_s};
}

QString installPostgres(qm::ConnectionParams params, const qm::InstallOptions& opt)
{
    std::unique_ptr<qm::Database> db;
    try {
        db = qm::Database::open(params);
    } catch (const qm::DbError& firstError) {
        // Perhaps the catalog is missing: ask the server's maintenance database.
        std::unique_ptr<qm::Database> admin;
        try {
            admin = qm::openServerMaintenance(params);
        } catch (const qm::DbError&) {
            throw firstError;
        }
        if (qm::postgresCatalogExists(*admin, params.database))
            throw firstError;   // it is there: the first error was not about a missing catalog
        qm::createPostgresCatalog(*admin, params.database);
        admin.reset();
        qm::stdOut() << u"created the catalog %1\n"_s.arg(params.database);
        db = qm::Database::open(params);
    }

    const QVariant schema = db->scalar(u"select current_schema()"_s);
    if (schema.isNull())
        throw Refusal{u"the catalog %1 has no schema to create the tables in"_s.arg(params.database)};
    const int tables = db->scalar(
        u"select count(*) from information_schema.tables where table_schema = current_schema()"_s).toInt();
    if (tables > 0) {
        throw Refusal{u"the catalog %1 already holds %2 table(s) in schema %3; "
                      "the tool only installs into an empty catalog"_s
                          .arg(params.database).arg(tables).arg(schema.toString())};
    }
    if (const std::optional<QString> fault = qm::installCatalogSchema(*db, opt)) {
        // The catalog works without them: it is made, and the person told how to add them.
        qm::stdErr() << u"note: pg_trgm could not be installed (%1); code, barcode, card and wholesaler searches "
                         "will scan their tables until the %2 runs in the catalog\n  %3;\nand this tool adds the "
                         "indexes with --add-search-indexes.\n"_s
                             .arg(*fault, kTrigramInstallers, qm::pgTrigramCreateStatement());
        qm::stdErr().flush();
    }
    return params.database;
}

int run(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Creates the quillmart database: every table, the rows it ships with and the first "
        "administrator. An existing database is never overwritten."_s);
    parser.addHelpOption();
    const QCommandLineOption engineOpt(u"engine"_s, u"sqlite (default) or postgres."_s, u"engine"_s, u"sqlite"_s);
    const QCommandLineOption fileOpt(u"file"_s, u"SQLite file (default: database/database.db in the data folder)."_s, u"path"_s);
    const QCommandLineOption hostOpt(u"host"_s, u"PostgreSQL server (default: the local socket)."_s, u"host"_s);
    const QCommandLineOption portOpt(u"port"_s, u"PostgreSQL port (default 5432)."_s, u"port"_s, u"5432"_s);
    const QCommandLineOption userOpt(u"user"_s, u"PostgreSQL user (default sa)."_s, u"user"_s, u"sa"_s);
    const QCommandLineOption pwFileOpt(u"password-file"_s, u"File whose first line is the PostgreSQL password."_s, u"file"_s);
    const QCommandLineOption dbOpt(u"database"_s, u"PostgreSQL catalog (default fzdata); created when missing."_s, u"name"_s, u"fzdata"_s);
    const QCommandLineOption adminOpt(u"admin"_s, u"Name of the first administrator (default admin)."_s, u"name"_s, u"admin"_s);
    const QCommandLineOption adminPwOpt(u"admin-password"_s, u"Password of the first administrator; when left out a random one is made and printed once."_s, u"password"_s);
    const QCommandLineOption searchOpt(u"add-search-indexes"_s, u"Adds the trigram indexes of the code, barcode, card number and wholesaler searches that an existing database lacks, then ends."_s);
    parser.addOptions({engineOpt, fileOpt, hostOpt, portOpt, userOpt, pwFileOpt, dbOpt, adminOpt, adminPwOpt, searchOpt});
    parser.process(app);

    if (!parser.positionalArguments().isEmpty())
        throw Refusal{u"unexpected argument %1"_s.arg(parser.positionalArguments().first())};

    const QString engine = parser.value(engineOpt).toLower();
    if (engine != u"sqlite" && engine != u"postgres")
        throw Refusal{u"unknown engine %1 (sqlite or postgres)"_s.arg(parser.value(engineOpt))};

    const auto pgParams = [&] {
        qm::ConnectionParams params;
        params.engine = qm::Engine::Postgres;
        params.host = parser.value(hostOpt);
        bool ok = false;
        params.port = parser.value(portOpt).toInt(&ok);
        if (!ok || params.port <= 0 || params.port > 65535)
            throw Refusal{u"invalid port %1"_s.arg(parser.value(portOpt))};
        params.user = parser.value(userOpt);
        if (parser.isSet(pwFileOpt))
            params.password = readPasswordFile(parser.value(pwFileOpt));
        params.database = parser.value(dbOpt);
        if (params.database.isEmpty())
            throw Refusal{u"the catalog name must not be empty"_s};
        return params;
    };
    const auto sqlitePath = [&] {
        return parser.isSet(fileOpt) ? parser.value(fileOpt) : qm::homePath(u"database/database.db"_s);
    };

    if (parser.isSet(searchOpt)) {
        qm::ConnectionParams params;
        if (engine == u"sqlite") {
            params.sqlitePath = sqlitePath();
        } else {
            params = pgParams();
        }
        auto db = qm::Database::open(params);
        if (params.engine == qm::Engine::Postgres) {
            requireRightsToIndex(*db, params.database);
            if (const std::optional<QString> fault = qm::installTrigramExtension(*db)) {
                throw Refusal{u"pg_trgm could not be installed (%1); nothing was changed. The %2 must first run in "
                              "the catalog\n  %3;\nthen run this command again"_s
                                  .arg(*fault, kTrigramInstallers, qm::pgTrigramCreateStatement())};
            }
        }
        if (!qm::installTrigramIndexes(*db))
            throw Refusal{u"pg_trgm is not installed in schema public of the catalog"_s};
        db->analyze();
        qm::stdOut() << u"the search indexes are in place\n"_s;
        qm::stdOut().flush();
        return 0;
    }

    qm::InstallOptions opt;
    opt.adminName = parser.value(adminOpt).trimmed();
    if (opt.adminName.isEmpty())
        throw Refusal{u"the administrator name must not be empty"_s};

    std::optional<QString> generated;
    QString password;
    if (parser.isSet(adminPwOpt)) {
        password = parser.value(adminPwOpt);
        // The login trims what is typed: a password with blanks around it could never match.
        if (password.trimmed().isEmpty())
            throw Refusal{u"the administrator password must not be empty"_s};
        if (password.trimmed() != password)
            throw Refusal{u"the administrator password must not begin or end with blanks"_s};
    } else {
        password = qm::generatePassword();
        generated = password;
    }
    opt.adminPasswordHash = qm::hashPassword(password);
    if (opt.adminPasswordHash.isEmpty())
        throw Refusal{u"cannot hash the administrator password"_s};

    QString created;
    if (engine == u"sqlite") {
        created = installSqlite(sqlitePath(), opt);
    } else {
        created = installPostgres(pgParams(), opt);
    }

    qm::stdOut() << u"created the database %1 with the administrator %2\n"_s.arg(created, opt.adminName);
    if (generated)
        qm::stdOut() << u"administrator password (shown only this once): %1\n"_s.arg(*generated);
    qm::stdOut().flush();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"quillmart-dbinit"_s);
    if (sodium_init() < 0) {
        qm::stdErr() << "quillmart-dbinit: libsodium cannot be initialised\n";
        return 1;
    }
    try {
        return run(app);
    } catch (const Refusal& r) {
        qm::stdErr() << u"quillmart-dbinit: "_s << r.message << u'\n';
    } catch (const qm::DbError& e) {
        // The driver's message; it never carries the password.
        qm::stdErr() << u"quillmart-dbinit: database error: "_s << e.message() << u'\n';
    }
    qm::stdErr().flush();
    return 1;
}
