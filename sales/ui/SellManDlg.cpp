#include "sales/ui/SellManDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/ShopSettings.h"
#include "core/data/SqlText.h"
#include "core/platform/CardReader.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "core/platform/WindowTie.h"
#include "core/schema/SchemaModel.h"
#include "sales/BillLinesModel.h"
#include "sales/BillNumber.h"
#include "sales/HeldBills.h"
#include "sales/MemberLookup.h"
#include "sales/PosSettings.h"
#include "sales/ReceiptPort.h"
#include "sales/SaleReturn.h"
#include "sales/ui/LineListView.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/SelectSellDlg.h"
#include "sales/ui/ThDlg.h"
#include "sales/ui/TillWindow.h"
#include "sales/ui/jsDlg.h"
#include "sales/ui/tdDlg.h"
#include "sales/ui/xgDlg.h"
#include "stock/Barcode.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/GoodsLookup.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmTh.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmSellMan* frmSellMan = nullptr;

namespace {

bool g_frontDesk = false;

const QString kAllDepartments = u"全部"_s;
const QString kYes = u"是"_s;
const QString kNone = u"无"_s;

QString operatorName() { return qm::loginSession().OperatorName; }
QString saleStore() { return qm::loginSession().SaleStore; }

double numberOf(const qm::DataSet& row, const QString& field)
{
    const int column = row.fieldIndex(field);
    return column < 0 ? 0.0 : row.currentValue(column).toDouble();
}

void box(const QString& text, const QString& caption, qm::MsgIcon icon)
{
    qm::services().messageBox(text, caption, icon, qm::MsgButtons::Ok);
}


} // namespace

void TfrmSellMan::setFrontDeskProgram(bool frontDesk)
{
    g_frontDesk = frontDesk;
}

TfrmSellMan::TfrmSellMan(QWidget* parent)
    : FormWindow(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    Bill = new qm::BillInProgress(this);
    Bill->setObjectName(u"Bill"_s);
    Lines = new qm::BillLinesModel(Bill, this);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);

    // Maximised and on top of the program's other windows, with the windows it opens in
    // front of it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    qm::tieShownWindowsTo(this);
    sideButton(21)->setText(g_frontDesk ? u"【自定票据】"_s : u"【自定内容】"_s);
    ui->SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    // Enter belongs to the box it is typed in, never to a default button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // "合计￥" stands whole in front of the total in the narrowest window too: the box of
    // the caption gives way to no other control.
    ui->Edit11->ensurePolished();
    const int captionWidth = ui->Edit11->fontMetrics().horizontalAdvance(u"合计￥"_s) + 12;
    ui->Edit11->setMinimumWidth(captionWidth);
    ui->Edit11->setMaximumWidth(std::max(ui->Edit11->maximumWidth(), captionWidth));

    setupLists();
    buildActions();
    connectControls();
    // The bill's tenders follow the boxes from here on.
    Bill->setTender(qm::TenderBox::CardDeduction, ui->Edit10->text());
    Bill->setTender(qm::TenderBox::BankCard, ui->Edit15->text());
    Bill->setTender(qm::TenderBox::OnAccount, ui->Edit16->text());
    Bill->setTender(qm::TenderBox::Coupon, ui->Edit17->text());
    Bill->setTender(qm::TenderBox::Cash, ui->Edit18->text());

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
    for (QTreeView* list : {ui->ListView1, ui->ListView2}) {
        list->setModel(Lines);
        list->setRootIndex(Lines->listRoot(list == ui->ListView1 ? qm::LineList::Sale : qm::LineList::Gift));
        qm::setUpLineList(list);
        list->header()->setStretchLastSection(false);
        // Hidden fields are columns of width 0. Qt 6.4 keeps the width of a column hidden
        // before the list is first shown in the header's length and positions, so the
        // width goes first.
        for (int f = 0; f < qm::SaleLine::FieldCount; ++f) {
            if (!qm::isHiddenSaleLineField(f))
                continue;
            list->header()->resizeSection(f, 0);
            list->setColumnHidden(f, true);
        }
        qm::fitLineColumns(list);
    }
}

