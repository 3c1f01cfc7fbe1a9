/*
 * Builds the navigation pages that the main window docks into Panel1. Each page is a white
 * frameless widget with a grid of generated icon buttons, six to a row, built from a list of Icon
 * entries. Each entry's Does value picks what a click runs. Most icons click a main-window menu
 * item through clickIfEnabled, so an item disabled by the rights leaves its icon inert. The help
 * page instead opens a help file, the web site, a mail or the about item. Each page class has a
 * global pointer that its destructor clears when the pointer still names that page.
 */
#include "core/ui/login/NavPages.h"

#include "core/ui/login/MainDlg.h"

#include <QAction>
#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Each global stays null until its page is first shown. closeWin and showPage rely on that null.
TfrmSunJh* frmSunJh = nullptr;
TfrmSunKc* frmSunKc = nullptr;
TfrmSunXs* frmSunXs = nullptr;
TfrmSunLr* frmSunLr = nullptr;
TfrmSunFl* frmSunFl = nullptr;
TfrmSunPh* frmSunPh = nullptr;
TfrmSunHy* frmSunHy = nullptr;
TfrmSunCw* frmSunCw = nullptr;
TfrmSunWh* frmSunWh = nullptr;
TfrmSunBz* frmSunBz = nullptr;

namespace {

using Icon = TNavPage::Icon;
using Does = TNavPage::Icon::Does;

constexpr int kIconSize = 64;
// With six columns, icon i goes to row i/6 and column i%6; icon 7, for example, lands on row 1,
// column 1.
constexpr int kColumns = 6;

// A rounded tile in the page's colour with the first character of the caption on it.
QPixmap iconPicture(const QString& caption, const QColor& colour)
{
    QPixmap pm(kIconSize, kIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kIconSize);
    fill.setColorAt(0, colour.lighter(130));
    fill.setColorAt(1, colour.darker(115));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, kIconSize - 4, kIconSize - 4), 12, 12);
    p.fillPath(tile, fill);
    QFont f = p.font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, caption.left(1));
    return pm;
}

// Icons whose captions name what they click (the page's own captions, which are not
// always the menu's).
QList<Icon> items(std::initializer_list<std::pair<QString, QString>> list)
{
    QList<Icon> icons;
    for (const auto& [caption, item] : list)
        icons.append(Icon{caption, item, Does::ClickItem});
    return icons;
}

} // namespace

// A page is created without a parent and stays frameless until showPage reparents it into Panel1.
TNavPage::TNavPage(QList<Icon> icons, const QColor& colour)
    : QWidget(nullptr, Qt::FramelessWindowHint)
    , m_icons(std::move(icons))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* grid = new QGridLayout(this);
    // six icons a row, with the main window's left strip, still fit a 1024 pixel screen
    grid->setContentsMargins(24, 30, 24, 30);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(18);
    for (int i = 0; i < m_icons.size(); ++i) {
        const Icon icon = m_icons.at(i);
        auto* button = new QToolButton(this);
        // Buttons are named Image1, Image2 and so on in list order.
        button->setObjectName(u"Image%1"_s.arg(i + 1));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setIconSize(QSize(kIconSize, kIconSize));
        button->setIcon(QIcon(iconPicture(icon.caption, colour)));
        button->setText(icon.caption);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(112);
        // The icon is captured by value, so each button keeps its own entry.
        connect(button, &QToolButton::clicked, this, [this, icon] { iconClick(icon); });
        grid->addWidget(button, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
    }
    // The stretch row sits just below the last used row: for 11 icons, (11+5)/6 = 2, so rows 0–1
    // hold icons and row 2 takes the spare height. Column 6 does the same for width, which keeps
    // the icons at the top left.
    grid->setRowStretch(int(m_icons.size() + kColumns - 1) / kColumns, 1);
    grid->setColumnStretch(kColumns, 1);
}

void TNavPage::iconClick(const Icon& icon)
{
    // Without a main window there is no menu to click, and the icon does nothing.
    if (!frmMain)
        return;
    switch (icon.does) {
    case Does::ClickItem:
        frmMain->clickIfEnabled(icon.item);
        break;
    case Does::ClickItemAlways:
        // Unlike ClickItem, this skips clickIfEnabled's enabled check. A name with no item does
        // nothing.
        if (QAction* a = frmMain->menuItem(icon.item))
            a->trigger();
        break;
    case Does::HelpFile:
        frmMain->openHelpFile(icon.item);
        break;
    case Does::WebSite:
        frmMain->visitWebSite();
        break;
    case Does::Mail:
        frmMain->sendMail();
        break;
    }
}

// A page deleted with the main window it is docked in must not leave its global behind.
#define QM_NAV_PAGE_LIFETIME(Class, global) \
    Class::~Class()                          \
    {                                        \
        if (global == this)                  \
            global = nullptr;                \
    }

TfrmSunJh::TfrmSunJh()
    : TNavPage(items({{u"采购进货登记"_s, u"N80"_s}, {u"采购进货管理"_s, u"N159"_s},
                      {u"采购退货登记"_s, u"N66"_s}, {u"采购进货查询"_s, u"N161"_s},
                      {u"进退综合查询"_s, u"N28"_s}, {u"采购退货查询"_s, u"N52"_s}}),
               QColor(0x2e, 0x7d, 0xc9))
{
    setObjectName(u"frmSunJh"_s);
}
// Expands to the destructor, which clears frmSunJh only while it points at this page.
QM_NAV_PAGE_LIFETIME(TfrmSunJh, frmSunJh)

