#pragma once

#include "core/base/Guarded.h"

#include <QShowEvent>

#include <memory>

class QWidget;

namespace qm {

// What every window of the program repeats: its controls built from its form, and its
// FormShow run each time the program shows it (not when the window system merely maps it
// again after a minimise). Widget is QDialog, QWidget or QMainWindow; Ui the class uic
// makes from forms/<subsystem>/<class>.ui.
//
//   class TfrmSetName : public qm::FormWindow<QDialog, Ui::TfrmSetName> { Q_OBJECT ... };
//
// The form's header is needed only where the window's constructor and destructor are
// defined, so declare `~TfrmX() override;` in the header and default it in the .cpp after
// including "ui_TfrmX.h".
template <class Widget, class Ui>
class FormWindow : public Widget {
public:
    explicit FormWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : Widget(parent, flags), ui(std::make_unique<Ui>())
    {
        ui->setupUi(this);
    }
    ~FormWindow() override = default;

    // Filling the window when it is shown (a failure is shown and the window opens with what
    // it has); callers may also run it directly.
    virtual void FormShow() {}

    // Every control of the form under its name (ui->Edit1), for the window and for
    // whoever drives it as a user would.
    const std::unique_ptr<Ui> ui;

protected:
    void showEvent(QShowEvent* event) override
    {
        Widget::showEvent(event);
        if (!event->spontaneous())
            guarded([this] { FormShow(); });
    }
};

} // namespace qm
