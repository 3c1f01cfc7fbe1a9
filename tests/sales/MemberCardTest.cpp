// The member card form, the member list and query, and the member types.

#include "core/base/Gbk.h"
#include "core/base/PasswordHash.h"
#include "core/data/DataSet.h"
#include "core/platform/CardReader.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberCard.h"
#include "sales/MemberLookup.h"
#include "sales/ui/AddEditCusDlg.h"
#include "sales/ui/CusFindDlg.h"
#include "sales/ui/CusFindIfDlg.h"
#include "sales/ui/CusManDlg.h"
#include "sales/ui/CusTypeDlg.h"
#include "tests/sales/MemberFixture.h"
#include "tests/support/AnotherDeskAtTheQuestion.h"
#include "tests/support/ScrolledList.h"
#include "ui_TfrmCusFindIf.h"
#include "ui_TfrmAddEditCus.h"
#include "ui_MemberListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>

#include <barrier>
#include <thread>
#include <vector>
#include <QToolButton>

namespace qm::test {
namespace {

QStringList cards(const MemberListWindow* w)
{
    QStringList out;
    const int column = w->ui->DBGridEh1->columnIndex(u"卡号"_s);
    for (int r = 0; r < w->ui->DBGridEh1->model()->rowCount(); ++r)
        out << w->ui->DBGridEh1->model()->displayText(r, column);
    return out;
}

void fillCard(TfrmAddEditCus* f, const QString& card, const QString& name, const QString& type)
{
    f->ui->DBEdit1->setText(card);
    f->ui->DBEdit2->setText(name);
    f->ui->DBComboBox2->setCurrentIndex(f->ui->DBComboBox2->findText(type));
}

class MemberCardTest : public MemberTest {};

// 会员开户 without the list: the defaults of a new card, 保存继续 to a fresh card, and the
// password kept only as a hash (nowhere in clear text: database or settings files).
TEST_P(MemberCardTest, NewCardGetsItsDefaultsAndKeepsOnlyAPasswordHash)
{
    const QString secret = u"pw-秘密-4711"_s;
    open<TfrmAddEditCus>(u"N92"_s, [&](TfrmAddEditCus* f) {
        EXPECT_EQ(f->windowTitle(), u"添加"_s);
        EXPECT_TRUE(frmCusMan->AddMode);
        EXPECT_FALSE(frmCusMan->isVisible());
        EXPECT_EQ(f->ui->DBEdit3->text(), u"0"_s);
        EXPECT_EQ(f->ui->DBDateEdit2->date(), QDate(2026, 12, 14));
        EXPECT_EQ(f->ui->DBComboBox2->count(), 3);
        fillCard(f, u"N100"_s, u"赵六"_s, u"银卡"_s);
        f->ui->Edit1->setText(secret);
        f->ui->BitBtn1->click();
        // the form stays, on a fresh card
        EXPECT_TRUE(f->ui->DBEdit1->text().isEmpty());
        EXPECT_TRUE(f->ui->DBEdit2->text().isEmpty());
        EXPECT_TRUE(f->ui->Edit1->text().isEmpty());
        EXPECT_EQ(f->ui->DBEdit3->text(), u"0"_s);
        f->ui->BitBtn3->click();
    });
    EXPECT_EQ(ui.messages(), QStringList{u"会员资料添加成功！"_s});
    QSqlQuery q = db().select(u"select [押金],[积分],[累计消费],[消费次数],[办卡日期],[状态],[类型],[qm_pwhash] "
                              "from [会员资料] where [卡号]=?"_s,
                              {u"N100"_s});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 0);
    EXPECT_EQ(q.value(1).toDouble(), 0);
    EXPECT_EQ(q.value(2).toDouble(), 0);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toString().left(10), u"2026-12-14"_s);
    EXPECT_EQ(q.value(5).toString(), u"正常"_s);
    EXPECT_EQ(q.value(6).toString(), u"银卡"_s);
    EXPECT_TRUE(verifyPassword(q.value(7).toString(), secret));
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 4);   // 取消退出 wrote no second card

    // no clear text anywhere: every text of the member table, and every file of the home
    QSqlQuery all = db().select(u"select * from [会员资料]"_s);
    while (all.next())
        for (int c = 0; c < all.record().count(); ++c)
            EXPECT_FALSE(all.value(c).toString().contains(secret)) << all.record().fieldName(c).toStdString();
    QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << f.fileName().toStdString();
        EXPECT_FALSE(bytes.contains(Gbk::encode(secret))) << f.fileName().toStdString();
    }
}

