// Scan to line in the POS window on a shop of 100,000 stock items (about half a million
// colour rows): the code is typed into the code box, Enter, the line is found, priced,
// added to the sale list and the list painted. Two kinds of scan:
// - a scanner's barcode (goods code, colour code, size code) of goods kept by colour and
//   size: no goods code or barcode holds it, so it is cut apart and its colour row checked;
// - the goods code of goods without a matrix: found at once and added.
// The baselines are the indexed look-ups a hand-written till needs for the same result,
// each prepared once and every row read:
// - goods code: the stock items in stock of the department whose goods code holds the
//   text, through the trigram index;
// - barcode: that search for the goods code and then for the barcode (both find nothing),
//   the exact goods code cut from it, and its colour row.
// On each engine; the ratios, medians and 90th percentiles are printed at the end.
//
//   qm_bench_scan [--items=100000] [--colours=6] [google benchmark flags]

#include "bench/BenchShop.h"
#include "bench/UnattendedServices.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "sales/ui/LineListView.h"
#include "sales/ui/SellManDlg.h"
#include "ui_TfrmSellMan.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeView>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString kDepartment = u"总店"_s;   // the generator's first department
constexpr int kLinesPerBill = 40;

// The barcode layout of the generated codes: goods code (a letter and 6 digits), colour
// code, size code.
void addBarcodeLayout(qm::Database& db)
{
    db.exec(u"delete from [条码规则]"_s);   // a kept shop has it from the last run
    db.exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度]) values (?,?,?,?),(?,?,?,?),(?,?,?,?)"_s,
            {1, u"产品货号"_s, 1, 7, 2, u"颜色"_s, 8, 2, 3, u"尺码"_s, 10, 2});
}

QMap<QString, QString> codesOf(qm::Database& db, const QString& table, const QString& nameColumn)
{
    QMap<QString, QString> codes;
    QSqlQuery q = db.select(u"select ["_s + nameColumn + u"],[代码] from ["_s + table + u']');
    while (q.next())
        codes.insert(q.value(0).toString(), q.value(1).toString());
    return codes;
}

// Scanner codes of goods kept by colour and size with size slot 1 in stock in the window's
// department, spread over the whole list.
QStringList scannedBarcodes(qm::Database& db)
{
    const QMap<QString, QString> colourCode = codesOf(db, u"服装颜色"_s, u"颜色名称"_s);
    const QMap<QString, QString> sizeCode = codesOf(db, u"尺码"_s, u"尺码名称"_s);
    QMap<QString, QString> firstLabel;
    QSqlQuery sets = db.select(u"select [尺码名称],[尺码1] from [服装尺码]"_s);
    while (sets.next())
        firstLabel.insert(sets.value(0).toString(), sets.value(1).toString());

    QStringList codes;
    QSqlQuery q = db.select(u"select s.[服装编码],r.[颜色],s.[所属尺码名称] from [销售库存] s,[尺码汇总] r "
                            "where r.[编号]=s.[ID] and s.[所属部门]=? and s.[颜色尺码设置]=? "
                            "and s.[库存总量]>0 and r.[尺码1]>=1 order by s.[ID]"_s,
                            {kDepartment, u"颜色尺码都需要"_s});
    int row = 0;
    while (q.next()) {
        if (row++ % 7)
            continue;
        const QString size = firstLabel.value(q.value(2).toString());
        codes << q.value(0).toString() + colourCode.value(q.value(1).toString()) + sizeCode.value(size);
    }
    return codes;
}

