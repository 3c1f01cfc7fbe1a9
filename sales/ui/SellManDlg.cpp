#include "sales/ui/SellManDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/SqlText.h"
#include "core/platform/CardReader.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/LoginDlg.h"
#include "sales/BillNumber.h"
#include "sales/ReceiptPort.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/SelectSellDlg.h"
#include "sales/ui/jsDlg.h"
#include "sales/ui/xgDlg.h"
#include "stock/Barcode.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmSellMan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmSellMan* frmSellMan = nullptr;

namespace {

bool g_frontDesk = false;

const QString kAllDepartments = u"全部"_s;
const QString kYes = u"是"_s;
const QString kNone = u"无"_s;

// The login state as the POS reads it; a window shown without a login (a test, say)
// sells as nobody from every department with no rights.
QString operatorName() { return frmLogin ? qm::loginSession().OperatorName : QString(); }
QString saleStore() { return frmLogin ? qm::loginSession().SaleStore : kAllDepartments; }

QString weekdayText(const QDate& day)
{
    static const char16_t* const names[] = {u" 星期一", u" 星期二", u" 星期三", u" 星期四",
                                            u" 星期五", u" 星期六", u" 星期日"};
    return QString::fromUtf16(names[day.dayOfWeek() - 1]);
}

QString clockText() { return qm::Clock::now().toString(u"yyyy-MM-dd hh:mm:ss"_s); }

// A text column of the current row: "无" (or the fallback given) for null.
QString textOr(const qm::DataSet& row, const QString& field, const QString& whenNull)
{
    const int column = row.fieldIndex(field);
    if (column < 0)
        return whenNull;
    const QVariant v = row.currentValue(column);
    return v.isNull() ? whenNull : v.toString();
}

double numberOf(const qm::DataSet& row, const QString& field)
{
    const int column = row.fieldIndex(field);
    return column < 0 ? 0.0 : row.currentValue(column).toDouble();
}

qm::Money moneyOf(const qm::DataSet& row, const QString& field)
{
    const int column = row.fieldIndex(field);
    return column < 0 ? qm::Money() : qm::Money::fromVariant(row.currentValue(column));
}

void warnDialog(const QString& text)
{
    qm::services().messageDlg(text, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
}

void box(const QString& text, const QString& caption, qm::MsgIcon icon)
{
    qm::services().messageBox(text, caption, icon, qm::MsgButtons::Ok);
}

void focusAndSelect(QLineEdit* edit)
{
    edit->setFocus();
    edit->selectAll();
}

} // namespace

void TfrmSellMan::setFrontDeskProgram(bool frontDesk)
{
    g_frontDesk = frontDesk;
}

bool TfrmSellMan::frontDeskProgram()
{
    return g_frontDesk;
}

TfrmSellMan::TfrmSellMan(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmSellMan>())
{
    ui->setupUi(this);
    Image1 = ui->Image1;
    Label23 = ui->Label23;
    Label24 = ui->Label24;
    Label25 = ui->Label25;
    Label26 = ui->Label26;
    Memo1 = ui->Memo1;
    Panel2 = ui->Panel2;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    Edit1 = ui->Edit1;
    SpeedButton1 = ui->SpeedButton1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit9 = ui->Edit9;
    Edit22 = ui->Edit22;
    Edit23 = ui->Edit23;
    Panel3 = ui->Panel3;
    Edit5 = ui->Edit5;
    SpeedButton2 = ui->SpeedButton2;
    Button4 = ui->Button4;
    Edit7 = ui->Edit7;
    EDIT8 = ui->EDIT8;
    ComboBox1 = ui->ComboBox1;
    Edit19 = ui->Edit19;
    Edit21 = ui->Edit21;
    ListView1 = ui->ListView1;
    Panel5 = ui->Panel5;
    Panel6 = ui->Panel6;
    RadioButton3 = ui->RadioButton3;
    RadioButton4 = ui->RadioButton4;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    ListView2 = ui->ListView2;
    Edit11 = ui->Edit11;
    Edit12 = ui->Edit12;
    Label13 = ui->Label13;
    Label15 = ui->Label15;
    Edit10 = ui->Edit10;
    Edit15 = ui->Edit15;
    Edit16 = ui->Edit16;
    Edit17 = ui->Edit17;
    Edit18 = ui->Edit18;
    Edit14 = ui->Edit14;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    CheckBox3 = ui->CheckBox3;
    BitBtn1 = ui->BitBtn1;
    BitBtn5 = ui->BitBtn5;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    BitBtn7 = ui->BitBtn7;
    BitBtn8 = ui->BitBtn8;
    BitBtn4 = ui->BitBtn4;

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);

    setWindowState(windowState() | Qt::WindowMaximized);
    sideButton(21)->setText(g_frontDesk ? u"【自定票据】"_s : u"【自定内容】"_s);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    // Enter belongs to the box it is typed in, never to a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    setupLists();
    buildActions();
    connectControls();

