// Saving a purchase of 5 colours x 6 sizes into a shop of 100,000 stock items: the save as
// the purchase entry runs it (one transaction: match, new item or not, booking, purchase
// row, colour rows), against the same statements run bare, prepared
// once and bound directly, in one transaction. On each engine (PostgreSQL when
// QUILLMART_PG names a server, as for the tests); the ratios are printed at the end.
//
//   qm_bench_purchase [--rows=100000] [google benchmark flags]

#include "bench/BenchShop.h"
#include "bench/ShopDataGenerator.h"
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "stock/PurchaseSave.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList kColours = {u"红"_s, u"蓝"_s, u"黑"_s, u"白"_s, u"灰"_s};
// Sets how many slots colourRows fills and how many slot columns the bare colour update adds to,
// so both paths book the same quantities.
constexpr int kSizes = 6;   // the generated set 男装: S .. XXXL


// A generated shop of `rows` stock items on one engine, dropped again at the end.
class Shop : public qm::bench::BenchShop {
public:
    // Only the scale and the tag differ from a plain BenchShop. main keeps each Shop in a
    // unique_ptr until after the reporter has run, because the registered lambdas hold raw
    // pointers to it.
    Shop(qm::Engine engine, int rows)
        : BenchShop(engine, qm::bench::ShopScale::stockOnly(rows), "purchase")
    {
    }
};

// Every field except the code is fixed, and the barcode comes from the code ("PBSAME" gives
// "PBSAME00"). Two entries with the same code therefore agree on price, discount and all nine
// compared texts, so a later one matches the item an earlier one created.
qm::PurchaseEntry entryFor(const QString& code)
{
    qm::PurchaseEntry e;
    e.goodsCode = code;
    e.goodsName = u"基准夹克"_s;
    e.mnemonic = u"jjjk"_s;
    e.department = u"总店"_s;
    e.supplier = u"华南制衣"_s;
    e.purchaseDate = QDate(2026, 12, 14);
    e.brand = u"小鹿"_s;
    e.goodsType = u"外套"_s;
    e.unit = u"件"_s;
    e.season = u"冬季"_s;
    e.matrixMode = qm::matrixModeText(qm::MatrixMode::ColourAndSize);
    e.sizeSetName = u"男装"_s;
    e.barcode = code + u"00"_s;
    e.purchasePrice = qm::Money::fromUnits(455000);
    e.discount = 0.65;
    e.salePrice = qm::Money::fromUnits(700000);
    e.status = u"正常"_s;
    return e;
}

// Slot s gets s pieces, so each colour row carries 1+2+...+6 = 21 pieces over its six slots. The
// same list is used for every iteration.
QList<qm::ColourRow> colourRows()
{
    QList<qm::ColourRow> rows;
    for (const QString& colour : kColours) {
        qm::ColourRow r;
        r.colour = colour;
        for (int slot = 1; slot <= kSizes; ++slot)
            r.setQuantity(slot, slot);
        rows << r;
    }
    return rows;
}

// The goods code of an iteration: always the same one (books onto its item) or a new one.
QString codeOf(bool newGoods, int i)
{
    // New codes are zero-padded to seven digits: i = 42 gives "PB0000042", a code no earlier
    // iteration of that call used.
    return newGoods ? u"PB%1"_s.arg(i, 7, 10, QChar(u'0')) : u"PBSAME"_s;
}

// The colour rows are built outside the loop. entryFor runs inside it, so building the entry is
// timed here just as it is in barePurchase.
void savePurchase(benchmark::State& state, Shop* shop, bool newGoods)
{
    const QList<qm::ColourRow> rows = colourRows();
    int i = 0;
    for (auto _ : state) {
        const qm::PurchaseResult r = qm::savePurchase(shop->db(), entryFor(codeOf(newGoods, i++)), rows);
        benchmark::DoNotOptimize(r.purchaseId);
    }
}

