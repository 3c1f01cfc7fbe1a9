/*
 * Edits one member card. FormShow fills the member type list, then either starts a new card with
 * key 0 or reads the member list's current row by its hidden key. showCard puts the card's texts
 * into the boxes and keeps what they show in m_shown. save checks the boxes and hands the key,
 * that snapshot and the current texts to saveMemberCard, then acts on its outcome and reads the
 * member list again on the saved row. The F9 shortcut and BitBtn4 write only the card number onto
 * a card.
 */
#include "sales/ui/AddEditCusDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/TypedName.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/data/DbError.h"
#include "core/platform/CardReader.h"
#include "core/schema/SchemaModel.h"
#include "sales/ui/CusManDlg.h"
#include "sales/ui/MemberDateBox.h"
#include "ui_TfrmAddEditCus.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

TfrmAddEditCus* frmAddEditCus = nullptr;

TfrmAddEditCus::TfrmAddEditCus(QWidget* parent) : FormWindow(parent)
{
    qm::makeOptionalDateBox(ui->DBDateEdit1);
    qm::makeOptionalDateBox(ui->DBDateEdit2);

    WriteCardAction = new QAction(this);
    WriteCardAction->setObjectName(u"WriteCardAction"_s);
    // WindowShortcut makes F9 work from any box of this window, not only from a focused button.
    WriteCardAction->setShortcut(Qt::Key_F9);
    WriteCardAction->setShortcutContext(Qt::WindowShortcut);
    addAction(WriteCardAction);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmAddEditCus::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmAddEditCus::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmAddEditCus::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmAddEditCus::WriteMemberCard);
    connect(WriteCardAction, &QAction::triggered, this, &TfrmAddEditCus::WriteMemberCard);
}

TfrmAddEditCus::~TfrmAddEditCus() = default;

void TfrmAddEditCus::FormShow()
{
    fillTypeList();
    // Without a member list window, or with it in add mode, the form opens on a blank card;
    // otherwise it edits the list's current row.
    if (!frmCusMan || frmCusMan->AddMode) {
        startNewCard();
        return;
    }
    m_key = frmCusMan->currentKey();
    qm::guarded([&] { showCard(qm::memberCardOf(qm::db(), m_key)); });
}

void TfrmAddEditCus::fillTypeList()
{
    qm::guarded([&] {
        // Cleared first, so a second show or the refill after TypeGone does not list each type
        // twice.
        ui->DBComboBox2->clear();
        QSqlQuery q = qm::db().select(u"select * from [会员类型]"_s);
        while (q.next())
            ui->DBComboBox2->addItem(q.value(u"类型名称"_s).toString());
    });
}

void TfrmAddEditCus::startNewCard()
{
    // Key 0 marks a new card: save reads it to tell adding from editing.
    m_key = 0;
    showCard(qm::newMemberCard(qm::Clock::today()));
    ui->DBEdit1->setFocus();
}

void TfrmAddEditCus::showCard(const qm::MemberCardTexts& card)
{
    m_shown = card;
    ui->DBEdit1->setText(card.cardNo);
    ui->DBEdit2->setText(card.name);
    // findText gives -1 for a text the list lacks, so a sex, type or ID kind not in its combo
    // shows as no selection.
    ui->DBComboBox1->setCurrentIndex(ui->DBComboBox1->findText(card.sex));
    ui->DBComboBox2->setCurrentIndex(ui->DBComboBox2->findText(card.type));
    ui->DBEdit3->setText(card.storedValue);
    ui->DBComboBox3->setCurrentIndex(ui->DBComboBox3->findText(card.idKind));
    ui->DBEdit4->setText(card.idNumber);
    ui->DBEdit5->setText(card.phone);
    qm::setDateBox(ui->DBDateEdit1, card.birthday);
    qm::setDateBox(ui->DBDateEdit2, QDate::fromString(card.openedOn, u"yyyy-MM-dd"_s));
    ui->DBMemo1->setPlainText(card.note);
    ui->Edit1->clear();
    // what the form showed, as the boxes give it back: only what the person changes is written
    m_shown = texts();
}

qm::MemberCardTexts TfrmAddEditCus::texts() const
{
    qm::MemberCardTexts t;
    t.cardNo = ui->DBEdit1->text();
    t.name = ui->DBEdit2->text();
    t.sex = ui->DBComboBox1->currentText();
    t.type = ui->DBComboBox2->currentText();
    t.storedValue = ui->DBEdit3->text();
    t.idKind = ui->DBComboBox3->currentText();
    t.idNumber = ui->DBEdit4->text();
    t.phone = ui->DBEdit5->text();
    t.birthday = qm::dateInBox(ui->DBDateEdit1);
    const QDate opened = qm::dateInBox(ui->DBDateEdit2);
    // An empty opening-date box gives an invalid date, which is kept as an empty text rather than
    // a formatted one.
    t.openedOn = opened.isValid() ? opened.toString(u"yyyy-MM-dd"_s) : QString();
    t.note = ui->DBMemo1->toPlainText();
    t.password = ui->Edit1->text();
    return t;
}

