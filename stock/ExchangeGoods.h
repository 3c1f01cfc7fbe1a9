#pragma once

#include "core/data/SqlText.h"

#include <QString>

#include <optional>

namespace qm {

class Database;

// The exchange catalogue [兑换商品]: goods members take for points, kept apart from stock.

// The whole catalogue, ordered by code.
SqlStatement exchangeGoodsStatement();
// The items whose code (or name) equals the typed text exactly.
SqlStatement exchangeGoodsByCode(const QString& code);
SqlStatement exchangeGoodsByName(const QString& name);

// One catalogue item as the edit dialog's boxes hold it.
struct ExchangeGoodsTexts {
    QString code;       // 商品编号
    QString name;       // 商品名称
    QString quantity;   // 库存总量
    QString points;     // 兑换积分
    QString amount;     // 兑换金额
};

// The values to write: the three numbers parsed (an empty box counts as 0).
struct ExchangeGoodsValues {
    double quantity = 0;
    double points = 0;
    double amount = 0;
};

// Why an item cannot be written: a message in the window's words, shown as an error.
struct ExchangeGoodsRefusal {
    QString message;
    QString field;   // the field whose box to focus
};

// An item needs a code or a name; its numbers must be numbers within their boxes' sizes,
// and its points and amount 0 or more (belowZeroMessage of 兑换积分 or 兑换金额).
// Given what the dialog showed (修改), a number box left as shown is not checked: it is
// not written (updateExchangeGoods), so a figure stored beyond its box (data carried over)
// does not stop a change of something else; its value stays 0.
std::optional<ExchangeGoodsRefusal> checkExchangeGoods(const ExchangeGoodsTexts& texts,
                                                       ExchangeGoodsValues* values = nullptr,
                                                       const ExchangeGoodsTexts* shown = nullptr);

// 修改 of the item with this [id]: writes the boxes that differ from what the dialog showed
// (`values` are the checked numbers of `now`). The points exchange lowers the quantity at
// the till while the dialog is open, so a changed quantity goes in as the difference from
// the one shown, by a relative update, and an unchanged one is not written at all. False,
// with nothing written, when the item is gone.
bool updateExchangeGoods(Database& db, qint64 id, const ExchangeGoodsTexts& shown, const ExchangeGoodsTexts& now,
                         const ExchangeGoodsValues& values);

} // namespace qm