// The same statements as the save, each prepared once, bound and run in one transaction.
class BareStatements {
public:
    // Prepares every statement once, so save only binds and executes. A failed prepare throws
    // std::runtime_error out of the constructor.
    explicit BareStatements(qm::Database& db) : m_db(db)
    {
        // The inserts name all kSizeSlots slot columns, whereas the update below touches only the
        // first kSizes.
        QString slotCols;
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            slotCols += u",["_s + qm::sizeSlotColumn(slot) + u']';
        // the booking adds the slots a row has written, here the first six
        QStringList sets;
        for (int slot = 1; slot <= kSizes; ++slot) {
            const QString c = u'[' + qm::sizeSlotColumn(slot) + u']';
            // The coalesce makes a NULL slot count as 0: a NULL slot 3 plus 3 becomes 3.
            sets << c + u"=coalesce("_s + c + u",0)+?"_s;
        }
        // save reads this result by position: 0 is the ID, 1..9 are compared in the order of its
        // `texts` list, 10 is the price and 11 the discount. The select list and that list must
        // stay in step. Ordering by ID makes the lowest matching ID win.
        m_match = prepare(
            u"select [ID],[条形码],[服装名称],[品牌],[商品类型],[计量单位],[所属部门],[季节],"
            "[所属尺码名称],[颜色尺码设置],[进货价格],[进货折扣] from [销售库存] where [服装编码]=? "
            "order by [ID]"_s);
        // The 31 placeholders are bound in save in column order. "returning [ID]" yields the new
        // ID as a one-row result.
        m_insertItem = prepare(
            u"insert into [销售库存] ([服装编码],[服装名称],[助记符],[所属部门],[厂家],[进货日期],"
            "[进货价格],[销售价格],[库存总量],[备注],[状态],[品牌],[商品类型],[计量单位],[季节],"
            "[所属尺码名称],[库存上限],[库存下限],[会员价格],[颜色尺码设置],[进货折扣],[提成金额],"
            "[图片],[类型代码],[品牌代码],[季节代码],[颜色名],[颜色代码],[尺码名],[尺码代码],[条形码]) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) returning [ID]"_s);
        m_total = prepare(u"update [销售库存] set [库存总量]=coalesce([库存总量],0)+? where [ID]=?"_s);
        // Only the row with the lowest hidden key for (编号, 颜色) is updated, so a colour stored
        // twice for an item is booked once. Bound order: the six slot quantities, then the item
        // ID, then the colour.
        m_colour = prepare(u"update [尺码汇总] set "_s + sets.join(u',') + u" where ["_s + qm::kHiddenKey
                           + u"]=(select min(["_s + qm::kHiddenKey
                           + u"]) from [尺码汇总] where [编号]=? and [颜色]=?)"_s);
        // Bound as owner, colour, then every slot. It runs only when the update found no row for
        // that colour.
        m_appendColour = prepare(u"insert into [尺码汇总] ([编号],[颜色]"_s + slotCols + u") values ("_s
                                 + qm::placeholders(2 + qm::kSizeSlots) + u')');
        m_purchase = prepare(
            u"insert into [商品资料] ([服装编码],[服装名称],[助记符],[所属部门],[厂家],[进货日期],"
            "[品牌],[商品类型],[计量单位],[季节],[颜色尺码设置],[所属尺码名称],[条形码],[进货数量],"
            "[进货价格],[进货折扣],[进货金额],[销售价格],[会员价格],[库存上限],[库存下限],[提成金额],"
            "[状态],[备注],[图片],[颜色名],[颜色代码],[尺码名],[尺码代码],[类型代码],[品牌代码],"
            "[季节代码]) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) returning [id]"_s);
        m_purchaseColour = prepare(u"insert into [进货尺码明细] ([编号],[颜色]"_s + slotCols + u") values ("_s
                                   + qm::placeholders(2 + qm::kSizeSlots) + u')');
    }

