#pragma once

// Fills a database of either engine with the data of a shop at a chosen scale, for the
// benchmarks: dictionaries, stock items with their colour rows, the purchases they came
// from, members, and sales bills with their lines day after day over years (the sales
// do not book the stock down). The same seed gives the same shop.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace qm {
class Database;
}

namespace qm::bench {

struct ShopScale {
    int departments = 3;
    int stockItems = 5000;        // [销售库存] rows, spread over the departments
    int coloursPerItem = 3;       // [尺码汇总] rows per item (items without a matrix have none)
    bool purchases = true;        // a [商品资料] row per stock item, with its colour rows
    int members = 2000;
    int years = 2;                // sales run over this many years up to the last day
    int billsPerDay = 60;         // [销售汇总] rows per day, over all departments
    int linesPerBill = 3;         // average [销售管理] rows per bill (1 .. 2x-1)
    std::uint32_t seed = 20261214;
    QDate lastDay = QDate(2026, 12, 14);

    // A shop of a few departments, as a benchmark that does not care about sales wants it.
    static ShopScale stockOnly(int stockItems)
    {
        ShopScale s;
        s.stockItems = stockItems;
        s.purchases = false;
        s.members = 0;
        s.billsPerDay = 0;
        return s;
    }
};

struct ShopCounts {
    qint64 stockItems = 0;
    qint64 colourRows = 0;
    qint64 purchases = 0;
    qint64 members = 0;
    qint64 bills = 0;
    qint64 saleLines = 0;
};

// Writes the shop into a database whose schema is installed and whose shop tables are
// empty (the shipped rows may be there). Rows go in bulk: multi-row inserts, a
// transaction per few thousand rows. `progress` (optional) hears of each table as it
// is filled. Throws DbError.
ShopCounts generateShop(Database& db, const ShopScale& scale,
                        const std::function<void(const QString&)>& progress = {});

} // namespace qm::bench