void TfrmSellMan::buildActions()
{
    const auto action = [this](const char16_t* name, Qt::Key key) {
        QAction* a = qm::addKeyAction(this, QString::fromUtf16(name), key);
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
    connect(Action5, &QAction::triggered, this, [this] { ui->Edit5->setFocus(); });
    connect(Action7, &QAction::triggered, this, [this] { qm::focusAndSelect(ui->Edit7); });
    connect(Action13, &QAction::triggered, this, [this] {
        if (!ui->EDIT8->isEnabled())
            return;
        ui->EDIT8->setFocus();
        ui->EDIT8->lineEdit()->selectAll();
    });
    connect(Action12, &QAction::triggered, this, [this] { ui->ComboBox1->setFocus(); });
}

void TfrmSellMan::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &TfrmSellMan::Timer1Timer);
    // A mode is entered when its button becomes checked, not when a checked one is clicked
    // again (which would empty the card box under the cashier's hands).
    connect(ui->RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            enterRetailMode();
    });
    connect(ui->RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            enterMemberMode();
    });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TfrmSellMan::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { qm::guarded([this] { SpeedButton2Click(); }); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { qm::guarded([this] { Button4Click(); }); });
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmSellMan::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmSellMan::Button2Click);
    connect(ui->ListView1, &QTreeView::doubleClicked, this, &TfrmSellMan::Action3Execute);
    connect(ui->ListView2, &QTreeView::doubleClicked, this, &TfrmSellMan::ListView2DblClick);
    connect(ui->ComboBox1, &QComboBox::activated, this, &TfrmSellMan::ComboBox1Click);
    connect(ui->EDIT8, &QComboBox::activated, this, [this] { ui->Edit5->setFocus(); });
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox2Click);
    connect(ui->CheckBox3, &QCheckBox::clicked, this, &TfrmSellMan::CheckBox3Click);

    connect(ui->BitBtn1, &QPushButton::clicked, Action1, &QAction::trigger);
    connect(ui->BitBtn5, &QPushButton::clicked, Action4, &QAction::trigger);
    connect(ui->BitBtn2, &QPushButton::clicked, Action2, &QAction::trigger);
    connect(ui->BitBtn3, &QPushButton::clicked, Action3, &QAction::trigger);
    connect(ui->BitBtn7, &QPushButton::clicked, Action10, &QAction::trigger);
    connect(ui->BitBtn8, &QPushButton::clicked, Action11, &QAction::trigger);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmSellMan::BitBtn4Click);

    for (int n = 4; n <= 21; ++n) {
        if (QPushButton* b = sideButton(n))
            connect(b, &QPushButton::clicked, this, [this, n] { SpeedButtonClick(n); });
    }
    for (QLineEdit* tender : {ui->Edit10, ui->Edit15, ui->Edit16, ui->Edit17, ui->Edit18})
        connect(tender, &QLineEdit::textChanged, this, [this, tender] { tenderChanged(tender); });
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& card) { Bill->cardNo = card; });
    connect(ui->Edit19, &QLineEdit::textChanged, this, [this](const QString& note) { Bill->note = note; });
    connect(ui->EDIT8, &QComboBox::editTextChanged, this, [this](const QString& d) { Bill->retailDiscount = d; });
    connect(ui->ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& s) { Bill->salesman = s; });
    // The total boxes follow the lines.
    connect(Bill, &qm::BillInProgress::linesInserted, this, &TfrmSellMan::writeTotals);
    connect(Bill, &qm::BillInProgress::linesRemoved, this, &TfrmSellMan::writeTotals);
    connect(Bill, &qm::BillInProgress::lineChanged, this, &TfrmSellMan::writeTotals);
}

// ---- Showing --------------------------------------------------------------------------

