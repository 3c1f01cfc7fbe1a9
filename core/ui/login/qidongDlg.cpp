/*
 * Builds the splash window: a picture painted in code at the window's own size goes into its image
 * label, and the window is centred on its screen's available area. The global frmqidong is cleared
 * when the instance it points at is destroyed.
 */
#include "core/ui/login/qidongDlg.h"

#include "ui_Tfrmqidong.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

using namespace Qt::StringLiterals;

Tfrmqidong* frmqidong = nullptr;

namespace {

QPixmap splashPicture(const QSize& size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x2c, 0x5a, 0x9c));
    sky.setColorAt(1, QColor(0x9c, 0xc0, 0xe8));
    p.fillRect(pix.rect(), sky);

    // a coat hanger: the trade of the shop
    p.setPen(QPen(QColor(255, 255, 255, 170), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int cx = size.width() / 2;
    // Qt angles are in sixteenths of a degree. Starting at 180 and sweeping -270 draws three
    // quarters of a circle clockwise, ending at its bottom point (cx, 56), where the hanger's
    // triangle starts.
    p.drawArc(QRect(cx - 14, 28, 28, 28), 180 * 16, -270 * 16);
    p.drawPolyline(QPolygon({QPoint(cx, 56), QPoint(cx - 90, 100), QPoint(cx + 90, 100), QPoint(cx, 56)}));

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 120, size.width(), 44), Qt::AlignCenter, u"进销存管理系统服装版"_s);
    QFont small = p.font();
    small.setPixelSize(14);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(0, size.height() - 50, size.width(), 30), Qt::AlignCenter,
               u"正在启动，请稍候……"_s);
    return pix;
}

} // namespace

Tfrmqidong::Tfrmqidong(QWidget* parent)
    : FormWindow(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // size() is the size the form's setup gave the window at this point; the picture is set once
    // and not redrawn on a later resize.
    ui->Image1->setPixmap(splashPicture(size()));
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

Tfrmqidong::~Tfrmqidong()
{
    // Another instance being destroyed leaves the global alone.
    if (frmqidong == this)
        frmqidong = nullptr;
}