    // The action keys reach the actions even from a text box, and Enter moves the work
    // along box by box; both are decided here for every control of the window.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfrmSellMan::~TfrmSellMan() = default;

QPushButton* TfrmSellMan::sideButton(int number) const
{
    return findChild<QPushButton*>(u"SpeedButton"_s + QString::number(number));
}

void TfrmSellMan::setupLists()
{
    for (QTreeWidget* list : {ListView1, ListView2}) {
        list->setColumnCount(qm::SaleLine::FieldCount);
        list->setHeaderLabels(qm::saleLineCaptions());
        for (int f = 0; f < qm::SaleLine::FieldCount; ++f)
            list->setColumnHidden(f, qm::isHiddenSaleLineField(f));
        list->header()->setStretchLastSection(false);
    }
}

void TfrmSellMan::buildActions()
{
    const auto action = [this](const char16_t* name, Qt::Key key) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromUtf16(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        m_actions << a;
        return a;
    };
    Action9 = action(u"Action9", Qt::Key_F1);
    Action5 = action(u"Action5", Qt::Key_F2);
    Action6 = action(u"Action6", Qt::Key_F3);
    Action7 = action(u"Action7", Qt::Key_F4);
    Action13 = action(u"Action13", Qt::Key_F5);
    Action12 = action(u"Action12", Qt::Key_F6);
    Action3 = action(u"Action3", Qt::Key_F7);
    Action4 = action(u"Action4", Qt::Key_F8);
    Action1 = action(u"Action1", Qt::Key_F9);
    Action10 = action(u"Action10", Qt::Key_F10);
    Action11 = action(u"Action11", Qt::Key_F11);
    Action8 = action(u"Action8", Qt::Key_F12);
    Action2 = action(u"Action2", Qt::Key_Delete);

    connect(Action9, &QAction::triggered, this, &TfrmSellMan::Action9Execute);
    connect(Action6, &QAction::triggered, this, &TfrmSellMan::Action6Execute);
    connect(Action3, &QAction::triggered, this, &TfrmSellMan::Action3Execute);
    connect(Action4, &QAction::triggered, this, &TfrmSellMan::Action4Execute);
    connect(Action1, &QAction::triggered, this, &TfrmSellMan::Action1Execute);
    connect(Action10, &QAction::triggered, this, &TfrmSellMan::Action10Execute);
    connect(Action11, &QAction::triggered, this, &TfrmSellMan::Action11Execute);
    connect(Action8, &QAction::triggered, this, &TfrmSellMan::Action8Execute);
    connect(Action2, &QAction::triggered, this, &TfrmSellMan::Action2Execute);
    // The focus keys: a box taken by its key has its text selected, ready to be overtyped.
    connect(Action5, &QAction::triggered, this, [this] { Edit5->setFocus(); });
    connect(Action7, &QAction::triggered, this, [this] { focusAndSelect(Edit7); });
    connect(Action13, &QAction::triggered, this, [this] {
        if (!EDIT8->isEnabled())
            return;
        EDIT8->setFocus();
        EDIT8->lineEdit()->selectAll();
    });
    connect(Action12, &QAction::triggered, this, [this] { ComboBox1->setFocus(); });
}

void TfrmSellMan::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &TfrmSellMan::Timer1Timer);
    // A mode is entered when its button becomes checked, not when a checked one is clicked
    // again (which would empty the card box under the cashier's hands).
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            enterRetailMode();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            enterMemberMode();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmSellMan::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmSellMan::SpeedButton2Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmSellMan::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmSellMan::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmSellMan::Button2Click);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TfrmSellMan::Action3Execute);
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &TfrmSellMan::ListView2DblClick);
    connect(ComboBox1, &QComboBox::activated, this, &TfrmSellMan::ComboBox1Click);
    connect(EDIT8, &QComboBox::activated, this, [this] { Edit5->setFocus(); });
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox3Click);

    connect(BitBtn1, &QPushButton::clicked, Action1, &QAction::trigger);
    connect(BitBtn5, &QPushButton::clicked, Action4, &QAction::trigger);
    connect(BitBtn2, &QPushButton::clicked, Action2, &QAction::trigger);
    connect(BitBtn3, &QPushButton::clicked, Action3, &QAction::trigger);
    connect(BitBtn7, &QPushButton::clicked, Action10, &QAction::trigger);
    connect(BitBtn8, &QPushButton::clicked, Action11, &QAction::trigger);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmSellMan::BitBtn4Click);

    for (int n = 4; n <= 21; ++n) {
        if (QPushButton* b = sideButton(n))
            connect(b, &QPushButton::clicked, this, [this, n] { SpeedButtonClick(n); });
    }
    for (QLineEdit* tender : {Edit10, Edit15, Edit16, Edit17, Edit18})
        connect(tender, &QLineEdit::textChanged, this, [this, tender] { tenderChanged(tender); });
}

// ---- Showing --------------------------------------------------------------------------

