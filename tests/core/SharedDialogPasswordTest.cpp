#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/OperationPassword.h"
#include "core/base/PasswordHash.h"
#include "core/platform/Forms.h"
#include "core/ui/dialogs/EditpsDlg.h"
#include "core/ui/dialogs/InputPsDlg.h"
#include "tests/core/ListGridSample.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestHome.h"
#include "ui_TfrmInputps.h"
#include "ui_TfrmEditps.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::MsgIcon;
using qm::test::ScopedServices;

namespace {

class OperationPasswordTest : public ::testing::Test {
protected:
    OperationPasswordTest() { qm::setFastPasswordHashingForTests(true); }
    ~OperationPasswordTest() override
    {
        qm::destroyAllForms();
        qm::setFastPasswordHashingForTests(false);
    }

    // The prompt as a "清空数据" button shows it; the person types `typed` and clicks 确认
    // (once per text given), then the window closes however it closes.
    bool prompt(const QStringList& typed)
    {
        ui.onModal([typed](QObject* o) {
            auto* d = qobject_cast<TfrmInputps*>(o);
            EXPECT_EQ(d->windowTitle(), u"请输入操作密码"_s);
            EXPECT_TRUE(d->ui->Edit1->text().isEmpty());
            EXPECT_EQ(d->ui->Edit1->echoMode(), QLineEdit::Password);
            for (const QString& t : typed) {
                d->ui->Edit1->setText(t);
                d->ui->BitBtn1->click();
            }
            return d->result();
        });
        return askOperationPassword();
    }

    // The change window; `old`, `fresh` and `confirm` typed, then 确定.
    TfrmEditps* change(const QString& old, const QString& fresh, const QString& confirm)
    {
        qm::ensureForm(frmEditps);
        ui.onModal([=](QObject* o) {
            auto* d = qobject_cast<TfrmEditps*>(o);
            EXPECT_TRUE(d->ui->Edit1->text().isEmpty() && d->ui->Edit2->text().isEmpty() && d->ui->Edit3->text().isEmpty());
            d->ui->Edit1->setText(old);
            d->ui->Edit2->setText(fresh);
            d->ui->Edit3->setText(confirm);
            d->ui->BitBtn1->click();
            return d->result();
        });
        qm::services().showModal(frmEditps);
        return frmEditps;
    }

    QString stored() const { return qm::readOperationPassword(qm::IniFile(qm::paraIniPath())); }
    // The icon of the last message shown.
    MsgIcon lastIcon() const
    {
        for (qsizetype i = ui.shown().size() - 1; i >= 0; --i) {
            if (ui.shown().at(i).kind == u"messageDlg"_s)
                return ui.shown().at(i).icon;
        }
        return MsgIcon::None;
    }