// 资料修改 then 保存继续: only the boxes the person changed are written, a changed stored
// value as the difference made, so a recharge booked meanwhile stays; then a fresh card.
TEST_P(MemberCardTest, EditWritesOnlyWhatChangedAndContinuesOnANewCard)
{
    open<TfrmCusMan>(u"N73"_s, [&](TfrmCusMan* list) {
        EXPECT_EQ(cards(list), (QStringList{u"M001"_s, u"M002"_s, u"V003"_s}));
        EXPECT_EQ(list->ui->DBGridEh1->footerText(0), u"合计"_s);
        EXPECT_EQ(list->ui->DBGridEh1->footerText(1), u"3"_s);
        next<TfrmAddEditCus>([&](TfrmAddEditCus* f) {
            EXPECT_EQ(f->windowTitle(), u"修改"_s);
            EXPECT_EQ(f->ui->DBEdit1->text(), u"M001"_s);
            EXPECT_EQ(f->ui->DBEdit3->text(), u"30"_s);
            EXPECT_EQ(f->ui->DBComboBox2->currentText(), u"金卡"_s);
            // the till and the recharge desk meanwhile
            db().exec(u"update [会员资料] set [押金]=[押金]+50,[积分]=[积分]+7,[累计消费]=[累计消费]+9 "
                      "where [卡号]='M001'"_s);
            f->ui->DBEdit5->setText(u"18600000000"_s);
            f->ui->DBEdit3->setText(u"40"_s);
            f->ui->BitBtn1->click();
            EXPECT_TRUE(frmCusMan->AddMode);
            EXPECT_EQ(f->editedKey(), 0);
            EXPECT_TRUE(f->ui->DBEdit1->text().isEmpty());
            EXPECT_EQ(f->ui->DBEdit3->text(), u"0"_s);
            f->ui->BitBtn3->click();
        });
        list->ADOQuery1->setRecNo(0);
        list->ToolButton2->click();
    });
    EXPECT_EQ(ui.messages(), QStringList{u"会员资料修改成功！"_s});
    QSqlQuery q = db().select(u"select [押金],[积分],[累计消费],[联系电话],[姓名] from [会员资料] where [卡号]='M001'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(0)), Money::fromUnits(90 * Money::kScale));
    EXPECT_EQ(q.value(1).toDouble(), 17);
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromUnits(509 * Money::kScale));
    EXPECT_EQ(q.value(3).toString(), u"18600000000"_s);
    EXPECT_EQ(q.value(4).toString(), u"张三"_s);
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 3);
}

// The checks in their order, a stored value that is no number, 取消退出, and a taken card
// number refused by the key with the card still in the boxes.
TEST_P(MemberCardTest, ChecksRefuseAndNothingIsWritten)
{
    open<TfrmAddEditCus>(u"N92"_s, [&](TfrmAddEditCus* f) {
        f->ui->DBEdit1->setText(u"  "_s);
        f->ui->BitBtn2->click();
        f->ui->DBEdit1->setText(u"N200"_s);
        f->ui->BitBtn2->click();
        f->ui->DBEdit2->setText(u"钱七"_s);
        f->ui->BitBtn2->click();
        f->ui->DBComboBox2->setCurrentIndex(0);
        f->ui->DBEdit3->setText(u"abc"_s);
        f->ui->BitBtn2->click();
        f->ui->DBEdit3->setText(u"0"_s);
        f->ui->DBEdit1->setText(u"M001"_s);   // taken
        f->ui->BitBtn2->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->ui->DBEdit1->text(), u"M001"_s);
        EXPECT_EQ(f->ui->DBEdit2->text(), u"钱七"_s);
        f->ui->BitBtn3->click();
    });
    const QStringList m = ui.messages();
    ASSERT_EQ(m.size(), 5) << m.join(u" | "_s).toStdString();
    EXPECT_EQ(m.mid(0, 4), (QStringList{u"会员卡号不能为空！"_s, u"会员姓名不能为空！"_s, u"会员类型不能为空！"_s,
                                       u"“abc”不是有效的数值！"_s}));
    EXPECT_EQ(m.at(4), u"会员卡号“M001”已经存在，不能重复！"_s);
    EXPECT_EQ(ui.shown().at(4).icon, MsgIcon::Error);
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 3);
    EXPECT_EQ(count(u"select count(*) from [会员资料] where [姓名]='钱七'"_s), 0);
}

