/*
 * Builds the back-office main window. The constructor paints the window's pictures, builds the
 * menu from the kMenu table, adds the F-key actions and wires the navigation buttons. A menu item
 * either runs its own handler (birthdays, background, calculator, notepad, help pages, web site,
 * dated windows) or opens the window registered under its name through qm::runOpener. Hot keys and
 * navigation icons go through clickIfEnabled, so an item disabled by the login's rights also
 * silences its key and icon. Navigation pages are docked into Panel1 one at a time by showPage,
 * and FormShow restores the stored background and checks the search indexes once.
 */
#include "core/ui/login/MainDlg.h"

#include "core/base/Clock.h"
#include "core/base/FailureText.h"
#include "core/base/FileSave.h"
#include "core/base/Guarded.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/install/SchemaInstall.h"
#include "core/platform/Forms.h"
#include "core/ui/help/HelpDlg.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/NavPages.h"
#include "core/ui/login/WindowRegistry.h"
#include "ui_TfrmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

using namespace Qt::StringLiterals;

// The window in use. The destructor clears it only when it still points at that window.
// TNavPage::iconClick does nothing while it is null.
TfrmMain* frmMain = nullptr;

namespace {

// The maker's addresses for the help menu and the help page.
const QString kWebSite = u"https://www.lanhesoft.example/"_s;
const QString kSupportMail = u"support@lanhesoft.example"_s;
const QString kMailSubject = u"岚禾软件咨询"_s;
const QString kFooter = u"岚禾软件  技术支持  版权所有"_s;

// The main menu: a submenu is an entry that later entries name as their parent; a top
// menu has no parent.
struct MenuEntry {
    // The object name of the item's QAction. It is also the key for the window registry, the
    // own-handler table and the rights.
    const char16_t* name;
    const char16_t* caption;
    // This must name a submenu that appears earlier in kMenu, because buildMenu finds parents only
    // among the submenus it has already built.
    const char16_t* parent;
    bool submenu = false;
};

// Table order is menu order and m_items order. Some captions appear under two submenus (N77 and
// N154, N89 and POS2, ...); each of these is a separate item with its own name.
const MenuEntry kMenu[] = {
    {u"N45", u"【系统设置】", nullptr, true},
    {u"N78", u"系统参数", u"N45"},
    {u"N60", u"店名设置", u"N45"},
    {u"N48", u"部门设置", u"N45"},
    {u"N50", u"会员类型", u"N45"},
    {u"N152", u"商品类型", u"N45"},
    {u"N57", u"颜色设置", u"N45"},
    {u"N140", u"品牌设置", u"N45"},
    {u"N49", u"季节设置", u"N45"},
    {u"N153", u"计量单位", u"N45"},
    {u"N138", u"单一尺码设置", u"N45"},
    {u"N56", u"二维表尺码设置", u"N45"},
    {u"N102", u"条形码规则设置", u"N45"},
    {u"N97", u"收支类型", u"N45"},
    {u"N62", u"账号设置", u"N45"},
    {u"N11", u"批发商设置", u"N45"},
    {u"N59", u"供应商设置", u"N45"},
    {u"N142", u"推销员人员设置", u"N45"},
    {u"N96", u"推销员提成设置", u"N45"},
    {u"N103", u"库存变动类型设置", u"N45"},
    {u"N20", u"管理员设置", u"N45"},
    {u"N41", u"网络版设置", u"N45"},
    {u"N19", u"打印机设置", u"N45", true},
    {u"N77", u"打印端口设置", u"N19"},
    {u"N89", u"POS小票打印内容设置", u"N19"},
    {u"N118", u"零售_自定义票据内容设置", u"N19"},
    {u"N139", u"批发_自定义票据内容设置", u"N19"},
    {u"N91", u"读卡器端口设置", u"N19"},

    {u"N156", u"【进货管理】", nullptr, true},
    {u"N80", u"采购进货登记【F5】", u"N156"},
    {u"N159", u"采购进货管理", u"N156"},
    {u"N161", u"采购进货查询", u"N156"},
    {u"N66", u"采购退货登记", u"N156"},
    {u"N52", u"采购退货查询", u"N156"},
    {u"N28", u"采购进退明细", u"N156"},

    {u"N2", u"【库存管理】", nullptr, true},
    {u"N3", u"库存资料管理", u"N2"},
    {u"N72", u"库存明细查询", u"N2"},
    {u"N129", u"尺码横向显示", u"N2"},
    {u"N68", u"库存调拨管理", u"N2"},
    {u"N69", u"库存调拨查询", u"N2"},
    {u"N119", u"库存变动管理", u"N2"},
    {u"N170", u"新建盘点任务", u"N2"},
    {u"N171", u"库存盘点管理", u"N2"},
    {u"N29", u"库龄时间统计", u"N2"},
    {u"N163", u"库存积压查询", u"N2"},
    {u"N165", u"库存报警查询", u"N2"},
    {u"N110", u"兑换商品管理", u"N2"},

    {u"N43", u"【销售管理】", nullptr, true},
    {u"POS1", u"前台销售【F3】", u"N43"},
    {u"N33", u"批发销售【F4】", u"N43"},
    {u"N176", u"日销售报表", u"N43"},
    {u"N44", u"当前营业账目", u"N43"},
    {u"N4", u"收银记录查询", u"N43"},
    {u"N9", u"销售记录查询", u"N43"},
    {u"N113", u"退货记录查询", u"N43"},
    {u"N114", u"全部记录明细", u"N43"},
    {u"N16", u"赠送记录查询", u"N43"},
    {u"N26", u"添加顾客预定", u"N43"},
    {u"N27", u"顾客预定管理", u"N43"},
    {u"N38", u"挂帐单据结帐", u"N43"},
    {u"N99", u"补打销售票据", u"N43"},
    {u"N182", u"批发商对账明细", u"N43"},
    {u"N183", u"批发商对账汇总", u"N43"},

    {u"N36", u"【会员管理】", nullptr, true},
    {u"N92", u"会员开户", u"N36"},
    {u"N93", u"会员充值", u"N36"},
    {u"N73", u"会员资料管理", u"N36"},
    {u"N64", u"会员生日提醒", u"N36"},
    {u"N74", u"会员充值管理", u"N36"},
    {u"N125", u"会员资料查询", u"N36"},
    {u"N166", u"会员充值查询", u"N36"},
    {u"N111", u"会员兑换查询", u"N36"},

    {u"N54", u"【利润分析】", nullptr, true},
    {u"N55", u"本周销售利润分析", u"N54"},
    {u"N70", u"本月销售利润分析", u"N54"},
    {u"N116", u"任意时间段利润分析", u"N54"},

    {u"N121", u"【分类统计】", nullptr, true},
    {u"N122", u"采购进货分类统计", u"N121"},
    {u"N123", u"库存商品分类统计", u"N121"},
    {u"N124", u"销售记录分类统计", u"N121"},

    {u"N14", u"【排行榜】", nullptr, true},
    {u"N21", u"畅销商品排行榜", u"N14"},
    {u"N117", u"畅销分类排行榜", u"N14"},
    {u"N94", u"未卖商品排行榜", u"N14"},
    {u"N34", u"库存商品排行榜", u"N14"},
    {u"N82", u"会员消费排行榜", u"N14"},
    {u"N84", u"推销员推销汇总", u"N14"},
    {u"N53", u"推销员推销明细", u"N14"},

    {u"N17", u"【财务管理】", nullptr, true},
    {u"N178", u"资金汇总", u"N17"},
    {u"N85", u"现金收支", u"N17"},
    {u"N81", u"毛利润统计", u"N17"},
    {u"N87", u"收款管理", u"N17"},
    {u"N12", u"应收款对帐单明细", u"N17"},
    {u"N22", u"应收款对帐单汇总", u"N17"},
    {u"N88", u"付款管理", u"N17"},
    {u"N18", u"应付款对帐单明细", u"N17"},
    {u"N23", u"应付款对帐单汇总", u"N17"},
    {u"nc", u"存款管理", u"N17"},
    {u"nq", u"取款管理", u"N17"},

    {u"N132", u"【系统维护】", nullptr, true},
    {u"N133", u"备份数据库", u"N132"},
    {u"N135", u"恢复数据库", u"N132"},
    {u"N136", u"压缩数据库", u"N132"},
    {u"N137", u"旧数据清理", u"N132"},
    {u"N141", u"数据初始化", u"N132"},
    {u"N144", u"操作员密码修改", u"N132"},
    {u"N157", u"更换背景图片", u"N132"},
    {u"N160", u"计算器", u"N132"},
    {u"N162", u"记事本", u"N132"},

    {u"N145", u"打印设置", nullptr, true},
    {u"N154", u"打印端口设置", u"N145"},
    {u"POS2", u"POS小票打印内容设置", u"N145"},
    {u"N174", u"零售_自定义票据内容设置", u"N145"},
    {u"N180", u"批发_自定义票据内容设置", u"N145"},

    {u"N47", u"帮助", nullptr, true},
    {u"N146", u"使用帮助  【F1】", u"N47"},
    {u"SQLSERVER1", u"SQL SERVER 安装步骤", u"N47"},
    {u"N167", u"网络版配制说明", u"N47"},
    {u"N149", u"访问我们的网站", u"N47"},
    {u"N151", u"关于......", u"N47"},
};

// A null pointer becomes a null QString, so a missing caption or parent gives an empty string.
QString str(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// For Horizontal the gradient runs from x=0 to the full width; for Vertical it runs from y=0 to
// the full height. The rectangle covers the whole pixmap, so no prior fill is needed.
QPixmap gradientPicture(QSize size, const QColor& from, const QColor& to, Qt::Orientation dir)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, dir == Qt::Horizontal ? size.width() : 0,
                      dir == Qt::Vertical ? size.height() : 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(pm.rect(), g);
    return pm;
}

// A 40×40 transparent square with a circle inset by 2 pixels, outlined in white 2 pixels wide, and
// the glyph centred in it.
QPixmap roundButtonPicture(const QColor& colour, const QString& glyph)
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(2, 2, 36, 36));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return pm;
}

