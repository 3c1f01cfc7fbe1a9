#pragma once

// A receipt as the POS leaves it for the custom template: the rows of [打印表] and the
// variables the checkout fills, for the preview and designer tests and their screenshots.

#include "core/platform/Report.h"

#include <QPair>

namespace qm::test {

using namespace Qt::StringLiterals;

inline ReportRows sampleReceiptRows()
{
    ReportRows rows;
    rows.fields = {u"条形码"_s, u"产品货号"_s, u"产品名称"_s, u"颜色"_s, u"尺码"_s, u"单位"_s,
                   u"单价"_s,   u"数量"_s,     u"折扣"_s,     u"合计"_s, u"打折价"_s, u"操作员"_s};
    rows.rows = {
        {u"A1001"_s, u"A1001"_s, u"纯棉圆领T恤"_s, u"白"_s, u"L"_s, u"件"_s, 89.0, 2.0, 0.9, 178.0, 160.2, u"店员甲"_s},
        {u"B2002"_s, u"B2002"_s, u"修身牛仔裤"_s, u"蓝"_s, u"30"_s, u"条"_s, 199.0, 1.0, 0.9, 199.0, 179.1, u"店员甲"_s},
        {u"C3003"_s, u"C3003"_s, u"运动袜"_s, u"黑"_s, u"均码"_s, u"双"_s, 15.0, 1.0, 1.0, 15.0, 15.0, u"店员甲"_s},
    };
    return rows;
}

inline QList<QPair<QString, QString>> sampleReceiptVariables()
{
    return {{u"dyTime"_s, u"2026-05-01 10:30"_s}, {u"dyDh"_s, u"20260501007"_s}, {u"dySy"_s, u"店员甲"_s},
            {u"dyHy"_s, u"VIP0088"_s},           {u"dyYe"_s, u"356.50"_s},      {u"dyJf"_s, u"1250"_s},
            {u"dyJfbc"_s, u"35"_s},              {u"dyYs"_s, u"354.30"_s},      {u"dySk"_s, u"0"_s},
            {u"dyKk"_s, u"0"_s},                 {u"dyYhq"_s, u"0"_s},          {u"dyGz"_s, u"0"_s},
            {u"dySlhj"_s, u"4"_s},               {u"dyTxy"_s, u"小王"_s},       {u"dyGkzf"_s, u"400"_s},
            {u"dyZl"_s, u"45.70"_s}};
}

} // namespace qm::test
