// Every window of both programs on a 1024x768 screen: shown at its size (a maximised one
// filling the screen less a task bar), the window fits the screen and every control, the
// buttons of its tool rows first of all, lies whole inside it. The windows come from the registry ensureForm fills,
// so a new window is checked without being named here; the few made another way are
// named below, and a scan of the sources makes sure no window class is left out.
#include "apps/ProgramOpeners.h"
#include "core/base/Session.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/designer/ReportPageDlg.h"
#include "core/ui/dialogs/yulandlg.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/NavPages.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/login/qidongDlg.h"
#include "sales/ui/SellManDlg.h"
#include "stock/ui/AddeditdhspDlg.h"
#include "stock/ui/diaoNumDlg.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

constexpr QSize kLayoutScreen{1024, 768};

// The window classes the sources declare: every class under a ui folder that derives,
// directly or through another such class, from a form window, a dialog or a main window.
// Class templates are left out: they are checked through the classes made from them.
QSet<QString> declaredWindowClasses()
{
    static const QRegularExpression declared(
        u"(template\\s*<[^;{]*>\\s*)?class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:qm::)?(\\w+)"_s);
    QHash<QString, QString> baseOf;
    QSet<QString> templates;
    for (const QString& folder : {u"core/ui"_s, u"stock/ui"_s, u"sales/ui"_s, u"finance/ui"_s}) {
        QDirIterator it(QString::fromUtf8(QM_SOURCE_DIR) + u'/' + folder, {u"*.h"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            for (auto m = declared.globalMatch(readText(it.next())); m.hasNext();) {
                const auto match = m.next();
                baseOf.insert(match.captured(2), match.captured(3));
                if (!match.captured(1).isEmpty())
                    templates.insert(match.captured(2));
            }
        }
    }
    QSet<QString> windows;
    const QSet<QString> roots{u"FormWindow"_s, u"QDialog"_s, u"QMainWindow"_s};
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        QString base = it.value();
        for (int depth = 0; depth < 10 && baseOf.contains(base) && !roots.contains(base); ++depth)
            base = baseOf.value(base);
        if (roots.contains(base) && !templates.contains(it.key()))
            windows.insert(it.key());
    }
    return windows;
}

class EveryWindow : public ::testing::Test, protected WindowFixture {
protected:
    void SetUp() override
    {
        openShop(Engine::Sqlite);
        LoginSession& session = loginSession();
        session.ShopName = u"岚禾服装专卖店"_s;
        session.OperatorName = u"admin"_s;
        // every right: a right may show a button more
        for (bool* right : {&session.CanQueryStock, &session.CanQueryMembers, &session.CanRegisterPurchase,
                            &session.CanDiscount, &session.CanRoundOff, &session.CanOpenMember, &session.CanRecharge,
                            &session.CanGiveGifts, &session.CanSetUp})
            *right = true;
        // as the programs' main makes and registers them
        ensureForm(frmMain);
        ensureForm(frmSellMan);
        ensureForm(frmDiaoNum);
        registerProgramOpeners();
        for (QAction* item : frmMain->menuItems())
            m_items << item->objectName();
        ui.setNothingOpens(true);
    }
    void TearDown() override
    {
        TfrmSellMan::setFrontDeskProgram(false);
        // the core's registry as the other tests expect it
        for (const QString& item : std::as_const(m_items)) {
            registerOpener(item, {});
            registerPeriodOpener(item, {});
            registerListOpener(item, {});
        }
        closeShop();
    }

    // Shows the window as a 1024x768 screen would and names what does not fit.
    static QStringList faultsOf(QWidget* window)
    {
        window->show();
        // the test screen's own size first, then the small screen's
        QApplication::processEvents();
        if (window->windowState().testFlag(Qt::WindowMaximized))
            window->resize(kSmallScreen);
        QApplication::processEvents();
        return faultsAsShown(window);
    }
    static QStringList faultsAsShown(QWidget* window)
    {
        QStringList faults;
        // a window that closed itself would pass unseen
        if (!window->isVisible())
            faults << u"the window is not shown"_s;
        if (window->width() > kLayoutScreen.width() || window->height() > kLayoutScreen.height())
            faults << u"the window is %1x%2"_s.arg(window->width()).arg(window->height());
        return faults + controlsOutOfReach(window);
    }

    // Checks one window: its faults are kept under `name`, and the classes it is made of
    // count as checked. It wears the skin, whose padded buttons need more room than the
    // plain ones (the few windows shown without it only gain room by that).
    void check(const QString& name, QWidget* window)
    {
        registerWithSkin(window);
        for (const QMetaObject* m = window->metaObject(); m; m = m->superClass())
            m_checked.insert(QString::fromLatin1(m->className()).section(u"::"_s, -1));
        const QStringList faults = faultsOf(window);
        if (!faults.isEmpty())
            m_faults << name + u": "_s + faults.join(u"; "_s);
        // the main window's navigation buttons dock each icon page into it
        if (auto* main = qobject_cast<TfrmMain*>(window)) {
            for (QToolButton* nav : main->findChildren<QToolButton*>(QRegularExpression(u"^SpeedButton\\d+$"_s))) {
                nav->click();
                QApplication::processEvents();
                for (const TNavPage* page : main->findChildren<TNavPage*>())
                    if (page->isVisible())
                        m_checked.insert(QString::fromLatin1(page->metaObject()->className()));
                const QStringList docked = faultsAsShown(main);
                if (!docked.isEmpty())
                    m_faults << name + u" after "_s + nav->objectName() + u": "_s + docked.join(u"; "_s);
            }
        }
    }

    QStringList m_items;
    QSet<QString> m_checked;
    QStringList m_faults;
};

TEST_F(EveryWindow, FitsA1024x768ScreenWithItsToolRowsWhole)
{
    const auto checkFresh = [this](const QString& name, const std::function<QWidget*()>& make) {
        std::unique_ptr<QWidget> window(make());
        check(name, window.get());
        window.reset();
        // the windows it opened or made on the way
        destroyAllForms();
    };
    const QSet<QString> declared = declaredWindowClasses();
    ASSERT_GT(declared.size(), 100);
    for (const FormKind& kind : formKinds()) {
        const QString name = QString::fromLatin1(kind.meta->className()).section(u"::"_s, -1);
        // the windows of the programs; the icon pages are checked docked in the main window
        if (!declared.contains(name) || kind.meta->inherits(&TNavPage::staticMetaObject))
            continue;
        checkFresh(name, kind.create);
    }
    // the front desk's POS window has a caption of its own
    TfrmSellMan::setFrontDeskProgram(true);
    checkFresh(u"TfrmSellMan (front desk)"_s, [] { return new TfrmSellMan(); });
    TfrmSellMan::setFrontDeskProgram(false);

    // the windows made for one use, outside the registry
    checkFresh(u"Tfrmqidong"_s, [] { return new Tfrmqidong(); });
    checkFresh(u"TfrmYulan"_s, [] { return new TfrmYulan(); });
    checkFresh(u"ReportDesigner"_s, [] { return new ReportDesigner(); });
    checkFresh(u"ReportPageDlg"_s, [] { return new ReportPageDlg(); });
    DataSet catalogue;
    checkFresh(u"TfrmAddeditdhsp"_s, [&catalogue] { return new TfrmAddeditdhsp(&catalogue); });

    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u'\n').toStdString();
    QStringList unchecked = (declared - m_checked).values();
    unchecked.sort();
    EXPECT_TRUE(unchecked.isEmpty()) << "not checked: " << unchecked.join(u", "_s).toStdString();
}

} // namespace
} // namespace qm::test
