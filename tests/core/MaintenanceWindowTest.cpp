// The settings and maintenance windows driven through their controls on a small shop,
// with every message answered by the scripted services.

#include "core/base/Clock.h"
#include "core/base/IniFile.h"
#include "core/login/LoginCheck.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/maintenance/FileDatabase.h"
#include "core/maintenance/SettingsWrite.h"
#include "core/platform/Forms.h"
#include "core/install/PostgresCatalog.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/maintenance/AboutDlg.h"
#include "core/ui/maintenance/DataClearDlg.h"
#include "core/ui/maintenance/EditManagerPsDlg.h"
#include "core/ui/maintenance/MaintenanceOpeners.h"
#include "core/ui/maintenance/ManagerDlg.h"
#include "core/ui/maintenance/SetNameDlg.h"
#include "core/ui/maintenance/SetNetDlg.h"
#include "core/ui/maintenance/TableInitDlg.h"
#include "core/ui/maintenance/tcDlg.h"
#include "tests/core/MaintenanceSample.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SaleRows.h"
#include "ui_TfrmTc.h"
#include "ui_TfrmTableInit.h"
#include "ui_TfrmSetNet.h"
#include "ui_TfrmSetName.h"
#include "ui_TfrmManager.h"
#include "ui_TfrmEditManagerPs.h"
#include "ui_TfrmDataClear.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file and an
// empty one compare equal; the tests compare these bytes before and after an action to show the
// settings file was left untouched.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using qm::test::saveScreenshot;

// A small shop: two departments, a bill, the administrator "admin" (password "admin")
// logged in; the database handed to the data module.
class MaintenanceWindowTest : public ::testing::TestWithParam<Engine> {
protected:
    // The order matters. Fast hashing is switched on before anything hashes. The sample rows go in
    // through t.db() while the test database still owns the connection. The path is taken before
    // t.release() hands the connection to the data module, and from then on qm::db() serves it.
    // Messages raised during setup are cleared. adminKey runs only after useConnection because it
    // queries through qm::db().
    MaintenanceWindowTest()
    {
        setFastPasswordHashingForTests(true);
        Database& d = t.db();
        // Two departments give the manager window's store list three entries with 全部, and
        // DataInitialisation counts them as 2 before it empties the table.
        for (const QString& dept : {u"门店"_s, u"仓库"_s})
            d.exec(u"insert into [部门设置] ([部门名称],[密码]) values (?,'')"_s, {dept});
        // This bill is the single 销售汇总 row that DataClearing and DataInitialisation count. It is
        // dated on the fixed test day, the same day every date box defaults to.
        qm::test::SaleBillRow(u"B1"_s).receivable(10).day(u"2026-12-14"_s).insert(d);
        // The file path is kept so FileDatabaseItems can open a second connection on the same
        // SQLite file and reopen it after a restore.
        sqlitePath = t.params().sqlitePath;
        dm.useConnection(t.release());
        ui.clear();
        loginSession().OperatorName = u"admin"_s;
        loginSession().OperatorKey = adminKey(u"admin"_s);
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    }
    // The constructor's setup is undone while the members still exist. Forms are destroyed first,
    // while the data module still has its connection. Then the connection is detached, and the
    // session, the clock and the hashing switch are reset, so the next parameterised run starts
    // from scratch.
    ~MaintenanceWindowTest() override
    {
        destroyAllForms();
        dm.useConnection(nullptr);
        loginSession().OperatorName.clear();
        loginSession().OperatorKey = 0;
        Clock::clearTestNow();
        setFastPasswordHashingForTests(false);
    }

    // All queries in the tests go through the data module's connection, the one the windows use,
    // not through t.
    Database& database() { return qm::db(); }
    // The key column's name comes from the schema's 管理员 table. If no row matches, the null result
    // converts to 0, which is what the rename test checks against.
    static qint64 adminKey(const QString& name)
    {
        return qm::db().scalar(u"select ["_s + findTable(u"管理员"_s)->key + u"] from [管理员] where [用户名]=?"_s, {name})
            .toLongLong();
    }
    // The settings file lives under the test home, so every write lands in a throwaway folder.
    QString ini() const { return home.file(u"setini/init_ini.ini"_s); }
    // A folder where the settings file should be: every write of it fails.
    void breakSettingsFile() const { ASSERT_TRUE(QDir().mkpath(ini())); }
    // Runs the program's own login check on a fresh DataSet. An empty optional means the name and
    // password were refused, so the tests can prove which plain password a stored hash accepts.
    std::optional<AdminLogin> login(const QString& name, const QString& password)
    {
        DataSet q;
        return checkLogin(q, name, password);
    }

