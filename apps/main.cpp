// quillmart-back and quillmart-front: one source, the edition chosen when building.
#include "apps/ProgramOpeners.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/platform/Forms.h"
#include "core/platform/GuardedApplication.h"
#include "core/platform/QtTranslations.h"
#include "core/platform/QtUiServices.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/qidongDlg.h"
#include "sales/ui/SellManDlg.h"
#include "stock/ui/diaoNumDlg.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

#ifdef QM_FRONT_DESK
const char16_t kTitle[] = u"岚禾前台销售";
#else
const char16_t kTitle[] = u"岚禾后台管理";
#endif

// The long-lived windows after the login form, in their order: the main window (created
// by both programs, its menu items follow the rights), the POS window and the transfer
// quantity dialog. The program window is the main window here and the POS window at the
// front desk. They come with their own modules; until a program window is set the login
// says so and the program ends.
void createLongLivedWindows()
{
    qm::ensureForm(frmMain);
    TfrmLogin::mainWindowProvider = [] { return static_cast<QWidget*>(frmMain); };
#ifdef QM_FRONT_DESK
    TfrmSellMan::setFrontDeskProgram(true);
#endif
    qm::ensureForm(frmSellMan);
    qm::ensureForm(frmDiaoNum);
#ifdef QM_FRONT_DESK
    TfrmLogin::programWindowFactory = [] { return static_cast<QWidget*>(frmSellMan); };
#else
    TfrmLogin::programWindowFactory = [] { return static_cast<QWidget*>(frmMain); };
#endif
}


} // namespace

int main(int argc, char** argv)
{
    qm::GuardedApplication app(argc, argv);
    qm::useChineseForQtTexts(app);

    frmqidong = new Tfrmqidong();
    frmqidong->show();
    frmqidong->repaint();
    QApplication::processEvents();

    // The program's title names the program and captions the message dialogs. It is no
    // display name: Qt would append that to every window's own title.
    QApplication::setApplicationName(QString::fromUtf16(kTitle));

    qm::QtUiServices services;
    qm::setServices(&services);

    int rc = 0;
    {
        TDataModule1 dataModule;
        qm::ensureForm(frmLogin);
        createLongLivedWindows();
        qm::registerProgramOpeners();

        frmqidong->hide();
        delete frmqidong;

        frmLogin->show();
        rc = QApplication::exec();
        qm::destroyAllForms();
    }
    qm::setServices(nullptr);
    return rc;
}
