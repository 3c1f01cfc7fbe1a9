// A till for the checkout tests that need programs of their own: it saves member bills of
// the same goods one after the other through the bill save, against the database given on
// its command line, and says so on standard output after each commit ("saved <number>").
//
//   qm_bill_saver (--sqlite FILE | --pg HOST:PORT --db NAME --user USER --schema SCHEMA)
//                 --bills N --shirt ID --belt ID --card CARD --operator NAME
//                 [--now yyyy-MM-ddTHH:mm:ss] [--wait]
//
// Each bill: one shirt (red, size slot 1) for 90 and two belts for 100, 1.25 paid from the
// card's stored value and the rest in cash. With --wait the till connects, prints "ready"
// and starts only when a line arrives on standard input, so that several start at once.
// With --wholesale NAME the desk saves wholesale bills to that wholesaler instead: the same
// goods at 0.9 (90 and 90), nothing from a card, the number drawn by the save itself.

#include "core/base/Clock.h"
#include "core/data/Database.h"
#include "sales/BillNumber.h"
#include "sales/BillSave.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

qm::SaleLine line(qint64 id, const QString& code, const QString& colour, int slot, const QString& mode,
                  double quantity, const char* price, const char* amount)
{
    qm::SaleLine l;
    l.barcode = code;
    l.goodsCode = code;
    l.goodsName = code;
    l.colour = colour;
    l.size = slot ? u"S"_s : u"无"_s;
    l.unit = u"件"_s;
    l.price = *qm::Money::parse(QString::fromLatin1(price));
    l.quantity = quantity;
    l.discount = 1;
    l.amount = *qm::Money::parse(QString::fromLatin1(amount));
    l.stockItemId = id;
    l.department = u"门店"_s;
    l.sizeSlot = slot;
    l.matrixMode = mode;
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* name : {"sqlite", "pg", "db", "user", "schema", "bills", "shirt", "belt", "card",
                             "operator", "now", "wholesale"})
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), u"value"_s));
    args.addOption(QCommandLineOption(u"wait"_s));
    args.process(app);

    QTextStream out(stdout);
    try {
        qm::ConnectionParams p;
        if (args.isSet(u"sqlite"_s)) {
            p.engine = qm::Engine::Sqlite;
            p.sqlitePath = args.value(u"sqlite"_s);
        } else {
            p.engine = qm::Engine::Postgres;
            const QString server = args.value(u"pg"_s);
            const qsizetype colon = server.lastIndexOf(u':');
            p.host = colon > 0 ? server.left(colon) : server;
            if (colon > 0)
                p.port = server.mid(colon + 1).toInt();
            p.database = args.value(u"db"_s);
            p.user = args.value(u"user"_s);
            p.schema = args.value(u"schema"_s);
        }
        if (args.isSet(u"now"_s))
            qm::Clock::setTestNow(QDateTime::fromString(args.value(u"now"_s), Qt::ISODate));
        auto db = qm::Database::open(p);

        const qint64 shirt = args.value(u"shirt"_s).toLongLong();
        const qint64 belt = args.value(u"belt"_s).toLongLong();
        const int bills = args.value(u"bills"_s).toInt();
        if (args.isSet(u"wait"_s)) {
            out << "ready" << Qt::endl;
            QTextStream(stdin).readLine();
        }
        const QString wholesaler = args.value(u"wholesale"_s);
        for (int i = 0; i < bills && !wholesaler.isEmpty(); ++i) {
            qm::SaleBill bill;
            bill.wholesaler = wholesaler;
            bill.operatorName = args.value(u"operator"_s);
            bill.saleLines = {line(shirt, u"A1001"_s, u"红"_s, 1, u"颜色尺码都需要"_s, 1, "100", "90"),
                              line(belt, u"B2002"_s, u"无"_s, 0, u"不用二维表录入"_s, 2, "50", "90")};
            bill.receivable = *qm::Money::parse(u"180"_s);
            const qm::BillSaveResult r = qm::saveWholesaleBill(*db, bill);
            if (!r.saved) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(r.message));
                return 2;
            }
            out << "saved " << r.billNo << Qt::endl;
        }
        for (int i = 0; i < bills && wholesaler.isEmpty(); ++i) {
            qm::SaleBill bill;
            bill.billNo = qm::DailyBillNumber(*db);   // drawn as a new bill draws it
            bill.memberMode = true;
            bill.cardNo = args.value(u"card"_s);
            bill.operatorName = args.value(u"operator"_s);
            bill.saleLines = {line(shirt, u"A1001"_s, u"红"_s, 1, u"颜色尺码都需要"_s, 1, "100", "90"),
                              line(belt, u"B2002"_s, u"无"_s, 0, u"不用二维表录入"_s, 2, "50", "100")};
            bill.receivable = *qm::Money::parse(u"190"_s);
            bill.cardDeduction = *qm::Money::parse(u"1.25"_s);
            const qm::BillSaveResult r = qm::saveBill(*db, bill, 10);
            if (!r.saved) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(r.message));
                return 2;
            }
            out << "saved " << r.billNo << Qt::endl;
        }
        out << "done" << Qt::endl;
    } catch (const qm::DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