    TestHome home;
    // The scripted services record every message and file dialog, and answer them from the queued
    // answers.
    ScopedServices ui;
    TDataModule1 dm;
    // Opened for the engine under test. After the constructor's release the connection belongs to
    // dm, not to t.
    TestDatabase t{GetParam()};
    // Meaningful only on the SQLite engine. The Postgres runs never read it.
    QString sqlitePath;
};

// Every window shows on the sample shop and fits the smallest screen.
TEST_P(MaintenanceWindowTest, EveryWindowShowsAndFits)
{
    // Each entry makes or fetches one window through ensureForm, so the loop can show each one in
    // turn and SCOPED_TRACE can name the class that fails.
    const std::function<QDialog*()> windows[] = {
        [] { return ensureForm(frmManager); },       [] { return ensureForm(frmSetName); },
        [] { return ensureForm(frmSetNet); },        [] { return ensureForm(frmTc); },
        [] { return ensureForm(frmAbout); },         [] { return ensureForm(frmEditManagerPs); },
        [] { return ensureForm(frmDataClear); },     [] { return ensureForm(frmTableInit); },
    };
    for (const auto& make : windows) {
        QDialog* w = make();
        SCOPED_TRACE(w->metaObject()->className());
        w->show();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->windowTitle().isEmpty());
        // The size that can be reached: the larger of the size hint and any explicit minimum, in
        // each direction. It is checked against 1024×700.
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(least.width(), 1024);
        EXPECT_LE(least.height(), 700);
        saveScreenshot(w);
        w->hide();
    }
    // Merely showing a window must raise no message box. The texts are joined so a failure prints
    // them.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u' ').toStdString();
}