    // Each step runs inside one transaction opened with the driver's begin statement and ended by
    // COMMIT. Quantity is the sum of the row totals over all colours.
    void save(const qm::PurchaseEntry& e, const QList<qm::ColourRow>& rows)
    {
        double quantity = 0;
        for (const qm::ColourRow& r : rows)
            quantity += r.total();
        const QString date = e.purchaseDate.toString(u"yyyy-MM-dd"_s);
        m_db.execNative(m_db.driver().beginStatement());
        run(m_match, {e.goodsCode});
        const QStringList texts{e.barcode, e.goodsName, e.brand, e.goodsType, e.unit, e.department,
                                e.season, e.sizeSetName, e.matrixMode};
        qint64 item = 0;
        // Walks the matches in ID order and stops at the first one whose price (compared as
        // Money), discount (exact double equality) and nine texts all equal the entry's. If none
        // qualifies, item stays 0.
        while (item == 0 && m_match.next()) {
            bool same = qm::Money::fromVariant(m_match.value(10)) == e.purchasePrice
                        && m_match.value(11).toDouble() == e.discount;
            for (int i = 0; same && i < texts.size(); ++i)
                same = m_match.value(1 + i).toString() == texts.at(i);
            if (same)
                item = m_match.value(0).toLongLong();
        }
        // A new item starts with total 0.0, and the booking below adds the purchase quantity, so
        // it ends holding exactly this purchase.
        if (item == 0) {
            run(m_insertItem,
                {e.goodsCode, e.goodsName, e.mnemonic, e.department, e.supplier, date, e.purchasePrice.toDouble(),
                 e.salePrice.toDouble(), 0.0, e.remark, e.status, e.brand, e.goodsType, e.unit, e.season,
                 e.sizeSetName, e.stockMax, e.stockMin, e.memberPrice.toDouble(), e.matrixMode, e.discount,
                 e.commission.toDouble(), e.picture, e.typeCode, e.brandCode, e.seasonCode, e.colourName,
                 e.colourCode, e.sizeName, e.sizeCode, e.barcode});
            // next() positions the query on the returned row, and value(0) then reads the new ID.
            m_insertItem.next();
            item = m_insertItem.value(0).toLongLong();
        }
        // Releases both result sets before the next statements run. finish is called on
        // m_insertItem even when it was not executed.
        m_match.finish();
        m_insertItem.finish();
        run(m_total, {quantity, item});
        // Each colour is updated first and appended only when the update changed no row.
        for (const qm::ColourRow& r : rows) {
            QVariantList values;
            for (int slot = 1; slot <= kSizes; ++slot)
                values << r.quantity(slot);
            values << item << r.colour;
            run(m_colour, values);
            if (m_colour.numRowsAffected() < 1)
                run(m_appendColour, rowValues(item, r));
        }
        // The purchase amount is the price times the total quantity.
        run(m_purchase,
            {e.goodsCode, e.goodsName, e.mnemonic, e.department, e.supplier, date, e.brand, e.goodsType, e.unit,
             e.season, e.matrixMode, e.sizeSetName, e.barcode, quantity, e.purchasePrice.toDouble(), e.discount,
             e.purchasePrice.times(quantity).toDouble(), e.salePrice.toDouble(), e.memberPrice.toDouble(),
             e.stockMax, e.stockMin, e.commission.toDouble(), e.status, e.remark, e.picture, e.colourName,
             e.colourCode, e.sizeName, e.sizeCode, e.typeCode, e.brandCode, e.seasonCode});
        m_purchase.next();
        const qint64 purchase = m_purchase.value(0).toLongLong();
        m_purchase.finish();
        for (const qm::ColourRow& r : rows)
            run(m_purchaseColour, rowValues(purchase, r));
        m_db.execNative(u"COMMIT"_s);
    }

private:
    // Statements are written with bracketed names and go through m_db.rewrite before being
    // prepared on the open handle. They are forward-only, and numbers come back as double.
    QSqlQuery prepare(const QString& systemSql)
    {
        QSqlQuery q(m_db.handle());
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!q.prepare(m_db.rewrite(systemSql)))
            throw std::runtime_error(q.lastError().text().toStdString());
        return q;
    }
    // A slot without a quantity is bound as a typed NULL double. The empty-text rule in run
    // applies only to strings, so these stay NULL.
    static QVariantList rowValues(qint64 owner, const qm::ColourRow& r)
    {
        QVariantList values{owner, r.colour};
        for (const auto& v : r.quantities)
            values << (v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()));
        return values;
    }
    // Values bind by position. A null QString (such as the remark and the codes entryFor never
    // sets) becomes ''. A failed exec throws and leaves the transaction uncommitted.
    static void run(QSqlQuery& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            // empty text is '' in every table, never NULL
            const bool nullText = v.typeId() == QMetaType::QString && v.toString().isNull();
            q.bindValue(i, nullText ? QVariant(QString(u""_s)) : v);
        }
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }

    qm::Database& m_db;
    QSqlQuery m_match, m_insertItem, m_total, m_colour, m_appendColour, m_purchase, m_purchaseColour;
};