void TfrmSellMan::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmSellMan::FormShow()
{
    ui->Label26->setText(qm::weekdayText(qm::Clock::today()));
    IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());

    // The shop's settings row: the discount preset, the points rate and the two switches.
    const qm::ShopSettings settings = qm::readShopSettings(qm::db());
    ui->EDIT8->setEditText(settings.defaultDiscount ? qm::shortestText(*settings.defaultDiscount) : u"1"_s);
    Bill->pointsRate = settings.pointsRate;
    ui->Edit23->setText(settings.stackedDiscount ? kYes : u"否"_s);
    Bill->stackedDiscount = settings.stackedDiscount;
    Bill->roundAmounts = settings.roundAmounts;

    ui->EDIT8->setEnabled(qm::loginSession().CanDiscount);
    ui->Panel6->setEnabled(qm::loginSession().CanGiveGifts);

    const qm::PosSwitches switches = qm::readPosSwitches(*IniFile);
    ui->CheckBox1->setChecked(switches.PrintReceipt);
    ui->CheckBox2->setChecked(switches.OpenDrawer);
    ui->CheckBox3->setChecked(switches.IsSong);
    ui->Panel5->setVisible(switches.IsSong);

    ui->ComboBox1->clear();
    ui->ComboBox1->addItems(qm::dictionaryNames(u"推销员"_s, u"姓名"_s));

    Action4Execute();
    FormResize();
    Timer1->start();
}

void TfrmSellMan::FormResize()
{
    // The header labels stand right-aligned: the operator at the right edge, then the
    // caption "营业员", the weekday and the clock, each 20 pixels before the previous one.
    int right = ui->Image1->width() - 20;
    for (QLabel* label : {ui->Label24, ui->Label23, ui->Label26, ui->Label25}) {
        label->adjustSize();
        label->move(right - label->width(), (ui->Image1->height() - label->height()) / 2);
        right = label->x() - 20;
    }
}

void TfrmSellMan::Timer1Timer()
{
    ui->Label25->setText(qm::clockText());
    FormResize();
}

// ---- The bill -------------------------------------------------------------------------

void TfrmSellMan::Action4Execute()
{
    Bill->startNew(QString());
    Bill->operatorName = operatorName();
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit9, ui->Edit5})
        e->clear();
    ui->Edit7->setText(u"1"_s);

    ui->Edit12->setText(u"0.0"_s);
    for (QLineEdit* e : {ui->Edit14, ui->Edit10, ui->Edit15, ui->Edit16, ui->Edit17})
        e->setText(u"0.0"_s);
    ui->Edit18->setText(u"0"_s);

    ui->Edit19->clear();
    ui->Edit21->setText(saleStore());
    ui->Edit22->setText(u"1"_s);
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(QString());
    ui->Label13->setText(u"0"_s);
    ui->Label24->setText(operatorName());
    ui->Label25->setText(qm::clockText());

    ui->RadioButton1->setChecked(true);
    ui->RadioButton3->setChecked(true);
    ui->Edit1->setEnabled(false);

    ui->Edit11->setText(u"合计￥"_s);
    resetTenderCaptions();
    Bill->retailDiscount = ui->EDIT8->currentText();

    GetRadomNumStr();
    FormResize();
    ui->Edit5->setFocus();
}

void TfrmSellMan::resetTenderCaptions()
{
    ui->Label15->setText(u"卡内扣除"_s);
    ui->BitBtn1->setText(u"销售【F9】"_s);
    for (QLineEdit* e : {ui->Edit15, ui->Edit16, ui->Edit18})
        e->setReadOnly(false);
    ui->BitBtn7->setEnabled(true);
    ui->BitBtn8->setEnabled(true);
}

void TfrmSellMan::GetRadomNumStr()
{
    // A new bill starts also when the server cannot be reached (after a save, on F8): the
    // number then stays empty and the save draws it.
    Bill->billNo.clear();
    qm::quietly([this] { Bill->billNo = qm::DailyBillNumber(qm::db()); });
}

bool TfrmSellMan::memberMode() const
{
    return ui->RadioButton2->isChecked();
}

bool TfrmSellMan::giftTarget() const
{
    return ui->RadioButton4->isChecked();
}

void TfrmSellMan::Action9Execute()
{
    if (ui->RadioButton1->isChecked())
        ui->RadioButton2->click();
    else
        ui->RadioButton1->click();
}

void TfrmSellMan::RadioButton1Click()
{
    if (!ui->RadioButton1->isChecked()) {
        ui->RadioButton1->setChecked(true);   // enters the mode through toggled
        return;
    }
    enterRetailMode();
}

void TfrmSellMan::enterRetailMode()
{
    Bill->setMode(qm::BillMode::Retail);
    setRetailBoxes();
    resetTenderCaptions();
    ui->Edit5->setFocus();
}

