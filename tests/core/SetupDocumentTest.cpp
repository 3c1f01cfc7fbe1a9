// The server set-up document followed to the letter: its marked command blocks run against a
// PostgreSQL cluster of the test's own, as the cluster's owner, twice; then a till whose
// settings name that server logs in through the login window.
#include "tests/core/LoginFixture.h"

#include "core/data/Database.h"
#include "ui_TfrmLogin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// One <pre class="commands"> element of the document: run comes from data-run, step from
// data-step, and text is the body with HTML entities undone.
struct Block {
    bool run = false;
    QString step;
    QString text;
};

QString unescapeHtml(QString s)
{
    // &amp; is replaced last, so the escaped text &amp;lt; becomes &lt; rather than being decoded
    // a second time into <.
    s.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    s.replace(u"&#39;"_s, u"'"_s).replace(u"&amp;"_s, u"&"_s);
    return s;
}

// An unreadable file yields no blocks; the test body then fails on the required steps, because
// marked.value returns false for them.
QList<Block> documentBlocks(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    // The lazy .*? with DotMatchesEverythingOption lets a block span lines while still stopping at
    // its own </pre>, not the last one in the file.
    const QRegularExpression re(u"<pre class=\"commands\" data-run=\"(yes|no)\" data-step=\"([a-z]+)\">(.*?)</pre>"_s,
                                QRegularExpression::DotMatchesEverythingOption);
    QList<Block> blocks;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        blocks << Block{m.captured(1) == u"yes", m.captured(2), unescapeHtml(m.captured(3))};
    }
    return blocks;
}

// Version folders are compared as version numbers, so 16 sorts after 9, and the newest one that
// holds initdb wins. An empty result makes usable() false.
QString newestPostgresBin()
{
    QDir lib(u"/usr/lib/postgresql"_s);
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
    });
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        if (QFile::exists(lib.filePath(*it + u"/bin/initdb"_s)))
            return lib.filePath(*it + u"/bin"_s);
    }
    return {};
}