// An environment variable that is set wins and is split as a command line, so "kcalc --x" gives
// {"kcalc", "--x"}. Otherwise the first candidate found on the PATH is used. If none is found, the
// first candidate is returned so that starting it fails and the user gets the message. Both
// callers pass non-empty candidate lists.
QStringList programCommand(const char* variable, std::initializer_list<QString> candidates)
{
    const QString configured = qEnvironmentVariable(variable).trimmed();
    if (!configured.isEmpty())
        return QProcess::splitCommand(configured);
    for (const QString& program : candidates)
        if (!QStandardPaths::findExecutable(program).isEmpty())
            return {program};
    // none installed: starting it fails, and the item says so
    return {*candidates.begin()};
}

// `what` names the program in the message when none of the desktop's can be started.
void startCommand(const QStringList& command, const QString& what)
{
    // An empty command and a failed start both end in the same warning, which names the program.
    if (command.isEmpty() || !qm::services().startProgram(command.first(), command.mid(1)))
        qm::showWarning(u"这台电脑上没有可以打开的%1程序。"_s.arg(what));
}

// photo/ holds the goods pictures too: a background never replaces a different file.
// The picture keeps its own name when that is free or already holds the same bytes,
// else it takes "name(2).jpg", "name(3).jpg" ...
QString backgroundPictureName(const QDir& photo, const QString& name, const QByteArray& bytes)
{
    // For "sky.jpg" the names tried are "sky.jpg", "sky(2).jpg", "sky(3).jpg" and so on. A name
    // without a suffix gets no dot, so "sky" becomes "sky(2)". completeBaseName keeps inner dots,
    // so "a.b.jpg" becomes "a.b(2).jpg".
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate =
            n == 1 ? name : info.completeBaseName() + u'(' + QString::number(n) + u')' + suffix;
        QFile existing(photo.filePath(candidate));
        if (!existing.exists())
            return candidate;
        // The sizes are compared first so that a file of a different size is never read. A file
        // that cannot be opened counts as different, and the next name is tried.
        if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly)
            && existing.readAll() == bytes)
            return candidate;
    }
}

} // namespace