void TfrmSellMan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmSellMan::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmSellMan::FormShow()
{
    Label26->setText(weekdayText(qm::Clock::today()));
    IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());

    // The shop's settings row: the discount preset, the points rate and the two switches.
    QSqlQuery settings = qm::db().select(
        u"select [默认折扣],[消费金额],[打印票据],[四舍五入] from [系统信息]"_s);
    const bool haveSettings = settings.next();
    const QVariant discount = haveSettings ? settings.value(0) : QVariant();
    EDIT8->setEditText(discount.isNull() ? u"1"_s : qm::shortestText(discount.toDouble()));
    PointsRate = haveSettings ? qRound(settings.value(1).toDouble()) : 0;
    Edit23->setText(haveSettings && settings.value(2).toString() == kYes ? kYes : u"否"_s);
    RoundAmounts = haveSettings && settings.value(3).toString() == kYes;

    EDIT8->setEnabled(frmLogin && qm::loginSession().CanDiscount);
    Panel6->setEnabled(frmLogin && qm::loginSession().CanGiveGifts);

    const qm::PosSwitches switches = qm::readPosSwitches(*IniFile);
    CheckBox1->setChecked(switches.PrintReceipt);
    CheckBox2->setChecked(switches.OpenDrawer);
    CheckBox3->setChecked(switches.IsSong);
    Panel5->setVisible(switches.IsSong);

    ComboBox1->clear();
    ComboBox1->addItems(qm::dictionaryNames(u"推销员"_s, u"姓名"_s));

    Action4Execute();
    FormResize();
    Timer1->start();
}

void TfrmSellMan::FormResize()
{
    // The header labels stand right-aligned: the operator at the right edge, then the
    // caption "营业员", the weekday and the clock, each 20 pixels before the previous one.
    int right = Image1->width() - 20;
    for (QLabel* label : {Label24, Label23, Label26, Label25}) {
        label->adjustSize();
        label->move(right - label->width(), (Image1->height() - label->height()) / 2);
        right = label->x() - 20;
    }
}

void TfrmSellMan::Timer1Timer()
{
    Label25->setText(clockText());
    FormResize();
}

// ---- The bill -------------------------------------------------------------------------

void TfrmSellMan::Action4Execute()
{
    SavedBillNo.clear();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit9, Edit5})
        e->clear();
    Edit7->setText(u"1"_s);

    Edit12->setText(u"0.0"_s);
    for (QLineEdit* e : {Edit14, Edit10, Edit15, Edit16, Edit17})
        e->setText(u"0.0"_s);
    Edit18->setText(u"0"_s);

    Edit19->clear();
    Edit21->setText(saleStore());
    Edit22->setText(u"1"_s);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    Label13->setText(u"0"_s);
    Label24->setText(operatorName());
    Label25->setText(clockText());

    ListView1->clear();
    ListView2->clear();

    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    Edit1->setEnabled(false);

    Edit11->setText(u"合计￥"_s);
    resetTenderCaptions();

    GetRadomNumStr();
    FormResize();
    Edit5->setFocus();
}

void TfrmSellMan::resetTenderCaptions()
{
    Label15->setText(u"卡内扣除"_s);
    BitBtn1->setText(u"销售【F9】"_s);
    for (QLineEdit* e : {Edit15, Edit16, Edit18})
        e->setReadOnly(false);
    BitBtn7->setEnabled(true);
    BitBtn8->setEnabled(true);
}

void TfrmSellMan::GetRadomNumStr()
{
    BillNo = qm::DailyBillNumber(qm::db());
}

bool TfrmSellMan::memberMode() const
{
    return RadioButton2->isChecked();
}

bool TfrmSellMan::giftTarget() const
{
    return RadioButton4->isChecked();
}

void TfrmSellMan::Action9Execute()
{
    if (RadioButton1->isChecked())
        RadioButton2->click();
    else
        RadioButton1->click();
}

void TfrmSellMan::RadioButton1Click()
{
    if (!RadioButton1->isChecked()) {
        RadioButton1->setChecked(true);   // enters the mode through toggled
        return;
    }
    enterRetailMode();
}

void TfrmSellMan::enterRetailMode()
{
    setRetailBoxes();
    resetTenderCaptions();
    Edit5->setFocus();
}

void TfrmSellMan::setRetailBoxes()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit9})
        e->clear();
    Edit22->setText(u"1"_s);
    Edit1->setEnabled(false);
}

void TfrmSellMan::RadioButton2Click()
{
    if (!RadioButton2->isChecked()) {
        RadioButton2->setChecked(true);
        return;
    }
    enterMemberMode();
}

void TfrmSellMan::enterMemberMode()
{
    Edit1->setEnabled(true);
    resetTenderCaptions();
    Edit1->clear();
    Edit1->setFocus();
}