TfrmSunKc::TfrmSunKc()
    : TNavPage(items({{u"库存资料管理"_s, u"N3"_s}, {u"库存资料查询"_s, u"N72"_s},
                      {u"库存积压查询"_s, u"N163"_s}, {u"库存调拨管理"_s, u"N68"_s},
                      {u"库存调拨查询"_s, u"N69"_s}, {u"库存报警查询"_s, u"N165"_s},
                      {u"库存变动管理"_s, u"N119"_s}, {u"兑换商品管理"_s, u"N110"_s},
                      {u"库龄时间统计"_s, u"N29"_s}, {u"建立盘点任务"_s, u"N170"_s},
                      {u"库存盘点管理"_s, u"N171"_s}}),
               QColor(0x1b, 0x9e, 0x77))
{
    setObjectName(u"frmSunKc"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunKc, frmSunKc)

TfrmSunXs::TfrmSunXs()
    : TNavPage(items({{u"前台POS销售"_s, u"POS1"_s}, {u"批发销售管理"_s, u"N33"_s},
                      {u"当日销售报表"_s, u"N176"_s}, {u"当日营业账目"_s, u"N44"_s},
                      {u"收银记录查询"_s, u"N4"_s}, {u"销售记录查询"_s, u"N9"_s},
                      {u"退货记录查询"_s, u"N113"_s}, {u"全部记录查询"_s, u"N114"_s},
                      {u"批发商对账明细"_s, u"N182"_s}, {u"挂账单据结帐"_s, u"N38"_s},
                      {u"补打销售票据"_s, u"N99"_s}, {u"批发商对账汇总"_s, u"N183"_s}}),
               QColor(0xe0, 0x6c, 0x1f))
{
    setObjectName(u"frmSunXs"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunXs, frmSunXs)

TfrmSunLr::TfrmSunLr()
    : TNavPage(items({{u"本周销售利润分析"_s, u"N55"_s}, {u"本月销售利润分析"_s, u"N70"_s},
                      {u"任意时间段分析"_s, u"N116"_s}}),
               QColor(0xc6, 0x28, 0x28))
{
    setObjectName(u"frmSunLr"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunLr, frmSunLr)

TfrmSunFl::TfrmSunFl()
    : TNavPage(items({{u"采购进货分类统计"_s, u"N122"_s}, {u"库存商品分类统计"_s, u"N123"_s},
                      {u"销售记录分类统计"_s, u"N124"_s}}),
               QColor(0x6a, 0x1b, 0x9a))
{
    setObjectName(u"frmSunFl"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunFl, frmSunFl)

TfrmSunPh::TfrmSunPh()
    : TNavPage(items({{u"畅销商品排行"_s, u"N21"_s}, {u"畅销商品分类排行"_s, u"N117"_s},
                      {u"滞销商品排行"_s, u"N94"_s}, {u"库存存货排行"_s, u"N34"_s},
                      {u"会员消费排行"_s, u"N82"_s}, {u"推销员推销明细"_s, u"N53"_s},
                      {u"推销员提成汇总"_s, u"N84"_s}}),
               QColor(0xad, 0x14, 0x57))
{
    setObjectName(u"frmSunPh"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunPh, frmSunPh)

TfrmSunHy::TfrmSunHy()
    : TNavPage(items({{u"会员资料管理"_s, u"N73"_s}, {u"会员充值管理"_s, u"N74"_s},
                      {u"会员生日提醒"_s, u"N64"_s}, {u"会员资料查询"_s, u"N125"_s},
                      {u"会员充值查询"_s, u"N166"_s}, {u"会员兑换查询"_s, u"N111"_s}}),
               QColor(0x00, 0x83, 0x8f))
{
    setObjectName(u"frmSunHy"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunHy, frmSunHy)

TfrmSunCw::TfrmSunCw()
    : TNavPage(items({{u"资金汇总"_s, u"N178"_s}, {u"现金收支"_s, u"N85"_s},
                      {u"毛利润统计"_s, u"N81"_s}, {u"收款管理"_s, u"N87"_s},
                      {u"应收款明细"_s, u"N12"_s}, {u"应收款汇总"_s, u"N22"_s},
                      {u"付款管理"_s, u"N88"_s}, {u"应付款明细"_s, u"N18"_s},
                      {u"应付款汇总"_s, u"N23"_s}}),
               QColor(0x55, 0x8b, 0x2f))
{
    setObjectName(u"frmSunCw"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunCw, frmSunCw)

TfrmSunWh::TfrmSunWh()
    : TNavPage(items({{u"备份数据库"_s, u"N133"_s}, {u"恢复数据库"_s, u"N135"_s},
                      {u"旧数据清理"_s, u"N137"_s}, {u"操作员密码修改"_s, u"N144"_s},
                      {u"数据初始化"_s, u"N141"_s}}),
               QColor(0x45, 0x5a, 0x64))
{
    setObjectName(u"frmSunWh"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunWh, frmSunWh)

TfrmSunBz::TfrmSunBz()
    : TNavPage({Icon{u"使用帮助"_s, u"help.html"_s, Does::HelpFile},
                Icon{u"访问网站"_s, QString(), Does::WebSite},
                Icon{u"发送邮件"_s, QString(), Does::Mail},
                // the about item is never disabled
                Icon{u"关于我们"_s, u"N151"_s, Does::ClickItemAlways}},
               QColor(0x28, 0x35, 0x93))
{
    // Here the item field depends on Does: a help file name, an empty string for the site and the
    // mail, or a menu item name.
    setObjectName(u"frmSunBz"_s);
}
QM_NAV_PAGE_LIFETIME(TfrmSunBz, frmSunBz)