namespace qm {

QStringList calculatorCommand()
{
    return programCommand("QUILLMART_CALCULATOR",
                          {u"gnome-calculator"_s, u"kcalc"_s, u"galculator"_s, u"xcalc"_s});
}

QStringList notepadCommand()
{
    return programCommand("QUILLMART_NOTEPAD", {u"gedit"_s, u"gnome-text-editor"_s, u"kate"_s,
                                                u"mousepad"_s, u"pluma"_s, u"xed"_s});
}

} // namespace qm

// The window opens maximised. Panel1, the dock for the navigation pages, stays hidden until
// showPage shows a page.
TfrmMain::TfrmMain(QWidget* parent)
    : FormWindow(parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    ui->Panel1->hide();
    ui->Label1->setText(kFooter);
    // The close and help buttons sit on the banner and are kept at its right edge when it is
    // resized; see eventFilter.
    ui->Image1->installEventFilter(this);
    paintPictures();
    buildMenu();
    buildHotKeys();

    connect(ui->Image7, &QToolButton::clicked, this, &TfrmMain::Image7Click);
    connect(ui->Image6, &QToolButton::clicked, this, &TfrmMain::Image6Click);
    connect(ui->SpeedButton14, &QToolButton::clicked, this, &TfrmMain::SpeedButton14Click);
    connect(ui->SpeedButton16, &QToolButton::clicked, this, &TfrmMain::SpeedButton16Click);
    connect(ui->SpeedButton17, &QToolButton::clicked, this, &TfrmMain::SpeedButton17Click);
    connect(ui->SpeedButton21, &QToolButton::clicked, this, &TfrmMain::SpeedButton21Click);
    connect(ui->SpeedButton18, &QToolButton::clicked, this, &TfrmMain::SpeedButton18Click);
    connect(ui->SpeedButton23, &QToolButton::clicked, this, &TfrmMain::SpeedButton23Click);
    connect(ui->SpeedButton15, &QToolButton::clicked, this, &TfrmMain::SpeedButton15Click);
    connect(ui->SpeedButton22, &QToolButton::clicked, this, &TfrmMain::SpeedButton22Click);
    connect(ui->SpeedButton24, &QToolButton::clicked, this, &TfrmMain::SpeedButton24Click);
    connect(ui->SpeedButton25, &QToolButton::clicked, this, &TfrmMain::SpeedButton25Click);
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::paintPictures()
{
    // The banner is generated, not loaded: a horizontal gradient with the program's title drawn at
    // the left, vertically centred.
    QPixmap banner = gradientPicture(QSize(1200, 89), QColor(0x0d, 0x47, 0xa1),
                                     QColor(0x42, 0xa5, 0xf5), Qt::Horizontal);
    {
        QPainter p(&banner);
        QFont f = p.font();
        f.setPixelSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(28, 0, 800, 89), Qt::AlignVCenter | Qt::AlignLeft,
                   u"服装进销存管理系统"_s);
    }
    ui->Image1->setPixmap(banner);
    ui->picRs->setPixmap(gradientPicture(QSize(169, 600), QColor(0xe3, 0xf2, 0xfd),
                                         QColor(0x90, 0xca, 0xf9), Qt::Vertical));
    ui->Image2->setPixmap(gradientPicture(QSize(800, 600), QColor(0xfa, 0xfc, 0xff),
                                          QColor(0xd6, 0xe6, 0xf5), Qt::Vertical));
    ui->Panel2->setPixmap(gradientPicture(QSize(800, 18), QColor(0x90, 0xca, 0xf9),
                                          QColor(0x0d, 0x47, 0xa1), Qt::Horizontal));
    // The two round buttons: a red × that closes the window and a green ? that shows the help
    // page.
    ui->Image7->setIcon(QIcon(roundButtonPicture(QColor(0xd3, 0x2f, 0x2f), u"×"_s)));
    ui->Image6->setIcon(QIcon(roundButtonPicture(QColor(0x2e, 0x7d, 0x32), u"?"_s)));
    // pictures on the banner, not buttons
    for (QToolButton* b : {ui->Image7, ui->Image6})
        b->setStyleSheet(u"QToolButton { border: none; background: transparent; padding: 0; }"_s);
    ui->Label1->setStyleSheet(u"QLabel { color: white; }"_s);
    QFont f = ui->picRs->font();
    f.setPointSize(11);
    f.setBold(true);
    // Every tool button inside picRs, the navigation column, gets the bold 11-point font.
    for (QToolButton* b : ui->picRs->findChildren<QToolButton*>())
        b->setFont(f);
}