int freeLoopbackPort()
{
    // Binding to port 0 on loopback lets the kernel choose a free port; getsockname reads it back
    // before the socket is closed, leaving the port for the server.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// A cluster in a folder of its own, run as its owner: the postgres user when the tests run
// as root (the server refuses to run as root), else the user running the tests.
class OwnCluster {
public:
    // The XXXXXX in the template is replaced to give a unique folder. m_uid and m_gid stay 0 when
    // no postgres user exists, which usable() rejects under root.
    OwnCluster() : m_dir(u"/tmp/quillmart-setup-XXXXXX"_s)
    {
        m_bin = newestPostgresBin();
        m_port = freeLoopbackPort();
        if (::geteuid() == 0) {
            if (const passwd* pw = ::getpwnam("postgres")) {
                m_uid = pw->pw_uid;
                m_gid = pw->pw_gid;
            }
        }
    }
    ~OwnCluster()
    {
        // Members are destroyed after this body runs, so the server stops before the temporary
        // folder holding its data is deleted; immediate mode skips the shutdown checkpoint.
        if (m_started)
            asOwner({m_bin + u"/pg_ctl"_s, u"-D"_s, data(), u"-m"_s, u"immediate"_s, u"stop"_s});
    }

    // Under root a real postgres uid is required, because the server refuses to run as root.
    bool usable() const { return m_dir.isValid() && !m_bin.isEmpty() && (::geteuid() != 0 || m_uid != 0); }
    QString folder() const { return m_dir.path(); }
    QString data() const { return m_dir.filePath(u"data"_s); }
    QString bin() const { return m_bin; }
    int port() const { return m_port; }

    void giveToOwner(const QString& path) const
    {
        // Files the test writes as root would belong to root, so the server's user could not use
        // them; when not root the owner is already right.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), m_uid, m_gid), 0);
        }
    }

    // The cluster as a Debian server has it before the document: no TCP yet, and local
    // connections by the operating system's user. No catch-all line for the loopback
    // network: the shop's network is 127.0.0.1/32 here, so such a line would let any role in.
    void create()
    {
        giveToOwner(folder());
        const Outcome init = asOwner({m_bin + u"/initdb"_s, u"-D"_s, data(), u"-E"_s, u"UTF8"_s,
                                      u"--locale=C"_s, u"--auth-local=peer"_s, u"--auth-host=scram-sha-256"_s});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        // pg_hba.conf is replaced outright with a single peer line. postgresql.conf is appended
        // to, and since its later settings override earlier ones, these values take effect.
        writeOwned(u"pg_hba.conf"_s, u"local all all peer\n"_s, false);
        writeOwned(u"postgresql.conf"_s,
                   u"\nport = %1\nunix_socket_directories = '%2'\nlisten_addresses = ''\nfsync = off\n"_s
                       .arg(m_port).arg(folder()),
                   true);
        // -w makes pg_ctl wait until the server accepts connections; on failure the server log is
        // printed alongside the error.
        const Outcome start = pgCtl(u"start"_s);
        ASSERT_EQ(start.exitCode, 0) << start.err.toStdString() << log().toStdString();
        m_started = true;
    }

    Outcome pgCtl(const QString& action)
    {
        return asOwner({m_bin + u"/pg_ctl"_s, u"-D"_s, data(), u"-l"_s, m_dir.filePath(u"log"_s), u"-w"_s, action});
    }

    Outcome psql(const QString& sql, const QString& catalog = u"postgres"_s)
    {
        // -X skips any psqlrc, -At prints bare values such as t|f, and ON_ERROR_STOP turns a
        // failed statement into a nonzero exit. -h names the socket folder, so the owner connects
        // locally under peer authentication.
        return asOwner({m_bin + u"/psql"_s, u"-X"_s, u"-At"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-h"_s, folder(),
                        u"-p"_s, QString::number(m_port), u"-d"_s, catalog, u"-c"_s, sql});
    }

    QString log() const
    {
        QFile f(m_dir.filePath(u"log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    Outcome asOwner(const QStringList& command, const QStringList& env = {}) const
    {
        QStringList argv;
        // Under root the command runs as postgres through runuser. env prepends the variable
        // assignments, and takeFirst splits off the program to start from its arguments.
        if (::geteuid() == 0)
            argv << u"runuser"_s << u"-u"_s << u"postgres"_s << u"--"_s;
        argv << u"env"_s << env << command;
        QProcess p;
        p.setWorkingDirectory(folder());
        p.start(argv.takeFirst(), argv);
        p.waitForFinished(90000);
        // A process that crashes reports -1 instead of an exit code.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private:
    void writeOwned(const QString& name, const QString& text, bool append) const
    {
        QFile f(QDir(data()).filePath(name));
        // Append adds to the file, while WriteOnly with Truncate replaces it. A failed ASSERT here
        // returns only from this helper, not from the test.
        ASSERT_TRUE(f.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        giveToOwner(f.fileName());
    }

    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_started = false;
};

class SetupDocument : public ::testing::Test {
protected:
    // A skip in SetUp stops the test before its body runs. The document's blocks are read before
    // the cluster is created.
    void SetUp() override
    {
        if (!cluster.usable())
            GTEST_SKIP() << "no PostgreSQL server programs, or no postgres user to run them as root";
        blocks = documentBlocks(QString::fromUtf8(QM_PROGRAM_DIR) + u"/sqlsetup.html"_s);
        cluster.create();
    }

    // The values the reader sets at the top, for this cluster.
    QStringList settings() const
    {
        const QString f = cluster.folder();
        // PATH starts with the cluster's bin folder, so the programs the blocks call are this
        // version's. HOME and the password and backup paths lie inside the temporary folder and
        // disappear with it.
        return {u"PATH=%1:/usr/local/bin:/usr/bin:/bin"_s.arg(cluster.bin()),
                u"HOME=%1"_s.arg(f),
                u"LANG=C.UTF-8"_s,
                u"PGPORT=%1"_s.arg(cluster.port()),
                u"PGHBA=%1/data/pg_hba.conf"_s.arg(f),
                u"PGSOCKET=%1"_s.arg(f),
                u"SHOP_NET=127.0.0.1/32"_s,
                u"LISTEN_ADDRESSES=127.0.0.1"_s,
                u"PWFILE=%1/shop.pw"_s.arg(f),
                u"QM_DIR=%1"_s.arg(QString::fromUtf8(QM_PROGRAM_DIR)),
                u"BACKUP_DIR=%1/backups"_s.arg(f)};
    }

    // Each block the document has the reader run, in order, after its settings block, with
    // `bash -e`; the service's restart is pg_ctl's here. Outcomes by step.
    QHash<QString, Outcome> followDocument()
    {
        // The latest settings block is prefixed to every block that runs, so its variables are set
        // there. The restart step always uses pg_ctl, whatever its flag, and other blocks marked
        // no are skipped. A repeated step keeps only its last outcome.
        QHash<QString, Outcome> outcomes;
        QString head;
        for (const Block& b : blocks) {
            if (b.step == u"settings") {
                head = b.text;
            } else if (b.step == u"restart") {
                outcomes.insert(b.step, cluster.pgCtl(u"restart"_s));
            } else if (b.run) {
                outcomes.insert(b.step, cluster.asOwner({u"bash"_s, u"-e"_s, u"-c"_s, head + u'\n' + b.text}, settings()));
            }
        }
        return outcomes;
    }

    ConnectionParams overTcp(const QString& user, const QString& password) const
    {
        ConnectionParams p;
        p.engine = Engine::Postgres;
        p.host = u"127.0.0.1"_s;
        p.port = cluster.port();
        p.user = user;
        p.password = password;
        p.database = u"fzdata"_s;
        return p;
    }

    QString shopPassword() const
    {
        // Only the first line is used, with the newline trimmed; a missing file gives an empty
        // password.
        QFile f(cluster.folder() + u"/shop.pw"_s);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
    }

    // What the second run must leave as it was: the role, the catalog and its rows.
    QString snapshot()
    {
        // rolpassword changes whenever the password is set again, even to the same text, since its
        // stored hash is salted; the catalog's oid changes if it is recreated.
        const Outcome role = cluster.psql(
            u"select rolname, rolcanlogin, rolcreatedb, rolsuper, rolpassword from pg_authid where rolname = 'sa'"_s);
        const Outcome catalog = cluster.psql(
            u"select oid, datcollate, pg_get_userbyid(datdba) from pg_database where datname = 'fzdata'"_s);
        // Row counts of four tables and the admin password cell catch any rows the second run adds
        // or rewrites.
        auto db = Database::open(overTcp(u"sa"_s, shopPassword()));
        QString rows;
        for (const QString& table : {u"管理员"_s, u"系统信息"_s, u"单据号"_s, u"服装尺码"_s})
            rows += u"%1=%2 "_s.arg(table, db->scalar(u"select count(*) from [%1]"_s.arg(table)).toString());
        rows += db->scalar(u"select [密码] from [管理员] where [用户名]='admin'"_s).toString();
        return role.out + u'|' + catalog.out + u'|' + rows;
    }

    // A till with a data folder of its own whose settings name the server logs in as the
    // administrator the tool created.
    void tillLogsIn(const QString& adminPassword)
    {
        TestHome till;
        ScopedServices ui;
        // The till's settings name the server by host and port and log in as sa with the password
        // the document's run wrote.
        till.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\r\nnet=1\r\nsn=127.0.0.1:%1\r\nuser=sa\r\npw=%2\r\n"_s
                                                     .arg(cluster.port())
                                                     .arg(shopPassword()));
        // These hooks are static, so the originals are saved and put back afterwards for the tests
        // that follow.
        const auto savedMain = TfrmLogin::mainWindowProvider;
        const auto savedProgram = TfrmLogin::programWindowFactory;
        const auto savedEnd = TfrmLogin::endProgram;
        DummyMainWindow mainWindow;
        QWidget programWindow;
        TfrmLogin::mainWindowProvider = [&] { return &mainWindow; };
        TfrmLogin::programWindowFactory = [&] { return &programWindow; };
        TfrmLogin::endProgram = [] {};
        {
            TDataModule1 dm;
            EXPECT_TRUE(dm.connected());
            EXPECT_EQ(db().engine(), Engine::Postgres);
            ensureForm(frmLogin);
            frmLogin->show();
            ASSERT_NE(frmLogin->ui->ComboBox1->findText(u"admin"_s), -1);
            frmLogin->ui->ComboBox1->setCurrentIndex(frmLogin->ui->ComboBox1->findText(u"admin"_s));
            frmLogin->ui->Edit1->setText(adminPassword);
            QString who;
            // Queued, this runs when an event loop turns during the click below rather than now.
            // It records the operator the session names and closes the program window.
            QMetaObject::invokeMethod(
                &programWindow,
                [&] {
                    who = qm::loginSession().OperatorName;
                    programWindow.close();
                },
                Qt::QueuedConnection);
            frmLogin->ui->BitBtn1->click();
            EXPECT_EQ(who, u"admin"_s);
            EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u' ').toStdString();
            // The forms and the card reader are released inside the scope, before the data module
            // they use is destroyed.
            destroyAllForms();
            setCardReader(nullptr);
        }
        TfrmLogin::mainWindowProvider = savedMain;
        TfrmLogin::programWindowFactory = savedProgram;
        TfrmLogin::endProgram = savedEnd;
    }

    OwnCluster cluster;
    QList<Block> blocks;
};

TEST_F(SetupDocument, RunsTwiceOnAFreshClusterAndATillLogsIn)
{
    // Steps marked only as do not run by the document must not run here. The default of true makes
    // a missing install or restart block fail the check, while the default of false makes a
    // missing required block fail.
    QHash<QString, bool> marked;
    for (const Block& b : blocks)
        marked.insert(b.step, b.run);
    // installing packages and restarting the service are the reader's, as root
    EXPECT_EQ(marked.value(u"install"_s, true), false);
    EXPECT_EQ(marked.value(u"restart"_s, true), false);
    for (const QString& step : {u"settings"_s, u"role"_s, u"network"_s, u"dbinit"_s, u"backup"_s})
        ASSERT_TRUE(marked.value(step)) << step.toStdString() << " is not a block the reader runs";

    const QHash<QString, Outcome> first = followDocument();
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        ASSERT_EQ(it->exitCode, 0) << it.key().toStdString() << ": " << it->err.toStdString();
    // The administrator password appears only in the first dbinit output, so it is captured here
    // for both logins.
    const auto shown = QRegularExpression(u"administrator password \\(shown only this once\\): (\\S+)"_s)
                           .match(first.value(u"dbinit"_s).out);
    ASSERT_TRUE(shown.hasMatch()) << first.value(u"dbinit"_s).out.toStdString();
    const QString adminPassword = shown.captured(1);
    EXPECT_FALSE(shopPassword().isEmpty());
    // The password file must not be readable by group or others.
    EXPECT_FALSE((QFile(cluster.folder() + u"/shop.pw"_s).permissions() & (QFile::ReadGroup | QFile::ReadOther)).toInt());
    // the role may create a catalog and nothing more; the catalog is its own, in code-point order
    EXPECT_EQ(cluster.psql(u"select rolcreatedb, rolsuper from pg_roles where rolname = 'sa'"_s).out.trimmed(), u"t|f"_s);
    EXPECT_EQ(cluster.psql(u"select datcollate, pg_get_userbyid(datdba) from pg_database where datname = 'fzdata'"_s)
                  .out.trimmed(),
              u"C|sa"_s);
    EXPECT_EQ(cluster.psql(u"select count(*) from pg_extension where extname = 'pg_trgm'"_s, u"fzdata"_s).out.trimmed(),
              u"1"_s);
    tillLogsIn(adminPassword);

    // The snapshot and pg_hba.conf are taken after the first run, so the second run is judged
    // against them.
    const QString before = snapshot();
    QFile hba(cluster.data() + u"/pg_hba.conf"_s);
    ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
    const QByteArray hbaBefore = hba.readAll();
    hba.close();
    EXPECT_FALSE(hbaBefore.contains("trust"));

    // Again on the same cluster: nothing changes, and the tool's refusal of the filled
    // catalog is what the document tells the reader to expect.
    const QHash<QString, Outcome> second = followDocument();
    for (auto it = second.cbegin(); it != second.cend(); ++it) {
        if (it.key() != u"dbinit") {
            EXPECT_EQ(it->exitCode, 0) << it.key().toStdString() << ": " << it->err.toStdString();
        }
    }
    // Only dbinit may fail on the second run, and only with the refusal that the catalog already
    // holds data.
    EXPECT_NE(second.value(u"dbinit"_s).exitCode, 0);
    EXPECT_TRUE(second.value(u"dbinit"_s).err.contains(u"already holds"_s)) << second.value(u"dbinit"_s).err.toStdString();
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
    EXPECT_EQ(hba.readAll(), hbaBefore);
    hba.close();
    tillLogsIn(adminPassword);

    // Over TCP: a wrong password and a role the server's rules do not list are refused.
    EXPECT_THROW(Database::open(overTcp(u"sa"_s, shopPassword() + u"x"_s)), DbError);
    EXPECT_TRUE(cluster.log().contains(u"password authentication failed for user \"sa\""_s));
    // intruder has a valid password but no line in pg_hba.conf, so the server turns it away before
    // any password check, as the log shows.
    ASSERT_EQ(cluster.psql(u"create role intruder login password 'known'"_s).exitCode, 0);
    EXPECT_THROW(Database::open(overTcp(u"intruder"_s, u"known"_s)), DbError);
    EXPECT_TRUE(cluster.log().contains(u"no pg_hba.conf entry for host \"127.0.0.1\", user \"intruder\""_s))
        << cluster.log().toStdString();
}

} // namespace
} // namespace qm::test