void TfrmSellMan::setRetailBoxes()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit9})
        e->clear();
    ui->Edit22->setText(u"1"_s);
    ui->Edit1->setEnabled(false);
}

void TfrmSellMan::RadioButton2Click()
{
    if (!ui->RadioButton2->isChecked()) {
        ui->RadioButton2->setChecked(true);
        return;
    }
    enterMemberMode();
}

void TfrmSellMan::enterMemberMode()
{
    Bill->setMode(qm::BillMode::Member);
    ui->Edit1->setEnabled(true);
    resetTenderCaptions();
    ui->Edit1->clear();
    ui->Edit1->setFocus();
}

void TfrmSellMan::SpeedButton1Click()
{
    lookUpMember();
}

bool TfrmSellMan::lookUpMember()
{
    if (!memberMode()) {
        box(u"请选择会员销售！"_s, u"警告"_s, qm::MsgIcon::Warning);
        return false;
    }
    // as it stands: a card stored with blanks around its number is found so
    const QString card = ui->Edit1->text();
    std::optional<qm::MemberFigures> member;
    qm::NameMatch match = qm::NameMatch::NotFound;
    // A card number no card can have (a NUL, an endless text) is not looked up.
    if (qm::isSearchable(card) && !qm::guarded([&] { member = qm::findPosMember(qm::db(), card, &match); }))
        return false;
    if (!member) {
        // The bill books no member it did not show: not the one an earlier look-up found.
        Bill->clearMember();
        qm::showWarning(match == qm::NameMatch::Ambiguous ? qm::ambiguousCardMessage(card)
                                                          : qm::cardNotFoundMessage());
        qm::focusAndSelect(ui->Edit1);
        return false;
    }
    Bill->setMember(*member);
    showMember();
    ui->Edit5->setFocus();
    return true;
}

void TfrmSellMan::showMember()
{
    const qm::MemberFigures& m = *Bill->member();
    ui->Edit2->setText(m.name);
    ui->Edit3->setText(m.type);
    ui->Edit4->setText(m.storedValueText());
    ui->Edit9->setText(m.pointsText());
    // A type without a discount leaves the box empty: pricing refuses the line instead of
    // selling it for nothing.
    ui->Edit22->setText(m.discountText());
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
    ui->Edit1->setText(*card);
    SpeedButton1Click();
}

// ---- Options, clock, side buttons -----------------------------------------------------

void TfrmSellMan::CheckBox1Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    qm::savePosOption(*IniFile, u"ispos"_s, ui->CheckBox1->isChecked());
}

void TfrmSellMan::CheckBox2Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    qm::savePosOption(*IniFile, u"isbox"_s, ui->CheckBox2->isChecked());
}