void TfrmMain::buildMenu()
{
    // Items that do more than open the window registered under their name; profit
    // analysis and the fund summary open on a period of the main window's choosing.
    const auto thisMonth = [] {
        const QDate today = qm::Clock::today();
        return QDate(today.year(), today.month(), 1);
    };
    // Item names with a handler of their own. Any item not listed here falls through to openItem
    // and its registered window. The dates are computed when the item is clicked, not when the
    // menu is built.
    const QHash<QString, std::function<void()>> own{
        {u"N64"_s, [this] { N64Click(); }},
        {u"N157"_s, [this] { N157Click(); }},
        {u"N160"_s, [this] { N160Click(); }},
        {u"N162"_s, [this] { N162Click(); }},
        {u"N146"_s, [this] { openHelpFile(u"help.html"_s); }},
        {u"SQLSERVER1"_s, [this] { openHelpFile(u"sqlsetup.html"_s); }},
        {u"N167"_s, [this] { openHelpFile(u"setnet.html"_s); }},
        {u"N149"_s, [this] { visitWebSite(); }},
        {u"N55"_s, [this] { openPeriod(u"N55"_s, qm::Clock::today().addDays(-7), qm::Clock::today()); }},
        {u"N70"_s, [this, thisMonth] { openPeriod(u"N70"_s, thisMonth(), qm::Clock::today()); }},
        {u"N116"_s, [this] { openPeriod(u"N116"_s, qm::Clock::today(), qm::Clock::today()); }},
        {u"N44"_s, [this] { openPeriod(u"N44"_s, qm::Clock::today(), qm::Clock::today()); }},
        {u"N178"_s, [this, thisMonth] { openPeriod(u"N178"_s, thisMonth(), qm::Clock::today()); }},
    };

    // Submenus built so far, by name, so that later entries can find their parent.
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : kMenu) {
        const QString name = str(e.name);
        // Top-level entries have a null parent and go straight onto the menu bar.
        QMenu* parent = e.parent ? menus.value(str(e.parent)) : nullptr;
        QAction* item = nullptr;
        if (e.submenu) {
            QMenu* menu = parent ? parent->addMenu(str(e.caption))
                                 : ui->MainMenu1->addMenu(str(e.caption));
            menu->setObjectName(name);
            menus.insert(name, menu);
            // A submenu is represented by its menuAction, so the rights can disable a whole
            // submenu through that one action.
            item = menu->menuAction();
        } else {
            item = parent->addAction(str(e.caption));
            // Only plain items get a triggered handler. A submenu's action just opens the submenu.
            if (const auto handler = own.constFind(name); handler != own.cend())
                connect(item, &QAction::triggered, this, *handler);
            else
                connect(item, &QAction::triggered, this, [this, name] { openItem(name); });
        }
        // A submenu's QMenu and its menuAction carry the same name, so menuItem finds the action.
        item->setObjectName(name);
        // m_items holds items and submenu entries alike, in table order, for menuItem and
        // menuItems.
        m_items.append(item);
    }
    // the card reader's port is set in the settings file; its window stays out of reach
    menuItem(u"N91"_s)->setVisible(false);
}

