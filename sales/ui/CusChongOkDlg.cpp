/*
 * Books one recharge on a member card. A card number is typed, or read from the reader, into
 * Edit1; Enter looks the member up, fills the name, type, stored value and points boxes, and
 * remembers that card text and member row. 确定 books only when Edit1 still holds the card looked up
 * last. It passes the remembered member's number and key, with the amount, bonus and points
 * combos, to bookRecharge and then offers a ticket. The arrows beside each combo step its number
 * through stepWith.
 */
#include "sales/ui/CusChongOkDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/IniFile.h"
#include "core/base/NumberLimits.h"
#include "core/base/Paths.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/platform/CardReader.h"
#include "sales/MemberCard.h"
#include "sales/MemberLookup.h"
#include "sales/MemberRecharge.h"
#include "sales/ui/CustPrinter.h"
#include "sales/ui/ReceiptPrint.h"
#include "ui_TfrmCusChongOk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;

TfrmCusChongOk* frmCusChongOk = nullptr;

TfrmCusChongOk::TfrmCusChongOk(QWidget* parent) : FormWindow(parent)
{
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;

    // Each box is parsed with its own limit: the two amount boxes with the per-box amount, the
    // points box with the points limit.
    stepWith(ui->UpDown1, ui->ComboBox1, qm::limits::kAmountPerBox.toDouble());
    stepWith(ui->UpDown2, ui->ComboBox2, qm::limits::kAmountPerBox.toDouble());
    stepWith(ui->UpDown3, ui->ComboBox3, qm::limits::kPoints);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TfrmCusChongOk::Edit1KeyEnter);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCusChongOk::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmCusChongOk::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmCusChongOk::ReadMemberCard);
}

TfrmCusChongOk::~TfrmCusChongOk() = default;

// The arrows beside a combo step its number by one each way; a text the box does not take
// as a number (an exponent, a figure beyond its size) steps from 0, as any other text does.
void TfrmCusChongOk::stepWith(QSpinBox* arrows, QComboBox* box, double limit)
{
    // The arrows' own value means nothing; only its change since the "last" property counts, and
    // the wide range keeps the arrows from stopping at an end.
    arrows->setRange(-1000000, 1000000);
    arrows->setValue(0);
    arrows->setMaximumWidth(20);
    arrows->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    arrows->setProperty("last", 0);
    connect(arrows, &QSpinBox::valueChanged, box, [arrows, box, limit](int value) {
        const int step = value - arrows->property("last").toInt();
        arrows->setProperty("last", value);
        const double now = qm::parseQuantity(box->currentText(), limit).value_or(0);
        // Example: with the box at "12.5", one click up moves the value from 0 to 1, a step of 1,
        // and the box becomes "13.5"; a box holding "abc" becomes "1".
        box->setEditText(qm::shortestText(now + step));
    });
}

void TfrmCusChongOk::FormShow()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5})
        e->clear();
    for (QComboBox* c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3})
        c->setEditText(u"0"_s);
    // Forgetting the shown card means 确定 looks the card up before anything can be booked.
    m_shownCard.clear();
    m_shownMember = {};
    ui->Edit1->setFocus();
}

// Enter in the card box: the member is looked up.
void TfrmCusChongOk::Edit1KeyEnter()
{
    qm::guarded([&] {
        // as it stands: a card stored with blanks around its number is found so
        const QString card = ui->Edit1->text();
        qm::NameMatch match = qm::NameMatch::NotFound;
        const std::optional<qm::MemberOnCard> m = qm::findMemberOnCard(qm::db(), card, &match);
        if (!m) {
            // Several cards that differ only in blanks get their own message; no match at all gets
            // 会员卡号输入错误.
            qm::showError(match == qm::NameMatch::Ambiguous ? qm::ambiguousCardMessage(card)
                                                            : u"会员卡号输入错误！"_s);
            ui->Edit1->selectAll();
            ui->Edit1->setFocus();
            return;
        }
        ui->Edit2->setText(m->name);
        ui->Edit3->setText(m->type);
        ui->Edit4->setText(m->storedValue);
        ui->Edit5->setText(m->points);
        // Remembered only after a successful look-up; a failed one keeps the previous card and
        // member.
        m_shownCard = card;
        m_shownMember = *m;
    });
}

