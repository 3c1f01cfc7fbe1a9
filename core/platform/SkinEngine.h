#pragma once

#include <QPointer>
#include <QList>
#include <QString>

class QWidget;

namespace qm {

// Stand-in for the skin engine of the login form: one application style sheet, given to
// each window on its own as it is registered. Controls whose property "Tag" is 9999
// (DisabledTag) keep their own look.
class SkinEngine {
public:
    static constexpr int DisabledTag = 9999;

    static SkinEngine& instance();
    void addForm(QWidget* form);
    bool isRegistered(const QWidget* form) const;
    const QString& styleSheet() const { return m_styleSheet; }

private:
    SkinEngine();
    QString m_styleSheet;
    QList<QPointer<QWidget>> m_forms;
};

} // namespace qm