// Users are added and changed through the controls, the password only as a hash and
// never shown; the lockout guards speak in the window.
TEST_P(MaintenanceWindowTest, AdministratorsAreKeptWithoutLockingTheShopOut)
{
    TfrmManager* w = ensureForm(frmManager);
    w->show();
    EXPECT_TRUE(w->isBrowsing());
    // The count of 3 is 全部 plus the constructor's two departments.
    EXPECT_EQ(w->ui->DBComboBox1->count(), 3);   // 全部 and the two departments
    EXPECT_EQ(w->ui->DBComboBox1->itemText(0), u"全部"_s);
    EXPECT_EQ(w->RightBoxes.size(), 49);
    EXPECT_EQ(w->ui->DBEdit1->text(), u"admin"_s);
    // The box shows a non-empty text that is not the stored hash, so the hash never reaches the
    // screen.
    EXPECT_FALSE(looksLikePasswordHash(w->ui->DBEdit2->text()));
    EXPECT_FALSE(w->ui->DBEdit2->text().isEmpty());
    // The logged-in administrator's 系统设置 box is ticked and cannot be changed while browsing.
    EXPECT_TRUE(w->boxFor(u"系统设置"_s)->isChecked());
    EXPECT_FALSE(w->boxFor(u"系统设置"_s)->isEnabled());

    // the logged-in user cannot be deleted
    ui.answerNext(MsgAnswer::Yes);
    // The Yes answer is queued for a confirmation, yet the refusal is the last message and the
    // only row stays.
    w->ui->BitBtn3->click();
    EXPECT_EQ(ui.messages().last(), u"不能删除当前登录的用户！"_s);
    EXPECT_EQ(rowCount(database(), u"管理员"_s), 1);

    // nor lose the last 系统设置
    ui.clear();
    // Enters editing, so isBrowsing turns false. Saving with 系统设置 unticked is refused and editing
    // continues, and the cancel button restores the tick.
    w->ui->BitBtn2->click();
    EXPECT_FALSE(w->isBrowsing());
    w->boxFor(u"系统设置"_s)->setChecked(false);
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), QStringList{u"至少要保留一个拥有系统设置权限的用户！"_s});
    EXPECT_FALSE(w->isBrowsing());
    w->ui->BitBtn5->click();
    EXPECT_TRUE(w->boxFor(u"系统设置"_s)->isChecked());

    // a new user: the checks in their order, then saved with a hashed password
    ui.clear();
    // A new record starts with both the name and the password boxes empty.
    w->ui->BitBtn1->click();
    EXPECT_TRUE(w->ui->DBEdit1->text().isEmpty() && w->ui->DBEdit2->text().isEmpty());
    // Two spaces count as no name. The three saves below each fail on the next check in turn:
    // name, then password, then store, while 全部 is still chosen.
    w->ui->DBEdit1->setText(u"  "_s);
    w->ui->BitBtn4->click();
    w->ui->DBEdit1->setText(u"营业员"_s);
    w->ui->BitBtn4->click();
    // Typed key by key. The space inside is kept in the password, since login later succeeds with
    // "pw 1".
    QTest::keyClicks(w->ui->DBEdit2, u"pw 1"_s);
    w->boxFor(u"允许打折"_s)->setChecked(true);
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), (QStringList{u"用户名不能为空！"_s, u"密码不能为空！"_s, u"请选择下允许销售的仓库！"_s}));
    EXPECT_EQ(ui.shown().last().kind, u"messageBox"_s);
    EXPECT_EQ(ui.shown().last().caption, u"提示"_s);
    // Choosing a real store clears the last check, and the save then succeeds and returns to
    // browsing on the new row.
    w->ui->DBComboBox1->setCurrentText(u"门店"_s);
    ui.clear();
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), QStringList{u"操作成功！"_s});
    EXPECT_TRUE(w->isBrowsing());
    EXPECT_EQ(w->ui->DBEdit1->text(), u"营业员"_s);
    const QString hash = database().scalar(u"select [密码] from [管理员] where [用户名]=?"_s, {u"营业员"_s}).toString();
    EXPECT_TRUE(looksLikePasswordHash(hash));
    // Logging in with the plain text proves the stored value is a hash of it. The store and the
    // ticked rights come back as saved, and rights are indexed by their position in
    // adminRightColumns.
    auto clerk = login(u"营业员"_s, u"pw 1"_s);
    ASSERT_TRUE(clerk);
    EXPECT_EQ(clerk->saleStore, u"门店"_s);
    EXPECT_TRUE(clerk->rights.at(adminRightColumns().indexOf(u"允许打折"_s)));
    EXPECT_FALSE(clerk->rights.at(adminRightColumns().indexOf(u"系统设置"_s)));

    // 修改 without touching the password box keeps the hash
    ui.clear();
    // Only a right is changed here. The password box is left alone, so the stored hash must come
    // back identical and still accept "pw 1".
    w->ui->BitBtn2->click();
    w->boxFor(u"允许抹零"_s)->setChecked(true);
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), QStringList{u"操作成功！"_s});
    EXPECT_EQ(database().scalar(u"select [密码] from [管理员] where [用户名]=?"_s, {u"营业员"_s}).toString(), hash);
    EXPECT_TRUE(login(u"营业员"_s, u"pw 1"_s)->rights.at(adminRightColumns().indexOf(u"允许抹零"_s)));

    // a user who holds no 系统设置 and is not logged in goes after the question
    ui.clear();
    // The current row is still the clerk saved above. After the confirmation is answered Yes, only
    // admin remains.
    ui.answerNext(MsgAnswer::Yes);
    w->ui->BitBtn3->click();
    EXPECT_EQ(ui.messages(), QStringList{u"是否确定删除当前用户？"_s});
    EXPECT_EQ(rowCount(database(), u"管理员"_s), 1);
}

// The logged-in user renamed in the window is still the one logged in: the row cannot be
// deleted, and the own password change finds it under its new name.
TEST_P(MaintenanceWindowTest, TheLoggedInUserStaysThroughARename)
{
    // a second holder of 系统设置, so that only the logged-in rule can refuse the delete
    database().exec(u"insert into [管理员] ([用户名],[密码],[系统设置],[销售仓库]) values ('boss','x',?,'全部')"_s, {true});
    TfrmManager* w = ensureForm(frmManager);
    w->show();
    ASSERT_EQ(w->ui->DBEdit1->text(), u"admin"_s);
    w->ui->BitBtn2->click();
    // The padded name is saved trimmed, and the session's operator name follows the rename.
    w->ui->DBEdit1->setText(u" 店长 "_s);
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), QStringList{u"操作成功！"_s});
    EXPECT_EQ(loginSession().OperatorName, u"店长"_s);
    ASSERT_EQ(w->ui->DBEdit1->text(), u"店长"_s);

    ui.clear();
    ui.answerNext(MsgAnswer::Yes);
    // Refused even under the new name, and the row still has a key.
    w->ui->BitBtn3->click();
    EXPECT_EQ(ui.messages().last(), u"不能删除当前登录的用户！"_s);
    EXPECT_NE(adminKey(u"店长"_s), 0);
    w->hide();

    ui.clear();
    // The password window shows the new name, while the old password is still "admin".
    TfrmEditManagerPs* ps = ensureForm(frmEditManagerPs);
    ps->show();
    EXPECT_EQ(ps->ui->Edit1->text(), u"店长"_s);
    ps->ui->Edit2->setText(u"admin"_s);
    ps->ui->Edit3->setText(u"neu"_s);
    ps->ui->Edit4->setText(u"neu"_s);
    ps->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"密码修改成功！"_s});
    EXPECT_TRUE(login(u"店长"_s, u"neu"_s));
}

