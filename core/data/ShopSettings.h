#pragma once

#include <QString>

#include <optional>

namespace qm {

class Database;

// The shop's one row of [系统信息] as the windows read it. A database without the row
// reads as an unnamed shop with every switch off.
struct ShopSettings {
    bool found = false;
    QString shopName;                        // 店铺名称
    int receiptCopies = 0;                   // 打印票据次数
    std::optional<double> defaultDiscount;   // 默认折扣; none when the row holds none
    int pointsRate = 0;                      // 消费金额: the spend that earns a point
    bool stackedDiscount = false;            // 打印票据 "是": the member discount stacks
    bool roundAmounts = false;               // 四舍五入 "是"
};

ShopSettings readShopSettings(Database& db);

} // namespace qm
