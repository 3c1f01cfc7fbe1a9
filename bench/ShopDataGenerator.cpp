/*
 * Fills an empty database with a made-up clothing shop of the size the ShopScale asks for: the
 * dictionaries, stock items with their colour and size rows, optionally the purchases they came
 * from, members, and a run of daily bills. Generator::run calls these steps in a fixed order, and
 * each step reads what earlier ones left in memory: the suppliers, the items with their database
 * keys, their colour rows, the items of each department and the members. Rows are gathered by
 * BulkInsert into multi-row statements, and a shared Writer commits every 20000 rows. generateShop
 * runs the generator and then refreshes the planner's statistics.
 */
#include "bench/ShopDataGenerator.h"

#include "core/base/DbError.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/schema/SchemaModel.h"
#include "stock/ColourSizeMatrix.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace qm::bench {
namespace {

// ---------------------------------------------------------------------------------------
// Writing in bulk

// Rows written since the last commit; every few thousand the open multi-row statements
// are flushed and the transaction committed, so no transaction grows without bound.
class Writer {
public:
    // The transaction opens at construction, so every BulkInsert tied to this writer writes inside
    // it from its first row.
    explicit Writer(Database& db) : m_db(db), m_tx(std::make_unique<Transaction>(db)) {}

    Database& db() { return m_db; }
    // Each BulkInsert registers its flush here. The lambdas hold a pointer to their BulkInsert, so
    // finish must run while those inserts still exist, as every caller in this file does.
    void addFlusher(std::function<void()> flush) { m_flushers.push_back(std::move(flush)); }
    // The count covers the rows of all tables sharing this writer. For example, 15000 item rows
    // and 5000 colour rows together trigger one commit.
    void rowAdded()
    {
        if (++m_pending >= kRowsPerTransaction)
            commit(true);
    }
    // Commits without opening a new transaction, so nothing written after finish is covered by
    // this writer.
    void finish() { commit(false); }

private:
    static constexpr int kRowsPerTransaction = 20000;

    void commit(bool again)
    {
        // Buffered rows are sent before the commit; otherwise they would land in the next
        // transaction, or in none after finish.
        for (const auto& flush : m_flushers)
            flush();
        m_tx->commit();
        m_tx.reset();
        if (again)
            m_tx = std::make_unique<Transaction>(m_db);
        m_pending = 0;
    }

    Database& m_db;
    std::unique_ptr<Transaction> m_tx;
    std::vector<std::function<void()>> m_flushers;
    int m_pending = 0;
};

// Rows of one table gathered into multi-row inserts: one prepared statement for a full
// batch of rows, reused; a shorter statement for what is left at a flush.
class BulkInsert {
public:
    BulkInsert(Writer& writer, const QString& table, const QStringList& columns)
        : m_writer(writer), m_columns(columns)
    {
        // Caps the placeholders in one statement near 4000 and the rows at 500. For example, 31
        // columns give 4000/31 = 129 rows (3999 placeholders), and 2 columns give 2000, clamped to
        // 500.
        m_perStatement = std::clamp(4000 / int(columns.size()), 1, 500);
        QStringList names;
        for (const QString& c : columns)
            names << u'[' + c + u']';
        m_head = u"insert into ["_s + table + u"] ("_s + names.join(u',') + u") values "_s;
        writer.addFlusher([this] { flush(); });
    }

    // Values go into one flat list in column order, which is the order runBuffered binds them
    // positionally.
    void add(QVariantList row)
    {
        Q_ASSERT(row.size() == m_columns.size());
        m_buffer += std::move(row);
        ++m_buffered;
        ++m_count;
        // A full batch is written at once. rowAdded comes after it, so a commit it triggers only
        // has to flush the other tables and this table's empty buffer.
        if (m_buffered == m_perStatement)
            runBuffered();
        m_writer.rowAdded();
    }
    void flush()
    {
        if (m_buffered > 0)
            runBuffered();
    }
    qint64 count() const { return m_count; }

private:
    // Builds the head followed by one parenthesised group of placeholders per row. Three rows of
    // two columns give three groups joined by commas.
    QString statement(int rows) const
    {
        const QString one = u'(' + placeholders(m_columns.size()) + u')';
        QStringList all(rows, one);
        return m_head + all.join(u',');
    }