// A user another desk deleted while the window showed it: the save says so, stores
// nothing, and the window reads the list again without the row and browses.
TEST_P(MaintenanceWindowTest, ASaveOfAUserDeletedMeanwhileIsRefused)
{
    database().exec(u"insert into [管理员] ([用户名],[密码],[销售仓库]) values ('clerk','x','全部')"_s);
    TfrmManager* w = ensureForm(frmManager);
    w->show();
    // Grid row 1 is clerk, with admin in row 0.
    w->ui->DBGrid1->setCurrentIndex(w->ui->DBGrid1->model()->index(1, 0));
    ASSERT_EQ(w->ui->DBEdit1->text(), u"clerk"_s);
    w->ui->BitBtn2->click();
    // The row is deleted behind the window's back after editing has begun, so the save finds
    // nothing to update.
    database().exec(u"delete from [管理员] where [用户名]='clerk'"_s);
    w->boxFor(u"允许打折"_s)->setChecked(true);
    w->ui->BitBtn4->click();
    EXPECT_EQ(ui.messages(), QStringList{u"没有找到要修改的记录，它可能已被删除！"_s});
    EXPECT_TRUE(w->isBrowsing());
    // The list is read again: one row, with admin current.
    EXPECT_EQ(w->ui->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w->ui->DBEdit1->text(), u"admin"_s);
    EXPECT_EQ(rowCount(database(), u"管理员"_s), 1);
}

TEST_P(MaintenanceWindowTest, OwnPasswordChange)
{
    // Edit1 holds the read-only name, Edit2 the old password, and Edit3 and Edit4 the new one
    // twice.
    TfrmEditManagerPs* w = ensureForm(frmEditManagerPs);
    w->show();
    EXPECT_EQ(w->ui->Edit1->text(), u"admin"_s);
    EXPECT_TRUE(w->ui->Edit1->isReadOnly());
    w->ui->Edit2->setText(u"wrong"_s);
    w->ui->Edit3->setText(u"neu"_s);
    w->ui->Edit4->setText(u"neu"_s);
    // A wrong old password keeps the window open and changes nothing.
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"旧密码错误！"_s});
    EXPECT_TRUE(w->isVisible());
    w->ui->Edit2->setText(u"admin"_s);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages().last(), u"密码修改成功！"_s);
    EXPECT_FALSE(w->isVisible());
    // After the change only the new password logs in.
    EXPECT_TRUE(login(u"admin"_s, u"neu"_s));
    EXPECT_FALSE(login(u"admin"_s, u"admin"_s));
}

TEST_P(MaintenanceWindowTest, ShopName)
{
    TfrmSetName* w = ensureForm(frmSetName);
    w->show();
    // The name comes from the test database's 系统信息 row.
    EXPECT_EQ(w->ui->Edit1->text(), u"岚禾服装店"_s);
    // blanks and NULs are no name; a name the receipt printer's GBK cannot hold is refused
    for (const QString& refused : {u" "_s, QChar(0) + u"\u3000"_s, u"店😀"_s}) {
        // Each refused text leaves the stored name as it was.
        w->ui->Edit1->setText(refused);
        w->ui->BitBtn1->click();
    }
    EXPECT_EQ(ui.messages(), (QStringList{u"请输入店铺名称！"_s, u"请输入店铺名称！"_s,
                                          u"“店铺名称”中有不能保存的字符，请改用其它字符！"_s}));
    EXPECT_EQ(database().scalar(u"select [店铺名称] from [系统信息]"_s).toString(), u"岚禾服装店"_s);
    // saved as typed, without the NUL
    w->ui->Edit1->setText(u"O'Neil"_s + QChar(0) + u" 服装 "_s);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages().last(), u"保存成功！"_s);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(database().scalar(u"select [店铺名称] from [系统信息]"_s).toString(), u"O'Neil 服装 "_s);
}

