// qm_load: a Saturday afternoon on one PostgreSQL server. N tills (the POS window), a
// wholesale desk, a recharge desk and a back office run as processes of their own, each
// at its pace for a fixed time; then the latencies of every kind of action are printed
// and the books are checked against a snapshot taken at the start and the processes' logs.
// Exit code 0 when the books check exactly, no bill is lost or doubled and (with a restart)
// every process failed at most the one action in flight and its next action succeeded.
//
//   qm_load --pg HOST:PORT [--db NAME] [--user USER] [--schema SCHEMA]
//           [--tills 16] [--seconds 600] [--restart-at S --restart-command "CMD"]
//           [--make-shop --items 5000 --lines 50000 --members 500]   (a schema of its own,
//                                                                      dropped at the end)
//           [--till-pace 4000] [--wholesale-pace 8000] [--recharge-pace 5000]
//           [--office-pace 30000] [--warm-up 20] [--logs DIR]
//   qm_load --role till|wholesale|recharge|office ...   (one process of the run)
//
// Without --pg the server QUILLMART_PG names is used (as the tests use it); with
// --make-shop and no server at all the program says so and ends with code 77 (skipped).

#include "bench/LoadBooks.h"
#include "bench/LoadRoles.h"
#include "bench/ShopDataGenerator.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/data/NetworkConnection.h"
#include "core/install/SchemaInstall.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Flushes after each line so progress shows at once even when stdout goes to a pipe or file.
void say(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Both the coordinator and every role process build their connection here, so all of them reach
// the same server, database and schema.
qm::ConnectionParams serverParams(const QString& server, const QString& database, const QString& user,
                                  const QString& schema)
{
    qm::ConnectionParams p;
    p.engine = qm::Engine::Postgres;
    qm::setServerAddress(p, server);
    p.database = database;
    p.user = user;
    p.schema = schema;
    return p;
}

// One child process; logPath receives its stdout, the log that is parsed after the run.
struct Process {
    QString name;
    QString role;
    std::unique_ptr<QProcess> process;
    QString logPath;
};

// One "ok" or "fail" line of a log; why and message are set only for failures.
struct Action {
    QString kind;
    bool ok = false;
    double ms = 0;
    QString why;
    QString message;
};

// Nearest-rank percentile over a sorted copy, so the caller's vector keeps its order; an empty
// vector gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // With 10 values, p = 0.95 gives ceil(9.5) - 1 = 9, the largest; p = 0.5 gives ceil(5) - 1 =
    // 4, the fifth smallest; p = 0 gives index 0, and the min keeps p above 1 inside the vector.
    const size_t i = std::min(v.size() - 1, size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0));
    return v[i];
}

// The shop of the short run: made in a schema of its own, with what the run needs.
void makeShop(const qm::ConnectionParams& server, int items, int lines, int members)
{
    const QString schema = server.schema;
    // The schema does not exist yet, so it is dropped and made over a connection that names none.
    qm::ConnectionParams top = server;
    top.schema.clear();
    auto root = qm::Database::open(top);
    root->execNative(u"DROP SCHEMA IF EXISTS \""_s + schema + u"\" CASCADE"_s);
    root->execNative(u"CREATE SCHEMA \""_s + schema + u'"');
    auto db = qm::Database::open(server);
    // Turned on before installSchema so hashing the admin password costs little.
    qm::setFastPasswordHashingForTests(true);
    qm::InstallOptions opt;
    opt.adminPasswordHash = qm::hashPassword(u"load"_s);
    qm::installSchema(*db, opt);
    qm::bench::ShopScale scale;
    scale.stockItems = items;
    scale.members = members;
    scale.years = 1;
    scale.linesPerBill = 3;
    // The history is one year of three-line bills, so bills per day follow from the wanted lines:
    // 50000 / (365 × 3) ≈ 45.7, rounded to 46; small line counts still give at least one bill a
    // day.
    scale.billsPerDay = std::max(1, int(std::lround(lines / (365.0 * scale.linesPerBill))));
    scale.purchases = false;
    // The generated history ends the day before the run.
    scale.lastDay = QDate::currentDate().addDays(-1);
    const qm::bench::ShopCounts n = qm::bench::generateShop(*db, scale);
    // Refreshes the server's planner statistics after the bulk load, before the timed run.
    db->execNative(u"ANALYZE"_s);
    say(u"shop: %1 stock items, %2 colour rows, %3 members, %4 sale lines"_s.arg(n.stockItems)
            .arg(n.colourRows)
            .arg(n.members)
            .arg(n.saleLines));
}