void TfrmSellMan::CheckBox3Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    qm::savePosOption(*IniFile, u"issong"_s, ui->CheckBox3->isChecked());
    ui->Panel5->setVisible(ui->CheckBox3->isChecked());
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
            ui->RadioButton2->click();
            return;
        }
        if (ui->Edit1->text().isEmpty() || ui->Edit2->text().isEmpty()) {
            box(u"请输入会员卡号！"_s, u"警告"_s, qm::MsgIcon::Warning);
            ui->Edit1->setFocus();
            return;
        }
        // the member of the card box as it reads, not one an earlier look-up showed
        if (!Bill->memberFoundForCard() && !lookUpMember())
            return;
        break;
    case 11:
        if (qm::OpenCashDrawer(qm::loginSession().PrintPost) != qm::PortStatus::Ok)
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
            if (watched == ui->Edit1) {
                SpeedButton1Click();
                return true;
            }
            if (watched == ui->Edit5) {
                ui->SpeedButton2->click();
                return true;
            }
            if (watched == ui->Edit10 || watched == ui->Edit15 || watched == ui->Edit16 || watched == ui->Edit17) {
                ui->Edit18->setFocus();
                return true;
            }
            if (watched == ui->Edit18) {
                ui->BitBtn1->click();
                return true;
            }
            if (watched == ui->ListView1 || watched == ui->ListView2) {
                ui->Edit5->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Sale entry -----------------------------------------------------------------------

bool TfrmSellMan::CheckEntryBoxes()
{
    if (memberMode() && ui->Edit1->text().isEmpty()) {
        qm::showWarning(u"您选择了会员销售！请输入会员卡号！"_s);
        ui->Edit1->setFocus();
        return false;
    }
    if (ui->Edit7->text().trimmed().isEmpty()) {
        qm::showWarning(u"销售数量输入错误！请检查！"_s);
        ui->Edit7->setFocus();
        return false;
    }
    if (ui->EDIT8->currentText().trimmed().isEmpty()) {
        qm::showWarning(u"销售折扣输入错误！请检查！"_s);
        ui->EDIT8->setFocus();
        return false;
    }
    // The numbers are checked before anything is searched, so that a line is never half
    // taken: the pickers would otherwise ask for colours and sizes of a line that cannot
    // be priced.
    if (!EntryQuantity())
        return false;
    qm::EntryFault fault;
    if (!Bill->pricingRules(ui->EDIT8->currentText(), &fault)) {
        showEntryFault(fault);
        return false;
    }
    return true;
}

void TfrmSellMan::SpeedButton2Click()
{
    if (memberMode() && ui->Edit1->text().isEmpty()) {
        qm::showWarning(u"您选择了会员销售！请输入会员卡号！"_s);
        ui->Edit1->setFocus();
        return;
    }
    const QString code = ui->Edit5->text().trimmed();
    if (code.isEmpty()) {
        ui->Edit18->setFocus();
        return;
    }
    if (!CheckEntryBoxes())
        return;
    // A code no goods can have (a NUL, an endless text) is not found, as an unknown one.
    if (!qm::isSearchable(code)) {
        qm::showWarning(u"没有找到商品，或者该商品库存为０！！"_s);
        selectCodeBox();
        return;
    }

    // Goods codes first, then barcodes: any stock item in stock whose code holds the text.
    const auto search = [&](qm::Column column) {
        qm::SqlCondition where;
        where.andFixed(u"[库存总量]>0").andContains(column, code, qm::db().textIndex(u"销售库存"_s));
        if (ui->Edit21->text() != kAllDepartments)
            where.andEquals(u"[所属部门]", ui->Edit21->text());
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
        ADOQuery1->open();
        return !ADOQuery1->isEmpty();
    };
    if (!search(u"[服装编码]") && !search(u"[条形码]")) {
        scannedCode(code);
        return;
    }

    TfrmSelectSell* picker = preparePicker(true);
    if (ADOQuery1->recordCount() == 1) {
        picker->PickOnly();
    } else {
        qm::services().showModal(picker);
        if (!picker->Accepted)
            return;
    }
    // The goods typed could not be sold as they are priced: the code stays for another go.
    if (picker->Refused) {
        selectCodeBox();
        return;
    }
    ui->Edit5->clear();
    ui->Edit5->setFocus();
}

TfrmSelectSell* TfrmSellMan::preparePicker(bool addLines)
{
    TfrmSelectSell* picker = qm::ensureForm(frmSelectSell);
    picker->setGoods(ADOQuery1);
    picker->Bill = Bill;
    picker->Entry = entry();
    picker->AddLines = addLines;
    return picker;
}

void TfrmSellMan::selectCodeBox()
{
    qm::focusAndSelect(ui->Edit5);
}

void TfrmSellMan::scannedCode(const QString& code)
{
    qm::Database& db = qm::db();
    const qm::SplitBarcodeResult cut = qm::SplitBarcode(db, code);
    if (!cut.ok()) {
        selectCodeBox();
        return;
    }

    const qm::SqlCondition where = qm::saleStockCondition(qm::GoodsMatch::CodeIs, cut.codes.goodsCode,
                                                          ui->Edit21->text());
    ADOQuery1->close();
    ADOQuery1->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
    ADOQuery1->open();
    if (ADOQuery1->isEmpty()) {
        qm::showWarning(u"没有找到商品，或者该商品库存为０！！"_s);
        selectCodeBox();
        return;
    }
    if (ADOQuery1->recordCount() > 1) {
        // Several stock items of that goods code: the cashier says which one.
        TfrmSelectSell* picker = preparePicker(false);
        qm::services().showModal(picker);
        if (!picker->Accepted)
            return;
    }

    const std::optional<double> quantity = EntryQuantity();
    if (!quantity)
        return;
    const qint64 id = ADOQuery1->fieldByName(u"ID"_s).value().toLongLong();
    const QString sizeSet = qm::textOr(*ADOQuery1, u"所属尺码名称"_s, QString());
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

    const qm::SaleLine line = qm::stockSaleLine(*ADOQuery1, ui->Edit5->text(), cut.colourName, cut.sizeName,
                                                slot, qm::textOr(*ADOQuery1, u"计量单位"_s, kNone),
                                                operatorName(), ui->ComboBox1->currentText());
    if (!AddLine(line))
        return;
    ui->Edit5->clear();
    ui->Edit5->setFocus();
}

void TfrmSellMan::Button4Click()
{
    if (!CheckEntryBoxes())
        return;
    TfrmSellCunIf* query = qm::ensureForm(frmSellCunIf);
    qm::services().showModal(query);
    if (!query->Accepted)
        return;

    ADOQuery1->close();
    ADOQuery1->open(query->SqlText);
    if (ADOQuery1->isEmpty()) {
        qm::showWarning(u"没有找到匹配的库存商品！"_s);
        return;
    }
    TfrmSelectSell* picker = preparePicker(true);
    if (ADOQuery1->recordCount() == 1) {
        if (numberOf(*ADOQuery1, u"库存总量"_s) > 0) {
            picker->PickOnly();
            ui->Edit5->setFocus();
        } else {
            box(u"当前商品库存不足！"_s, u"提示"_s, qm::MsgIcon::Information);
        }
        return;
    }
    qm::services().showModal(picker);
    if (picker->Accepted)
        ui->Edit5->setFocus();
}

std::optional<double> TfrmSellMan::EntryQuantity()
{
    const std::optional<double> q = qm::parseQuantity(ui->Edit7->text(), qm::limits::kQuantityPerLine);
    if (!q)
        showEntryFault({qm::EntryFault::Quantity, ui->Edit7->text()});
    return q;
}

qm::LineEntry TfrmSellMan::entry() const
{
    qm::LineEntry e;
    e.quantity = ui->Edit7->text();
    e.retailDiscount = ui->EDIT8->currentText();
    e.salesman = ui->ComboBox1->currentText();
    e.gift = giftTarget();
    return e;
}

void TfrmSellMan::showEntryFault(const qm::EntryFault& fault)
{
    qm::showEntryFault(fault);
    if (fault.kind == qm::EntryFault::Quantity)
        qm::focusAndSelect(ui->Edit7);
    else if (fault.kind == qm::EntryFault::MemberDiscountBelowZero)
        ui->Edit1->setFocus();   // the member's type prices the line, not the box
    else if (fault.kind == qm::EntryFault::SoldBelowZero)
        selectCodeBox();         // the goods' own price, not a box, is at fault
    else
        ui->EDIT8->setFocus();
}

bool TfrmSellMan::AddLine(const qm::SaleLine& line)
{
    if (const std::optional<qm::EntryFault> fault = Bill->addLine(line, entry())) {
        showEntryFault(*fault);
        return false;
    }
    return true;
}

// ---- Lines and totals -----------------------------------------------------------------

void TfrmSellMan::writeTotals()
{
    ui->Edit12->setText(Bill->totals().receivableText());
    ui->Label13->setText(Bill->totals().quantityText());
}

void TfrmSellMan::selectLast(QTreeView* list)
{
    const int n = qm::lineCount(list);
    if (n == 0)
        return;
    const QModelIndex last = list->model()->index(n - 1, 0, list->rootIndex());
    list->selectionModel()->setCurrentIndex(
        last, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmSellMan::warnEmptySaleList()
{
    qm::showWarning(u"请先输入要销售的商品信息！"_s);
    ui->Edit5->setFocus();
}

void TfrmSellMan::Action2Execute()
{
    if (Bill->saleLines().isEmpty()) {
        warnEmptySaleList();
        return;
    }
    const int row = qm::selectedRow(ui->ListView1);
    if (row < 0)
        return;
    Bill->removeLine(qm::LineList::Sale, row);
    selectLast(ui->ListView1);
}

void TfrmSellMan::Action3Execute()
{
    if (Bill->saleLines().isEmpty()) {
        warnEmptySaleList();
        return;
    }
    // Nothing to edit until a line is chosen.
    const int row = qm::selectedRow(ui->ListView1);
    if (row < 0)
        return;

    TfrmXg* editor = qm::ensureForm(frmXg);
    editor->LoadLine(Bill->saleLines().at(row).toFields());
    qm::services().showModal(editor);
    if (!editor->Accepted) {
        ui->Edit5->setFocus();
        return;
    }
    Bill->editLine(row, editor->QuantityText(), editor->DiscountText(), editor->Amount());
    ui->Edit5->setFocus();
}

void TfrmSellMan::Action6Execute()
{
    if (ui->Panel5->isHidden() || !ui->Panel6->isEnabled())
        return;
    if (ui->RadioButton3->isChecked())
        ui->RadioButton4->setChecked(true);
    else
        ui->RadioButton3->setChecked(true);
}

void TfrmSellMan::Button1Click()
{
    if (Bill->saleLines().isEmpty())
        return;
    const int row = qm::selectedRow(ui->ListView1);
    if (row < 0) {
        box(u"请选中商品！"_s, u"提示"_s, qm::MsgIcon::Warning);
        return;
    }
    Bill->moveToGifts(row);
    selectLast(ui->ListView1);
}

void TfrmSellMan::Button2Click()
{
    if (Bill->giftLines().isEmpty())
        return;
    const int row = qm::selectedRow(ui->ListView2);
    if (row < 0) {
        box(u"请选中商品！"_s, u"提示"_s, qm::MsgIcon::Warning);
        return;
    }
    qm::guarded([&] {
        if (const std::optional<qm::EntryFault> fault = Bill->moveToSales(row))
            qm::showEntryFault(*fault);
    });
    selectLast(ui->ListView2);
}

void TfrmSellMan::ListView2DblClick()
{
    const int row = qm::selectedRow(ui->ListView2);
    if (row < 0)
        return;
    Bill->removeLine(qm::LineList::Gift, row);
    selectLast(ui->ListView2);
}

void TfrmSellMan::ComboBox1Click()
{
    Bill->setSalesman(ui->ComboBox1->currentText().trimmed());
    ui->Edit5->setFocus();
}

// ---- Tenders and checkout -------------------------------------------------------------

void TfrmSellMan::tenderChanged(QLineEdit* changed)
{
    const qm::TenderBox box = changed == ui->Edit10 ? qm::TenderBox::CardDeduction
                              : changed == ui->Edit15 ? qm::TenderBox::BankCard
                              : changed == ui->Edit16 ? qm::TenderBox::OnAccount
                              : changed == ui->Edit17 ? qm::TenderBox::Coupon
                                                  : qm::TenderBox::Cash;
    Bill->setTender(box, changed->text());
    if (changed != ui->Edit18) {
        if (const std::optional<qm::Money> due = Bill->cashDue())
            ui->Edit18->setText(due->toString());
        else
            changed->setText(u"0"_s);
    }
    ui->Edit14->setText(Bill->changeText());
}

void TfrmSellMan::showRefusal(const qm::CheckoutRefusal& refusal)
{
    switch (refusal.style) {
    case qm::RefusalStyle::WarningDialog:
        qm::showWarning(refusal.message);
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
    if (!Bill->savedAs.isEmpty()) {
        qm::showError(qm::alreadySavedMessage());
        return;
    }
    // The bill books the member the till shows: a card typed over since its look-up (or
    // never looked up) is looked up now, and a card the till does not take stops the sale.
    if (memberMode() && !Bill->saleLines().isEmpty() && !ui->Edit1->text().trimmed().isEmpty()
        && !Bill->memberFoundForCard() && !lookUpMember())
        return;
    if (const std::optional<qm::CheckoutRefusal> refusal = qm::checkTenders(Bill->tenderTexts())) {
        showRefusal(*refusal);
        return;
    }
    qm::BillSaveResult saved;
    // The save wrote nothing on a failure (or could not tell, and the next save looks
    // first): the bill stays on screen to be sold again.
    if (!qm::guarded([&] { saved = Bill->save(qm::db()); }))
        return;
    if (!saved.saved) {
        qm::showError(saved.message);
        ui->Edit10->setFocus();
        return;
    }
    // The receipt prints the stored bill, so the next bill waits for it.
    if (!qm::openDrawerAndPrintReceipts(*this, ui->CheckBox2->isChecked(), ui->CheckBox1->isChecked()))
        return;
    box(u"操作成功！"_s, u"提示"_s, qm::MsgIcon::Information);
    Action4Execute();
}

// ---- Held bills, returns and exchanges ------------------------------------------------

void TfrmSellMan::Action10Execute()
{
    // A bill that takes goods back is sold or cleared, never held: the buttons are off
    // until the next bill or mode change.
    if (!ui->BitBtn7->isEnabled())
        return;
    // A bill stored already (its drawer or printer failed) would be sold twice if recalled.
    if (!Bill->savedAs.isEmpty()) {
        qm::showError(qm::alreadySavedMessage());
        return;
    }
    if (Bill->saleLines().isEmpty()) {
        qm::showWarning(u"请输入要销售的商品信息！"_s);
        ui->Edit5->setFocus();
        return;
    }
    if (!qm::guarded([this] { qm::holdBill(qm::db(), *Bill); }))
        return;
    Action4Execute();
}

void TfrmSellMan::Action11Execute()
{
    if (!ui->BitBtn8->isEnabled())
        return;
    TfrmTd* held = qm::ensureForm(frmTd);
    held->Accepted = false;
    qm::services().showModal(held);
    if (!held->Accepted)
        return;
    std::optional<qm::HeldBill> bill;
    if (!qm::guarded([&] { bill = qm::readHeldBill(qm::db(), held->HeldId); }))
        return;
    if (!bill) {
        // Another till deleted it meanwhile: the bill on screen stays.
        qm::showWarning(u"该挂单已被删除！"_s);
        return;
    }

    // The bill on screen goes without a question: it was not held.
    Action4Execute();
    if (bill->memberBill())
        ui->RadioButton2->setChecked(true);
    else
        ui->RadioButton1->setChecked(true);
    qm::recallHeldBill(*Bill, *bill, operatorName());
    if (bill->memberBill()) {
        // The member as held, not looked up again.
        ui->Edit1->setText(bill->cardNo);
        if (Bill->member())
            showMember();
    }
    if (!bill->lines.isEmpty())
        ui->Edit22->setText(qm::shortestText(bill->lines.first().discount));
    writeTotals();
    ui->Edit18->setFocus();
}

bool TfrmSellMan::takeBackSoldLine()
{
    TfrmTh* picker = qm::ensureForm(frmTh);
    picker->Accepted = false;
    qm::services().showModal(picker);
    if (!picker->Accepted)
        return false;
    const qm::SoldLine sold = picker->Chosen;
    if (sold.cardNo != kNone) {
        ui->RadioButton2->setChecked(true);
        ui->Edit1->setText(sold.cardNo);
        SpeedButton1Click();
    } else {
        ui->RadioButton1->setChecked(true);
    }
    // Until the next bill or mode change: a bill that gives goods back is not held.
    ui->BitBtn7->setEnabled(false);
    ui->BitBtn8->setEnabled(false);

    const double quantity = qm::parseNumber(picker->ui->Edit5->text()).value_or(0);
    const qm::StockValues stock{qm::parseNumber(picker->ui->Edit7->text()).value_or(0), picker->ui->Edit8->text()};
    Bill->appendLine(qm::LineList::Sale,
                     qm::returnSaleLine(sold, quantity, stock, operatorName(), Bill->roundAmounts));

    // The tenders of the whole earlier bill, negated, replace what the boxes held.
    ui->Edit10->setText(qm::negatedShare(picker->ui->Label11->text()));
    ui->Edit15->setText(qm::negatedShare(picker->ui->Label13->text()));
    ui->Edit17->setText(qm::negatedShare(picker->ui->Label9->text()));
    ui->Edit16->setText(qm::negatedShare(picker->ui->Label15->text()));
    if (const std::optional<qm::Money> due = Bill->cashDue())
        ui->Edit18->setText(due->toString());
    return true;
}

void TfrmSellMan::SpeedButton13Click()
{
    takeBackSoldLine();
}

void TfrmSellMan::SpeedButton15Click()
{
    if (!takeBackSoldLine())
        return;
    box(u"请选择要新换的商品！"_s, u"提示"_s, qm::MsgIcon::Information);
    ui->Edit5->setFocus();
}