void TfrmSellMan::SpeedButton1Click()
{
    if (!memberMode()) {
        box(u"请选择会员销售！"_s, u"警告"_s, qm::MsgIcon::Warning);
        return;
    }
    QSqlQuery member = qm::db().select(
        u"select [会员资料].[姓名],[会员资料].[类型],[会员资料].[押金],[会员资料].[积分],"
        "[会员类型].[会员折扣],[会员资料].[消费次数],[会员资料].[累计消费] "
        "from [会员资料],[会员类型] where [会员资料].[类型]=[会员类型].[类型名称] "
        "and [会员资料].[卡号]=?"_s,
        {Edit1->text().trimmed()});
    if (!member.next()) {
        warnDialog(u"会员卡号输入错误！请检查重新输入！"_s);
        focusAndSelect(Edit1);
        return;
    }
    const auto number = [&](int column) {
        const QVariant v = member.value(column);
        return v.isNull() ? QString() : qm::shortestText(v.toDouble());
    };
    Edit2->setText(member.value(0).toString());
    Edit3->setText(member.value(1).toString());
    Edit4->setText(member.value(2).isNull() ? u"0"_s : qm::Money::fromVariant(member.value(2)).toString());
    Edit9->setText(number(3));
    // A type without a discount leaves the box empty, so that pricing refuses the line
    // instead of selling it for nothing.
    Edit22->setText(number(4));
    MemberVisits = float(member.value(5).toDouble());
    MemberSpent = float(member.value(6).toDouble());
    Edit5->setFocus();
}

void TfrmSellMan::Action8Execute()
{
    if (!memberMode())
        return;
    const std::optional<QString> card = qm::readCardNumber();
    if (!card) {
        qm::showError(u"初始化失败！"_s);
        return;
    }
    Edit1->setText(*card);
    SpeedButton1Click();
}

// ---- Options, clock, side buttons -----------------------------------------------------

void TfrmSellMan::CheckBox1Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    IniFile->writeBool(u"setpos"_s, u"ispos"_s, CheckBox1->isChecked());
}

void TfrmSellMan::CheckBox2Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    IniFile->writeBool(u"setpos"_s, u"isbox"_s, CheckBox2->isChecked());
}

void TfrmSellMan::CheckBox3Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    IniFile->writeBool(u"setpos"_s, u"issong"_s, CheckBox3->isChecked());
    Panel5->setVisible(CheckBox3->isChecked());
}

void TfrmSellMan::showRightMissing(const QString& message)
{
    box(message, u"提示"_s, qm::MsgIcon::Warning);
}

void TfrmSellMan::SpeedButtonClick(int number)
{
    const auto has = [](bool qm::LoginSession::*right) { return qm::loginSession().*right; };
    switch (number) {
    case 5:
        if (!has(&qm::LoginSession::CanQueryStock))
            return showRightMissing(u"您没有查询库存的权限！"_s);
        break;
    case 7:
        if (!has(&qm::LoginSession::CanOpenMember))
            return showRightMissing(u"您没有会员开户的权限！"_s);
        break;
    case 8:
        if (!has(&qm::LoginSession::CanRecharge))
            return showRightMissing(u"您没有会员充值的权限！"_s);
        break;
    case 9:
        if (!has(&qm::LoginSession::CanQueryMembers))
            return showRightMissing(u"您没有会员查询的权限！"_s);
        break;
    case 12:
        if (!has(&qm::LoginSession::CanRegisterPurchase))
            return showRightMissing(u"您没有进货登记的权限！"_s);
        break;
    case 18:
        if (!has(&qm::LoginSession::CanSetUp))
            return showRightMissing(u"您没有系统设置的权限！"_s);
        break;
    case 20:
    case 21:
        if (!has(&qm::LoginSession::CanSetUp))
            return showRightMissing(u"您没有设置的权限！"_s);
        break;
    case 10:
        // The points exchange works on the member of the bill.
        if (!memberMode()) {
            box(u"请先选择会员销售，输入会员卡号回车后在进行积分兑换！"_s, u"警告"_s,
                qm::MsgIcon::Warning);
            RadioButton2->click();
            return;
        }
        if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
            box(u"请输入会员卡号！"_s, u"警告"_s, qm::MsgIcon::Warning);
            Edit1->setFocus();
            return;
        }
        break;
    case 11:
        if (qm::OpenCashDrawer(frmLogin ? qm::loginSession().PrintPost : QString()) != qm::PortStatus::Ok)
            qm::showError(qm::cashDrawerMessage());
        return;
    case 16:
        SpeedButton16Click();
        return;
    default:
        break;
    }
    qm::runPosOpener(u"SpeedButton"_s + QString::number(number));
}

