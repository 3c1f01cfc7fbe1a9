#include "sales/ui/CusChongOkDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/platform/CardReader.h"
#include "sales/MemberCard.h"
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
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    UpDown1 = ui->UpDown1;
    UpDown2 = ui->UpDown2;
    UpDown3 = ui->UpDown3;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    CustPrinter1 = new TCustPrinter(this);
    CustPrinter1->setObjectName(u"CustPrinter1"_s);
    CustPrinter1->PrinterFontSize = 10;

    stepWith(UpDown1, ComboBox1);
    stepWith(UpDown2, ComboBox2);
    stepWith(UpDown3, ComboBox3);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmCusChongOk::Edit1KeyEnter);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCusChongOk::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCusChongOk::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmCusChongOk::ReadMemberCard);
}

TfrmCusChongOk::~TfrmCusChongOk() = default;

// The arrows beside a combo step its number by one each way.
void TfrmCusChongOk::stepWith(QSpinBox* arrows, QComboBox* box)
{
    arrows->setRange(-1000000, 1000000);
    arrows->setValue(0);
    arrows->setMaximumWidth(20);
    arrows->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    arrows->setProperty("last", 0);
    connect(arrows, &QSpinBox::valueChanged, box, [arrows, box](int value) {
        const int step = value - arrows->property("last").toInt();
        arrows->setProperty("last", value);
        const double now = qm::parseNumber(box->currentText()).value_or(0);
        box->setEditText(qm::shortestText(now + step));
    });
}

void TfrmCusChongOk::FormShow()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3})
        c->setEditText(u"0"_s);
    m_shownCard.clear();
    Edit1->setFocus();
}

// Enter in the card box: the member is looked up.
void TfrmCusChongOk::Edit1KeyEnter()
{
    qm::guarded([&] {
        const QString card = Edit1->text().trimmed();
        const std::optional<qm::MemberOnCard> m = qm::findMemberOnCard(qm::db(), card);
        if (!m) {
            qm::showError(u"会员卡号输入错误！"_s);
            Edit1->selectAll();
            Edit1->setFocus();
            return;
        }
        Edit2->setText(m->name);
        Edit3->setText(m->type);
        Edit4->setText(m->storedValue);
        Edit5->setText(m->points);
        m_shownCard = card;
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
    Edit1->setText(*number);
    Edit1->setFocus();
}

// 确定
void TfrmCusChongOk::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        qm::showWarning(u"请先输入要充值的会员卡号！"_s);
        Edit1->setFocus();
        return;
    }
    // The boxes show the member of the card looked up last: a card typed over since (or
    // read from the reader) is looked up and shown first, and booked at the next 确定 only.
    if (Edit1->text().trimmed() != m_shownCard) {
        const QString before = m_shownCard;
        Edit1KeyEnter();
        if (m_shownCard != before)
            qm::showWarning(u"会员卡号已改变，请核对会员资料后再充值！"_s);
        return;
    }
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) {
        if (c->currentText().isEmpty())
            c->setEditText(u"0"_s);
    }
    const qm::RechargeTexts texts{Edit1->text(), ComboBox1->currentText(), ComboBox2->currentText(),
                                  ComboBox3->currentText()};
    qm::RechargeResult result;
    if (!qm::guarded([&] {
            result = qm::bookRecharge(qm::db(), texts, qm::loginSession().OperatorName, qm::Clock::today());
        }))
        return;
    if (result.outcome == qm::RechargeOutcome::NotANumber) {
        qm::showError(qm::numberRefusalMessage(result.badText, result.badLimit));
        return;
    }
    if (result.outcome == qm::RechargeOutcome::NoMember) {
        qm::showError(u"会员卡号输入错误！"_s);
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    if (qm::askYesNo(u"充值成功！是否打印票据？(Y/N)"_s) && !printTicket())
        return;
    accept();
}

bool TfrmCusChongOk::printTicket()
{
    const qm::LoginSession& session = qm::loginSession();
    const qm::IniFile ini(qm::homePath(u"setini/init_ini.ini"_s));
    qm::RechargeTicketData t;
    t.cardNo = Edit1->text().trimmed();
    t.name = Edit2->text();
    t.type = Edit3->text();
    t.storedValue = Edit4->text();
    t.points = Edit5->text();
    t.amount = ComboBox1->currentText();
    t.bonus = ComboBox2->currentText();
    t.bonusPoints = ComboBox3->currentText();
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