// Card numbers are stored, compared and written onto the card trimmed, as the till and the
// recharge look them up: " M001 " is the taken card M001, and " N300 " is N300.
TEST_P(MemberCardTest, CardNumbersAreTrimmed)
{
    // the run's own reader, chosen afresh after the test
    const auto freshReader = qScopeGuard([] { setCardReader(nullptr); });
    ASSERT_EQ(cardReader().open(1), 0);
    QDir().mkpath(QFileInfo(SimulatedCardReader::cardFile(1)).absolutePath());
    const auto cardOnReader = [] {
        QFile card(SimulatedCardReader::cardFile(1));
        return card.open(QIODevice::ReadOnly) ? card.readAll() : QByteArray("no card");
    };
    {
        QFile blank(SimulatedCardReader::cardFile(1));
        ASSERT_TRUE(blank.open(QIODevice::WriteOnly));
    }
    open<TfrmAddEditCus>(u"N92"_s, [&](TfrmAddEditCus* f) {
        fillCard(f, u" \u3000"_s, u"孙八"_s, u"银卡"_s);
        f->WriteCardAction->trigger();
        f->ui->BitBtn1->click();
        f->ui->DBEdit1->setText(u" M001 "_s);
        f->ui->BitBtn1->click();
        f->ui->DBEdit1->setText(u" N300\t"_s);
        f->WriteCardAction->trigger();
        f->ui->BitBtn2->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"请先输入会员卡号，在写卡！"_s, u"会员卡号不能为空！"_s,
                                          u"会员卡号“M001”已经存在，不能重复！"_s, u"写卡成功！请继续输入其它信息！"_s,
                                          u"会员资料添加成功！"_s}));
    EXPECT_EQ(cardOnReader(), "N300"_ba);
    EXPECT_EQ(count(u"select count(*) from [会员资料] where [卡号]='N300'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 4);

    // an edit stores a changed number trimmed, and a trimmed look-alike of another card is
    // taken
    const qint64 key = db().scalar(u"select ["_s + kHiddenKey + u"] from [会员资料] where [卡号]='M002'"_s).toLongLong();
    const MemberCardTexts shown = memberCardOf(db(), key);
    MemberCardTexts now = shown;
    now.cardNo = u" M001 "_s;
    EXPECT_EQ(saveMemberCard(db(), key, shown, now).outcome, CardSave::NumberTaken);
    EXPECT_TRUE(cardNumberTaken(db(), now.cardNo, key));
    now.cardNo = u"M009 "_s;
    EXPECT_EQ(saveMemberCard(db(), key, shown, now).outcome, CardSave::Saved);
    EXPECT_EQ(memberCardOf(db(), key).cardNo, u"M009"_s);
}

// 资料修改 of a member another desk deleted while the form was open: 保存继续 and 保存退出
// are refused in the form's words, with boxes changed or none, nothing is written and the
// list is read again without the member.
TEST_P(MemberCardTest, AnEditOfAMemberDeletedMeanwhileIsRefused)
{
    const struct {
        const char* name;
        QString card;
        bool changeABox;
        bool andContinue;
    } cases[] = {{"a box changed, 保存退出", u"M001"_s, true, false},
                 {"nothing changed, 保存继续", u"M002"_s, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        open<TfrmCusMan>(u"N73"_s, [&](TfrmCusMan* list) {
            ASSERT_TRUE(list->ADOQuery1->locate(u"卡号"_s, c.card));
            next<TfrmAddEditCus>([&](TfrmAddEditCus* f) {
                ASSERT_EQ(f->ui->DBEdit1->text(), c.card);
                db().exec(u"delete from [会员资料] where [卡号]=?"_s, {c.card});   // another desk
                if (c.changeABox)
                    f->ui->DBEdit5->setText(u"18600000000"_s);
                (c.andContinue ? f->ui->BitBtn1 : f->ui->BitBtn2)->click();
                EXPECT_FALSE(frmCusMan->AddMode);
            });
            list->ToolButton2->click();
            EXPECT_FALSE(cards(list).contains(c.card));
        });
        EXPECT_EQ(ui.messages(), QStringList{memberDeletedMessage()});
        for (const ScriptedServices::Shown& shown : ui.shown()) {
            if (shown.text == memberDeletedMessage()) {
                EXPECT_EQ(shown.icon, MsgIcon::Warning);
            }
        }
        EXPECT_EQ(count(u"select count(*) from [会员资料] where [联系电话]='18600000000'"_s), 0);
    }
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 1);
}

// 删除会员 asks first; the member's recharges stay.
TEST_P(MemberCardTest, DeleteAsksAndLeavesTheRecharges)
{
    open<TfrmCusMan>(u"N73"_s, [&](TfrmCusMan* list) {
        list->ADOQuery1->setRecNo(1);
        ui.answerNext(MsgAnswer::No);
        list->ToolButton3->click();
        EXPECT_EQ(list->ADOQuery1->recordCount(), 3);
        ui.answerNext(MsgAnswer::Yes);
        list->ToolButton3->click();
        EXPECT_EQ(cards(list), (QStringList{u"M001"_s, u"V003"_s}));
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"是否确定删除当前记录？"_s, u"是否确定删除当前记录？"_s}));
    EXPECT_EQ(count(u"select count(*) from [会员资料] where [卡号]='M002'"_s), 0);
    EXPECT_EQ(count(u"select count(*) from [会员充值] where [会员卡号]='M002'"_s), 1);
}

// The member list read as scrolled: 删除会员 and 资料修改 work on the row shown.
TEST_P(MemberCardTest, ListReadAsScrolledDeletesAndEditsTheRowShown)
{
    open<TfrmCusMan>(u"N73"_s, [&](TfrmCusMan* list) {
        qm::test::readAsScrolled(*list->ui->DBGridEh1);
        list->ToolButton5->click();
        ASSERT_TRUE(list->ADOQuery1->isPaged());
        list->ADOQuery1->waitForCount();   // the rows past the first ones follow the count
        list->ADOQuery1->setRecNo(1);
        ui.answerNext(MsgAnswer::Yes);
        list->ToolButton3->click();
        EXPECT_EQ(cards(list), (QStringList{u"M001"_s, u"V003"_s}));
        next<TfrmAddEditCus>([&](TfrmAddEditCus* f) {
            EXPECT_EQ(f->ui->DBEdit1->text(), u"V003"_s);
            f->ui->BitBtn3->click();
        });
        EXPECT_EQ(list->ADOQuery1->recNo(), 1);
        list->ToolButton2->click();
    });
    EXPECT_EQ(count(u"select count(*) from [会员资料] where [卡号]='M002'"_s), 0);
}

