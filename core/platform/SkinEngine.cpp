/*
 * A single, program-wide engine holds one style sheet whose rules all require a property, so only
 * what the engine marks is drawn by it. addForm records the window, sets kFormProperty on the
 * window itself, sets SkinProperty on each untagged descendant, gives the window the sheet and
 * watches its Show events. Each later Show marks controls added since then. Controls that were
 * already polished are re-polished so they match the sheet again. m_forms holds guarded pointers,
 * so destroyed windows become null entries that later calls ignore or prune.
 */
#include "core/platform/SkinEngine.h"

#include <QEvent>
#include <QStyle>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// The sheet's first rule colours a window's background only when this property is "true", so a
// tagged window keeps its own background while its untagged controls are still skinned.
constexpr const char* kFormProperty = "qmSkinForm";

// The built-in skin: pale blue windows, gradient buttons, framed edit boxes. Every rule
// names the property the engine sets, so tagged controls are left as they are.
const QString kSkin = uR"css(
*[qmSkinForm="true"] { background-color: #e8eef7; }
QLabel[qmSkin="true"], QCheckBox[qmSkin="true"], QRadioButton[qmSkin="true"] { color: #1b3a66; }
QPushButton[qmSkin="true"], QToolButton[qmSkin="true"] {
    color: #1b3a66;
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfeff, stop:1 #c9d8ee);
    border: 1px solid #7f9cc7; border-radius: 3px; padding: 3px 10px;
}
QPushButton[qmSkin="true"]:hover, QToolButton[qmSkin="true"]:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dce8f8);
}
QPushButton[qmSkin="true"]:pressed, QToolButton[qmSkin="true"]:pressed { background-color: #b7cbe8; }
QToolButton[qmSkin="true"][popupMode="1"] { padding-right: 30px; }
QToolButton[qmSkin="true"]::menu-button {
    width: 24px; border: 0px; border-left: 1px solid #7f9cc7;
    border-top-right-radius: 3px; border-bottom-right-radius: 3px;
}
QToolButton[qmSkin="true"]::menu-button:hover { background-color: #dce8f8; }
QPushButton[qmSkin="true"]:default { border: 1px solid #3f6aa8; }
QPushButton[qmSkin="true"]:disabled, QToolButton[qmSkin="true"]:disabled { color: #8a94a3; }
QLineEdit[qmSkin="true"] {
    background-color: #ffffff; color: #000000;
    border: 1px solid #7f9cc7; border-radius: 2px; padding: 1px 3px;
    selection-background-color: #3f6aa8;
}
QLineEdit[qmSkin="true"]:disabled { background-color: #eef1f5; color: #8a94a3; }
QComboBox[qmSkin="true"], QAbstractSpinBox[qmSkin="true"] { selection-background-color: #3f6aa8; }
QGroupBox[qmSkin="true"] { color: #1b3a66; }
QHeaderView[qmSkin="true"]::section {
    color: #1b3a66; background-color: #dbe5f3; padding: 2px 4px;
    border: 0px; border-right: 1px solid #b3c4de; border-bottom: 1px solid #b3c4de;
}
QMenuBar[qmSkin="true"] { background-color: #dbe5f3; color: #1b3a66; }
QMenuBar[qmSkin="true"]::item:selected { background-color: #b7cbe8; }
QMenu[qmSkin="true"] { background-color: #f7f9fd; color: #1b3a66; border: 1px solid #7f9cc7; }
QMenu[qmSkin="true"]::item:selected { background-color: #3f6aa8; color: #ffffff; }
QMenu[qmSkin="true"]::item:disabled { color: #9aa3b1; }
QStatusBar[qmSkin="true"] { background-color: #dbe5f3; color: #1b3a66; }
)css"_s;

bool tagged(const QWidget* w)
{
    // A widget without a "Tag" property gives 0 here, so it counts as untagged.
    return w->property("Tag").toInt() == SkinEngine::DisabledTag;
}

void mark(QWidget* w)
{
    // Controls already marked are skipped, so the repeated Show events of a window do not
    // re-polish every control each time.
    if (tagged(w) || w->property(SkinEngine::SkinProperty).toBool())
        return;
    w->setProperty(SkinEngine::SkinProperty, true);
    // A control already polished has matched the sheet without the property: again.
    if (w->testAttribute(Qt::WA_WState_Polished)) {
        // Unpolish and polish make the style match the sheet again with the new property; update
        // repaints the control in its new look.
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

} // namespace

SkinEngine& SkinEngine::instance()
{
    // Created on the first call and kept until the program ends; the constructor is private, so
    // this is the only engine.
    static SkinEngine engine;
    return engine;
}

SkinEngine::SkinEngine() : m_styleSheet(kSkin) {}

void SkinEngine::markControls(QWidget* form)
{
    // findChildren searches recursively by default, so controls nested inside group boxes or
    // frames are marked as well.
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* w : controls)
        mark(w);
}

void SkinEngine::addForm(QWidget* form)
{
    if (!form || isRegistered(form))
        return;
    // Drops the entries whose windows have been destroyed, so the list does not grow as windows
    // come and go.
    m_forms.removeAll(QPointer<QWidget>());
    m_forms.append(form);
    // The properties are set before the sheet is applied, so the sheet is first applied to
    // controls that already carry them.
    form->setProperty(kFormProperty, !tagged(form));
    markControls(form);
    form->setStyleSheet(m_styleSheet);
    form->installEventFilter(this);
}

bool SkinEngine::isRegistered(const QWidget* form) const
{
    for (const auto& f : m_forms)
        if (f && f == form)
            return true;
    return false;
}

bool SkinEngine::isSkinned(const QWidget* control)
{
    // Only the property is checked: null gives false, and so does a control in a registered window
    // that is tagged or not yet marked.
    return control && control->property(SkinProperty).toBool();
}

bool SkinEngine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        markControls(static_cast<QWidget*>(watched));
    // The Show event is never consumed, so the window still handles it.
    return false;
}

} // namespace qm
