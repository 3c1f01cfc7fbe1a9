// A recharge desk or a back office for the member tests that need programs of their own:
// it recharges one card again and again through the recharge booking, or saves edits of
// the card's phone number through the card form's save, against the database given on
// its command line, and says "done <n>" at the end. The edits are saved against the form as
// it was opened before the start, so a save that wrote back the stored value it showed
// would undo the recharges and sales made meanwhile.
//
//   qm_member_desk --pg HOST:PORT --db NAME --user USER --schema SCHEMA --card CARD
//                  (--recharge N --amount A --bonus B --points P | --edit N) [--wait]
//
// With --wait the desk connects, prints "ready" and starts only when a line arrives on
// standard input, so that several start at once.

#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberCard.h"
#include "sales/MemberRecharge.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* name : {"pg", "db", "user", "schema", "card", "recharge", "amount", "bonus", "points", "edit"})
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), u"value"_s));
    args.addOption(QCommandLineOption(u"wait"_s));
    args.process(app);

    QTextStream out(stdout);
    try {
        qm::ConnectionParams p;
        p.engine = qm::Engine::Postgres;
        const QString server = args.value(u"pg"_s);
        const qsizetype colon = server.lastIndexOf(u':');
        p.host = colon > 0 ? server.left(colon) : server;
        if (colon > 0)
            p.port = server.mid(colon + 1).toInt();
        p.database = args.value(u"db"_s);
        p.user = args.value(u"user"_s);
        p.schema = args.value(u"schema"_s);
        auto db = qm::Database::open(p);
        const QString card = args.value(u"card"_s);
        // The back office opens the card form before the others start and keeps it open:
        // every save is made against what the form showed then, as a person's would be.
        qint64 key = 0;
        qm::MemberCardTexts shown;
        if (args.isSet(u"edit"_s)) {
            QSqlQuery q = db->select(u"select ["_s + qm::kHiddenKey + u"] from [会员资料] where [卡号]=?"_s, {card});
            if (!q.next())
                return 2;
            key = q.value(0).toLongLong();
            shown = qm::memberCardOf(*db, key);
        }
        if (args.isSet(u"wait"_s)) {
            out << "ready" << Qt::endl;
            QTextStream(stdin).readLine();
        }
        int done = 0;
        if (args.isSet(u"recharge"_s)) {
            const int n = args.value(u"recharge"_s).toInt();
            const qm::RechargeTexts texts{card, args.value(u"amount"_s), args.value(u"bonus"_s),
                                          args.value(u"points"_s)};
            for (int i = 0; i < n; ++i) {
                const qm::RechargeResult r = qm::bookRecharge(*db, texts, u"desk"_s, QDate(2026, 12, 14));
                if (r.outcome != qm::RechargeOutcome::Booked) {
                    std::fprintf(stderr, "refused\n");
                    return 2;
                }
                ++done;
            }
        } else {
            const int n = args.value(u"edit"_s).toInt();
            for (int i = 0; i < n; ++i) {
                qm::MemberCardTexts now = shown;
                now.phone = u"1380000"_s + QString::number(i).rightJustified(4, u'0');
                if (qm::saveMemberCard(*db, key, shown, now).outcome != qm::CardSave::Saved) {
                    std::fprintf(stderr, "refused\n");
                    return 2;
                }
                shown = now;
                ++done;
            }
        }
        out << "done " << done << Qt::endl;
    } catch (const qm::DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
