#include "sales/ui/TillWindow.h"

#include "core/base/Clock.h"

#include <QAction>
#include <QDate>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

QString weekdayText(const QDate& day)
{
    static const char16_t* const names[] = {u" 星期一", u" 星期二", u" 星期三", u" 星期四",
                                            u" 星期五", u" 星期六", u" 星期日"};
    return QString::fromUtf16(names[day.dayOfWeek() - 1]);
}

QString clockText()
{
    return Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

void focusAndSelect(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

QAction* addKeyAction(QWidget* window, const QString& name, Qt::Key key)
{
    auto* a = new QAction(window);
    a->setObjectName(name);
    a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    return a;
}

} // namespace qm
