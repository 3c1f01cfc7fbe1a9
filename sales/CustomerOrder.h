#pragma once

#include "core/data/SqlText.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class Database;

// Customer orders [顾客订货]: goods a customer reserves with a deposit.

// One order as the order window's boxes hold it.
struct OrderTexts {
    QString goodsCode;   // 产品编码
    QString colour;      // 产品颜色
    QString size;        // 产品尺码
    QString quantity;    // 订货数量
    QString deposit;     // 预付金额; empty counts as "0"
    QString note;        // 备注信息, stored as 顾客姓名
    QString phone;       // 电话姓名, stored as 联系电话
    QDate orderDate;     // 订货日期
};

// Why an order is not written: the message and the box to focus. An empty box is a
// warning, a box that holds no number an error.
struct OrderRefusal {
    QString message;
    QString box;   // "code", "colour", "quantity", "deposit"
    bool notANumber = false;
};

// The checks in the window's order, then the quantity and the deposit as numbers.
std::optional<OrderRefusal> checkOrder(const OrderTexts& order);
// Writes the order (checked first; an empty deposit becomes 0) and gives its ID.
qint64 saveOrder(Database& db, const OrderTexts& order, const QString& operatorName);

// The colours of the colour list, in table order.
QStringList orderColours(Database& db);

// What both order tickets print: the boxes as typed, the title and the moment of printing
// (the ticket's order date is the day it is printed, not the date picked).
struct OrderTicketData {
    OrderTexts order;
    QString title;   // the receipt title of the login state
    QDateTime printedAt;
};
// The receipt port's lines, GBK, without line ends (the three feed lines included).
QList<QByteArray> orderTicketPortLines(const OrderTicketData& t);
// The Windows printer's lines, without the two empty lines at the end.
QList<QString> orderTicketPrinterLines(const OrderTicketData& t);

// The order list, oldest order first.
SqlStatement ordersStatement();
// The order query dialog's fields, in its drop-down order.
QStringList orderQueryFields();
// One field equal to the value box, or 订货日期 equal to the picked date; nullopt for a
// field not in the list.
std::optional<SqlStatement> orderQueryStatement(const QString& field, const QString& value, const QDate& day);

} // namespace qm