// Goods codes of goods without a matrix in stock in the window's department.
QStringList plainGoodsCodes(qm::Database& db)
{
    QStringList codes;
    QSqlQuery q = db.select(u"select [服装编码] from [销售库存] where [所属部门]=? and [颜色尺码设置]=? "
                            "and [库存总量]>0 order by [ID]"_s,
                            {kDepartment, u"不用二维表录入"_s});
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

struct Till {
    TfrmSellMan* pos = nullptr;
    qm::bench::UnattendedServices* services = nullptr;
    QStringList barcodes;
    QStringList goodsCodes;
};
Till g_till;

void scanInto(benchmark::State& state, const QStringList& codes)
{
    TfrmSellMan* pos = g_till.pos;
    if (codes.isEmpty()) {
        state.SkipWithError("no codes to scan");
        return;
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    qm::bench::StepTimes steps;
    qsizetype next = 0;
    pos->Action4Execute();
    for (auto _ : state) {
        if (qm::lineCount(pos->ui->ListView1) >= kLinesPerBill) {
            state.PauseTiming();
            pos->Action4Execute();   // F8: a new bill
            state.ResumeTiming();
        }
        const int before = qm::lineCount(pos->ui->ListView1);
        const QString& code = codes.at(next++ % codes.size());
        steps.start();
        pos->ui->Edit5->setText(code);
        QCoreApplication::sendEvent(pos->ui->Edit5, &enter);
        pos->ui->ListView1->viewport()->repaint();
        steps.stop();
        if (qm::lineCount(pos->ui->ListView1) != before + 1) {
            const std::string why = "no line for " + code.toStdString() + ": " + g_till.services->lastMessage.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    steps.report(state);
}

void scanBarcode(benchmark::State& state) { scanInto(state, g_till.barcodes); }
void scanGoodsCode(benchmark::State& state) { scanInto(state, g_till.goodsCodes); }

// A statement prepared once on the connection, run with new values, every row read.
class BareQuery {
public:
    BareQuery(qm::Database& db, const QString& systemSql) : m_q(db.handle())
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(db.rewrite(systemSql)))
            throw std::runtime_error(m_q.lastError().text().toStdString());
    }
    int run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_q.bindValue(i, values.at(i));
        if (!m_q.exec())
            throw std::runtime_error(m_q.lastError().text().toStdString());
        const int columns = m_q.record().count();
        int rows = 0;
        while (m_q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(m_q.value(c));
            ++rows;
        }
        return rows;
    }

private:
    QSqlQuery m_q;
};

// The substring search of the sale entry through the trigram index, on either column.
std::unique_ptr<BareQuery> substringSearch(qm::Database& db, qm::Column column, QVariantList& values,
                                           const QString& text)
{
    qm::SqlCondition where;
    where.andFixed(u"[库存总量]>0").andContains(column, text, db.textIndex(u"销售库存"_s)).andEquals(u"[所属部门]", kDepartment);
    values = where.values();
    return std::make_unique<BareQuery>(db, u"select * from [销售库存]"_s + where.whereClause());
}

void bareGoodsCode(benchmark::State& state)
{
    qm::Database& db = qm::db();
    const QStringList& codes = g_till.goodsCodes;
    QVariantList shape;
    auto search = substringSearch(db, u"[服装编码]", shape, codes.first());
    qm::bench::StepTimes steps;
    qsizetype next = 0;
    int found = 0;
    for (auto _ : state) {
        steps.start();
        qm::SqlCondition where;
        where.andFixed(u"[库存总量]>0").andContains(u"[服装编码]", codes.at(next++ % codes.size()),
                                                      db.textIndex(u"销售库存"_s)).andEquals(u"[所属部门]", kDepartment);
        found += search->run(where.values());
        steps.stop();
    }
    state.counters["rows"] = double(found) / double(std::max<qint64>(1, state.iterations()));
    steps.report(state);
}

void bareBarcode(benchmark::State& state)
{
    qm::Database& db = qm::db();
    const QStringList& codes = g_till.barcodes;
    QVariantList shape;
    auto byCode = substringSearch(db, u"[服装编码]", shape, codes.first());
    auto byBarcode = substringSearch(db, u"[条形码]", shape, codes.first());
    BareQuery exact(db, u"select * from [销售库存] where [库存总量]>0 and [服装编码]=? and [所属部门]=?"_s);
    BareQuery colourRow(db, u"select * from [尺码汇总] where [编号]=? and [颜色]=?"_s);
    QSqlQuery id(db.handle());
    const QMap<QString, QString> colourCode = codesOf(db, u"服装颜色"_s, u"颜色名称"_s);
    QHash<QString, QString> colourName;
    for (auto it = colourCode.cbegin(); it != colourCode.cend(); ++it)
        colourName.insert(it.value(), it.key());
    // the item of each goods code, as the exact look-up finds it (its id is read there)
    QHash<QString, qint64> itemOf;
    for (const QString& code : codes) {
        const QString goods = code.left(7);
        itemOf.insert(goods, db.scalar(u"select [ID] from [销售库存] where [服装编码]=? and [所属部门]=?"_s,
                                       {goods, kDepartment}).toLongLong());
    }
    qm::bench::StepTimes steps;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& code = codes.at(next++ % codes.size());
        steps.start();
        for (BareQuery* q : {byCode.get(), byBarcode.get()}) {
            qm::SqlCondition where;
            where.andFixed(u"[库存总量]>0")
                .andContains(q == byCode.get() ? qm::Column(u"[服装编码]") : qm::Column(u"[条形码]"), code,
                             db.textIndex(u"销售库存"_s))
                .andEquals(u"[所属部门]", kDepartment);
            q->run(where.values());
        }
        const QString goods = code.left(7);
        exact.run({goods, kDepartment});
        colourRow.run({itemOf.value(goods), colourName.value(code.mid(7, 2))});
        steps.stop();
    }
    steps.report(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUILLMART_HOME", home.path().toUtf8());
    int items = 100000;
    int colours = 6;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--items=", &items}, {"--colours=", &colours}});
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    // One engine per run: the window works on the one connection of the data module.
    const qm::Engine engine = !qm::test::pgServerNamed() || qEnvironmentVariableIsSet("QM_BENCH_SQLITE")
                                  ? qm::Engine::Sqlite
                                  : qm::Engine::Postgres;
    qm::bench::ShopScale scale = qm::bench::ShopScale::stockOnly(items);
    scale.coloursPerItem = colours;
    const char* engineName = engine == qm::Engine::Sqlite ? "Sqlite" : "Postgres";
    std::fprintf(stderr, "generating %d stock items on %s...\n", items, engineName);
    auto shop = std::make_unique<qm::bench::BenchShop>(engine, scale, "scan");
    std::fprintf(stderr, "%s: %lld stock items, %lld colour rows\n", engineName, shop->counts().stockItems,
                 shop->counts().colourRows);
    addBarcodeLayout(shop->db());
    g_till.barcodes = scannedBarcodes(shop->db());
    g_till.goodsCodes = plainGoodsCodes(shop->db());

    auto services = std::make_unique<qm::bench::UnattendedServices>(false);
    g_till.services = services.get();
    qm::setServices(services.get());
    auto dataModule = std::make_unique<TDataModule1>();
    dataModule->useConnection(shop->release());
    qm::ensureForm(frmLogin);
    qm::loginSession().OperatorName = u"bench"_s;
    qm::loginSession().SaleStore = kDepartment;
    qm::loginSession().CanDiscount = true;
    g_till.pos = qm::ensureForm(frmSellMan);
    g_till.pos->setWindowState(Qt::WindowNoState);
    g_till.pos->resize(1280, 800);
    g_till.pos->show();
    QCoreApplication::processEvents();

    const std::string suffix = std::string("/") + engineName;
    benchmark::RegisterBenchmark(("BareGoodsCode" + suffix).c_str(), bareGoodsCode)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BareBarcode" + suffix).c_str(), bareBarcode)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ScanBarcode" + suffix).c_str(), scanBarcode)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ScanGoodsCode" + suffix).c_str(), scanGoodsCode)->Unit(benchmark::kMicrosecond);

    qm::bench::RatioReporter reporter;
    reporter.runBenchmarks();
    reporter.printRatio("ScanBarcode" + suffix, "BareBarcode" + suffix);
    reporter.printRatio("ScanGoodsCode" + suffix, "BareGoodsCode" + suffix);
    reporter.printLoad();
    benchmark::Shutdown();

    qm::destroyAllForms();
    dataModule.reset();
    qm::setServices(nullptr);
    shop.reset();
    return 0;
}