void TfrmSellMan::SpeedButton16Click()
{
    if (qm::services().messageDlg(
            u"是否确定锁住屏幕？屏幕锁住后将不能进行任何操作，您可以放心离开！"_s,
            qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    qm::services().showModal(qm::ensureForm(frmjs));
}

void TfrmSellMan::BitBtn4Click()
{
    reject();
}

void TfrmSellMan::reject()
{
    if (qm::services().messageBox(u"是否确定退出前台POS？"_s, u"提示"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        == qm::MsgAnswer::Yes) {
        Timer1->stop();
        QDialog::reject();
    }
}

// ---- Keys -----------------------------------------------------------------------------

bool TfrmSellMan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // A text box claims Del (and would claim any key it edits with); the window's
        // action keys go to the actions wherever the focus is.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* a : std::as_const(m_actions)) {
            if (a->isEnabled() && a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit1) {
                SpeedButton1Click();
                return true;
            }
            if (watched == Edit5) {
                SpeedButton2->click();
                return true;
            }
            if (watched == Edit10 || watched == Edit15 || watched == Edit16 || watched == Edit17) {
                Edit18->setFocus();
                return true;
            }
            if (watched == Edit18) {
                BitBtn1->click();
                return true;
            }
            if (watched == ListView1 || watched == ListView2) {
                Edit5->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Sale entry -----------------------------------------------------------------------

bool TfrmSellMan::CheckEntryBoxes()
{
    if (memberMode() && Edit1->text().isEmpty()) {
        warnDialog(u"您选择了会员销售！请输入会员卡号！"_s);
        Edit1->setFocus();
        return false;
    }
    if (Edit7->text().trimmed().isEmpty()) {
        warnDialog(u"销售数量输入错误！请检查！"_s);
        Edit7->setFocus();
        return false;
    }
    if (EDIT8->currentText().trimmed().isEmpty()) {
        warnDialog(u"销售折扣输入错误！请检查！"_s);
        EDIT8->setFocus();
        return false;
    }
    // The numbers are checked before anything is searched, so that a line is never half
    // taken: the pickers would otherwise ask for colours and sizes of a line that cannot
    // be priced.
    return EntryQuantity() && pricingRules();
}

void TfrmSellMan::SpeedButton2Click()
{
    if (memberMode() && Edit1->text().isEmpty()) {
        warnDialog(u"您选择了会员销售！请输入会员卡号！"_s);
        Edit1->setFocus();
        return;
    }
    const QString code = Edit5->text().trimmed();
    if (code.isEmpty()) {
        Edit18->setFocus();
        return;
    }
    if (!CheckEntryBoxes())
        return;

    // Goods codes first, then barcodes: any stock item in stock whose code holds the text.
    const auto search = [&](qm::Column column) {
        qm::SqlCondition where;
        where.andFixed(u"[库存总量]>0").andContains(column, code, qm::db().textIndex(u"销售库存"_s));
        if (Edit21->text() != kAllDepartments)
            where.andEquals(u"[所属部门]", Edit21->text());
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
        ADOQuery1->open();
        return !ADOQuery1->isEmpty();
    };
    if (!search(u"[服装编码]") && !search(u"[条形码]")) {
        scannedCode(code);
        return;
    }

    TfrmSelectSell* picker = qm::ensureForm(frmSelectSell);
    picker->AddLines = true;
    if (ADOQuery1->recordCount() == 1) {
        picker->PickOnly();
    } else {
        qm::services().showModal(picker);
        if (!picker->Accepted)
            return;
    }
    Edit5->clear();
    Edit5->setFocus();
}

void TfrmSellMan::selectCodeBox()
{
    focusAndSelect(Edit5);
}

void TfrmSellMan::scannedCode(const QString& code)
{
    qm::Database& db = qm::db();
    const qm::SplitBarcodeResult cut = qm::SplitBarcode(db, code);
    if (!cut.ok()) {
        selectCodeBox();
        return;
    }

    qm::SqlCondition where;
    where.andFixed(u"[库存总量]>0").andEquals(u"[服装编码]", cut.codes.goodsCode);
    if (Edit21->text() != kAllDepartments)
        where.andEquals(u"[所属部门]", Edit21->text());
    ADOQuery1->close();
    ADOQuery1->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
    ADOQuery1->open();
    if (ADOQuery1->isEmpty()) {
        warnDialog(u"没有找到商品，或者该商品库存为０！！"_s);
        selectCodeBox();
        return;
    }
    if (ADOQuery1->recordCount() > 1) {
        // Several stock items of that goods code: the cashier says which one.
        TfrmSelectSell* picker = qm::ensureForm(frmSelectSell);
        picker->AddLines = false;
        qm::services().showModal(picker);
        if (!picker->Accepted)
            return;
    }

    const std::optional<double> quantity = EntryQuantity();
    if (!quantity)
        return;
    const qint64 id = ADOQuery1->fieldByName(u"ID"_s).value().toLongLong();
    const QString sizeSet = textOr(*ADOQuery1, u"所属尺码名称"_s, QString());
    const int slot = qm::FindSizeSlot(db, sizeSet, cut.sizeName);

    // The stock of that one colour and size must serve the quantity.
    const std::optional<qm::ColourRow> row = qm::loadColourRow(db, id, cut.colourName);
    if (row && slot == 0) {
        qm::showError(u"尺码【"_s + cut.sizeName + u"】不在该商品的尺码组【"_s + sizeSet
                      + u"】中，无法查到库存！"_s);
        selectCodeBox();
        return;
    }
    if (!row || row->quantity(slot) < *quantity) {
        box(u"库存不足！"_s, u"提示"_s, qm::MsgIcon::Warning);
        selectCodeBox();
        return;
    }

    const qm::SaleLine line = NewLine(*ADOQuery1, Edit5->text(), cut.colourName, cut.sizeName,
                                      slot, textOr(*ADOQuery1, u"计量单位"_s, kNone));
    if (!AddLine(line))
        return;
    Edit5->clear();
    Edit5->setFocus();
}

void TfrmSellMan::Button4Click()
{
    if (!CheckEntryBoxes())
        return;
    qm::ensureForm(frmSelectSell);
    TfrmSellCunIf* query = qm::ensureForm(frmSellCunIf);
    qm::services().showModal(query);
    if (!query->Accepted)
        return;

    ADOQuery1->close();
    ADOQuery1->setSql(query->SqlText.text, query->SqlText.values);
    ADOQuery1->open();
    if (ADOQuery1->isEmpty()) {
        warnDialog(u"没有找到匹配的库存商品！"_s);
        return;
    }
    TfrmSelectSell* picker = frmSelectSell;
    picker->AddLines = true;
    if (ADOQuery1->recordCount() == 1) {
        if (numberOf(*ADOQuery1, u"库存总量"_s) > 0) {
            picker->PickOnly();
            Edit5->setFocus();
        } else {
            box(u"当前商品库存不足！"_s, u"提示"_s, qm::MsgIcon::Information);
        }
        return;
    }
    qm::services().showModal(picker);
    if (picker->Accepted)
        Edit5->setFocus();
}

std::optional<double> TfrmSellMan::EntryQuantity()
{
    const std::optional<double> q = qm::parseNumber(Edit7->text());
    if (!q) {
        qm::showError(u"销售数量【"_s + Edit7->text() + u"】不是有效的数字！"_s);
        focusAndSelect(Edit7);
    }
    return q;
}

std::optional<qm::PricingRules> TfrmSellMan::pricingRules()
{
    qm::PricingRules rules;
    rules.memberMode = memberMode();
    rules.stackedDiscount = Edit23->text() == kYes;
    rules.roundAmounts = RoundAmounts;
    const auto discount = [this](const QString& text) {
        const std::optional<double> d = qm::parseNumber(text);
        if (!d) {
            qm::showError(u"折扣【"_s + text + u"】不是有效的数字！"_s);
            EDIT8->setFocus();
        }
        return d;
    };
    if (!rules.memberMode || rules.stackedDiscount) {
        const std::optional<double> retail = discount(EDIT8->currentText());
        if (!retail)
            return std::nullopt;
        rules.retailDiscount = *retail;
    }
    if (rules.memberMode) {
        const std::optional<double> member = discount(Edit22->text());
        if (!member)
            return std::nullopt;
        rules.memberDiscount = *member;
    }
    return rules;
}

qm::SaleLine TfrmSellMan::NewLine(const qm::DataSet& item, const QString& barcode,
                                  const QString& colour, const QString& size, int slot,
                                  const QString& unit) const
{
    qm::SaleLine l;
    l.barcode = barcode;
    l.goodsCode = textOr(item, u"服装编码"_s, QString());
    l.goodsName = textOr(item, u"服装名称"_s, QString());
    l.colour = colour;
    l.size = size;
    l.unit = unit;
    l.price = moneyOf(item, u"销售价格"_s);
    l.stockAtEntry = numberOf(item, u"库存总量"_s);
    l.cashier = operatorName();
    l.stockItemId = item.fieldByName(u"ID"_s).value().toLongLong();
    l.department = textOr(item, u"所属部门"_s, kNone);
    l.orderId = 0;
    l.sizeSlot = slot;
    l.matrixMode = textOr(item, u"颜色尺码设置"_s, QString());
    l.salesman = ComboBox1->currentText();
    l.goodsType = textOr(item, u"商品类型"_s, kNone);
    l.brand = textOr(item, u"品牌"_s, kNone);
    l.season = textOr(item, u"季节"_s, kNone);
    l.supplier = textOr(item, u"厂家"_s, kNone);
    l.costPrice = moneyOf(item, u"进货价格"_s);
    return l;
}

bool TfrmSellMan::AddLine(qm::SaleLine line)
{
    const std::optional<double> quantity = EntryQuantity();
    if (!quantity)
        return false;
    const std::optional<qm::PricingRules> rules = pricingRules();
    if (!rules)
        return false;
    line.quantity = *quantity;
    const bool gift = giftTarget();
    qm::priceNewLine(line, *rules, gift);
    appendLine(gift ? ListView2 : ListView1, line);
    if (!gift)
        addToTotals(line);
    return true;
}

// ---- Lines and totals -----------------------------------------------------------------

QStringList TfrmSellMan::lineTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int f = 0; f < qm::SaleLine::FieldCount; ++f)
        texts << item->text(f);
    return texts;
}

void TfrmSellMan::setLineTexts(QTreeWidgetItem* item, const QStringList& texts)
{
    for (int f = 0; f < qm::SaleLine::FieldCount && f < texts.size(); ++f)
        item->setText(f, texts.at(f));
}

void TfrmSellMan::appendLine(QTreeWidget* list, const qm::SaleLine& line)
{
    setLineTexts(new QTreeWidgetItem(list), line.toFields());
}

namespace {
QList<qm::SaleLine> linesOf(const QTreeWidget* list)
{
    QList<qm::SaleLine> lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (const auto line = qm::SaleLine::fromFields(TfrmSellMan::lineTexts(list->topLevelItem(i))))
            lines << *line;
    }
    return lines;
}
} // namespace

QList<qm::SaleLine> TfrmSellMan::saleLines() const
{
    return linesOf(ListView1);
}

QList<qm::SaleLine> TfrmSellMan::giftLines() const
{
    return linesOf(ListView2);
}

qm::BillTotals TfrmSellMan::totals() const
{
    qm::BillTotals t;
    t.receivable = qm::Money::parse(Edit12->text()).value_or(qm::Money());
    t.quantity = qm::parseNumber(Label13->text()).value_or(0.0);
    return t;
}

void TfrmSellMan::writeTotals(const qm::BillTotals& t)
{
    Edit12->setText(t.receivableText());
    Label13->setText(t.quantityText());
}

void TfrmSellMan::addToTotals(const qm::SaleLine& line)
{
    qm::BillTotals t = totals();
    t.add(line);
    writeTotals(t);
}

void TfrmSellMan::subtractFromTotals(const qm::SaleLine& line)
{
    qm::BillTotals t = totals();
    t.subtract(line);
    writeTotals(t);
}

QTreeWidgetItem* TfrmSellMan::selectedLine(QTreeWidget* list) const
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TfrmSellMan::selectLast(QTreeWidget* list)
{
    const int n = list->topLevelItemCount();
    if (n == 0)
        return;
    QTreeWidgetItem* last = list->topLevelItem(n - 1);
    list->setCurrentItem(last);
    last->setSelected(true);
}

void TfrmSellMan::warnEmptySaleList()
{
    warnDialog(u"请先输入要销售的商品信息！"_s);
    Edit5->setFocus();
}

void TfrmSellMan::Action2Execute()
{
    if (ListView1->topLevelItemCount() == 0) {
        warnEmptySaleList();
        return;
    }
    QTreeWidgetItem* item = selectedLine(ListView1);
    if (!item)
        return;
    const std::optional<qm::SaleLine> line = qm::SaleLine::fromFields(lineTexts(item));
    if (!line)
        return;
    subtractFromTotals(*line);
    delete item;
    selectLast(ListView1);
}

void TfrmSellMan::Action3Execute()
{
    if (ListView1->topLevelItemCount() == 0) {
        warnEmptySaleList();
        return;
    }
    // Nothing to edit until a line is chosen.
    QTreeWidgetItem* item = selectedLine(ListView1);
    if (!item)
        return;

    TfrmXg* editor = qm::ensureForm(frmXg);
    editor->LoadLine(lineTexts(item));
    qm::services().showModal(editor);
    if (!editor->Accepted) {
        Edit5->setFocus();
        return;
    }
    QStringList texts = lineTexts(item);
    texts[qm::SaleLine::Quantity] = editor->QuantityText();
    texts[qm::SaleLine::Discount] = editor->DiscountText();
    texts[qm::SaleLine::Amount] = editor->AmountText();
    setLineTexts(item, texts);
    writeTotals(qm::BillTotals::of(saleLines()));
    Edit5->setFocus();
}

void TfrmSellMan::Action6Execute()
{
    if (Panel5->isHidden() || !Panel6->isEnabled())
        return;
    if (RadioButton3->isChecked())
        RadioButton4->setChecked(true);
    else
        RadioButton3->setChecked(true);
}

void TfrmSellMan::Button1Click()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* item = selectedLine(ListView1);
    if (!item) {
        box(u"请选中商品！"_s, u"提示"_s, qm::MsgIcon::Warning);
        return;
    }
    const std::optional<qm::SaleLine> line = qm::SaleLine::fromFields(lineTexts(item));
    if (!line)
        return;
    QStringList gift = lineTexts(item);
    gift[qm::SaleLine::Amount] = u"0"_s;
    setLineTexts(new QTreeWidgetItem(ListView2), gift);
    subtractFromTotals(*line);
    delete item;
    selectLast(ListView1);
}