    void runBuffered()
    {
        Database& db = m_writer.db();
        // Only a full batch reuses the statement kept in m_full. The shorter remainder at a flush
        // is prepared anew each time, since its row count varies.
        const bool full = m_buffered == m_perStatement;
        std::optional<QSqlQuery> once;
        QSqlQuery* q = nullptr;
        if (full) {
            if (!m_full) {
                m_full.emplace(db.handle());
                // Prepared on first use and kept for every later full batch of this table.
                if (!m_full->prepare(db.rewrite(statement(m_perStatement))))
                    throw DbError(m_full->lastError().text(), m_head);
            }
            q = &*m_full;
        } else {
            once.emplace(db.handle());
            if (!once->prepare(db.rewrite(statement(m_buffered))))
                throw DbError(once->lastError().text(), m_head);
            q = &*once;
        }
        // The index runs over the flat buffer, so the placeholder numbering follows row after row,
        // column after column.
        for (int i = 0; i < m_buffer.size(); ++i)
            q->bindValue(i, m_buffer.at(i));
        // A failed insert throws DbError with the statement head, leaving the buffer as it was.
        if (!q->exec())
            throw DbError(q->lastError().text(), m_head);
        m_buffer.clear();
        m_buffered = 0;
    }

    Writer& m_writer;
    QStringList m_columns;
    QString m_head;
    int m_perStatement = 1;
    QVariantList m_buffer;
    int m_buffered = 0;
    qint64 m_count = 0;
    std::optional<QSqlQuery> m_full;
};

// The keys the database gave the last `count` rows of a table that was empty before.
QList<qint64> lastKeys(Database& db, const QString& table, const QString& key, qint64 count)
{
    QList<qint64> keys;
    // Reads every key in ascending order and keeps the last `count`. Callers pair the i-th key
    // with the i-th row they wrote, so this needs the keys to rise in insert order.
    QSqlQuery q = db.select(u"select ["_s + key + u"] from ["_s + table + u"] order by ["_s + key + u']');
    while (q.next())
        keys << q.value(0).toLongLong();
    // If the table holds fewer keys than `count`, all of them are returned, and callers stop at
    // the shorter list.
    return keys.mid(std::max<qsizetype>(0, keys.size() - count));
}

// ---------------------------------------------------------------------------------------
// The shop's vocabulary

struct SizeSetDef {
    QString name;
    QStringList labels;
};

// A colour's position plus one, zero-padded to two digits, becomes its code in the colour table
// ("01" for the first). The size parts of the scanner codes are built the same way.
const QStringList kColours = {u"黑"_s, u"白"_s, u"红"_s, u"蓝"_s, u"灰"_s, u"绿"_s,
                              u"黄"_s, u"粉"_s, u"紫"_s, u"咖啡"_s, u"米白"_s, u"藏青"_s};
const QStringList kSeasons = {u"春季"_s, u"夏季"_s, u"秋季"_s, u"冬季"_s, u"四季"_s};
const QStringList kBrands = {u"岚禾"_s, u"青禾"_s, u"木棉"_s, u"北辰"_s, u"素衣"_s,
                             u"南风"_s, u"简约"_s, u"晨曦"_s, u"远山"_s, u"初见"_s};
const QStringList kTypes = {u"T恤"_s, u"衬衫"_s, u"毛衣"_s, u"外套"_s, u"裤子"_s,
                            u"裙子"_s, u"童装"_s, u"鞋"_s, u"配饰"_s};
const QStringList kUnits = {u"件"_s, u"条"_s, u"双"_s, u"套"_s, u"个"_s};
const QStringList kSurnames = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"黄"_s, u"赵"_s,
                               u"吴"_s, u"周"_s, u"徐"_s, u"孙"_s, u"马"_s, u"朱"_s, u"胡"_s, u"郭"_s};
const QStringList kGiven = {u"伟"_s, u"芳"_s, u"娜"_s, u"敏"_s, u"静"_s, u"丽"_s, u"强"_s, u"磊"_s,
                            u"洋"_s, u"艳"_s, u"勇"_s, u"军"_s, u"杰"_s, u"娟"_s, u"涛"_s, u"明"_s,
                            u"超"_s, u"秀英"_s, u"霞"_s, u"平"_s, u"刚"_s, u"桂英"_s};

// Indexes 2 and 3 (children, shoes) are chosen by type in newGoods, and 0 or 1 at random for the
// rest. The label count of a set is the number of size slots its colour rows use.
const QList<SizeSetDef>& sizeSets()
{
    static const QList<SizeSetDef> sets = {
        {u"男装"_s, {u"S"_s, u"M"_s, u"L"_s, u"XL"_s, u"XXL"_s, u"XXXL"_s}},
        {u"女装"_s, {u"XS"_s, u"S"_s, u"M"_s, u"L"_s, u"XL"_s}},
        {u"童装"_s, {u"90"_s, u"100"_s, u"110"_s, u"120"_s, u"130"_s, u"140"_s, u"150"_s}},
        {u"鞋"_s, {u"35"_s, u"36"_s, u"37"_s, u"38"_s, u"39"_s, u"40"_s, u"41"_s, u"42"_s, u"43"_s, u"44"_s}},
    };
    return sets;
}

