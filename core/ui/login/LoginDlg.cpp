/*
 * Runs the login window. On show it loads shop and printer settings into the session, opens the
 * card reader when enabled and fills the user list. A correct password stores the operator,
 * applies the rights and hides the login while the program window runs, after which the program
 * ends. The two round pictures act as log-in and leave buttons through the event filter.
 */
#include "core/ui/login/LoginDlg.h"

#include "ui_TfrmLogin.h"

#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/ShopSettings.h"
#include "core/login/LoginCheck.h"
#include "core/platform/CardReader.h"
#include "core/platform/SkinEngine.h"
#include "core/platform/WindowWait.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/Rights.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmLogin* frmLogin = nullptr;

// Hooks set from outside: the main window whose items the rights disable, and the factory of the
// window shown after login. Either may be empty. Then no items are disabled, or the program
// reports the missing window and ends.
std::function<QWidget*()> TfrmLogin::mainWindowProvider;
std::function<QWidget*()> TfrmLogin::programWindowFactory;
// When replaced by an empty function, both leaving and the end of showProgramWindow do nothing
// here.
std::function<void()> TfrmLogin::endProgram = [] { QCoreApplication::exit(0); };

namespace {

const QColor kBlue(0x2c, 0x5a, 0x9c);
const QColor kPale(0x9c, 0xc0, 0xe8);

QPixmap banner(const QSize& size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kPale);
    p.fillRect(pix.rect(), g);
    return pix;
}

// A shirt on a pale card: the shop's trade.
QPixmap sidePicture(const QSize& size)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd6, 0xe3, 0xf5));
    p.drawRoundedRect(QRectF(pix.rect()).adjusted(1, 1, -1, -1), 10, 10);
    const qreal w = size.width();
    const qreal h = size.height();
    // Points are fractions of the picture size, so the shirt scales with the label. They run from
    // the collar round the right sleeve, down the body and back up the left sleeve.
    const QPolygonF shirt({QPointF(w * 0.35, h * 0.2), QPointF(w * 0.5, h * 0.28), QPointF(w * 0.65, h * 0.2),
                           QPointF(w * 0.88, h * 0.34), QPointF(w * 0.78, h * 0.46), QPointF(w * 0.7, h * 0.41),
                           QPointF(w * 0.7, h * 0.82), QPointF(w * 0.3, h * 0.82), QPointF(w * 0.3, h * 0.41),
                           QPointF(w * 0.22, h * 0.46), QPointF(w * 0.12, h * 0.34)});
    p.setBrush(kBlue);
    p.drawPolygon(shirt);
    return pix;
}

// A round button picture with a sign: an arrow to log in, a cross to leave.
QPixmap signPicture(const QSize& size, const QColor& colour, bool arrow)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The diameter is the smaller side less 4, centred. For a 40 by 32 label, d is 28 and the
    // circle starts at (6, 2). Each arm of the sign reaches d/4, here 7, from the centre.
    const qreal d = std::min(size.width(), size.height()) - 4;
    const QRectF circle((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = circle.center();
    const qreal r = d / 4;
    if (arrow) {
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawPolyline(QPolygonF({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()), QPointF(c.x(), c.y() + r)}));
    } else {
        p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        p.drawLine(QPointF(c.x() + r, c.y() - r), QPointF(c.x() - r, c.y() + r));
    }
    return pix;
}

} // namespace

TfrmLogin::TfrmLogin(QWidget* parent)
    : FormWindow(parent, Qt::Dialog | Qt::FramelessWindowHint),
      se(qm::SkinEngine::instance())
{
    // Both queries are children of the window and go with it. The first fills the user list; the
    // second is handed to checkLogin.
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);

    // a new login window starts a new session
    session = qm::LoginSession{};
    // The default paper width and layout are in the session from the start, before FormShow reads
    // the saved ones.
    const qm::LoginSettings defaults;
    session.PortPaperWidth = defaults.PortPaperWidth;
    session.PrinterLayout = defaults.PrinterLayout;

    ui->Image2->setPixmap(banner(ui->Image2->size()));
    ui->Image6->setPixmap(sidePicture(ui->Image6->size()));
    ui->Image1->setPixmap(signPicture(ui->Image1->size(), QColor(0x3a, 0x9a, 0x4a), true));
    ui->Image3->setPixmap(signPicture(ui->Image3->size(), QColor(0xc0, 0x44, 0x3c), false));
    ui->Image1->installEventFilter(this);
    ui->Image3->installEventFilter(this);

    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    FormCreate();
}

TfrmLogin::~TfrmLogin()
{
    if (frmLogin == this)
        frmLogin = nullptr;
}

void TfrmLogin::FormCreate()
{
    // A rounded rectangle from (20, 20) to (480, 330) with corners of 70 by 70: the rest of
    // the window is neither drawn nor clickable.
    QPainterPath shape;
    // toFillPolygon flattens the curves, so the mask's corners are made of straight segments.
    shape.addRoundedRect(QRectF(20, 20, 460, 310), 35, 35);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));

    // Dates are written yyyy-MM-dd wherever they become text (the data layer's and the
    // windows' formats say so explicitly), so there is no process-wide format to set.

    IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
}