// The query statement: hostile text in any box is only ever text, each box narrows.
TEST_P(MemberCardTest, MemberQueryTakesEveryBoxAsText)
{
    const QStringList hostile{u"' or '1'='1"_s, u"%"_s, u"_"_s, u"\\"_s, u"'); drop table [会员资料]; --"_s,
                              u"[卡号]"_s};
    using Setter = std::function<void(MemberQueryTexts&, const QString&)>;
    const QList<Setter> boxes{
        [](MemberQueryTexts& q, const QString& t) { q.cardNo = t; },
        [](MemberQueryTexts& q, const QString& t) { q.name = t; },
        [](MemberQueryTexts& q, const QString& t) { q.sex = t; },
        [](MemberQueryTexts& q, const QString& t) { q.idKind = t; },
        [](MemberQueryTexts& q, const QString& t) { q.type = t; },
        [](MemberQueryTexts& q, const QString& t) { q.phone = t; },
        [](MemberQueryTexts& q, const QString& t) { q.idNumber = t; },
        [](MemberQueryTexts& q, const QString& t) { q.status = t; },
    };
    for (const QString& text : hostile) {
        for (int b = 0; b < boxes.size(); ++b) {
            MemberQueryTexts q;
            boxes[b](q, text);
            const auto st = memberQueryStatement(q);
            ASSERT_TRUE(st);
            DataSet list(&db());
            list.setSql(*st);
            EXPECT_NO_THROW(list.open()) << text.toStdString() << " in box " << b;
            EXPECT_EQ(list.recordCount(), 0) << text.toStdString() << " in box " << b;
        }
        MemberQueryTexts q;
        q.storedValue = text;
        QString bad;
        EXPECT_FALSE(memberQueryStatement(q, &bad));
        EXPECT_EQ(bad, text);
    }
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 3);

    struct Case {
        const char* what;
        std::function<void(MemberQueryTexts&)> fill;
        QStringList cards;
    };
    const QList<Case> cases{
        {"nothing", [](MemberQueryTexts&) {}, {u"M001"_s, u"M002"_s, u"V003"_s}},
        {"card part", [](MemberQueryTexts& q) { q.cardNo = u"M00"_s; }, {u"M001"_s, u"M002"_s}},
        {"stored value", [](MemberQueryTexts& q) { q.storedValue = u"12.5"_s; }, {u"V003"_s}},
        {"status", [](MemberQueryTexts& q) { q.status = u"注销"_s; }, {u"V003"_s}},
        {"birthday", [](MemberQueryTexts& q) { q.birthday = QDate(1988, 3, 2); }, {u"M002"_s}},
        {"opened between",
         [](MemberQueryTexts& q) {
             q.openedBetween = true;
             q.openedFrom = QDate(2026, 6, 1);
             q.openedTo = QDate(2026, 12, 10);
         },
         {u"M002"_s, u"V003"_s}},
        {"type and sex",
         [](MemberQueryTexts& q) {
             q.type = u"金"_s;
             q.sex = u"男"_s;
             q.phone = u"0001"_s;
         },
         {u"M001"_s}},
    };
    for (const Case& c : cases) {
        MemberQueryTexts q;
        c.fill(q);
        const auto st = memberQueryStatement(q);
        ASSERT_TRUE(st) << c.what;
        DataSet list(&db());
        list.open(*st);
        QStringList got;
        for (list.first(); !list.eof(); list.next())
            got << list.fieldByName(u"卡号"_s).asString();
        EXPECT_EQ(got, c.cards) << c.what;
    }
}

