#pragma once

// The till that is a program of its own (tests/sales/tools/bill_saver.cpp), built beside the
// test programs.

#include <QCoreApplication>
#include <QString>

namespace qm::test {

inline QString billSaverProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qm_bill_saver");
}

} // namespace qm::test
