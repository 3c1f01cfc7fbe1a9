#pragma once

#include "core/data/SqlText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qm {

class Database;

// The four money registers kept by hand: receipts from customers, payments to suppliers,
// bank deposits and bank withdrawals.
enum class CashRegister { Receipts, Payments, Deposits, Withdrawals };

struct RegisterColumn {
    QString field;
    int width = 64;
    enum class Footer { None, Count, Sum } footer = Footer::None;
};

struct RegisterSpec {
    QString table;            // 收款管理 ...
    QString caption;          // the window's caption
    QString excelTitle;       // 收款管理表 ...
    QList<RegisterColumn> columns;
    QString partyField;       // 客户 / 供应商; empty for the bank registers
    QString partyTable;       // 批发商 / 供应商
    QString partyNameField;   // 批发商名称 / 供应商名称
    QString accountField;     // 收款账号 / 付款账号 / 存入账号 / 取款账号
    bool cashAccount = false; // "现金" heads the account pick list
    bool operatorOnNewRow = false;
};

const RegisterSpec& registerSpec(CashRegister kind);

// Every row, newest date first.
SqlStatement registerAllStatement(const RegisterSpec& spec);

// The query dialog of the receipts and payments registers: the party anywhere in the
// name, the account exactly, the date range when ticked; none of them: every row.
struct RegisterQuery {
    QString party;
    QString account;
    bool byDate = false;
    QDate from;
    QDate to;
};
SqlStatement registerQueryStatement(const RegisterSpec& spec, const RegisterQuery& q);
// The deposits and withdrawals of a period (none when the first day is after the last).
SqlStatement registerPeriodStatement(const RegisterSpec& spec, const QDate& from, const QDate& to);

// The pick lists: the parties in table order; the accounts ("现金" first where it applies,
// then the banks in table order).
QStringList registerParties(Database& db, const RegisterSpec& spec);
QStringList registerAccounts(Database& db, const RegisterSpec& spec);

// A typed cell as it is stored: amounts must be numbers and dates dates ("yyyy-mm-dd");
// blank text leaves either empty. Other fields are taken as typed. nullopt with the
// refusal in *refusal.
std::optional<QVariant> registerCellValue(const QString& field, const QString& text, QString* refusal);

} // namespace qm