// What a run needs in any generated shop: the scanner's barcode layout and a wholesaler.
void prepareShop(qm::Database& db)
{
    // Three fields laid side by side: 7 characters from position 1, 2 from position 8 and 2 from
    // position 10, an 11-character code that the tills build as goods code, colour code and size
    // code; a layout that exists is left as it is.
    if (db.scalar(u"select count(*) from [条码规则]"_s).toLongLong() == 0)
        db.exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度]) values (?,?,?,?),(?,?,?,?),(?,?,?,?)"_s,
                {1, u"产品货号"_s, 1, 7, 2, u"颜色"_s, 8, 2, 3, u"尺码"_s, 10, 2});
    // The wholesale desk takes the first wholesaler by name, so at least one must exist.
    if (db.scalar(u"select count(*) from [批发商]"_s).toLongLong() == 0)
        db.exec(u"insert into [批发商] ([编号],[批发商名称],[发货折扣]) values (?,?,?)"_s, {u"P01"_s, u"一批发"_s, 0.9});
}

// The whole run as seen by the parent: shop, snapshot, child processes, restart, logs, latencies,
// books; the return value is the exit code.
int coordinate(const QCommandLineParser& cli, const QString& self)
{
    // A missing option gives the fallback; a text that is not a number gives 0.
    const auto number = [&](const char* name, int fallback) {
        const QString v = cli.value(QString::fromLatin1(name));
        return v.isEmpty() ? fallback : v.toInt();
    };
    QString server = cli.value(u"pg"_s);
    if (server.isEmpty())
        server = qEnvironmentVariable("QUILLMART_PG");
    if (server.isEmpty()) {
        say(u"no server: give --pg or set QUILLMART_PG"_s);
        // Exit code 77 reports the run as skipped rather than failed.
        return 77;
    }
    const bool make = cli.isSet(u"make-shop"_s);
    QString schema = cli.value(u"schema"_s);
    if (make && schema.isEmpty())
        schema = u"qm_load_%1"_s.arg(QCoreApplication::applicationPid());
    const QString database = cli.value(u"db"_s).isEmpty() ? qEnvironmentVariable("QUILLMART_PG_DB", u"quillmart_test"_s)
                                                            : cli.value(u"db"_s);
    const QString user = cli.value(u"user"_s).isEmpty() ? u"postgres"_s : cli.value(u"user"_s);
    const qm::ConnectionParams params = serverParams(server, database, user, schema);
    const int tills = number("tills", 16);
    const int seconds = number("seconds", 600);
    const int restartAt = number("restart-at", 0);
    const QString restartCommand = cli.value(u"restart-command"_s);
    // Every process loads what it sells first; the run starts for all at one moment.
    const int warmUp = number("warm-up", 20);

    QElapsedTimer clock;
    clock.start();
    if (make)
        makeShop(params, number("items", 5000), number("lines", 50000), number("members", 500));
    say(u"shop ready after %1 s"_s.arg(clock.elapsed() / 1000.0, 0, 'f', 1));

    auto db = qm::Database::open(params);
    prepareShop(*db);
    // The department of the lowest stock item ID; every till and the wholesale desk sell from it.
    const QString department = db->scalar(u"select top 1 [所属部门] from [销售库存] order by [ID]"_s).toString();
    // Taken before any child starts, so every change the books check finds belongs to the run.
    const qm::bench::BooksSnapshot snapshot = qm::bench::takeSnapshot(*db);
    // Releases the coordinator's connection before the run.
    db.reset();
    say(u"snapshot: %1 stock items, %2 colour rows, %3 members"_s.arg(snapshot.stock.size())
            .arg(snapshot.colourSlots.size())
            .arg(snapshot.members.size()));

    // Removed when coordinate returns, with the logs in it unless --logs names another directory.
    QTemporaryDir scratch;
    const QString logs = cli.value(u"logs"_s).isEmpty() ? scratch.path() : cli.value(u"logs"_s);
    QDir().mkpath(logs);
    // An absolute wall-clock moment handed to every child, so all begin their first step together
    // after the warm-up.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + qint64(warmUp) * 1000;
    // Tills take indexes 0 to tills-1 and the wholesale desk takes index tills; each keeps only
    // the items whose place modulo parts equals its index.
    const int parts = tills + 1;   // the wholesale desk has a share of the goods of its own
    std::vector<Process> processes;
    const auto start = [&](const QString& role, int index, int pace) {
        Process p;
        p.role = role;
        p.name = role == u"till"_s ? u"till%1"_s.arg(index + 1) : role;
        p.logPath = QDir(logs).filePath(p.name + u".log"_s);
        p.process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Children draw their windows offscreen, so no display is needed.
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // Each child gets a home directory of its own under the scratch directory.
        const QString home = QDir(scratch.path()).filePath(u"home-"_s + p.name);
        QDir().mkpath(home);
        env.insert(u"QUILLMART_HOME"_s, home);
        p.process->setProcessEnvironment(env);
        p.process->setStandardOutputFile(p.logPath);
        p.process->setStandardErrorFile(QDir(logs).filePath(p.name + u".err"_s));
        // Only tills and the wholesale desk get the department; the others get an empty one and
        // keep the session's store as it is.
        const bool selling = role == u"till"_s || role == u"wholesale"_s;
        // The seed is 1000 plus the child's place in the list, so each child draws its own
        // sequence and a run repeats with the same choices.
        QStringList args{u"--role"_s, role, u"--index"_s, QString::number(index), u"--parts"_s, QString::number(parts),
                         u"--department"_s, selling ? department : QString(), u"--seconds"_s, QString::number(seconds), u"--pace"_s,
                         QString::number(pace), u"--start-at"_s, QString::number(startAt), u"--seed"_s,
                         QString::number(1000 + processes.size()), u"--pg"_s,
                         server, u"--db"_s, database, u"--user"_s, user, u"--schema"_s, schema};
        p.process->start(self, args);
        processes.push_back(std::move(p));
    };
    for (int t = 0; t < tills; ++t)
        start(u"till"_s, t, number("till-pace", 4000));
    start(u"wholesale"_s, tills, number("wholesale-pace", 8000));
    start(u"recharge"_s, 0, number("recharge-pace", 5000));
    start(u"office"_s, 0, number("office-pace", 30000));
    say(u"started %1 tills, a wholesale desk, a recharge desk and a back office for %2 s"_s.arg(tills).arg(seconds));

    // The coordinator counts the run from the same moment as the children.
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::msleep(50);
    QElapsedTimer run;
    run.start();
    bool restarted = false;
    double restartSeconds = 0;
    // Children stop themselves after the given seconds; a minute more is allowed before the loop
    // gives up on them.
    const qint64 deadline = qint64(seconds + 60) * 1000;
    for (;;) {
        bool running = false;
        for (Process& p : processes)
            if (p.process->state() != QProcess::NotRunning && !p.process->waitForFinished(0))
                running = true;
        if (!running || run.elapsed() > deadline)
            break;
        // The restart happens once; QProcess::execute blocks until the shell command ends, so
        // polling pauses meanwhile and its time is reported.
        if (restartAt > 0 && !restarted && run.elapsed() >= qint64(restartAt) * 1000) {
            restarted = true;
            QElapsedTimer t;
            t.start();
            const int code = QProcess::execute(u"sh"_s, {u"-c"_s, restartCommand});
            restartSeconds = t.elapsed() / 1000.0;
            say(u"server restarted at %1 s (exit %2, %3 s)"_s.arg(run.elapsed() / 1000.0, 0, 'f', 1)
                    .arg(code)
                    .arg(restartSeconds, 0, 'f', 1));
        }
        QThread::msleep(200);
    }
    // Counts children killed after the deadline and children that crashed or exited non-zero; any
    // of them fails the run.
    int crashed = 0;
    for (Process& p : processes) {
        if (p.process->state() != QProcess::NotRunning) {
            say(p.name + u" did not end: killed"_s);
            p.process->kill();
            p.process->waitForFinished(5000);
            ++crashed;
        } else if (p.process->exitStatus() != QProcess::NormalExit || p.process->exitCode() != 0) {
            say(u"%1 ended with code %2"_s.arg(p.name).arg(p.process->exitCode()));
            ++crashed;
        }
    }

    // The logs.
    QList<qm::bench::LoggedBill> bills;
    QList<qm::bench::LoggedRecharge> recharges;
    std::map<QString, std::vector<double>> times;
    std::map<QString, int> errors;
    QStringList restartFaults;
    int savedBills = 0;
    for (Process& p : processes) {
        QFile f(p.logPath);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        std::vector<Action> actions;
        bool done = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const QStringList w = line.split(u' ');
            // "ok KIND MS": the time goes to the latency table of its kind.
            if (w.first() == u"ok"_s && w.size() >= 3) {
                actions.push_back({w.at(1), true, w.at(2).toDouble(), {}, {}});
                times[w.at(1)].push_back(w.at(2).toDouble());
            } else if (w.first() == u"fail"_s && w.size() >= 4) {
                // "fail KIND MS WHY MESSAGE…": the rest of the line is the message, and errors are
                // counted per kind, reason and message.
                actions.push_back({w.at(1), false, w.at(2).toDouble(), w.at(3), w.mid(4).join(u' ')});
                errors[w.at(1) + u' ' + w.at(3) + u' ' + w.mid(4).join(u' ')] += 1;
            } else if ((w.first() == u"bill"_s || w.first() == u"uncertain"_s) && w.size() >= 8) {
                qm::bench::LoggedBill b{p.name, w.at(1), w.at(2), w.at(3), w.at(4), w.at(5).toInt(), w.at(6).toDouble(),
                                        w.at(7), w.first() == u"uncertain"_s};
                bills << b;
                // Only bills logged as stored count, and the run needs at least one of them.
                if (!b.uncertain)
                    ++savedBills;
            } else if ((w.first() == u"recharge"_s || w.first() == u"uncertain-recharge"_s) && w.size() >= 5) {
                recharges << qm::bench::LoggedRecharge{p.name, w.at(1), w.at(2).toDouble(), w.at(3).toDouble(),
                                                       w.at(4).toDouble(), w.first() == u"uncertain-recharge"_s};
            } else if (w.first() == u"done"_s) {
                done = true;
            }
        }
        // A log without "done" means the child ended before its loop did.
        if (!done)
            say(p.name + u" did not finish its log"_s);
        // Each failure followed by another failure is a fault, and so is more than one failure per
        // process; for ok, fail, ok the process passes, while fail, fail gives both faults.
        if (restartAt > 0) {
            // at most the one action in flight failed, and the next one succeeded
            int failed = 0;
            for (size_t i = 0; i < actions.size(); ++i) {
                if (actions[i].ok)
                    continue;
                ++failed;
                if (i + 1 < actions.size() && !actions[i + 1].ok)
                    restartFaults << u"%1: %2 failed (%3) and its next action %4 failed too"_s.arg(
                        p.name, actions[i].kind, actions[i].why, actions[i + 1].kind);
            }
            if (failed > 1)
                restartFaults << u"%1: %2 actions failed"_s.arg(p.name).arg(failed);
            say(u"%1: %2 actions, %3 failed"_s.arg(p.name).arg(actions.size()).arg(failed));
        }
    }

    say(u"\nper action (ms): count, median, p95, p99, max"_s);
    // std::map keeps the kinds in name order; a kind appears only if it has at least one success,
    // so max_element always has a value.
    for (const auto& [kind, v] : times)
        say(u"  %1  %2  %3  %4  %5  %6"_s.arg(kind, -22)
                .arg(v.size(), 6)
                .arg(percentile(v, 0.5), 8, 'f', 1)
                .arg(percentile(v, 0.95), 8, 'f', 1)
                .arg(percentile(v, 0.99), 8, 'f', 1)
                .arg(*std::max_element(v.begin(), v.end()), 8, 'f', 1));
    say(u"errors by kind:%1"_s.arg(errors.empty() ? u" none"_s : QString()));
    for (const auto& [what, count] : errors)
        say(u"  %1 x %2"_s.arg(count).arg(what));

    // The books.
    auto check = qm::Database::open(params);
    // A fresh connection after every child has ended, so the check sees the final state.
    const qm::bench::BooksResult books = qm::bench::checkBooks(*check, snapshot, bills, recharges);
    check.reset();
    say(u"\nbooks: %1 bills (%2 lines) stored in the run, %3 logged as stored; lost %4, doubled %5, unlogged %6, "
        "uncertain found whole %7, uncertain absent %8"_s.arg(books.bills)
            .arg(books.lines)
            .arg(savedBills)
            .arg(books.lost)
            .arg(books.doubled)
            .arg(books.unlogged)
            .arg(books.uncertainFound)
            .arg(books.uncertainAbsent));
    for (const QString& n : books.notes)
        say(u"  "_s + n);
    for (const QString& f : books.faults)
        say(u"  FAULT "_s + f);
    for (const QString& f : restartFaults)
        say(u"  RESTART FAULT "_s + f);
    // A run that stored no bill at all also fails, even with balanced books.
    const bool good = books.faults.isEmpty() && restartFaults.isEmpty() && crashed == 0 && savedBills > 0;
    say(good ? u"books check exactly"_s : u"the run FAILED"_s);

    // A schema made for the run is dropped again, through a connection that names no schema.
    if (make) {
        qm::ConnectionParams top = params;
        top.schema.clear();
        qm::Database::open(top)->execNative(u"DROP SCHEMA IF EXISTS \""_s + schema + u"\" CASCADE"_s);
    }
    return good ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // An offscreen platform set by the caller is kept; otherwise it becomes the default, as for
    // the children.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cli;
    // Coordinator and roles share one parser, so every option that takes a value is declared for
    // both.
    for (const char* name : {"role", "index", "parts", "department", "seconds", "pace", "seed", "pg", "db", "user",
                             "schema", "tills", "restart-at", "restart-command", "items", "lines", "members",
                             "till-pace", "wholesale-pace", "recharge-pace", "office-pace", "logs", "start-at", "warm-up"})
        cli.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), u"value"_s));
    cli.addOption(QCommandLineOption(u"make-shop"_s));
    cli.process(app);

    try {
        // Without --role this is the coordinator; it starts its own executable again for each
        // role.
        if (!cli.isSet(u"role"_s))
            return coordinate(cli, QCoreApplication::applicationFilePath());
        qm::bench::RoleOptions o;
        o.role = cli.value(u"role"_s);
        o.index = cli.value(u"index"_s).toInt();
        // At least one part, so the place-modulo-parts share never divides by zero.
        o.parts = std::max(1, cli.value(u"parts"_s).toInt());
        o.department = cli.value(u"department"_s);
        o.seconds = cli.value(u"seconds"_s).toInt();
        o.startAt = cli.value(u"start-at"_s).toLongLong();
        // Steps come at least 100 ms apart.
        o.paceMs = std::max(100, cli.value(u"pace"_s).toInt());
        o.seed = cli.value(u"seed"_s).toUInt();
        o.params = serverParams(cli.value(u"pg"_s), cli.value(u"db"_s), cli.value(u"user"_s), cli.value(u"schema"_s));
        return qm::bench::runRole(o);
    } catch (const qm::DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        return 1;
    }
}