// The query dialog through the member query window: empty at first, 查询 narrows, a
// later show closed by its close box repeats the earlier query, and a stored value that
// is no number is refused with the list left closed.
TEST_P(MemberCardTest, QueryWindowRunsTheDialogAndKeepsItsLastQuery)
{
    open<TfrmCusFind>(u"N125"_s, [&](TfrmCusFind* w) {
        EXPECT_FALSE(w->ADOQuery1->isActive());
        next<TfrmCusFindIf>([](TfrmCusFindIf* d) {
            EXPECT_EQ(d->ui->ComboBox3->count(), 3);
            EXPECT_FALSE(d->ui->DateTimePicker1->isEnabled());
            d->ui->Edit2->setText(u"李"_s);
            d->ui->BitBtn1->click();
        });
        w->ToolButton1->click();
        EXPECT_EQ(cards(w), QStringList{u"M002"_s});
        next<TfrmCusFindIf>([](TfrmCusFindIf* d) {
            EXPECT_TRUE(d->ui->Edit2->text().isEmpty());   // cleared on show
            d->close();
        });
        w->ToolButton1->click();
        EXPECT_EQ(cards(w), QStringList{u"M002"_s});
        next<TfrmCusFindIf>([](TfrmCusFindIf* d) {
            d->ui->Edit3->setText(u"三十"_s);
            d->ui->BitBtn1->click();
        });
        w->ToolButton1->click();
        EXPECT_FALSE(w->ADOQuery1->isActive());
        w->ToolButton2->click();
        EXPECT_EQ(cards(w).size(), 3);
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(ui.messages(), QStringList{u"“三十”不是有效的数值！"_s});
    // a later showing keeps the rows
    open<TfrmCusFind>(u"N125"_s, [&](TfrmCusFind* w) { EXPECT_EQ(cards(w).size(), 3); });
}

// The 押金 box of the query is an amount box: an exponent is no number, and a figure
// beyond what an amount box takes is refused by its size; the list stays closed.
TEST_P(MemberCardTest, QueryStoredValueReadsAsAnAmountBox)
{
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {u"1.25e1"_s, u"“1.25e1”不是有效的数值！"_s},
        {u"100000000000"_s, u"“100000000000”超出允许的范围，大小不能超过 99999999.99！"_s},
    };
    open<TfrmCusFind>(u"N125"_s, [&](TfrmCusFind* w) {
        for (const auto& c : cases) {
            ui.clear();
            w->ToolButton2->click();
            next<TfrmCusFindIf>([&](TfrmCusFindIf* d) {
                d->ui->Edit3->setText(c.typed);
                d->ui->BitBtn1->click();
            });
            w->ToolButton1->click();
            EXPECT_FALSE(w->ADOQuery1->isActive()) << c.typed.toStdString();
            EXPECT_EQ(ui.messages(), QStringList{c.message});
        }
        // the same figure typed plainly finds the card
        next<TfrmCusFindIf>([](TfrmCusFindIf* d) {
            d->ui->Edit3->setText(u"12.5"_s);
            d->ui->BitBtn1->click();
        });
        w->ToolButton1->click();
        EXPECT_EQ(cards(w), QStringList{u"V003"_s});
    });
}

// A type that members carry is not deleted; an unused one is, after a question that no
// longer speaks of deleting members. The discount must be a number.
TEST_P(MemberCardTest, MemberTypeInUseIsNotDeleted)
{
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        w->ADOQuery1->first();
        ASSERT_EQ(w->ADOQuery1->fieldByName(u"类型名称"_s).asString(), u"金卡"_s);
        w->BitBtn3Click();
        w->ADOQuery1->last();
        ASSERT_EQ(w->ADOQuery1->fieldByName(u"类型名称"_s).asString(), u"空卡"_s);
        ui.answerNext(MsgAnswer::Yes);
        w->BitBtn3Click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 2);

        w->BitBtn1Click();
        auto* name = w->findChild<QLineEdit*>(u"DBEdit1"_s);
        auto* discount = w->findChild<QLineEdit*>(u"DBEdit2"_s);
        name->setText(u"钻石卡"_s);
        discount->setText(u"八折"_s);
        w->BitBtn4Click();
        EXPECT_FALSE(w->isBrowsing());
        discount->setText(u"0.75"_s);
        w->BitBtn4Click();
        EXPECT_TRUE(w->isBrowsing());
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"会员资料中已经用到当前类型，不能删除！"_s, u"是否确定删除当前会员类型？"_s,
                                          u"“八折”不是有效的数值！"_s, u"执行当前操作成功！"_s}));
    EXPECT_EQ(count(u"select count(*) from [会员类型] where [类型名称]='金卡'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from [会员类型] where [类型名称]='空卡'"_s), 0);
    EXPECT_EQ(number(u"select [会员折扣] from [会员类型] where [类型名称]='钻石卡'"_s), 0.75);
}

// A card of an unused type saved on another desk while the delete is asked: the delete
// finds the type in use and keeps it, so the till still finds the card.
TEST_P(MemberCardTest, ACardSavedWhileTheTypeDeleteIsAskedKeepsTheType)
{
    const std::unique_ptr<Database> otherDesk = database->openAnother();
    AnotherDeskAtTheQuestion desk;
    desk.meanwhile = [&] {
        // what the card form does there
        MemberCardTexts card = newMemberCard(QDate(2026, 12, 14));
        card.cardNo = u"N200"_s;
        card.name = u"周八"_s;
        card.type = u"空卡"_s;
        ASSERT_EQ(saveMemberCard(*otherDesk, 0, {}, card).outcome, CardSave::Saved);
    };
    desk.answerNext(MsgAnswer::Yes);
    desk.onModal([&](QObject* o) {
        auto* w = qobject_cast<TfrmCusType*>(o);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        EXPECT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, u"空卡"_s));
        w->BitBtn3Click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 3);
        EXPECT_TRUE(w->isBrowsing());
        return 0;
    });
    ASSERT_TRUE(runOpener(u"N50"_s));
    EXPECT_EQ(desk.messages(),
              (QStringList{u"是否确定删除当前会员类型？"_s, u"会员资料中已经用到当前类型，不能删除！"_s}));
    EXPECT_EQ(count(u"select count(*) from [会员类型] where [类型名称]='空卡'"_s), 1);
    const std::optional<MemberFigures> added = findPosMember(db(), u"N200"_s);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->discount, 1.0);
}

// 修改 renames a type that members carry: the new name goes to its members, so the till
// still finds their cards with the type's discount; a change of the discount alone and
// the other types' members stay as they were.
TEST_P(MemberCardTest, RenamedTypeStaysOnItsMembers)
{
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        auto* name = w->findChild<QLineEdit*>(u"DBEdit1"_s);
        auto* discount = w->findChild<QLineEdit*>(u"DBEdit2"_s);
        ASSERT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, u"金卡"_s));
        w->BitBtn2Click();
        name->setText(u"黄金卡"_s);
        w->BitBtn4Click();
        EXPECT_TRUE(w->isBrowsing());
        ASSERT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, u"银卡"_s));
        w->BitBtn2Click();
        discount->setText(u"0.85"_s);
        w->BitBtn4Click();
        EXPECT_TRUE(w->isBrowsing());
    });
    const std::optional<MemberFigures> gold = findPosMember(db(), u"M001"_s);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->type, u"黄金卡"_s);
    EXPECT_EQ(gold->discount, 0.8);
    EXPECT_EQ(count(u"select count(*) from [会员资料] where [类型]='黄金卡'"_s), 2);
    const std::optional<MemberFigures> silver = findPosMember(db(), u"M002"_s);
    ASSERT_TRUE(silver);
    EXPECT_EQ(silver->type, u"银卡"_s);
    EXPECT_EQ(silver->discount, 0.85);
}

