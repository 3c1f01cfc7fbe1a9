#pragma once

#include <QAbstractItemModelTester>

#include <memory>

class QAbstractItemModel;

namespace qm::test {

// Qt's model tester over a model for as long as this lives, with every fault it finds
// failing the running test (in its warning mode it would only print them).
class ModelChecker {
public:
    explicit ModelChecker(QAbstractItemModel* model);
    ~ModelChecker();
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

private:
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace qm::test