    qm::test::TestHome home;
    ScopedServices ui;
};

// Without setini/para.ini no password is set: only an empty box passes, and the label
// names no password of its own.
TEST_F(OperationPasswordTest, MissingParaIniMeansNoPassword)
{
    ASSERT_FALSE(QFile::exists(qm::paraIniPath()));
    EXPECT_TRUE(prompt({u""_s}));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(frmInputps->ui->Label1->text().contains(u"62417"_s));

    ui.clear();
    EXPECT_FALSE(prompt({u"62417"_s}));
    EXPECT_EQ(ui.messages(), QStringList{u"密码输入错误！请重新输入！"_s});
    EXPECT_FALSE(QFile::exists(qm::paraIniPath()));   // asking writes nothing
}

// The change window stores a hash, never the password; the prompt then takes exactly
// that text - case, blanks and all - and nothing else.
TEST_F(OperationPasswordTest, ChangedPasswordIsStoredAsAHashThatThePromptAccepts)
{
    change(u""_s, u"Boss 8 "_s, u"Boss 8 "_s);
    EXPECT_EQ(ui.messages(), QStringList{u"密码修改成功！"_s});
    EXPECT_EQ(lastIcon(), MsgIcon::Information);
    EXPECT_FALSE(frmEditps->isVisible());
    const QString hash = stored();
    EXPECT_TRUE(qm::looksLikePasswordHash(hash)) << hash.toStdString();
    QFile file(qm::paraIniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Boss"));

    for (const QString& wrong : {u""_s, u"Boss 8"_s, u"boss 8 "_s, u" Boss 8 "_s}) {
        ui.clear();
        EXPECT_FALSE(prompt({wrong})) << wrong.toStdString();
        EXPECT_EQ(ui.messages(), QStringList{u"密码输入错误！请重新输入！"_s});
        EXPECT_EQ(lastIcon(), MsgIcon::Error);
    }

    // A wrong try keeps the window open with the text selected for typing again; the
    // right one then closes it.
    ui.clear();
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmInputps*>(o);
        d->ui->Edit1->setText(u"boss 8 "_s);
        d->ui->BitBtn1->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Accepted);
        EXPECT_EQ(d->ui->Edit1->selectedText(), u"boss 8 "_s);
        EXPECT_EQ(d->focusWidget(), d->ui->Edit1);
        d->ui->Edit1->setText(u"Boss 8 "_s);
        d->ui->BitBtn1->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_TRUE(askOperationPassword());

    // Shown again and closed by its close box: false, though the last showing was right.
    ui.onModal([](QObject* o) {
        qobject_cast<QWidget*>(o)->close();
        return 0;
    });
    EXPECT_FALSE(askOperationPassword());

    // The password is read at checking time: a change made elsewhere counts at once.
    ASSERT_TRUE(qm::storeOperationPassword(u"新密码"_s));
    EXPECT_TRUE(qm::operationPasswordMatches(u"新密码"_s));
    EXPECT_FALSE(qm::operationPasswordMatches(u"Boss 8 "_s));
}

// Each check of the change window stops at its box and writes nothing.
TEST_F(OperationPasswordTest, ChangeWindowChecksInOrder)
{
    ASSERT_TRUE(qm::storeOperationPassword(u"old1"_s));
    const QString before = stored();
    struct Case {
        QString old, fresh, confirm, message;
        QLineEdit* Ui::TfrmEditps::*focus;
    };
    const QList<Case> cases = {
        {u"old1"_s, u""_s, u""_s, u"新密码不能为空！"_s, &Ui::TfrmEditps::Edit2},
        {u"wrong"_s, u""_s, u"x"_s, u"新密码不能为空！"_s, &Ui::TfrmEditps::Edit2},
        {u"wrong"_s, u"a1"_s, u"a2"_s, u"确认密码不符！"_s, &Ui::TfrmEditps::Edit3},
        {u"old1"_s, u"a1"_s, u"A1"_s, u"确认密码不符！"_s, &Ui::TfrmEditps::Edit3},
        {u"old1 "_s, u"a1"_s, u"a1"_s, u"旧密码错误！"_s, &Ui::TfrmEditps::Edit1},
        {u""_s, u"a1"_s, u"a1"_s, u"旧密码错误！"_s, &Ui::TfrmEditps::Edit1},
    };
    for (const Case& c : cases) {
        ui.clear();
        TfrmEditps* w = change(c.old, c.fresh, c.confirm);
        EXPECT_EQ(ui.messages(), QStringList{c.message}) << c.message.toStdString();
        EXPECT_EQ(lastIcon(), MsgIcon::Warning);
        EXPECT_EQ(w->focusWidget(), w->ui.get()->*c.focus) << c.message.toStdString();
        EXPECT_EQ(stored(), before);
    }

    // 取消 writes nothing either.
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmEditps*>(o);
        d->ui->Edit1->setText(u"old1"_s);
        d->ui->Edit2->setText(u"n"_s);
        d->ui->Edit3->setText(u"n"_s);
        d->ui->BitBtn2->click();
        return d->result();
    });
    qm::services().showModal(frmEditps);
    EXPECT_EQ(stored(), before);
}

// 修改密码 on the prompt opens the change window over it; the prompt stays for the new
// password.
TEST_F(OperationPasswordTest, PromptOpensTheChangeWindow)
{
    ui.onModal([this](QObject* o) {
        auto* d = qobject_cast<TfrmInputps*>(o);
        qm::test::expectFitsSmallScreen(d);
        qm::test::saveScreenshot(d, u"TfrmInputps"_s);
        ui.onModal([](QObject* e) {
            auto* w = qobject_cast<TfrmEditps*>(e);
            EXPECT_EQ(w->windowTitle(), u"修改操作密码"_s);
            qm::test::expectFitsSmallScreen(w);
            qm::test::saveScreenshot(w, u"TfrmEditps"_s);
            w->ui->Edit2->setText(u"8888"_s);
            w->ui->Edit3->setText(u"8888"_s);
            w->ui->BitBtn1->click();
            return w->result();
        });
        d->ui->BitBtn3->click();
        EXPECT_TRUE(d->isVisible());
        d->ui->Edit1->setText(u"8888"_s);
        d->ui->BitBtn1->click();
        return d->result();
    });
    EXPECT_TRUE(askOperationPassword());
    EXPECT_EQ(ui.messages(), QStringList{u"密码修改成功！"_s});
}

// A para.ini from an older installation holds the password as plain text: it still
// opens the prompt, and the next change replaces it by a hash.
TEST_F(OperationPasswordTest, OlderPlainPasswordStillWorksUntilChanged)
{
    home.writeIni(u"setini/para.ini"_s, u"[ips]\r\nps=62417\r\n"_s);
    EXPECT_FALSE(prompt({u""_s}));
    ui.clear();
    EXPECT_TRUE(prompt({u"62417"_s}));
    change(u"62417"_s, u"abc"_s, u"abc"_s);
    EXPECT_TRUE(qm::looksLikePasswordHash(stored()));
    EXPECT_TRUE(qm::operationPasswordMatches(u"abc"_s));
    EXPECT_FALSE(qm::operationPasswordMatches(u"62417"_s));
}

} // namespace