// A type list opened before another desk renamed 金卡 to 白金卡, its members following. A save
// that leaves the name as the list shows it writes the discount to the row as it is now and
// moves no member, also when yet another desk has since given the shown name to a new type;
// a rename typed over the old name is refused, nothing stored, and the list read again.
TEST_P(MemberCardTest, AStaleTypeListMovesNoMember)
{
    const std::unique_ptr<Database> otherDesk = database->openAnother();
    const struct {
        const char* name;
        const char* typedName;   // nullptr: the name box left as shown
        bool shownNameTakenAgain;
        const char* message;
        double discount;         // of 白金卡 afterwards
    } cases[] = {
        {"discount only", nullptr, false, "执行当前操作成功！", 0.7},
        {"discount only, the shown name taken again", nullptr, true, "执行当前操作成功！", 0.7},
        {"renamed over", "钻石卡", false, "会员类型“金卡”已经改名为“白金卡”，请核对后重新修改！", 0.8},
    };
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        auto* name = w->findChild<QLineEdit*>(u"DBEdit1"_s);
        auto* discount = w->findChild<QLineEdit*>(u"DBEdit2"_s);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            w->FormShow();
            ASSERT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, u"金卡"_s));
            ui.clear();
            w->BitBtn2Click();
            if (c.typedName)
                name->setText(QString::fromUtf8(c.typedName));
            discount->setText(u"0.7"_s);
            {
                // what this window does on the other desk
                Transaction tx(*otherDesk);
                renameMembersType(*otherDesk, u"金卡"_s, u"白金卡"_s);
                otherDesk->exec(u"update [会员类型] set [类型名称]='白金卡' where [类型名称]='金卡'"_s);
                if (c.shownNameTakenAgain)
                    otherDesk->exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values ('金卡',0.95)"_s);
                tx.commit();
            }
            w->BitBtn4Click();
            EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(w->isBrowsing());
            EXPECT_EQ(name->text(), u"白金卡"_s);
            EXPECT_DOUBLE_EQ(number(u"select [会员折扣] from [会员类型] where [类型名称]='白金卡'"_s), c.discount);
            EXPECT_EQ(count(u"select count(*) from [会员类型] where [类型名称]='钻石卡'"_s), 0);
            EXPECT_EQ(count(u"select count(*) from [会员资料] where [类型]='白金卡'"_s), 2);
            // the till finds the card, with the type's discount
            const std::optional<MemberFigures> gold = findPosMember(db(), u"M001"_s);
            EXPECT_EQ(gold ? gold->type : QString(), u"白金卡"_s);
            EXPECT_DOUBLE_EQ(gold ? gold->discount.value_or(-1) : -1, c.discount);

            // 金卡 again for the next case
            db().exec(u"delete from [会员类型] where [类型名称]='金卡'"_s);
            db().exec(u"update [会员类型] set [类型名称]='金卡',[会员折扣]=0.8 where [类型名称]='白金卡'"_s);
            renameMembersType(db(), u"白金卡"_s, u"金卡"_s);
        }
    });
}

// 修改 of a type another desk deleted meanwhile, its name or its discount: 保存 says it is
// gone, stores nothing, and the window browses the list read again, without the type.
TEST_P(MemberCardTest, AnEditOfATypeDeletedMeanwhileIsRefusedAndTheListReadAgain)
{
    const std::unique_ptr<Database> otherDesk = database->openAnother();
    const struct {
        const char* box;
        const char* typed;
    } cases[] = {{"DBEdit1", "白卡"}, {"DBEdit2", "0.5"}};
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.box);
            db().exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values ('铜卡',1)"_s);
            w->FormShow();
            ASSERT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, u"铜卡"_s));
            ui.clear();
            w->BitBtn2Click();
            w->findChild<QLineEdit*>(QString::fromLatin1(c.box))->setText(QString::fromUtf8(c.typed));
            otherDesk->exec(u"delete from [会员类型] where [类型名称]='铜卡'"_s);
            w->BitBtn4Click();
            EXPECT_EQ(ui.messages(), QStringList{u"没有找到要修改的记录，它可能已被删除！"_s});
            EXPECT_TRUE(w->isBrowsing());
            EXPECT_FALSE(w->ADOQuery1->locate(u"类型名称"_s, u"铜卡"_s));
            EXPECT_EQ(w->gridModel()->rowCount(), 3);
        }
    });
    EXPECT_EQ(count(u"select count(*) from [会员类型]"_s), 3);
    EXPECT_EQ(count(u"select count(*) from [会员类型] where [类型名称]='白卡' or [会员折扣]=0.5"_s), 0);
}