// Clearing with nothing ticked still reports; a failed statement shows and deletes nothing.
TEST_P(MaintenanceWindowTest, DataClearing)
{
    TfrmDataClear* w = ensureForm(frmDataClear);
    w->show();
    // Nothing is ticked at first, and the six date boxes default to the test clock's day.
    EXPECT_FALSE(w->ui->CheckBox1->isChecked() || w->ui->CheckBox6->isChecked() || w->ui->CheckBox2->isChecked());
    for (QDateEdit* d : {w->ui->dxDateEdit1, w->ui->dxDateEdit2, w->ui->dxDateEdit9, w->ui->dxDateEdit10, w->ui->dxDateEdit3, w->ui->dxDateEdit4})
        EXPECT_EQ(d->date(), QDate(2026, 12, 14));
    // With nothing ticked the run still reports that it finished, and the bill stays.
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"数据清理完毕！"_s});
    EXPECT_EQ(rowCount(database(), u"销售汇总"_s), 1);

    ui.clear();
    w->show();
    w->ui->CheckBox1->setChecked(true);
    w->ui->CheckBox2->setChecked(true);
    // Dropping 赠品库 makes one of the ticked statements fail, so a single error-icon message appears
    // and the window stays open.
    database().execNative(u"DROP TABLE \"赠品库\""_s);
    w->ui->BitBtn1->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_NE(ui.messages().first(), u"数据清理完毕！"_s);
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Error);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rowCount(database(), u"销售汇总"_s), 1);

    ui.clear();
    // With CheckBox2 unticked the run succeeds. CheckBox1 alone then removes the bill, whose day
    // lies inside the default dates, and the window closes.
    w->ui->CheckBox2->setChecked(false);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"数据清理完毕！"_s});
    EXPECT_EQ(rowCount(database(), u"销售汇总"_s), 0);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(MaintenanceWindowTest, DataInitialisation)
{
    TfrmTableInit* w = ensureForm(frmTableInit);
    w->show();
    // Answering No to the warning keeps both departments.
    ui.answerNext(MsgAnswer::No);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"是否确定清空表中所有的数据？清空之后将不能恢复！(Y/N)"_s});
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Warning);
    EXPECT_EQ(rowCount(database(), u"部门设置"_s), 2);

    ui.clear();
    // After Yes the departments and sales are emptied, but the single administrator row survives,
    // so login remains possible.
    ui.answerNext(MsgAnswer::Yes);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages().last(), u"数据初始化成功！"_s);
    EXPECT_EQ(rowCount(database(), u"部门设置"_s), 0);
    EXPECT_EQ(rowCount(database(), u"销售汇总"_s), 0);
    EXPECT_EQ(rowCount(database(), u"管理员"_s), 1);
    EXPECT_FALSE(w->isVisible());
}

// The share is written as typed when it is a number from 0 to 1 (read as every number box
// reads one: no exponent); anything else writes nothing.
TEST_P(MaintenanceWindowTest, CommissionShare)
{
    // The share lives only in the settings file, so one engine is enough.
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "no database involved";
    TfrmTc* w = ensureForm(frmTc);
    w->show();
    EXPECT_EQ(w->ui->Edit1->text(), u"0"_s);
    // Each case holds the text typed, the message expected, its icon, and whether the typed text
    // is written.
    const struct {
        QString typed;
        QString message;
        MsgIcon icon;
        bool saved;
    } cases[] = {
        {u"0"_s, u"保存成功！"_s, MsgIcon::Information, true},
        {u"1"_s, u"保存成功！"_s, MsgIcon::Information, true},
        {u" 0.15"_s, u"保存成功！"_s, MsgIcon::Information, true},
        {u"1.01"_s, u"提成比例输入错误！请输入0至1之见的数字！"_s, MsgIcon::Warning, false},
        {u"-0.1"_s, u"提成比例输入错误！请输入0至1之见的数字！"_s, MsgIcon::Warning, false},
        {u"inf"_s, u"提成比例输入错误！请输入0至1之见的数字！"_s, MsgIcon::Warning, false},
        {u"nan"_s, u"提成比例输入错误！请输入0至1之见的数字！"_s, MsgIcon::Warning, false},
        {u"1成"_s, u"“1成”不是有效的数值！"_s, MsgIcon::Error, false},
        {u"5e-1"_s, u"“5e-1”不是有效的数值！"_s, MsgIcon::Error, false},
        {u"2"_s, u"提成比例输入错误！请输入0至1之见的数字！"_s, MsgIcon::Warning, false},
        {u"  "_s, u"请输入提成比例！"_s, MsgIcon::Warning, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The file is reset to 0.3 and the window shown again, so Edit1 reloads 0.3 before every
        // case.
        home.writeIni(u"setini/init_ini.ini"_s, u"[SetUserInfo]\r\ntc=0.3\r\n"_s);
        ui.clear();
        w->hide();
        w->show();
        EXPECT_EQ(w->ui->Edit1->text(), u"0.3"_s);
        w->ui->Edit1->setText(c.typed);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages(), QStringList{c.message});
        EXPECT_EQ(ui.shown().first().icon, c.icon);
        // A saved share is stored exactly as typed, leading space included for " 0.15". Otherwise
        // 0.3 remains. Both 0 and 1 are accepted; inf and nan parse but fail the range with a
        // warning, while 5e-1 fails to parse at all, like "1成".
        EXPECT_EQ(IniFile(ini()).readString(u"SetUserInfo"_s, u"tc"_s, {}), c.saved ? c.typed : u"0.3"_s);
        // The window closes only when the share was saved.
        EXPECT_EQ(w->isVisible(), !c.saved);
    }

    // a file that cannot be written is a failure, not a success
    QFile::remove(ini());
    breakSettingsFile();
    ui.clear();
    w->show();
    w->ui->Edit1->setText(u"0.2"_s);
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{settingsNotSavedMessage()});
    EXPECT_TRUE(w->isVisible());
}