QString departmentName(int i)
{
    static const QStringList numerals = {u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,
                                         u"六"_s, u"七"_s, u"八"_s, u"九"_s, u"十"_s};
    if (i == 0)
        return u"总店"_s;
    // 0 gives the head-office name, 1 to 10 a numeral name, and anything above that a numbered
    // branch name, for example 12 gives "分店12".
    return i <= numerals.size() ? numerals.at(i - 1) + u"店"_s : u"分店%1"_s.arg(i);
}

QString dateText(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

double round2(double v)
{
    // Rounds to cents, for example 12.345 * 100 = 1234.5 rounds to 1235 and gives 12.35.
    return std::round(v * 100.0) / 100.0;
}

// A colour row as the generator keeps it until it is written: a million items have three
// million of them, which as rows of QVariants would take gigabytes.
struct ColourRowData {
    QString colour;                 // shared with the colour table
    std::array<qint8, kSizeSlots> quantities{};   // -1: the slot is not used (NULL)

    // Builds the key, the colour, then one value per size slot. An unused slot becomes a null
    // double rather than 0, so it is written as NULL.
    QVariantList row(qint64 key) const
    {
        QVariantList r{key, colour};
        r.reserve(2 + kSizeSlots);
        for (const qint8 q : quantities)
            r << (q < 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(double(q)));
        return r;
    }
    // Unused slots (-1) add nothing, so a row with quantities 2, 0, 3 and the rest -1 totals 5.
    double total() const
    {
        double t = 0;
        for (const qint8 q : quantities)
            t += q < 0 ? 0 : q;
        return t;
    }
};

// What the sales need to know of a stock item, kept in memory while the shop is made.
struct Item {
    qint64 id = 0;
    int department = 0;
    QString code, barcode, name, type, unit, brand, season, supplier;
    double cost = 0, price = 0;
    int sizeSet = -1;          // index into sizeSets(); -1 without sizes
    QList<int> colours;        // indexes into kColours
};

// Every draw comes from one mt19937 seeded with scale.seed. As long as the steps run in the same
// order, the same seed gives the same shop with the same standard library.
class Generator {
public:
    Generator(Database& db, const ShopScale& scale, const std::function<void(const QString&)>& progress)
        : m_db(db), m_scale(scale), m_progress(progress), m_rng(scale.seed)
    {
    }

    ShopCounts run()
    {
        dictionaries();
        stock();
        if (m_scale.purchases)
            purchases();
        members();
        sales();
        return m_counts;
    }

private:
    // Both bounds are inclusive, so uniform(0, 99) has 100 outcomes.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    template <class T>
    const T& pick(const QList<T>& list) { return list.at(uniform(0, int(list.size()) - 1)); }
    // Counts back 365 days per year, at least one year, and adds one day so lastDay is included.
    // With one year the range is lastDay minus 364 through lastDay, which is 365 days.
    QDate firstDay() const { return m_scale.lastDay.addDays(-365 * std::max(1, m_scale.years) + 1); }
    QDate randomDay() { return firstDay().addDays(uniform(0, int(firstDay().daysTo(m_scale.lastDay)))); }
    void say(const QString& what)
    {
        if (m_progress)
            m_progress(what);
    }

    void dictionaries()
    {
        say(u"dictionaries"_s);
        Writer w(m_db);
        // At least one department is written even if the scale asks for none or fewer, which
        // matches the department count used by stock.
        BulkInsert dept(w, u"部门设置"_s, {u"部门名称"_s, u"密码"_s});
        for (int i = 0; i < std::max(1, m_scale.departments); ++i)
            dept.add({departmentName(i), u""_s});
        BulkInsert season(w, u"季节"_s, {u"季节名称"_s, u"代码"_s});
        // Season codes are unpadded ("1" to "5"), unlike the two-digit codes of colours, brands
        // and types. The type, brand and season codes on stock items repeat these formats.
        for (int i = 0; i < kSeasons.size(); ++i)
            season.add({kSeasons.at(i), u"%1"_s.arg(i + 1)});
        BulkInsert colour(w, u"服装颜色"_s, {u"颜色名称"_s, u"代码"_s});
        for (int i = 0; i < kColours.size(); ++i)
            colour.add({kColours.at(i), u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))});
        BulkInsert brand(w, u"品牌"_s, {u"品牌名称"_s, u"代码"_s});
        for (int i = 0; i < kBrands.size(); ++i)
            brand.add({kBrands.at(i), u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))});
        BulkInsert type(w, u"商品类型"_s, {u"类别名称"_s, u"代码"_s});
        for (int i = 0; i < kTypes.size(); ++i)
            type.add({kTypes.at(i), u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))});
        BulkInsert unit(w, u"计量单位"_s, {u"计量单位名称"_s});
        for (const QString& u : kUnits)
            unit.add({u});
        BulkInsert supplier(w, u"供应商"_s, {u"编号"_s, u"供应商名称"_s, u"联系人"_s, u"电话"_s, u"地址"_s, u"备注"_s,
                                            u"简拼"_s, u"开户行"_s, u"账号"_s, u"进货折扣"_s});
        // Twenty suppliers. Their names fill m_suppliers, which newGoods picks from, so this step
        // must come before stock.
        for (int i = 1; i <= 20; ++i) {
            const QString name = u"广州%1号服饰有限公司"_s.arg(i);
            m_suppliers << name;
            supplier.add({u"G%1"_s.arg(i, 3, 10, QLatin1Char('0')), name, pick(kSurnames) + u"经理"_s,
                          u"020-8%1"_s.arg(uniform(1000000, 9999999)), u"广州市白云区"_s, u""_s,
                          u"GZFS"_s, u""_s, u""_s, 1.0});
        }
        BulkInsert memberType(w, u"会员类型"_s, {u"类型名称"_s, u"会员折扣"_s, u"租借期限"_s, u"限借数量"_s});
        memberType.add({u"普通会员"_s, 1.0, 0.0, 0.0});
        memberType.add({u"银卡会员"_s, 0.95, 0.0, 0.0});
        memberType.add({u"金卡会员"_s, 0.9, 0.0, 0.0});

        QStringList sizeNames;
        QStringList sizeCols{u"尺码名称"_s};
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            sizeCols << sizeSlotColumn(slot);
        sizeCols << u"默认"_s;
        BulkInsert sets(w, u"服装尺码"_s, sizeCols);
        for (const SizeSetDef& s : sizeSets()) {
            QVariantList row{s.name};
            for (int slot = 1; slot <= kSizeSlots; ++slot)
                row << (slot <= s.labels.size() ? s.labels.at(slot - 1) : u""_s);
            row << false;
            sets.add(row);
            // Size codes follow first appearance across the sets: S, M, L, XL, XXL and XXXL get 01
            // to 06, XS gets 07 since S is already listed, and the 24 distinct labels end at 24.
            for (const QString& l : s.labels)
                if (!sizeNames.contains(l))
                    sizeNames << l;
        }
        BulkInsert size(w, u"尺码"_s, {u"尺码名称"_s, u"代码"_s});
        for (int i = 0; i < sizeNames.size(); ++i)
            size.add({sizeNames.at(i), u"%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'))});
        w.finish();
    }

    // One goods code per "goods", stocked in every department.
    void stock()
    {
        say(u"stock items"_s);
        const int departments = std::max(1, m_scale.departments);
        QStringList itemCols = {u"服装编码"_s, u"服装名称"_s, u"助记符"_s, u"所属部门"_s, u"厂家"_s, u"进货日期"_s,
                                u"进货价格"_s, u"销售价格"_s, u"库存总量"_s, u"备注"_s, u"状态"_s, u"品牌"_s,
                                u"商品类型"_s, u"计量单位"_s, u"季节"_s, u"所属尺码名称"_s, u"库存上限"_s,
                                u"库存下限"_s, u"会员价格"_s, u"颜色尺码设置"_s, u"进货折扣"_s, u"提成金额"_s,
                                u"图片"_s, u"类型代码"_s, u"品牌代码"_s, u"季节代码"_s, u"颜色名"_s, u"颜色代码"_s,
                                u"尺码名"_s, u"尺码代码"_s, u"条形码"_s};
        QStringList rowCols{u"编号"_s, u"颜色"_s};
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            rowCols << sizeSlotColumn(slot);

        // The attributes first, so that the items can be written in one go and their
        // colour rows after them, once the keys are known.
        m_items.reserve(m_scale.stockItems);
        QList<QList<ColourRowData>> colourRows;
        colourRows.reserve(m_scale.stockItems);
        {
            Writer w(m_db);
            BulkInsert items(w, u"销售库存"_s, itemCols);
            Item goods;
            MatrixMode mode = MatrixMode::ColourAndSize;
            // Items are interleaved by department. With 3 departments, items 0, 1 and 2 share
            // goods 0 in departments 0, 1 and 2, and item 3 starts goods 1.
            for (int i = 0; i < m_scale.stockItems; ++i) {
                const int d = i % departments;
                if (d == 0) {
                    goods = newGoods(i / departments);
                    // The mode is drawn once per goods, not per department: 85% colour and size,
                    // and 5% each for size only, colour only and no matrix.
                    const int m = uniform(0, 99);
                    mode = m < 85 ? MatrixMode::ColourAndSize
                                  : (m < 90 ? MatrixMode::SizeOnly
                                            : (m < 95 ? MatrixMode::ColourOnly : MatrixMode::NoMatrix));
                    if (mode == MatrixMode::SizeOnly)
                        goods.colours = {};
                    if (mode == MatrixMode::ColourOnly || mode == MatrixMode::NoMatrix)
                        goods.sizeSet = -1;
                    if (mode == MatrixMode::NoMatrix)
                        goods.colours = {};
                }
                Item item = goods;
                item.department = d;
                // The barcode adds the department as two digits to the goods code, so goods
                // "B000027" in department 1 gets "B00002701".
                item.barcode = goods.code + u"%1"_s.arg(d, 2, 10, QLatin1Char('0'));

                // Colour rows and the total they make; some goods are sold out, a few oversold.
                QList<ColourRowData> rows;
                double total = 0;
                // Sold-out status is drawn per department item. A sold-out matrix item gets
                // all-zero quantities and a total of 0.
                const bool soldOut = chance(0.05);
                const QStringList labels = item.sizeSet >= 0 ? sizeSets().at(item.sizeSet).labels : QStringList{};
                const auto addRow = [&](const QString& colour, int slotCount) {
                    ColourRowData row{colour, {}};
                    for (int slot = 1; slot <= kSizeSlots; ++slot) {
                        if (slot <= slotCount) {
                            const int q = soldOut ? 0 : uniform(0, 6);
                            total += q;
                            row.quantities[slot - 1] = qint8(q);
                        } else {
                            row.quantities[slot - 1] = -1;
                        }
                    }
                    rows << row;
                };
                // The stock total is the sum of the quantities written in the colour rows.
                // Colour-only goods use one slot per colour, and size-only goods one row under the
                // colour "无".
                if (mode == MatrixMode::ColourAndSize) {
                    for (int c : item.colours)
                        addRow(kColours.at(c), int(labels.size()));
                } else if (mode == MatrixMode::SizeOnly) {
                    addRow(u"无"_s, int(labels.size()));
                } else if (mode == MatrixMode::ColourOnly) {
                    for (int c : item.colours)
                        addRow(kColours.at(c), 1);
                } else {
                    // Goods without a matrix have no colour rows. Their total is 1 to 40, or if
                    // sold out 0, with one in five of those -1 (oversold).
                    total = soldOut ? (chance(0.2) ? -1 : 0) : uniform(1, 40);
                }
                colourRows << rows;

                const QString setName = item.sizeSet >= 0 ? sizeSets().at(item.sizeSet).name
                                                          : (mode == MatrixMode::ColourOnly ? u"无"_s : u""_s);
                items.add({item.code, item.name, u"PY%1"_s.arg(i / departments), departmentName(d), item.supplier,
                           dateText(randomDay()), item.cost, item.price, total, u""_s, u""_s, item.brand, item.type,
                           item.unit, item.season, setName, 100.0, 5.0, round2(item.price * 0.9),
                           matrixModeText(mode), 1.0, double(uniform(0, 10)), u""_s,
                           u"%1"_s.arg(kTypes.indexOf(item.type) + 1, 2, 10, QLatin1Char('0')),
                           u"%1"_s.arg(kBrands.indexOf(item.brand) + 1, 2, 10, QLatin1Char('0')),
                           u"%1"_s.arg(kSeasons.indexOf(item.season) + 1), u""_s, u""_s, u""_s, u""_s,
                           item.barcode});
                m_items << item;
                m_modes << mode;
            }
            w.finish();
            m_counts.stockItems = items.count();
        }
        // The keys are read back after the items are committed. The colour rows below need them
        // and could not be written in the same pass.
        const QList<qint64> ids = lastKeys(m_db, u"销售库存"_s, u"ID"_s, m_items.size());
        for (int i = 0; i < m_items.size() && i < ids.size(); ++i)
            m_items[i].id = ids.at(i);

        say(u"colour rows"_s);
        Writer w(m_db);
        BulkInsert rows(w, u"尺码汇总"_s, rowCols);
        for (int i = 0; i < m_items.size(); ++i) {
            for (const ColourRowData& row : colourRows.at(i))
                rows.add(row.row(m_items.at(i).id));
        }
        w.finish();
        m_counts.colourRows = rows.count();
        // Kept for purchases, which reuses the same quantities for its detail rows.
        m_colourRows = std::move(colourRows);
        // Groups item indexes by department for sales, which draws each bill's lines from one
        // department.
        m_itemsOf.resize(departments);
        for (int i = 0; i < m_items.size(); ++i)
            m_itemsOf[m_items.at(i).department] << i;
    }

    Item newGoods(int g)
    {
        Item item;
        item.type = pick(kTypes);
        item.brand = pick(kBrands);
        item.season = pick(kSeasons);
        item.unit = item.type == u"裤子"_s ? u"条"_s : (item.type == u"鞋"_s ? u"双"_s : u"件"_s);
        item.supplier = pick(m_suppliers);
        // The code is a letter from the goods number mod 26 and the number padded to six digits,
        // for example g = 27 gives "B000027". The seven characters match the width of the goods
        // code in the scan benchmark's barcode layout.
        item.code = u"%1%2"_s.arg(QChar(u'A' + g % 26)).arg(g, 6, 10, QLatin1Char('0'));
        item.name = item.brand + item.type + u"%1款"_s.arg(g % 1000);
        item.cost = round2(real(20, 400));
        // The price is the cost times 1.8 rounded to a whole amount, for example 55.50 gives
        // 99.90, which rounds to 100.
        item.price = std::round(item.cost * 1.8);
        if (item.type == u"鞋"_s)
            item.sizeSet = 3;
        else if (item.type == u"童装"_s)
            item.sizeSet = 2;
        else if (item.type == u"配饰"_s)
            item.sizeSet = -1;
        else
            item.sizeSet = uniform(0, 1);
        // Each goods has the requested colours plus -1, 0 or 1, kept between 1 and the 12 known
        // colours. With 6 that gives 5 to 7 distinct colours, taken from a shuffled list.
        const int colours = std::max(1, std::min<int>(int(kColours.size()), m_scale.coloursPerItem + uniform(-1, 1)));
        QList<int> all;
        for (int c = 0; c < kColours.size(); ++c)
            all << c;
        std::shuffle(all.begin(), all.end(), m_rng);
        item.colours = all.mid(0, colours);
        return item;
    }

    // The purchase each stock item came from, with its colour rows.
    void purchases()
    {
        say(u"purchases"_s);
        const QStringList cols = {u"服装编码"_s, u"服装名称"_s, u"助记符"_s, u"所属部门"_s, u"厂家"_s, u"进货日期"_s,
                                  u"品牌"_s, u"商品类型"_s, u"计量单位"_s, u"季节"_s, u"颜色尺码设置"_s,
                                  u"所属尺码名称"_s, u"条形码"_s, u"进货数量"_s, u"进货价格"_s, u"进货折扣"_s,
                                  u"进货金额"_s, u"销售价格"_s, u"会员价格"_s, u"库存上限"_s, u"库存下限"_s,
                                  u"提成金额"_s, u"状态"_s, u"备注"_s, u"图片"_s};
        QList<double> quantities;
        {
            Writer w(m_db);
            BulkInsert rows(w, u"商品资料"_s, cols);
            for (int i = 0; i < m_items.size(); ++i) {
                const Item& item = m_items.at(i);
                double qty = 0;
                for (const ColourRowData& r : m_colourRows.at(i))
                    qty += r.total();
                // Purchases at least the stock on hand plus 0 to 10, so a sold-out item still
                // records a purchase of 1 to 11.
                qty = std::max(qty, 1.0) + uniform(0, 10);
                quantities << qty;
                const QString setName = item.sizeSet >= 0 ? sizeSets().at(item.sizeSet).name : u""_s;
                rows.add({item.code, item.name, u""_s, departmentName(item.department), item.supplier,
                          dateText(randomDay()), item.brand, item.type, item.unit, item.season,
                          matrixModeText(m_modes.at(i)), setName, item.barcode, qty, item.cost, 1.0,
                          round2(qty * item.cost), item.price, round2(item.price * 0.9), 100.0, 5.0, 0.0, u""_s,
                          u""_s, u""_s});
            }
            w.finish();
            m_counts.purchases = rows.count();
        }
        // The purchase table's key column is read by the name "id". Detail rows copy each item's
        // colour rows under its purchase key.
        const QList<qint64> ids = lastKeys(m_db, u"商品资料"_s, u"id"_s, m_items.size());
        QStringList rowCols{u"编号"_s, u"颜色"_s};
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            rowCols << sizeSlotColumn(slot);
        Writer w(m_db);
        BulkInsert rows(w, u"进货尺码明细"_s, rowCols);
        for (int i = 0; i < m_items.size() && i < ids.size(); ++i) {
            for (const ColourRowData& row : m_colourRows.at(i))
                rows.add(row.row(ids.at(i)));
        }
        w.finish();
    }

    void members()
    {
        if (m_scale.members <= 0)
            return;
        say(u"members"_s);
        static const QStringList types = {u"普通会员"_s, u"银卡会员"_s, u"金卡会员"_s};
        Writer w(m_db);
        BulkInsert rows(w, u"会员资料"_s,
                        {u"卡号"_s, u"姓名"_s, u"性别"_s, u"类型"_s, u"押金"_s, u"积分"_s, u"累计消费"_s,
                         u"消费次数"_s, u"证件类型"_s, u"证件号码"_s, u"联系电话"_s, u"生日"_s, u"办卡日期"_s,
                         u"状态"_s, u"备注"_s});
        for (int i = 0; i < m_scale.members; ++i) {
            // Card numbers are "8" and the member's position padded to seven digits, so the first
            // is "80000001".
            const QString card = u"8%1"_s.arg(i + 1, 7, 10, QLatin1Char('0'));
            const QString name = pick(kSurnames) + pick(kGiven);
            // 70% ordinary, and the rest split evenly, about 15% each silver and gold. The
            // discounts match the member types written in dictionaries.
            const int type = uniform(0, 9) < 7 ? 0 : (uniform(0, 1) ? 1 : 2);
            m_members.append({card, name, type == 0 ? 1.0 : (type == 1 ? 0.95 : 0.9)});
            rows.add({card, name, chance(0.6) ? u"女"_s : u"男"_s, types.at(type), round2(real(0, 500)),
                      double(uniform(0, 2000)), round2(real(0, 20000)), uniform(0, 80), u"身份证"_s, u""_s,
                      u"13%1"_s.arg(uniform(100000000, 999999999)),
                      dateText(QDate(uniform(1960, 2005), uniform(1, 12), uniform(1, 28))), dateText(randomDay()),
                      u"正常"_s, u""_s});
        }
        w.finish();
        m_counts.members = rows.count();
    }

    // Bills day after day; each line sells one piece (sometimes two, sometimes a return)
    // of an item of the bill's department. The stock is not booked down.
    void sales()
    {
        // Without items there is nothing to sell, so an empty stock yields no bills even when
        // bills per day are asked for.
        if (m_scale.billsPerDay <= 0 || m_items.isEmpty())
            return;
        say(u"sales"_s);
        Writer w(m_db);
        BulkInsert bills(w, u"销售汇总"_s,
                         {u"单号"_s, u"应收金额"_s, u"卡内扣除"_s, u"刷银联卡"_s, u"挂帐"_s, u"优惠券"_s, u"现金"_s,
                          u"操作员"_s, u"顾客姓名"_s, u"销售时间"_s, u"时间"_s, u"结帐状态"_s, u"备注"_s});
        BulkInsert lines(w, u"销售管理"_s,
                         {u"单据号"_s, u"ID"_s, u"服装编码"_s, u"条形码"_s, u"服装名称"_s, u"颜色"_s, u"尺码"_s,
                          u"尺码号"_s, u"定价"_s, u"数量"_s, u"折扣"_s, u"合计"_s, u"进货价格"_s, u"营业员"_s,
                          u"推销员"_s, u"会员卡号"_s, u"销售日期"_s, u"时间"_s, u"商品类型"_s, u"所属部门"_s,
                          u"计量单位"_s, u"品牌"_s, u"季节"_s, u"厂家"_s});
        BulkInsert spend(w, u"会员消费"_s, {u"卡号"_s, u"消费金额"_s, u"所得积分"_s, u"消费时间"_s});

        for (QDate day = firstDay(); day <= m_scale.lastDay; day = day.addDays(1)) {
            // The daily count varies between 70% and 130% of billsPerDay, for example 100 gives 70
            // to 130 bills.
            const int count = std::max(0, int(std::lround(m_scale.billsPerDay * real(0.7, 1.3))));
            const QString dayText = dateText(day);
            // Opening hours 09:00 to 22:00, bills in time order.
            QList<int> seconds;
            for (int b = 0; b < count; ++b)
                seconds << uniform(9 * 3600, 22 * 3600 - 1);
            // Times are sorted before numbering, so bill numbers rise with the time of day.
            std::sort(seconds.begin(), seconds.end());
            for (int b = 0; b < count; ++b) {
                // The number is the day's digits, a '0', then 1000 plus the bill's position, so
                // the sixth bill of a day ends in "01005".
                const QString number = day.toString(u"yyyyMMdd"_s) + u'0' + QString::number(1000 + b);
                const QString time = QTime(0, 0).addSecs(seconds.at(b)).toString(u"HH:mm:ss"_s);
                const int dept = uniform(0, int(m_itemsOf.size()) - 1);
                // A department with no items (more departments than items) loses that bill rather
                // than picking elsewhere.
                if (m_itemsOf.at(dept).isEmpty())
                    continue;
                const Member* member = (!m_members.isEmpty() && chance(0.3)) ? &pick(m_members) : nullptr;
                const double discount = member ? member->discount : 1.0;
                const QString clerk = u"店员%1"_s.arg(dept * 3 + uniform(1, 3));
                double due = 0;
                // Lines per bill range from 1 to 2 * linesPerBill - 1, which averages
                // linesPerBill. For example 4 gives 1 to 7.
                const int lineCount = uniform(1, std::max(1, 2 * m_scale.linesPerBill - 1));
                for (int l = 0; l < lineCount; ++l) {
                    const int index = pick(m_itemsOf.at(dept));
                    const Item& item = m_items.at(index);
                    QString colour = u""_s, size = u""_s;
                    int slot = 0;
                    // Goods without colours or sizes get empty colour and size and slot 0.
                    // Otherwise the slot is the 1-based position of the chosen size label.
                    if (!item.colours.isEmpty())
                        colour = kColours.at(pick(item.colours));
                    if (item.sizeSet >= 0) {
                        const QStringList& labels = sizeSets().at(item.sizeSet).labels;
                        slot = uniform(1, int(labels.size()));
                        size = labels.at(slot - 1);
                    }
                    // 3% of lines are returns of one piece. Of the rest, 10% sell two and the
                    // others one.
                    const double qty = chance(0.03) ? -1 : (chance(0.1) ? 2 : 1);
                    // Each line is rounded on its own and the bill total rounded again, so the
                    // total is the sum of the cents shown on the lines. The member discount is
                    // applied to every line.
                    const double amount = round2(item.price * qty * discount);
                    due += amount;
                    lines.add({number, item.id, item.code, item.barcode, item.name, colour, size, slot, item.price,
                               qty, discount, amount, item.cost, clerk, u""_s, member ? member->card : u""_s,
                               dayText, time, item.type, departmentName(dept), item.unit, item.brand, item.season,
                               item.supplier});
                }
                due = round2(due);
                // The whole amount due is booked as cash. The other payment columns stay 0.
                bills.add({number, due, 0.0, 0.0, 0.0, 0.0, due, u"admin"_s, member ? member->name : u""_s, dayText,
                           time, u""_s, u""_s});
                if (member)
                    spend.add({member->card, due, std::floor(due / 10.0), dayText});
            }
        }
        w.finish();
        m_counts.bills = bills.count();
        m_counts.saleLines = lines.count();
    }

    struct Member {
        QString card;
        QString name;
        double discount = 1.0;
    };

    Database& m_db;
    ShopScale m_scale;
    std::function<void(const QString&)> m_progress;
    std::mt19937 m_rng;
    ShopCounts m_counts;
    QStringList m_suppliers;
    QList<Item> m_items;
    // Parallel to m_items: entry i is the matrix mode of item i, read again by purchases.
    QList<MatrixMode> m_modes;
    // Parallel to m_items as well: entry i holds item i's colour rows, empty for goods without a
    // matrix.
    QList<QList<ColourRowData>> m_colourRows;
    QList<QList<int>> m_itemsOf;   // item indexes by department
    QList<Member> m_members;
};

} // namespace

ShopCounts generateShop(Database& db, const ShopScale& scale, const std::function<void(const QString&)>& progress)
{
    const ShopCounts counts = Generator(db, scale, progress).run();
    // a bulk load changes the sizes the planner goes by
    db.analyze();
    return counts;
}

} // namespace qm::bench
