#pragma once

// The processes of the load run, each a program of its own on its own connection: a till
// (the POS window), the wholesale desk (the wholesale window), the recharge desk (the
// member recharge window) and the back office (the sales queries, the daily report and
// the stock query). Each drives its windows through their boxes and keys for a fixed
// time at a fixed pace and writes one line per event to standard output:
//
//   ok <action> <ms>                       an action that showed its result
//   fail <action> <ms> <why> <message>     one that did not (why: connection, uncertain,
//                                          refused, none)
//   bill <number> <receivable> <from card> <card> <lines> <quantity> <amount>
//                                          a bill the window said it stored
//   uncertain <number> <receivable> <from card> <card> <lines> <quantity> <amount>
//                                          a bill whose commit went unanswered
//   recharge <card> <amount> <bonus> <points>
//   uncertain-recharge <card> <amount> <bonus> <points>
//   done

#include "core/data/Database.h"

#include <QString>

#include <cstdint>

namespace qm::bench {

struct RoleOptions {
    QString role;             // till, wholesale, recharge, office
    int index = 0;            // this process's share of the goods: stock item ID % parts
    int parts = 1;
    QString department;       // where the tills sell from
    qint64 startAt = 0;       // ms since the epoch: every process starts its run then,
                              // once all have loaded what they sell
    int seconds = 60;
    int paceMs = 4000;        // a bill (a recharge, a report) every paceMs
    std::uint32_t seed = 1;
    ConnectionParams params;
};

// Runs the role to its end; the exit code of the process.
int runRole(const RoleOptions& options);

} // namespace qm::bench
