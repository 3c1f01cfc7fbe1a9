/*
 * Builds a window test's shop (database, then the data module holding its connection, then login
 * window) and tears it down in the reverse order.
 */
#include "tests/support/WindowFixture.h"

#include "core/base/Clock.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"

namespace qm::test {

void WindowFixture::openShop(Engine engine)
{
    database = std::make_unique<TestDatabase>(engine);
    dm = std::make_unique<TDataModule1>();
    dm->useConnection(database->release());
    // Forgets what the data module reported while taking the connection.
    ui.clear();
    ensureForm(frmLogin);
}

void WindowFixture::closeShop()
{
    destroyAllForms();
    dm.reset();
    database.reset();
    Clock::clearTestNow();
}

} // namespace qm::test