// The member discount is a factor the till multiplies every price by: an exponent, a
// figure beyond the discount box's size or one below 0 (every member sale would come out
// negative) is refused, on a new type and on an edited one, and nothing is written; what a
// shop types, 0 included, is stored and reaches the till.
TEST_P(MemberCardTest, MemberDiscountIsAFactorTheTillCanUse)
{
    const struct {
        QString typed;
        QString message;   // empty: stored as `stored`
        double stored;
        MsgIcon icon = MsgIcon::Error;
    } cases[] = {
        {u"0.85"_s, {}, 0.85},
        {u"1"_s, {}, 1},
        {u"0"_s, {}, 0},
        {u".9"_s, {}, 0.9},
        {u"1e3"_s, u"“1e3”不是有效的数值！"_s, 0},
        {u"1e308"_s, u"“1e308”不是有效的数值！"_s, 0},
        {u"20"_s, u"“20”超出允许的范围，大小不能超过 10！"_s, 0},
        {u"-0.5"_s, u"会员折扣不能小于0！"_s, 0, MsgIcon::Warning},
        {u"-5"_s, u"会员折扣不能小于0！"_s, 0, MsgIcon::Warning},
        {u"-0"_s, u"会员折扣不能小于0！"_s, 0, MsgIcon::Warning},
        {u"-20"_s, u"会员折扣不能小于0！"_s, 0, MsgIcon::Warning},
    };
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        auto* name = w->findChild<QLineEdit*>(u"DBEdit1"_s);
        auto* discount = w->findChild<QLineEdit*>(u"DBEdit2"_s);
        double gold = 0.8;
        int n = 0;
        for (const auto& c : cases) {
            const QString type = u"类型"_s + QString::number(++n);
            // a new type, then the edit of one the members carry
            for (const bool adding : {true, false}) {
                SCOPED_TRACE((c.typed + (adding ? u" new"_s : u" edit"_s)).toStdString());
                const QString typeName = adding ? type : u"金卡"_s;
                ui.clear();
                if (adding) {
                    w->BitBtn1Click();
                    name->setText(type);
                } else {
                    ASSERT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, typeName));
                    w->BitBtn2Click();
                }
                discount->setText(c.typed);
                w->BitBtn4Click();
                const QVariant stored = value(u"select [会员折扣] from [会员类型] where [类型名称]=?"_s, {typeName});
                if (c.message.isEmpty()) {
                    EXPECT_EQ(ui.messages(), QStringList{u"执行当前操作成功！"_s});
                    EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored);
                    if (!adding)
                        gold = c.stored;
                    continue;
                }
                EXPECT_EQ(ui.messages(), QStringList{c.message});
                EXPECT_EQ(ui.shown().first().icon, c.icon);
                EXPECT_FALSE(w->isBrowsing());
                EXPECT_EQ(w->focusWidget(), discount);
                w->BitBtn5Click();
                if (adding) {
                    EXPECT_TRUE(stored.isNull());
                } else {
                    EXPECT_DOUBLE_EQ(stored.toDouble(), gold);
                }
            }
        }
    });
    // the discount stored last on 金卡 is the one its members get at the till
    const std::optional<MemberFigures> member = findPosMember(db(), u"M001"_s);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->discount, 0.9);
}

// A card form shows the type list as it was when it opened. A type renamed (or deleted) on
// another desk meanwhile is refused when the card would take it, the list is read again,
// and the card is saved under the new name, where the till finds it; an edited card whose
// type was left as shown keeps the new name its type gave it.
TEST_P(MemberCardTest, CardFormOpenAcrossATypeRenameSavesNoOldName)
{
    // what the type window does on another desk
    const auto renameType = [&](const QString& from, const QString& to) {
        Transaction tx(db());
        renameMembersType(db(), from, to);
        db().exec(u"update [会员类型] set [类型名称]=? where [类型名称]=?"_s, {to, from});
        tx.commit();
    };
    open<TfrmAddEditCus>(u"N92"_s, [&](TfrmAddEditCus* f) {
        fillCard(f, u"N100"_s, u"赵六"_s, u"金卡"_s);
        renameType(u"金卡"_s, u"黄金卡"_s);
        f->ui->BitBtn1->click();
        EXPECT_EQ(f->ui->DBEdit1->text(), u"N100"_s);   // the card stays in the boxes
        EXPECT_EQ(f->ui->DBComboBox2->currentText(), QString());
        EXPECT_EQ(f->ui->DBComboBox2->findText(u"金卡"_s), -1);
        EXPECT_EQ(f->focusWidget(), f->ui->DBComboBox2);
        f->ui->DBComboBox2->setCurrentIndex(f->ui->DBComboBox2->findText(u"黄金卡"_s));
        f->ui->BitBtn2->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"会员类型“金卡”已经不存在，请重新选择！"_s, u"会员资料添加成功！"_s}));
    for (const ScriptedServices::Shown& shown : ui.shown()) {
        if (shown.text.startsWith(u"会员类型"_s)) {
            EXPECT_EQ(shown.icon, MsgIcon::Warning);
        }
    }
    const std::optional<MemberFigures> added = findPosMember(db(), u"N100"_s);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->type, u"黄金卡"_s);
    EXPECT_EQ(added->discount, 0.8);

    // edits: a card's own type renamed while it was shown, left as it was, stays renamed;
    // a type picked from the list and renamed meanwhile is refused
    ui.clear();
    open<TfrmCusMan>(u"N73"_s, [&](TfrmCusMan* list) {
        next<TfrmAddEditCus>([&](TfrmAddEditCus* f) {
            ASSERT_EQ(f->ui->DBComboBox2->currentText(), u"银卡"_s);
            renameType(u"银卡"_s, u"白银卡"_s);
            f->ui->DBEdit5->setText(u"13900000009"_s);
            f->ui->BitBtn2->click();
        });
        ASSERT_TRUE(list->ADOQuery1->locate(u"卡号"_s, u"M002"_s));
        list->ToolButton2->click();
        next<TfrmAddEditCus>([&](TfrmAddEditCus* f) {
            ASSERT_EQ(f->ui->DBComboBox2->currentText(), u"黄金卡"_s);
            f->ui->DBComboBox2->setCurrentIndex(f->ui->DBComboBox2->findText(u"空卡"_s));
            renameType(u"空卡"_s, u"普通卡"_s);
            f->ui->BitBtn2->click();
            EXPECT_TRUE(f->isVisible());
            f->ui->DBComboBox2->setCurrentIndex(f->ui->DBComboBox2->findText(u"普通卡"_s));
            f->ui->BitBtn2->click();
        });
        ASSERT_TRUE(list->ADOQuery1->locate(u"卡号"_s, u"M001"_s));
        list->ToolButton2->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"会员资料修改成功！"_s, u"会员类型“空卡”已经不存在，请重新选择！"_s,
                                          u"会员资料修改成功！"_s}));
    EXPECT_EQ(findPosMember(db(), u"M002"_s)->type, u"白银卡"_s);
    EXPECT_EQ(value(u"select [联系电话] from [会员资料] where [卡号]='M002'"_s).toString(), u"13900000009"_s);
    EXPECT_EQ(findPosMember(db(), u"M001"_s)->type, u"普通卡"_s);
}