bool TfrmAddEditCus::save()
{
    const qm::MemberCardTexts now = texts();
    // A refusal names the box to focus; any focus other than cardNo, name or type lands on the
    // stored value box.
    if (const auto refusal = qm::checkMemberCard(now)) {
        if (refusal->error)
            qm::showError(refusal->message);
        else
            qm::showWarning(refusal->message);
        QWidget* box = refusal->focus == u"cardNo"_s ? static_cast<QWidget*>(ui->DBEdit1)
                     : refusal->focus == u"name"_s   ? static_cast<QWidget*>(ui->DBEdit2)
                     : refusal->focus == u"type"_s   ? static_cast<QWidget*>(ui->DBComboBox2)
                                                     : static_cast<QWidget*>(ui->DBEdit3);
        box->setFocus();
        return false;
    }
    // Taken before saving, because saving a new card replaces m_key with its row key.
    const bool adding = m_key == 0;
    qm::CardSaveResult saved;
    // A database error is shown and leaves the form open with focus on the card number; nothing
    // after this runs.
    const bool ran = qm::guarded([&] { saved = qm::saveMemberCard(qm::db(), m_key, m_shown, now); },
                                 [&](const qm::DbError& e) {
                                     qm::showFailure(e);
                                     ui->DBEdit1->setFocus();
                                 });
    if (!ran)
        return false;
    switch (saved.outcome) {
    case qm::CardSave::Saved:
        // From here on the form edits the row it just added, so a second save updates that row
        // instead of adding it again.
        m_key = saved.key;
        break;
    case qm::CardSave::NumberTaken:
        // the card stays in the boxes for the person to mend
        qm::showError(qm::cardNumberTakenMessage(now.cardNo));
        ui->DBEdit1->setFocus();
        return false;
    case qm::CardSave::TypeGone:
        qm::showWarning(qm::memberTypeGoneMessage(now.type));
        // the types as they are now, for the person to pick again; the rest of the card stays
        fillTypeList();
        ui->DBComboBox2->setCurrentIndex(-1);
        ui->DBComboBox2->setFocus();
        return false;
    case qm::CardSave::CardGone:
        // Nothing is left to save the edit to: the list shows the members as they are now.
        qm::showWarning(qm::memberDeletedMessage());
        readListAgain(0);
        reject();
        return false;
    }
    qm::showInfo(adding ? u"会员资料添加成功！"_s : u"会员资料修改成功！"_s);
    readListAgain(m_key);
    return true;
}

void TfrmAddEditCus::readListAgain(qint64 current)
{
    // There is nothing to refresh when the member list window is not there or its query is not
    // open.
    if (!frmCusMan || !frmCusMan->ADOQuery1->isActive())
        return;
    qm::guarded([&] {
        frmCusMan->ADOQuery1->requery();
        if (current)
            frmCusMan->ADOQuery1->locate(qm::kHiddenKey, current);
    });
}

// 保存继续: the form stays open on a fresh card, also after an edit.
void TfrmAddEditCus::BitBtn1Click()
{
    if (!save())
        return;
    // Add mode makes the member list's next FormShow of this form start a blank card as well.
    if (frmCusMan)
        frmCusMan->AddMode = true;
    startNewCard();
}

// 保存退出
void TfrmAddEditCus::BitBtn2Click()
{
    if (save())
        accept();
}

// 取消退出: nothing of the pending card is written.
void TfrmAddEditCus::BitBtn3Click()
{
    reject();
}

// 写卡[F9]: only the number goes onto the card; the row is saved by the buttons.
void TfrmAddEditCus::WriteMemberCard()
{
    // The card gets the number as the row stores it.
    const QString number = qm::typedName(ui->DBEdit1->text());
    if (number.isEmpty()) {
        qm::showWarning(u"请先输入会员卡号，在写卡！"_s);
        ui->DBEdit1->setFocus();
        return;
    }
    if (qm::writeCardNumber(number)) {
        qm::showInfo(u"写卡成功！请继续输入其它信息！"_s);
        ui->DBEdit2->setFocus();
    } else {
        qm::showError(u"初始化失败！请重新写入！"_s);
    }
}