// The statements are prepared before the loop, so only save and building the entry are timed.
void barePurchase(benchmark::State& state, Shop* shop, bool newGoods)
{
    const QList<qm::ColourRow> rows = colourRows();
    BareStatements bare(shop->db());
    int i = 0;
    for (auto _ : state) {
        // its own codes, so that both runs start from the same kind of shop
        qm::PurchaseEntry e = entryFor(codeOf(newGoods, i++));
        // With the prefix, "PB0000003" becomes "BAREPB0000003". The barcode keeps the unprefixed
        // form "PB000000300" because entryFor derived it first.
        e.goodsCode = u"BARE"_s + e.goodsCode;
        bare.save(e, rows);
    }
}

} // namespace

// args is what remains for Qt and Google Benchmark once takeSizeOptions has read --rows=.
// Initialize may lower count further.
int main(int argc, char** argv)
{
    int rows = 100000;
    std::vector<char*> args = qm::bench::takeSizeOptions(argc, argv, {{"--rows=", &rows}});
    int count = int(args.size());
    QCoreApplication app(count, args.data());
    benchmark::Initialize(&count, args.data());

    // SQLite is always generated. PostgreSQL is generated only when pgServerNamed is true.
    std::vector<std::unique_ptr<Shop>> shops;
    std::fprintf(stderr, "generating %d stock items on SQLite...\n", rows);
    shops.push_back(std::make_unique<Shop>(qm::Engine::Sqlite, rows));
    if (qm::test::pgServerNamed()) {
        std::fprintf(stderr, "generating %d stock items on PostgreSQL...\n", rows);
        shops.push_back(std::make_unique<Shop>(qm::Engine::Postgres, rows));
    }
    // Names such as "Bare/NewGoods/<engine>" and "SavePurchase/NewGoods/<engine>" must match the
    // names printRatio pairs below.
    const std::vector<std::pair<std::string, bool>> kinds = {{"NewGoods", true}, {"SameGoods", false}};
    for (const auto& shop : shops) {
        const std::string engine = shop->name();
        Shop* s = shop.get();
        for (const auto& [kind, isNew] : kinds) {
            // Copying the bound value into n gives the lambdas a plain bool to capture.
            const bool n = isNew;
            benchmark::RegisterBenchmark(("Bare/" + kind + "/" + engine).c_str(),
                                         [s, n](benchmark::State& st) { barePurchase(st, s, n); })
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("SavePurchase/" + kind + "/" + engine).c_str(),
                                         [s, n](benchmark::State& st) { savePurchase(st, s, n); })
                ->Unit(benchmark::kMicrosecond);
        }
    }

    qm::bench::RatioReporter reporter;
    reporter.runBenchmarks();
    for (const auto& shop : shops) {
        const std::string engine = shop->name();
        for (const auto& [kind, isNew] : kinds) {
            reporter.printRatio("SavePurchase/" + kind + "/" + engine, "Bare/" + kind + "/" + engine,
                                std::to_string(rows) + " stock items, 5 colours x 6 sizes");
        }
    }
    reporter.printLoad();
    benchmark::Shutdown();
    // The shops are dropped only after Shutdown, once no benchmark can still use their pointers.
    shops.clear();
    return 0;
}
