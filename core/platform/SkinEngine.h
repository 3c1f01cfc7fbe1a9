#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace qm {

// Stand-in for the skin engine of the login form: one application style sheet, given to
// each window on its own as it is registered (there is no "skin every window" switch).
// Controls whose property "Tag" is 9999 (DisabledTag) keep their own look.
//
// Qt style sheets cascade to every child and have no negation, so the sheet's rules only
// match widgets carrying the property "qmSkin"; the engine sets it on each control of a
// registered window but the tagged ones. Controls a window adds later get it the next
// time the window is shown.
class SkinEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int DisabledTag = 9999;
    static constexpr const char* SkinProperty = "qmSkin";

    static SkinEngine& instance();

    void addForm(QWidget* form);
    bool isRegistered(const QWidget* form) const;
    // Whether the skin draws this control (it lies in a registered window and is not tagged).
    static bool isSkinned(const QWidget* control);
    const QString& styleSheet() const { return m_styleSheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SkinEngine();
    void markControls(QWidget* form);

    QString m_styleSheet;
    QList<QPointer<QWidget>> m_forms;
};

} // namespace qm