void TfrmSellMan::Button2Click()
{
    if (ListView2->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* item = selectedLine(ListView2);
    if (!item) {
        box(u"请选中商品！"_s, u"提示"_s, qm::MsgIcon::Warning);
        return;
    }
    std::optional<qm::SaleLine> line = qm::SaleLine::fromFields(lineTexts(item));
    if (!line)
        return;
    line->amount = qm::giftBackAmount(*line, RoundAmounts);
    QStringList sale = lineTexts(item);
    sale[qm::SaleLine::Amount] = line->amount.toString();
    setLineTexts(new QTreeWidgetItem(ListView1), sale);
    addToTotals(*line);
    delete item;
    selectLast(ListView2);
}

void TfrmSellMan::ListView2DblClick()
{
    QTreeWidgetItem* item = selectedLine(ListView2);
    if (!item)
        return;
    delete item;
    selectLast(ListView2);
}

void TfrmSellMan::ComboBox1Click()
{
    const QString salesman = ComboBox1->currentText().trimmed();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->text(qm::SaleLine::Salesman).isEmpty())
            item->setText(qm::SaleLine::Salesman, salesman);
    }
    Edit5->setFocus();
}

// ---- Tenders and checkout -------------------------------------------------------------

qm::TenderTexts TfrmSellMan::tenderTexts() const
{
    qm::TenderTexts t;
    t.saleLineCount = ListView1->topLevelItemCount();
    t.memberMode = memberMode();
    t.cardNo = Edit1->text();
    t.storedValue = Edit4->text();
    t.receivable = Edit12->text();
    t.cardDeduction = Edit10->text();
    t.bankCard = Edit15->text();
    t.onAccount = Edit16->text();
    t.coupon = Edit17->text();
    t.cash = Edit18->text();
    return t;
}