// The wizard's pages, the single-user choice writing net alone, and a connection that
// fails writing nothing.
TEST_P(MaintenanceWindowTest, NetworkSetupPages)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "the server is tried in NetworkSetupOnTheServer";
    // A settings file with every key set, so it can be checked that choosing single-user rewrites
    // only net.
    const QString before = u"[setnet]\r\nnet=1\r\nsn=old\r\npw=secret\r\nuser=boss\r\n"_s;
    home.writeIni(u"setini/init_ini.ini"_s, before);
    const QByteArray beforeBytes = fileBytes(ini());
    TfrmSetNet* w = ensureForm(frmSetNet);
    w->show();
    // The first page starts on the single-user choice. Both server lists are empty, the user comes
    // from the file, and the password is masked.
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_TRUE(w->ui->RadioButton1->isChecked());
    EXPECT_EQ(w->ui->ComboBox1->count() + w->ui->ComboBox2->count(), 0);
    EXPECT_EQ(w->ui->Edit1->text(), u"boss"_s);
    EXPECT_TRUE(w->ui->Edit1->isReadOnly() && w->ui->Edit3->isReadOnly());
    EXPECT_EQ(w->ui->Edit2->echoMode(), QLineEdit::Password);

    // Choosing the network version and going on reaches page 2, where RadioButton4 is preset and
    // leads to page 4. BitBtn9 goes back, and RadioButton3 leads to page 3 instead.
    w->ui->RadioButton2->setChecked(true);
    w->ui->BitBtn1->click();
    EXPECT_EQ(w->currentPage(), 2);
    EXPECT_TRUE(w->ui->RadioButton4->isChecked());
    w->ui->BitBtn3->click();
    EXPECT_EQ(w->currentPage(), 4);
    w->ui->BitBtn9->click();
    w->ui->RadioButton3->setChecked(true);
    w->ui->BitBtn3->click();
    EXPECT_EQ(w->currentPage(), 3);

    // Testing with no server chosen only asks for one.
    w->ui->BitBtn5->click();
    EXPECT_EQ(ui.messages(), QStringList{u"请选择SQL服务器！"_s});
    ui.clear();
    // a server name the settings file would change is refused before it is tried
    w->ui->ComboBox1->setCurrentText(u"店😀"_s);
    w->ui->BitBtn5->click();
    EXPECT_EQ(ui.messages(), QStringList{u"“选择服务器”中有不能保存的字符，请改用其它字符！"_s});
    EXPECT_EQ(fileBytes(ini()), beforeBytes);
    ui.clear();
    // Port 1 on loopback refuses the connection. The window stays on page 3 and nothing is
    // written.
    w->ui->ComboBox1->setCurrentText(u" 127.0.0.1:1 "_s);
    w->ui->Edit2->setText(u"pw"_s);
    w->ui->BitBtn5->click();
    EXPECT_EQ(ui.messages(), QStringList{u"数据库连接错误！请检查sa登录密码或先选择配置服务器！"_s});
    EXPECT_EQ(w->currentPage(), 3);
    EXPECT_EQ(fileBytes(ini()), beforeBytes);
    ui.clear();

    // Two backward steps return to page 1.
    w->ui->BitBtn6->click();
    w->ui->BitBtn4->click();
    EXPECT_EQ(w->currentPage(), 1);
    w->ui->RadioButton1->setChecked(true);
    // Confirming single-user hides the window and changes only net=1 to net=0. The other keys,
    // their order and the CRLF line ends stay byte for byte.
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{u"您已经选择了单机版，请关闭软件重新启动！"_s});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(fileBytes(ini()), QString(before).replace(u"net=1"_s, u"net=0"_s).toLatin1());

    // shown again: page 1, empty lists and passwords
    w->show();
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_TRUE(w->ui->ComboBox1->currentText().isEmpty() && w->ui->Edit2->text().isEmpty());

    // a settings file that cannot be written: a failure, and the window stays
    QFile::remove(ini());
    // With the settings path blocked, the single-user choice reports the failure and the window
    // stays.
    breakSettingsFile();
    ui.clear();
    w->ui->BitBtn1->click();
    EXPECT_EQ(ui.messages(), QStringList{settingsNotSavedMessage()});
    EXPECT_TRUE(w->isVisible());
}

