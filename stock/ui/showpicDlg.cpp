/*
 * Shows a goods picture modally: showGoodsPicture gets the shared window through qm::ensureForm,
 * loads the picture with loadPicture, centres the window on the primary screen, then shows it.
 */
#include "stock/ui/showpicDlg.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "stock/GoodsPicture.h"
#include "ui_Tfrmshowpic.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

using namespace Qt::StringLiterals;

Tfrmshowpic* frmshowpic = nullptr;

Tfrmshowpic::Tfrmshowpic(QWidget* parent) : FormWindow(parent)
{
}

Tfrmshowpic::~Tfrmshowpic() = default;

bool Tfrmshowpic::loadPicture(const QString& picture)
{
    // An empty name gives a null pixmap without opening any file; a file that cannot be read also
    // ends null.
    const QPixmap pixmap = picture.isEmpty() ? QPixmap() : QPixmap(qm::photoPath(picture));
    ui->Image1->setPixmap(pixmap);
    // A null pixmap hides the image, and the function returns false.
    ui->Image1->setVisible(!pixmap.isNull());
    return !pixmap.isNull();
}

void showGoodsPicture(const QString& picture)
{
    Tfrmshowpic* w = qm::ensureForm(frmshowpic);
    w->loadPicture(picture);
    // centred on the desktop
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    qm::services().showModal(w);
}