void TfrmMain::buildHotKeys()
{
    // The action list: hot keys of the whole window, apart from the menu items so that a
    // disabled item keeps its key from doing anything.
    const auto hotKey = [this](const QString& name, Qt::Key key, auto handler) {
        // The action is owned by the window, and addAction makes its shortcut active without
        // putting it in any menu. WindowShortcut limits it to times when the main window is
        // active.
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    // F1 opens the help from the program's folder like the menu item: the current folder is
    // wherever the program was started from.
    hotKey(u"Action1"_s, Qt::Key_F1, [this] { openHelpFile(u"help.html"_s); });
    // clickIfEnabled makes F3 do nothing when the POS1 item is disabled, exactly like the item
    // itself.
    hotKey(u"Action3"_s, Qt::Key_F3, [this] { clickIfEnabled(u"POS1"_s); });
    // the wholesale item's caption names F4
    hotKey(u"Action4"_s, Qt::Key_F4, [this] { clickIfEnabled(u"N33"_s); });
    // F5 is the purchase-entry key named in the N80 caption.
    hotKey(u"Action5"_s, Qt::Key_F5, [this] { clickIfEnabled(u"N80"_s); });
}

// A linear search of m_items that returns the first match. Names in kMenu are unique, so the first
// match is the only one.
QAction* TfrmMain::menuItem(const QString& name) const
{
    for (QAction* a : m_items)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// trigger() runs the same handler the menu connected, so a key, an icon and the menu all do the
// same thing.
bool TfrmMain::clickIfEnabled(const QString& itemName)
{
    QAction* item = menuItem(itemName);
    if (!item || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

// Delegates entirely to the window registry under the item's own name.
void TfrmMain::openItem(const QString& itemName)
{
    qm::runOpener(itemName);
}

// The registry opens the item's window on the period from "from" to "to" chosen in buildMenu.
void TfrmMain::openPeriod(const QString& itemName, const QDate& from, const QDate& to)
{
    qm::runPeriodOpener(itemName, from, to);
}

// The title comes from the login session only when a login window exists. The settings file is
// opened again on each show.
void TfrmMain::FormShow()
{
    if (frmLogin)
        setWindowTitle(qm::loginSession().ShopName);
    m_ini = std::make_unique<qm::IniFile>(qm::homePath(u"setini/init_ini.ini"_s));
    // the background chosen last time, kept under photo/
    const QString chosen = m_ini->readString(u"picturepath"_s, u"pathstr"_s, QString());
    if (!chosen.isEmpty()) {
        QPixmap picture;
        // Only the stored file name is used, resolved under photo/, because N157Click stores just
        // a name. If the load fails, the gradient background stays.
        if (picture.load(qm::homePath(u"photo/"_s + QFileInfo(chosen).fileName())))
            ui->Image2->setPixmap(picture);
    }
    // Places the banner buttons now, since no resize of Image1 may follow the first show.
    FormResize();
    // A catalog made where pg_trgm could not be installed, or before the card and wholesaler
    // searches had their indexes, works, but those searches scan their tables: the shop
    // hears of it once a run, with the remedy.
    if (!m_searchIndexesChecked) {
        m_searchIndexesChecked = true;
        qm::quietly([] {
            if (!qm::hasTrigramIndexes(qm::db()))
                qm::showWarning(qm::searchIndexesMissingText(qm::db()));
        });
    }
}

// The buttons are right-aligned by the banner's width. For width 1200 and 40-pixel buttons, Image7
// goes to x=1152 and Image6 to 1200−40−40−20=1100, which leaves a 12-pixel gap between them.
// Image6's position also depends on Image7's width.
void TfrmMain::FormResize()
{
    const int width = ui->Image1->width();
    ui->Image7->move(width - ui->Image7->width() - 8, ui->Image7->y());
    ui->Image6->move(width - ui->Image7->width() - ui->Image6->width() - 20, ui->Image6->y());
}

// The banner's resize, not the window's, drives the button positions. All events still go on to
// the base filter.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Image1 && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

// Every close, including Image7's, asks for confirmation. Ignoring the event keeps the window
// open.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (qm::services().messageBox(u"是否确定退出本系统？"_s, u"提示"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        == qm::MsgAnswer::Yes)
        event->accept();
    else
        event->ignore();
}

void TfrmMain::Image7Click()
{
    close();
}

void TfrmMain::Image6Click()
{
    // The help button on the banner shows the help navigation page through the same slot as its
    // navigation button.
    ui->SpeedButton25->click();
}

// Clicking the button of the page already shown changes nothing. Otherwise all pages are hidden
// first, so only one page is visible in Panel1 at a time.
template <class Page>
void TfrmMain::showPage(Page*& page)
{
    qm::ensureForm(page, false);
    if (!page->isHidden() && page->parentWidget() == ui->Panel1)
        return;
    closeWin();
    ui->Panel1->show();
    // A page is reparented and added to panel1Layout only the first time, which keeps it from
    // being added to the layout twice.
    if (page->parentWidget() != ui->Panel1) {
        page->setParent(ui->Panel1);
        ui->panel1Layout->addWidget(page);
    }
    page->show();
}

void TfrmMain::closeWin()
{
    // Pages that were never created are still null and are skipped. Panel1 itself stays visible.
    const QList<QWidget*> pages{frmSunJh, frmSunKc, frmSunXs, frmSunLr, frmSunFl,
                                frmSunPh, frmSunHy, frmSunCw, frmSunWh, frmSunBz};
    for (QWidget* page : pages)
        if (page)
            page->hide();
}

// The button numbers do not follow the page order. SpeedButton21 shows the ranking page and
// SpeedButton18 the profit page.
void TfrmMain::SpeedButton14Click() { showPage(frmSunJh); }
void TfrmMain::SpeedButton16Click() { showPage(frmSunKc); }
void TfrmMain::SpeedButton17Click() { showPage(frmSunXs); }
void TfrmMain::SpeedButton21Click() { showPage(frmSunPh); }
void TfrmMain::SpeedButton18Click() { showPage(frmSunLr); }
void TfrmMain::SpeedButton23Click() { showPage(frmSunFl); }
void TfrmMain::SpeedButton15Click() { showPage(frmSunHy); }
void TfrmMain::SpeedButton22Click() { showPage(frmSunCw); }
void TfrmMain::SpeedButton24Click() { showPage(frmSunWh); }
void TfrmMain::SpeedButton25Click() { showPage(frmSunBz); }

// Reading starts at the layout's current row, so the caller positions it first. Reading stops at
// eof or at the grid's last column. For 5 columns and 7 rows, rows 1–5 are applied and the cursor
// ends on row 6. A null grid or a grid without a model is left alone.
void TfrmMain::ApplyGridLayout(qm::DataSet& layout, QTableView* grid)
{
    if (!grid || !grid->model())
        return;
    const int columns = grid->model()->columnCount();
    for (int i = 0; !layout.eof() && i < columns; ++i, layout.next()) {
        grid->setColumnHidden(i, !layout.fieldByName(u"显示"_s).asBoolean());
        grid->setColumnWidth(i, layout.fieldByName(u"宽度"_s).asInteger());
    }
}

void TfrmMain::openHelpFile(const QString& fileName)
{
    qm::openHelpDocument(fileName);
}

// Without a browser or mail program the desktop opens nothing and says nothing: the
// program says it, with the address to use elsewhere.
void TfrmMain::visitWebSite()
{
    // The message quotes the address so the user can open it elsewhere.
    if (!qm::services().openPath(kWebSite))
        qm::showWarning(u"这台电脑上没有可以打开网页的浏览器。\n请在其他电脑上访问我们的网站：%1"_s.arg(kWebSite));
}

void TfrmMain::sendMail()
{
    // The subject goes into the query string, and FullyEncoded percent-encodes its Chinese text
    // for the mailto URL.
    QUrl mail(u"mailto:"_s + kSupportMail);
    QUrlQuery query;
    query.addQueryItem(u"subject"_s, kMailSubject);
    mail.setQuery(query);
    if (!qm::services().openPath(mail.toString(QUrl::FullyEncoded)))
        qm::showWarning(u"这台电脑上没有可以发送邮件的程序。\n请在其他电脑上发送邮件到 %1，主题“%2”。"_s
                            .arg(kSupportMail, kMailSubject));
}

// runListOpener gives the registered member list's dataset, or null. On null, a hidden dataset
// owned by this window is created once and reused on later clicks.
void TfrmMain::N64Click()
{
    // the member list, when there is one, shows the birthdays; the count is said either way
    qm::DataSet* list = qm::runListOpener(u"N64"_s);
    if (!list) {
        if (!m_birthdays)
            m_birthdays = new qm::DataSet(this);
        list = m_birthdays;
    }
    // month and day of the birthday against today's by the application clock
    const qm::EngineDriver& dialect = qm::db().driver();
    const QDate today = qm::Clock::today();
    // The dataset is closed before its SQL changes, because a registered list may be open with
    // another query.
    list->close();
    list->setSql(u"select * from [会员资料] where "_s + dialect.monthOf(u"[生日]"_s) + u"=? and "_s
                     + dialect.dayOf(u"[生日]"_s) + u"=?"_s,
                 {today.month(), today.day()});
    list->open();
    if (list->isEmpty())
        qm::showWarning(u"今天没有过生日的会员!"_s);
    else
        qm::showWarning(u"今天有"_s + QString::number(list->recordCount()) + u"个会员过生日!"_s);
}

void TfrmMain::N157Click()
{
    // the dialog is captioned as the item, not with the dialog's own "Open"
    const QString file = qm::services().openFileName(
        u"更换背景图片"_s, QString(),
        u"图片文件 (*.jpg *.jpeg *.bmp *.png *.gif);;所有文件 (*)"_s);
    // An empty result means the dialog was cancelled, and nothing changes.
    if (file.isEmpty())
        return;
    QPixmap picture;
    if (!picture.load(file)) {
        qm::showError(u"无法读取图片文件："_s + file);
        return;
    }
    // The picture is shown before it is copied. If saving fails below, the display still changes
    // but the choice is not remembered.
    ui->Image2->setPixmap(picture);
    QString name = QFileInfo(file).fileName();
    const QDir photo(qm::homePath(u"photo"_s));
    // the chosen file may already be the one under photo/
    if (QFileInfo(photo.filePath(name)).absoluteFilePath() != QFileInfo(file).absoluteFilePath()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            qm::showError(u"无法读取图片文件："_s + file);
            return;
        }
        const QByteArray bytes = in.readAll();
        // When a file with identical bytes already exists, its name is reused and the existence
        // check below skips the write.
        name = backgroundPictureName(photo, name, bytes);
        QDir().mkpath(photo.path());
        QString error;
        if (!QFileInfo::exists(photo.filePath(name)) && !qm::saveFileWhole(photo.filePath(name), bytes, &error)) {
            qm::showFailure(u"无法保存图片文件："_s + photo.filePath(name), error);
            return;
        }
    }
    // m_ini is still null if the window has never been shown.
    if (!m_ini)
        m_ini = std::make_unique<qm::IniFile>(qm::homePath(u"setini/init_ini.ini"_s));
    // Only the name under photo/ is stored, which is how FormShow resolves it on the next show.
    if (!m_ini->writeString(u"picturepath"_s, u"pathstr"_s, name))
        qm::showFailure(u"设置保存失败！"_s, m_ini->errorString());
}

// Starts the calculator; the desktop calculator chosen by qm::calculatorCommand.
void TfrmMain::N160Click()
{
    startCommand(qm::calculatorCommand(), u"计算器"_s);
}

// Starts the notepad; the text editor chosen by qm::notepadCommand.
void TfrmMain::N162Click()
{
    startCommand(qm::notepadCommand(), u"记事本"_s);
}