// On the test server: the client page's test writes the three keys after success;
// attaching creates the catalog once.
TEST_P(MaintenanceWindowTest, NetworkSetupOnTheServer)
{
    if (GetParam() != Engine::Postgres)
        GTEST_SKIP() << "needs the server";
    const ConnectionParams server = pgServerParams();
    // The host:port text is what the client page takes as a server and what is written as sn.
    const QString serverText = server.host + u':' + QString::number(server.port);
    home.writeIni(u"setini/init_ini.ini"_s, u"[setnet]\r\nuser="_s + server.user + u"\r\n"_s);
    TfrmSetNet* w = ensureForm(frmSetNet);
    // Catalog names the database the client page connects to: here the server's existing one.
    w->Catalog = server.database;
    w->show();
    w->ui->RadioButton2->setChecked(true);
    w->ui->BitBtn1->click();
    w->ui->RadioButton3->setChecked(true);
    w->ui->BitBtn3->click();
    w->ui->ComboBox1->setCurrentText(serverText);
    // a password the settings file would change is refused before the server is tried
    // (the test server takes any password), and nothing is written
    const QByteArray before = fileBytes(ini());
    // Both passwords contain a character the settings file cannot keep. Each is refused on page 3
    // with the file unchanged.
    for (const QString& password : {u"pä😀ss"_s, u"密码😀"_s}) {
        ui.clear();
        w->ui->Edit2->setText(password);
        w->ui->BitBtn5->click();
        EXPECT_EQ(ui.messages(), QStringList{u"“登录密码”中有不能保存的字符，请改用其它字符！"_s});
        EXPECT_EQ(w->currentPage(), 3);
        EXPECT_EQ(fileBytes(ini()), before);
    }
    ui.clear();
    // The =, ; and brackets are accepted, and the password is stored trimmed.
    w->ui->Edit2->setText(u" 密码=;[pw] "_s);
    w->ui->BitBtn5->click();
    EXPECT_EQ(ui.messages(), QStringList{u"客户端配置连接成功!请关闭软件重新启动!"_s});
    IniFile settings(ini());
    EXPECT_EQ(settings.readString(u"setnet"_s, u"net"_s, {}), u"1"_s);
    EXPECT_EQ(settings.readString(u"setnet"_s, u"sn"_s, {}), serverText);
    EXPECT_EQ(settings.readString(u"setnet"_s, u"pw"_s, {}), u"密码=;[pw]"_s);
    // Once it holds a password, the file is readable by neither group nor others.
    EXPECT_EQ(QFile::permissions(ini()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The process id keeps the name apart from other runs, and the database is dropped first so
    // attaching really creates it.
    const QString name = u"qm_attach_w%1"_s.arg(QCoreApplication::applicationPid());
    auto maintenance = openServerMaintenance(server);
    maintenance->execNative(u"DROP DATABASE IF EXISTS "_s + name);
    w->Catalog = name;
    ui.clear();
    w->show();
    w->ui->RadioButton2->setChecked(true);
    w->ui->BitBtn1->click();
    w->ui->RadioButton4->setChecked(true);
    w->ui->BitBtn3->click();
    EXPECT_EQ(w->currentPage(), 4);
    w->ui->ComboBox2->setCurrentText(serverText);
    // The first click creates the catalog, and the second finds it already attached.
    w->ui->BitBtn7->click();
    w->ui->BitBtn7->click();
    EXPECT_EQ(ui.messages(), (QStringList{u"附加数据库成功！请点确定保存！"_s, u"数据库已经附加！"_s}));
    EXPECT_EQ(ui.shown().first().caption, u"提示"_s);
    {
        ConnectionParams p = server;
        p.database = name;
        // With the schema cleared, the default schema of the new catalog is read.
        p.schema.clear();
        auto attached = Database::open(p);
        // The new catalog holds admin with the same stored password hash as the shop's database.
        EXPECT_EQ(attached->scalar(u"select [用户名] from [管理员]"_s).toString(), u"admin"_s);
        EXPECT_EQ(attached->scalar(u"select [密码] from [管理员]"_s),
                  database().scalar(u"select [密码] from [管理员] where [用户名]='admin'"_s));
    }
    maintenance->execNative(u"DROP DATABASE IF EXISTS "_s + name);
}

// Backup, restore and compaction through the main window's items.
TEST_P(MaintenanceWindowTest, FileDatabaseItems)
{
    // The openers must be registered before runOpener can find the items.
    registerMaintenanceOpeners();
    if (GetParam() == Engine::Postgres) {
        // On the server engine all three items only explain that they are meant for the
        // single-user version.
        for (const QString& item : {u"N133"_s, u"N135"_s, u"N136"_s}) {
            ui.clear();
            runOpener(item);
            EXPECT_EQ(ui.messages(), QStringList{u"网络版的数据保存在服务器上，备份、恢复和压缩数据库只用于单机版！"_s});
        }
        return;
    }
    // The file is named without an extension, and the backup is written with .db appended.
    const QString backup = home.file(u"Backup/monday"_s);
    ui.answerFile(backup);
    runOpener(u"N133"_s);
    ASSERT_EQ(ui.messages(), QStringList{u"数据库备份成功！"_s});
    EXPECT_EQ(ui.shown().first().kind, u"saveFileName"_s);
    // The save dialog opens in the backup folder, filtered to *.db.
    EXPECT_EQ(ui.shown().first().text, backupFolder());
    EXPECT_EQ(ui.shown().first().detail, u"数据文件(*.db)"_s);
    ASSERT_TRUE(QFile::exists(backup + u".db"_s));

    ui.clear();
    // An empty answer stands for a cancelled dialog: backup and restore then do nothing and report
    // nothing.
    ui.answerFile({});
    runOpener(u"N133"_s);
    runOpener(u"N135"_s);
    EXPECT_TRUE(ui.messages().isEmpty());

    // The backup holds 2 departments and the live database now 3, which tells later whether a
    // restore took place.
    database().exec(u"insert into [部门设置] ([部门名称],[密码]) values ('后来','')"_s);
    ui.clear();
    runOpener(u"N136"_s);
    EXPECT_EQ(ui.messages(), QStringList{u"数据库压缩成功！"_s});

    {
        // another program that has the file open keeps it, and this one goes on working
        ConnectionParams other;
        other.sqlitePath = sqlitePath;
        // While this second connection is open, compaction and restore are both refused and the 3
        // rows stay.
        auto till = Database::open(other);
        ui.clear();
        runOpener(u"N136"_s);
        ui.answerFile(backup + u".db"_s);
        runOpener(u"N135"_s);
        EXPECT_EQ(ui.messages(), (QStringList{u"数据库正在被其他程序使用，不能压缩！"_s,
                                              u"数据库正在被其他程序使用，不能恢复！原数据库保持不变。"_s}));
        EXPECT_EQ(rowCount(database(), u"部门设置"_s), 3);
    }

    // a damaged copy leaves the database in use as it was
    const QByteArray good = fileBytes(backup + u".db"_s);
    const QString damaged = home.file(u"Backup/damaged.db"_s);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first third of a good backup is enough to be refused, and the live 3 rows stay.
        f.write(good.left(good.size() / 3));
    }
    ui.clear();
    ui.answerFile(damaged);
    runOpener(u"N135"_s);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(u"原数据库保持不变"_s));
    EXPECT_EQ(rowCount(database(), u"部门设置"_s), 3);

    ui.clear();
    ui.answerFile(backup + u".db"_s);
    // The good restore succeeds with a warning and disconnects the data module, so qm::db()
    // throws. Reopening the file shows the backup's 2 departments.
    runOpener(u"N135"_s);
    EXPECT_EQ(ui.messages(), QStringList{u"数据库恢复成功，请重新运行本软件！"_s});
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Warning);
    // nothing works on the database until the program starts again
    EXPECT_FALSE(dm.connected());
    EXPECT_THROW(qm::db(), DbError);
    ConnectionParams p;
    p.sqlitePath = sqlitePath;
    EXPECT_EQ(rowCount(*Database::open(p), u"部门设置"_s), 2);
}

// One run per engine that testEngines lists, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceWindowTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
