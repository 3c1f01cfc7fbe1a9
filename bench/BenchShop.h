#pragma once

// What the benchmarks share: their size options taken off the command line, a generated
// shop on one engine (a fresh SQLite file, or a PostgreSQL schema of its own when
// QUILLMART_PG names a server, as for the tests) and the server it runs on; the timed
// steps and the reporter of their medians and ratios are in bench/StepReport.h.

#include "bench/ShopDataGenerator.h"
#include "bench/StepReport.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/install/SchemaInstall.h"
#include "tests/support/PgServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::bench {

// Takes the "--name=N" size options a program knows off its command line and sets them;
// what is left (the program's name first) is for Qt and google benchmark.
inline std::vector<char*> takeSizeOptions(int argc, char** argv,
                                          std::initializer_list<std::pair<const char*, int*>> options)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        bool taken = false;
        for (const auto& [prefix, value] : options) {
            const size_t length = std::strlen(prefix);
            if (std::strncmp(argv[i], prefix, length) == 0) {
                *value = std::atoi(argv[i] + length);
                taken = true;
                break;
            }
        }
        if (!taken)
            rest.push_back(argv[i]);
    }
    return rest;
}

// SQLite always, PostgreSQL as well when QUILLMART_PG names a server.
inline std::vector<Engine> benchEngines()
{
    std::vector<Engine> engines{Engine::Sqlite};
    if (test::pgServerNamed())
        engines.push_back(Engine::Postgres);
    return engines;
}

// A generated shop on one engine, dropped again at the end. When QM_BENCH_KEEP names a
// folder, the shop is kept instead (a SQLite file there, a PostgreSQL schema named after
// it) and the next run of the same size opens it again: a million items take minutes to
// generate. Only for benchmarks that leave the shop as they found it.
class BenchShop {
public:
    BenchShop(Engine engine, const ShopScale& scale, const char* tag) : m_engine(engine)
    {
        using namespace Qt::StringLiterals;
        const QString keep = qEnvironmentVariable("QM_BENCH_KEEP");
        const QString key = u"%1_%2_%3_%4_%5_%6_%7_%8_%9"_s.arg(QString::fromLatin1(tag))
                                .arg(scale.stockItems)
                                .arg(scale.coloursPerItem)
                                .arg(scale.departments)
                                .arg(scale.purchases ? 1 : 0)
                                .arg(scale.members)
                                .arg(scale.years)
                                .arg(scale.billsPerDay)
                                .arg(scale.linesPerBill);
        m_kept = !keep.isEmpty();
        const QString countsFile = keep + u'/' + key + (engine == Engine::Sqlite ? u".sqlite"_s : u".pg"_s)
                                   + u".counts"_s;
        const bool reuse = m_kept && readCounts(countsFile);
        if (engine == Engine::Sqlite) {
            m_params.engine = Engine::Sqlite;
            m_params.sqlitePath = m_kept ? keep + u'/' + key + u".db"_s : m_dir.filePath(u"database.db"_s);
            m_params.createIfMissing = true;
            if (m_kept && !reuse)
                QFile::remove(m_params.sqlitePath);
        } else {
            m_params = test::pgServerParams();
            m_params.schema = m_kept ? u"qm_keep_"_s + key
                                     : u"qm_bench_%1_%2"_s.arg(QString::fromLatin1(tag))
                                           .arg(QCoreApplication::applicationPid());
            if (!reuse) {
                auto admin = Database::open(test::pgServerParams());
                admin->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
                admin->execNative(u"CREATE SCHEMA \""_s + m_params.schema + u'"');
            }
        }
        m_db = Database::open(m_params);
        m_params.createIfMissing = false;
        if (!reuse) {
            setFastPasswordHashingForTests(true);
            InstallOptions opt;
            opt.adminPasswordHash = hashPassword(u"bench"_s);
            installSchema(*m_db, opt);
            m_counts = generateShop(*m_db, scale);
            if (engine == Engine::Postgres)
                m_db->execNative(u"ANALYZE"_s);
            if (m_kept)
                writeCounts(countsFile);
        }
        // a search measured on a catalog without its indexes is a scan: the figures say so
        if (!hasTrigramIndexes(*m_db))
            std::printf("note: the %s shop lacks trigram indexes of the substring searches (%s): "
                        "those searches scan their tables\n",
                        engineName(engine),
                        engine == Engine::Postgres ? "pg_trgm is not installed in schema public of the catalog"
                                                   : "made without them, or before some of them");
    }
    ~BenchShop()
    {
        using namespace Qt::StringLiterals;
        m_db.reset();
        if (m_engine == Engine::Postgres && !m_kept) {
            try {
                Database::open(test::pgServerParams())
                    ->execNative(u"DROP SCHEMA IF EXISTS \""_s + m_params.schema + u"\" CASCADE"_s);
            } catch (...) {
            }
        }
    }
    BenchShop(const BenchShop&) = delete;
    BenchShop& operator=(const BenchShop&) = delete;

    Database& db() { return *m_db; }
    // Hands the connection over (to the data module); db() is gone after.
    std::unique_ptr<Database> release() { return std::move(m_db); }
    const ShopCounts& counts() const { return m_counts; }
    const char* name() const { return engineName(m_engine); }

private:
    // The counts are written last: a kept shop without them was not finished.
    bool readCounts(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> v = f.readAll().split(' ');
        if (v.size() != 6)
            return false;
        m_counts = {v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(),
                    v[3].toLongLong(), v[4].toLongLong(), v[5].trimmed().toLongLong()};
        return true;
    }
    void writeCounts(const QString& path) const
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(m_counts.stockItems) + ' ' + QByteArray::number(m_counts.colourRows) + ' '
                    + QByteArray::number(m_counts.purchases) + ' ' + QByteArray::number(m_counts.members) + ' '
                    + QByteArray::number(m_counts.bills) + ' ' + QByteArray::number(m_counts.saleLines) + '\n');
    }

    Engine m_engine;
    bool m_kept = false;
    QTemporaryDir m_dir;
    ConnectionParams m_params;
    std::unique_ptr<Database> m_db;
    ShopCounts m_counts;
};

// The same shop generated on each of benchEngines().
inline std::vector<std::unique_ptr<BenchShop>> shopsOnEachEngine(const ShopScale& scale, const char* tag)
{
    std::vector<std::unique_ptr<BenchShop>> shops;
    for (Engine engine : benchEngines()) {
        if (engine != Engine::Sqlite)
            std::fprintf(stderr, "... and on PostgreSQL...\n");
        shops.push_back(std::make_unique<BenchShop>(engine, scale, tag));
    }
    return shops;
}

// What a figure depends on beyond the program: the server's version and whether it syncs
// its writes to disk.
inline std::string serverText(Database& db)
{
    using namespace Qt::StringLiterals;
    if (db.engine() == Engine::Sqlite)
        return "SQLite " + db.scalar(u"select sqlite_version()"_s).toString().toStdString();
    return "PostgreSQL " + db.scalar(u"show server_version"_s).toString().toStdString() + ", fsync "
           + db.scalar(u"show fsync"_s).toString().toStdString();
}

} // namespace qm::bench
