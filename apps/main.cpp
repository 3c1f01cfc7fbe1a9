// quillmart-back and quillmart-front: one source, the edition chosen when building.
#include "core/data/DataModule.h"
#include "core/platform/QtUiServices.h"

#include <QApplication>
#include <QLabel>

using namespace Qt::StringLiterals;

#ifdef QM_FRONT_DESK
static const QString kTitle = u"岚禾前台销售"_s;
#else
static const QString kTitle = u"岚禾后台管理"_s;
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kTitle);
    QApplication::setApplicationDisplayName(kTitle);

    qm::QtUiServices services;
    qm::setServices(&services);

    TDataModule1 dataModule;

    // The login window comes next; until it exists the program shows where it stands.
    QLabel placeholder;
    placeholder.setWindowTitle(kTitle);
    placeholder.setAlignment(Qt::AlignCenter);
    placeholder.setMinimumSize(480, 200);
    placeholder.setText(dataModule.connected() ? u"数据库已连接。登录窗口尚未完成。"_s
                                               : u"数据库未连接。"_s);
    placeholder.show();
    const int rc = QApplication::exec();
    qm::setServices(nullptr);
    return rc;
}