void TfrmSellMan::tenderChanged(QLineEdit* changed)
{
    const qm::TenderTexts t = tenderTexts();
    if (changed != Edit18) {
        if (const std::optional<QString> due = qm::cashDueText(t))
            Edit18->setText(*due);
        else
            changed->setText(u"0"_s);
    }
    Edit14->setText(qm::changeText(tenderTexts()));
}

qm::SaleBill TfrmSellMan::currentBill() const
{
    const auto amount = [](const QLineEdit* e) {
        return qm::tenderAmount(e->text()).value_or(qm::Money());
    };
    qm::SaleBill bill;
    bill.billNo = BillNo;
    bill.memberMode = memberMode();
    bill.cardNo = Edit1->text();
    bill.saleLines = saleLines();
    bill.giftLines = giftLines();
    bill.receivable = amount(Edit12);
    bill.cardDeduction = amount(Edit10);
    bill.bankCard = amount(Edit15);
    bill.onAccount = amount(Edit16);
    bill.coupon = amount(Edit17);
    bill.operatorName = operatorName();
    bill.note = Edit19->text();
    return bill;
}

void TfrmSellMan::showRefusal(const qm::CheckoutRefusal& refusal)
{
    switch (refusal.style) {
    case qm::RefusalStyle::WarningDialog:
        warnDialog(refusal.message);
        break;
    case qm::RefusalStyle::ErrorDialog:
        qm::showError(refusal.message);
        break;
    case qm::RefusalStyle::WarningBox:
        box(refusal.message, refusal.caption, qm::MsgIcon::Warning);
        break;
    }
    if (auto* edit = findChild<QLineEdit*>(refusal.focus)) {
        edit->setFocus();
        if (refusal.selectText)
            edit->selectAll();
    }
}

