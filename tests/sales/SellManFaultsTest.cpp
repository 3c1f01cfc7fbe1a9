// The POS window meeting a full disk, and text no engine can look up.
#include "core/base/IniFile.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "ui_TfrmSellMan.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

namespace qm::test {
namespace {

using L = SaleLine::Field;

class SellManFaults : public SellManTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

// What no card or goods code can hold: a NUL (PostgreSQL text cannot) and a text beyond
// the like patterns SQLite takes (50,000 bytes).
QList<std::pair<const char*, QString>> unsearchable()
{
    return {{"NUL", u"M0"_s + QChar(0) + u"01"_s},
            {"long", QString(20000, u'长')}};
}

TEST_P(SellManFaults, AnUnsearchableCardOrCodeIsNotFoundWithoutAnEngineError)
{
    TfrmSellMan* pos = showPos();
    for (const auto& [what, text] : unsearchable()) {
        SCOPED_TRACE(what);
        ui.clear();
        pos->ui->Edit5->clear();
        scan(text);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|没有找到商品，或者该商品库存为０！！"_s});
        EXPECT_EQ(qm::lineCount(pos->ui->ListView1), 0);
        EXPECT_TRUE(pos->ui->Edit5->hasFocus());

        ui.clear();
        press(Qt::Key_F1);   // member sale
        ASSERT_TRUE(pos->ui->RadioButton2->isChecked());
        pos->ui->Edit1->setText(text);
        QTest::keyClick(pos->ui->Edit1, Qt::Key_Return);
        EXPECT_EQ(messages(), QStringList{u"messageDlg|会员卡号输入错误！请检查重新输入！"_s});
        EXPECT_TRUE(pos->ui->Edit2->text().isEmpty());
        press(Qt::Key_F1);
    }
    // the window goes on as before
    ui.clear();
    scan(u"B2002"_s);
    EXPECT_EQ(column(pos->ui->ListView1, L::GoodsCode), QStringList{u"B2002"_s});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
}

// A bound text loses its NULs on the way in, on both engines.
TEST_P(SellManFaults, SavedTextHoldsNoNul)
{
    db().exec(u"insert into [品牌] ([品牌名称]) values (?)"_s, {u"岚"_s + QChar(0) + u"禾"_s});
    EXPECT_EQ(db().scalar(u"select [品牌名称] from [品牌]"_s).toString(), u"岚禾"_s);
}

// A new bill whose number cannot be drawn (the counter out of reach, as while the server
// restarts) leaves the window going; the save draws the number once it can.
TEST_P(SellManFaults, ANewBillWithoutANumberIsSavedUnderOneTheSaveDraws)
{
    TfrmSellMan* pos = showPos();
    const QVariant day = db().scalar(u"select [日期] from [单据号]"_s);
    const QVariant counter = db().scalar(u"select [号码] from [单据号]"_s);
    db().exec(u"delete from [单据号]"_s);
    press(Qt::Key_F8);
    EXPECT_TRUE(pos->Bill->billNo.isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << joined(messages());

    db().exec(u"insert into [单据号] ([日期],[号码]) values (?,?)"_s, {day, counter});
    scan(u"B2002"_s);
    pos->ui->Edit18->setFocus();
    pos->ui->Edit18->setText(u"99"_s);
    QTest::keyClick(pos->ui->Edit18, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{u"messageBox|提示|操作成功！"_s});
    // the number after the one the window drew when it was shown
    EXPECT_EQ(db().scalar(u"select [单号] from [销售汇总]"_s).toString(), u"2026121401001"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, SellManFaults, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

// An option ticked on a full disk leaves the settings file as it was and says so; with room
// it is written, and a file holding the server password ends up readable by its owner only.
TEST_F(SellManTest, AnOptionOnAFullDiskKeepsTheSettingsFileAndTheServerPasswordStaysPrivate)
{
    const QByteArray before = "[setnet]\r\nnet=1\r\nsn=server\r\npw=secret\r\n[setpos]\r\nispos=0\r\n";
    const QString path = initIniPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    TfrmSellMan* pos = showPos();
    ui.clear();
    {
        FileSizeLimit full(16);
        ASSERT_TRUE(full.active());
        pos->ui->CheckBox1->click();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(u"messageDlg|设置保存失败！"_s)) << messages().first().toStdString();

    pos->ui->CheckBox2->click();
    EXPECT_EQ(messages().size(), 1);
    IniFile ini(path);
    EXPECT_EQ(ini.readString(u"setpos"_s, u"isbox"_s, {}), u"1"_s);
    EXPECT_EQ(ini.readString(u"setnet"_s, u"pw"_s, {}), u"secret"_s);
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
} // namespace qm::test
