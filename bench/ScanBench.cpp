// Scan to line in the POS window on a shop of 100,000 stock items (about half a million
// colour rows): the code is typed into the code box, Enter, the line is found, priced,
// added to the sale list and the list painted. Two kinds of scan:
// - a scanner's barcode (goods code, colour code, size code) of goods kept by colour and
//   size: no goods code or barcode holds it, so it is cut apart and its colour row checked;
// - the goods code of goods without a matrix: found at once and added.
// The baseline is the bare look-up query the window runs first for every scan (stock items
// in stock of the window's department whose goods code holds the text), prepared once and
// every row read. On each engine; the ratios and the medians are printed at the end.
//
//   qm_bench_scan [--items=100000] [--colours=6] [google benchmark flags]

#include "bench/BenchShop.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "sales/ui/SellManDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstring>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString kDepartment = u"总店"_s;   // the generator's first department
constexpr int kLinesPerBill = 40;

// Nobody at the till: every box is answered with its first button, no window is shown.
class Unattended : public qm::UiServices {
public:
    qm::MsgAnswer messageDlg(const QString& text, qm::MsgIcon, qm::MsgButtons) override { return answer(text); }
    qm::MsgAnswer messageBox(const QString& text, const QString&, qm::MsgIcon, qm::MsgButtons) override
    {
        return answer(text);
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    int showModal(QObject*) override { return 0; }
    bool openPath(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
    bool openSheet(const qm::SheetData&, QString*) override { return false; }

    QString lastMessage;

private:
    qm::MsgAnswer answer(const QString& text)
    {
        lastMessage = text;
        return qm::MsgAnswer::Ok;
    }
};

// The barcode layout of the generated codes: goods code (a letter and 6 digits), colour
// code, size code.
void addBarcodeLayout(qm::Database& db)
{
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
    Unattended* services = nullptr;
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
        if (TfrmSellMan::lineCount(pos->ListView1) >= kLinesPerBill) {
            state.PauseTiming();
            pos->Action4Execute();   // F8: a new bill
            state.ResumeTiming();
        }
        const int before = TfrmSellMan::lineCount(pos->ListView1);
        const QString& code = codes.at(next++ % codes.size());
        steps.start();
        pos->Edit5->setText(code);
        QCoreApplication::sendEvent(pos->Edit5, &enter);
        pos->ListView1->viewport()->repaint();
        steps.stop();
        if (TfrmSellMan::lineCount(pos->ListView1) != before + 1) {
            const std::string why = "no line for " + code.toStdString() + ": " + g_till.services->lastMessage.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    steps.report(state);
}

void scanBarcode(benchmark::State& state) { scanInto(state, g_till.barcodes); }
void scanGoodsCode(benchmark::State& state) { scanInto(state, g_till.goodsCodes); }

// The window's first look-up of every scan, bare.
void bareLookup(benchmark::State& state)
{
    qm::Database& db = qm::db();
    qm::SqlCondition where;
    where.andFixed(u"[库存总量]>0").andContains(u"[服装编码]", u"x"_s).andEquals(u"[所属部门]", kDepartment);
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.prepare(db.rewrite(u"select * from [销售库存]"_s + where.whereClause())))
        throw std::runtime_error(q.lastError().text().toStdString());
    const QStringList& codes = g_till.goodsCodes;
    qm::bench::StepTimes steps;
    qsizetype next = 0;
    int found = 0;
    for (auto _ : state) {
        steps.start();
        q.bindValue(0, u"%"_s + codes.at(next++ % codes.size()) + u"%"_s);
        q.bindValue(1, kDepartment);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++found;
        }
        steps.stop();
    }
    state.counters["rows"] = double(found) / double(std::max<qint64>(1, state.iterations()));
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
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--items=", 8) == 0)
            items = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--colours=", 10) == 0)
            colours = std::atoi(argv[i] + 10);
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    QApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    // One engine per run: the window works on the one connection of the data module.
    const qm::Engine engine = qEnvironmentVariableIsEmpty("QUILLMART_PG") || qEnvironmentVariableIsSet("QM_BENCH_SQLITE")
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

    auto services = std::make_unique<Unattended>();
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
    benchmark::RegisterBenchmark(("BareLookup" + suffix).c_str(), bareLookup)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ScanBarcode" + suffix).c_str(), scanBarcode)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ScanGoodsCode" + suffix).c_str(), scanGoodsCode)->Unit(benchmark::kMicrosecond);

    qm::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("ScanBarcode" + suffix, "BareLookup" + suffix);
    reporter.printRatio("ScanGoodsCode" + suffix, "BareLookup" + suffix);
    benchmark::Shutdown();

    qm::destroyAllForms();
    dataModule.reset();
    qm::setServices(nullptr);
    shop.reset();
    return 0;
}