// 读卡
void TfrmCusChongOk::ReadMemberCard()
{
    const std::optional<QString> number = qm::readCardNumber();
    if (!number) {
        qm::showError(u"初始化失败！"_s);
        return;
    }
    // The number read is not looked up here; Enter or the next 确定 does that.
    ui->Edit1->setText(*number);
    ui->Edit1->setFocus();
}

// 确定
void TfrmCusChongOk::BitBtn1Click()
{
    // An empty name box means no member has been shown yet.
    if (ui->Edit1->text().isEmpty() || ui->Edit2->text().isEmpty()) {
        qm::showWarning(u"请先输入要充值的会员卡号！"_s);
        ui->Edit1->setFocus();
        return;
    }
    // The boxes show the member of the card looked up last: a card typed over since (or
    // read from the reader) is looked up and shown first, and booked at the next 确定 only.
    if (ui->Edit1->text() != m_shownCard) {
        const QString before = m_shownCard;
        Edit1KeyEnter();
        // A failed look-up leaves m_shownCard as before, so only its error shows; a newly shown
        // member gets the warning and waits for another 确定.
        if (m_shownCard != before)
            qm::showWarning(u"会员卡号已改变，请核对会员资料后再充值！"_s);
        return;
    }
    for (QComboBox* c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3}) {
        // An emptied combo counts as 0.
        if (c->currentText().isEmpty())
            c->setEditText(u"0"_s);
    }
    // the member row the boxes show, as the look-up found it
    const qm::RechargeTexts texts{m_shownMember.cardNo, ui->ComboBox1->currentText(), ui->ComboBox2->currentText(),
                                  ui->ComboBox3->currentText(), m_shownMember.key};
    qm::RechargeResult result;
    if (!qm::guarded([&] {
            result = qm::bookRecharge(qm::db(), texts, qm::loginSession().OperatorName, qm::Clock::today());
        }))
        return;
    // badText and badLimit name the refused box text and the limit it was parsed against.
    if (result.outcome == qm::RechargeOutcome::NotANumber) {
        qm::showError(qm::numberRefusalMessage(result.badText, result.badLimit));
        return;
    }
    if (result.outcome == qm::RechargeOutcome::NoMember) {
        qm::showError(u"会员卡号输入错误！"_s);
        ui->Edit1->selectAll();
        ui->Edit1->setFocus();
        return;
    }
    // The recharge is booked by now; a failed print keeps the dialog open, while a print or a No
    // closes it.
    if (qm::askYesNo(u"充值成功！是否打印票据？(Y/N)"_s) && !printTicket())
        return;
    accept();
}

bool TfrmCusChongOk::printTicket()
{
    const qm::LoginSession& session = qm::loginSession();
    // Address and phone come from the RechargeTicket section and are empty when missing.
    const qm::IniFile ini(qm::homePath(u"setini/init_ini.ini"_s));
    qm::RechargeTicketData t;
    t.cardNo = ui->Edit1->text().trimmed();
    t.name = ui->Edit2->text();
    t.type = ui->Edit3->text();
    t.storedValue = ui->Edit4->text();
    t.points = ui->Edit5->text();
    t.amount = ui->ComboBox1->currentText();
    t.bonus = ui->ComboBox2->currentText();
    t.bonusPoints = ui->ComboBox3->currentText();
    t.operatorName = session.OperatorName;
    t.printedAt = qm::Clock::now();
    t.firm = session.ShopName;
    t.address = ini.readString(u"RechargeTicket"_s, u"Address"_s, QString());
    t.phone = ini.readString(u"RechargeTicket"_s, u"Phone"_s, QString());
    return qm::printMemberTicket(*CustPrinter1, qm::rechargePortLines(t), qm::rechargePrinterLines(t));
}

// 关闭: nothing is written.
void TfrmCusChongOk::BitBtn2Click()
{
    reject();
}
