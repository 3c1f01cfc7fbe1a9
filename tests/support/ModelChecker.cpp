/*
 * Turns model faults reported by QAbstractItemModelTester as "qt.modeltest" warnings into test
 * failures. The first live checker installs the message handler and the last one destroyed
 * restores the previous handler; all other messages pass on to it.
 */
#include "tests/support/ModelChecker.h"

#include <QtMessageHandler>
#include <cstring>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

QtMessageHandler g_previous = nullptr;
int g_checkers = 0;

void failOnModelFault(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && context.category && std::strcmp(context.category, "qt.modeltest") == 0) {
        ADD_FAILURE() << "model tester: " << message.toStdString();
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

ModelChecker::ModelChecker(QAbstractItemModel* model)
{
    if (g_checkers++ == 0)
        g_previous = qInstallMessageHandler(failOnModelFault);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelChecker::~ModelChecker()
{
    // The tester goes first, while this handler is still installed.
    m_tester.reset();
    if (--g_checkers == 0)
        qInstallMessageHandler(g_previous);
}

} // namespace qm::test