// Cards saved on one desk while, at the same moment, the type window on another renames or
// deletes the type they take, round after round: the card is saved under the type's new
// name, or the delete finds it and keeps the type, or the card finds its type gone and is
// not saved. It never ends with a type name that no type has (the till would not find it).
TEST_P(MemberCardTest, CardsSavedWhileTheirTypeIsRenamedOrDeletedKeepATypeThatExists)
{
    constexpr int kRounds = 24;
    struct Round {
        QString type;
        MemberCardTexts card;
        CardSave outcome = CardSave::Saved;
    };
    std::vector<Round> rounds(kRounds);
    for (int r = 0; r < kRounds; ++r) {
        rounds[r].type = u"类型%1"_s.arg(r);
        rounds[r].card = newMemberCard(QDate(2026, 12, 14));
        rounds[r].card.cardNo = u"C%1"_s.arg(r);
        rounds[r].card.name = u"顾客%1"_s.arg(r);
        rounds[r].card.type = rounds[r].type;
    }
    std::barrier together(2);
    // the card desk: the card form's save on a connection of its own
    std::thread desk([&] {
        const std::unique_ptr<Database> conn = Database::open(database->params());
        for (Round& round : rounds) {
            together.arrive_and_wait();
            round.outcome = saveMemberCard(*conn, 0, {}, round.card).outcome;
            together.arrive_and_wait();
        }
    });
    ui.setDefaultAnswer(MsgAnswer::Yes);
    const auto defaultBack = qScopeGuard([this] { ui.setDefaultAnswer(std::nullopt); });
    QStringList wrong;
    open<TfrmCusType>(u"N50"_s, [&](TfrmCusType* w) {
        auto* name = w->findChild<QLineEdit*>(u"DBEdit1"_s);
        for (int r = 0; r < kRounds; ++r) {
            const Round& round = rounds[r];
            const bool rename = r % 2 == 0;
            db().exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,?)"_s, {round.type, 0.9});
            w->ADOQuery1->requery();
            EXPECT_TRUE(w->ADOQuery1->locate(u"类型名称"_s, round.type));
            if (rename) {
                w->BitBtn2Click();
                name->setText(round.type + u"新"_s);
            }
            together.arrive_and_wait();
            if (rename)
                w->BitBtn4Click();
            else
                w->BitBtn3Click();
            together.arrive_and_wait();
            EXPECT_TRUE(w->isBrowsing());
            const QVariant type = value(u"select [类型] from [会员资料] where [卡号]=?"_s, {round.card.cardNo});
            const bool saved = round.outcome == CardSave::Saved;
            if (saved != type.isValid()
                || (saved && !value(u"select count(*) from [会员类型] where [类型名称]=?"_s, {type}).toLongLong()))
                wrong << u"round %1 (%2): the card %3, its type %4"_s.arg(r).arg(rename ? u"rename"_s : u"delete"_s,
                                                                              saved ? u"saved"_s : u"refused"_s,
                                                                              type.toString());
        }
    });
    desk.join();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

// The birthday reminder puts today's birthdays into the member list.
TEST_P(MemberCardTest, BirthdayListIsTheMemberList)
{
    DataSet* list = runListOpener(u"N64"_s);
    ASSERT_NE(frmCusMan, nullptr);
    EXPECT_EQ(list, frmCusMan->ADOQuery1);
    EXPECT_TRUE(frmCusMan->isVisible());
    checkFitsAndShoot(frmCusMan);
}

// The windows of a card: the form and its dialog fit the screen.
TEST_P(MemberCardTest, SmokeShowsTheCardFormAndTheQueryDialog)
{
    open<TfrmAddEditCus>(u"N92"_s, [&](TfrmAddEditCus* f) {
        fillCard(f, u"N300"_s, u"孙八"_s, u"金卡"_s);
        checkFitsAndShoot(f);
    });
    ensureForm(frmCusFindIf)->show();
    checkFitsAndShoot(frmCusFindIf);
    EXPECT_EQ(count(u"select count(*) from [会员资料]"_s), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, MemberCardTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