void TfrmSellMan::Action1Execute()
{
    // The bill on screen is stored already: the drawer or a printer failed after the save.
    if (!SavedBillNo.isEmpty()) {
        qm::showError(qm::alreadySavedMessage());
        return;
    }
    if (const std::optional<qm::CheckoutRefusal> refusal = qm::checkTenders(tenderTexts())) {
        showRefusal(*refusal);
        return;
    }
    qm::SaleBill bill = currentBill();
    // A line the lists cannot read back would be lost from the bill: sell nothing.
    if (bill.saleLines.size() != ListView1->topLevelItemCount()
        || bill.giftLines.size() != ListView2->topLevelItemCount()) {
        qm::showError(u"销售清单中有无法识别的商品行，请删除后重新录入！"_s);
        return;
    }
    qm::BillSaveResult saved;
    try {
        saved = qm::saveBill(qm::db(), bill, PointsRate);
    } catch (const qm::DbError& e) {
        // The save wrote nothing: the bill stays on screen to be sold again.
        qm::showError(e.message());
        return;
    }
    if (!saved.saved) {
        qm::showError(saved.message);
        Edit10->setFocus();
        return;
    }
    BillNo = saved.billNo;
    SavedBillNo = saved.billNo;
    // The receipt reads the bill from the window, so the new bill waits for it.
    if (!qm::openDrawerAndPrintReceipts(*this))
        return;
    box(u"操作成功！"_s, u"提示"_s, qm::MsgIcon::Information);
    Action4Execute();
}

void TfrmSellMan::Action10Execute()
{
    // Holding a bill comes with the held-bill tables.
}

void TfrmSellMan::Action11Execute()
{
    // Recalling a held bill comes with the held-bill tables.
}
