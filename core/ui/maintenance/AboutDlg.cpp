/*
 * Shows the about window: a fixed 480 by 320 picture, painted in code with a gradient, a bold
 * title and a centred block of text, placed in the image label. The layout's margins are removed
 * so the picture reaches the window's edges.
 */
#include "core/ui/maintenance/AboutDlg.h"

#include "ui_TfrmAbout.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

TfrmAbout* frmAbout = nullptr;

namespace {

QPixmap aboutPicture()
{
    QPixmap picture(480, 320);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
    sky.setColorAt(1, QColor(0xe8, 0xf1, 0xfb));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::white);
    QFont title = p.font();
    // These are point sizes, unlike the splash's pixel sizes, so the text's pixel height follows
    // the screen's resolution while the picture stays 480 by 320.
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, 480, 60), Qt::AlignCenter, u"岚禾服装管理系统"_s);
    QFont body = p.font();
    body.setPointSize(11);
    body.setBold(false);
    p.setFont(body);
    p.setPen(QColor(0x20, 0x30, 0x40));
    p.drawText(QRect(0, 150, 480, 140), Qt::AlignCenter,
               u"quillmart\n岚禾软件  技术支持  版权所有\nhttps://www.lanhesoft.example/\nsupport@lanhesoft.example"_s);
    return picture;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : FormWindow(parent)
{
    ui->Image1->setPixmap(aboutPicture());
    layout()->setContentsMargins(0, 0, 0, 0);
}

TfrmAbout::~TfrmAbout() = default;