void TfrmLogin::FormShow()
{
    // Reset on every show, because applyRights only ever sets this flag to true. Otherwise an
    // earlier login's right would carry over.
    session.CanQueryStock = false;

    const qm::ShopSettings shop = qm::readShopSettings(qm::db());
    session.ShopName = shop.shopName;
    session.ReceiptCopies = shop.receiptCopies;

    const qm::LoginSettings s = qm::readLoginSettings(*IniFile);
    session.PrintTitle = s.PrintTitle;
    session.PrintEnd1 = s.PrintEnd1;
    session.PrintEnd2 = s.PrintEnd2;
    session.PrintPost = s.PrintPost;
    session.PrintToPort = s.PrintToPort;
    session.PrintToPrinter = s.PrintToPrinter;
    session.PrinterIndex = s.PrinterIndex;
    session.PortPaperWidth = s.PortPaperWidth;
    session.PrinterLayout = s.PrinterLayout;
    session.CardPort = s.CardPort;
    session.CardReaderOn = s.CardReaderOn;

    // Any non-zero return from open counts as failure. The login goes on either way.
    if (session.CardReaderOn && qm::cardReader().open(session.CardPort) != 0)
        qm::showError(u"读卡机初始化失败！请在系统设置里进行设置！"_s);

    ui->ComboBox1->clear();
    const qm::TableDef* admins = qm::findTable(u"管理员"_s);
    ADOQuery1->close();
    // The order comes from the key column the schema gives for 管理员.
    ADOQuery1->setSql(u"select [用户名] from [管理员] order by ["_s + admins->key + u']');
    ADOQuery1->open();
    for (ADOQuery1->first(); !ADOQuery1->eof(); ADOQuery1->next())
        ui->ComboBox1->addItem(ADOQuery1->fieldByName(u"用户名"_s).asString());
    if (ui->ComboBox1->count() > 0)
        ui->ComboBox1->setCurrentIndex(0);

    ui->Edit1->clear();
    ui->Edit1->setReadOnly(false);
    ui->Edit1->setEnabled(true);
    ui->Edit1->setFocus();
}

void TfrmLogin::BitBtn1Click()
{
    const QString userName = ui->ComboBox1->currentText();
    // An empty result means the user and password did not match. On success it carries the key,
    // the rights and the sale store.
    const std::optional<qm::AdminLogin> login = qm::checkLogin(*ADOQuery2, userName, ui->Edit1->text());
    if (!login) {
        qm::showError(u"用户名或密码错误！"_s);
        // The password stays selected, so the next keystroke replaces it.
        ui->Edit1->selectAll();
        ui->Edit1->setFocus();
        return;
    }

    // the password has done its work; it does not stay in the hidden window
    ui->Edit1->clear();
    session.OperatorName = userName;
    session.OperatorKey = login->key;
    // Rights are applied before showProgramWindow, so the menu items and session flags are set
    // when the program window opens.
    applyRights(login->rights);
    session.SaleStore = login->saleStore;
    showProgramWindow();
}

void TfrmLogin::BitBtn2Click()
{
    if (endProgram)
        endProgram();
}

void TfrmLogin::reject()
{
    // Escape or closing the dialog takes the same leave path as the cross, instead of only hiding
    // the login.
    BitBtn2Click();
}

void TfrmLogin::applyRights(const QList<bool>& rights)
{
    // rights holds one flag per position of rightsTable. Items of false rights are disabled in the
    // main window, or in no window when there is no provider.
    qm::disableItemsOfFalseRights(mainWindowProvider ? mainWindowProvider() : nullptr, rights);

    const QList<qm::RightDef>& table = qm::rightsTable();
    // Walks both lists together and stops at the shorter, so flags past the end of a short rights
    // list keep their session values. Entry 3 of the table takes rights[3], and entries marked
    // None change nothing.
    for (qsizetype i = 0; i < table.size() && i < rights.size(); ++i) {
        const bool right = rights.at(i);
        switch (table.at(i).flag) {
        case qm::RightFlag::None: break;
        case qm::RightFlag::CanRegisterPurchase: session.CanRegisterPurchase = right; break;
        case qm::RightFlag::CanQueryStock:
            if (right)
                session.CanQueryStock = true;
            break;
        case qm::RightFlag::CanQueryMembers: session.CanQueryMembers = right; break;
        case qm::RightFlag::CanSetUp: session.CanSetUp = right; break;
        case qm::RightFlag::CanDiscount: session.CanDiscount = right; break;
        case qm::RightFlag::CanRoundOff: session.CanRoundOff = right; break;
        case qm::RightFlag::CanOpenMember: session.CanOpenMember = right; break;
        case qm::RightFlag::CanRecharge: session.CanRecharge = right; break;
        case qm::RightFlag::CanGiveGifts: session.CanGiveGifts = right; break;
        }
    }
}

void TfrmLogin::showProgramWindow()
{
    // Hidden first, so only the program window is on screen while showAndWait runs.
    hide();
    QWidget* window = programWindowFactory ? programWindowFactory() : nullptr;
    if (window) {
        se.addForm(window);
        // The login waits for the program window without making it modal: a modal main
        // window would take every click and key from the POS it opens without waiting.
        qm::showAndWait(window);
    } else {
        qm::showInfo(u"登录后的窗口尚未完成，程序将退出。"_s);
    }
    // Closing the window of the program closes the main form, which ends the program.
    close();
    // Runs after close, whether the program window was shown or missing. With an empty endProgram,
    // nothing ends here.
    if (endProgram)
        endProgram();
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release still inside the picture counts, so dragging off it cancels. The
    // event is then consumed.
    if ((watched == ui->Image1 || watched == ui->Image3) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* picture = static_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && picture->rect().contains(mouse->position().toPoint())) {
            if (watched == ui->Image1)
                BitBtn1Click();
            else
                BitBtn2Click();
            return true;
        }
    }
    // Other events of these labels, and all events of other objects, go to the normal handling.
    return QDialog::eventFilter(watched, event);
}
