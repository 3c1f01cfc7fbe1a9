// Every file the programs write is replaced whole or not at all: on a full disk the old
// file stays and the failure is reported; with room the new contents arrive.
#include "core/base/ExportFormats.h"
#include "core/base/FileSave.h"
#include "core/base/GridSnapshot.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/OperationPassword.h"
#include "core/platform/CardReader.h"
#include "core/platform/GridExport.h"
#include "core/ui/designer/ReportDesigner.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestHome.h"
#include "ui_ReportDesigner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using qm::test::FileSizeLimit;

// Written before every attempt; finding it unchanged after a failure shows the target was never
// partly overwritten.
const QByteArray kOld = "old contents that must survive\r\n";

// Creates the parent folders, writes the bytes whole and sets permissions only when a mode is
// given; an ASSERT failing here returns only from this helper.
void put(const QString& path, const QByteArray& bytes, QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    if (mode) {
        ASSERT_TRUE(f.setPermissions(mode));
    }
}

QByteArray bytesOrMissing(const QString& path)
{
    QFile f(path);
    // The marker differs from any contents a writer could leave, including an empty file, so a
    // deleted target never compares equal to kOld.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The folder holds only the target: no temporary file is left behind.
QStringList filesBeside(const QString& path)
{
    // Hidden is included so that dot-named temporary files are counted too.
    return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
}

// Forty rows in two columns, the second one numeric, so every format produces far more than the
// 8-byte limit used below.
qm::GridSnapshot smallGrid()
{
    qm::GridSnapshot g;
    g.titles = {u"产品货号"_s, u"库存总量"_s};
    g.widths = {80, 70};
    g.numeric = {false, true};
    for (int i = 0; i < 40; ++i)
        g.rows.append({u"A%1"_s.arg(i), QString::number(i)});
    return g;
}

// The callback returns success and fills the error text; relativePath is where the test expects
// the file under the test home.
struct Writer {
    const char* name;
    QString relativePath;
    std::function<bool(const QString& path, QString* error)> write;
};

TEST(FileSave, EveryWriterKeepsTheOldFileOnAFullDiskAndWritesWithRoom)
{
    const QList<Writer> writers{
        {"settings file", u"setini/init_ini.ini"_s,
         [](const QString& path, QString* error) {
             // The callback ignores its path argument; this writer chooses its own file, which has
             // to be setini/para.ini under the home for the checks to mean anything.
             qm::IniFile ini(path);
             const bool ok = ini.writeString(u"setpos"_s, u"ispos"_s, u"1"_s);
             *error = ini.errorString();
             return ok;
         }},
        {"operation password", u"setini/para.ini"_s,
         [](const QString&, QString* error) {
             *error = u"-"_s;
             return qm::storeOperationPassword(u"新密码"_s);
         }},
        {"simulated card", u"setini/card-COM2.txt"_s,
         [](const QString&, QString* error) {
             qm::SimulatedCardReader reader;
             *error = u"-"_s;
             char number[qm::CardReader::BufferSize] = "0000000000123456";
             // Port 2 goes with the COM2 name in relativePath.
             return reader.open(2) == 0 && reader.write(qm::CardReader::CardNumberArea, number) == 0;
         }},
        {"export txt", u"out/list.txt"_s,
         [](const QString& path, QString* error) {
             return qm::writeGridFile(smallGrid(), qm::ExportKind::Text, path, error);
         }},
        {"export rtf", u"out/list.rtf"_s,
         [](const QString& path, QString* error) {
             return qm::writeGridFile(smallGrid(), qm::ExportKind::Word, path, error);
         }},
        {"export htm", u"out/list.htm"_s,
         [](const QString& path, QString* error) {
             return qm::writeGridFile(smallGrid(), qm::ExportKind::Html, path, error);
         }},
        {"export xlsx", u"out/list.xlsx"_s,
         [](const QString& path, QString* error) {
             return qm::writeGridFile(smallGrid(), qm::ExportKind::Excel, path, error);
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // A fresh home for each writer, so no file from an earlier writer is left beside the
        // target.
        qm::test::TestHome home;
        const QString path = home.file(w.relativePath);
        put(path, kOld);
        QString error;
        {
            // Caps file size at 8 bytes while in scope, shorter than kOld, so any full rewrite
            // hits it; active() is asserted because without the cap this half of the test would
            // prove nothing.
            FileSizeLimit full(8);
            ASSERT_TRUE(full.active());
            EXPECT_FALSE(w.write(path, &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(bytesOrMissing(path), kOld);
        EXPECT_EQ(filesBeside(path), QStringList{QFileInfo(path).fileName()});

        // The size cap ended with the block above, so this second write has room.
        error.clear();
        EXPECT_TRUE(w.write(path, &error)) << error.toStdString();
        // Different contents show that the new file really arrived.
        EXPECT_NE(bytesOrMissing(path), kOld);
        EXPECT_EQ(filesBeside(path), QStringList{QFileInfo(path).fileName()});
    }
}

TEST(FileSave, TheDesignerKeepsTheShopsTemplateAndSaysSo)
{
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    const QString path = home.file(u"report/chkreport.frf"_s);
    qm::ReportDesigner designer;
    // The source is read before put overwrites the file on disk, so the edit is based on the
    // template's text, not on kOld.
    designer.openTemplate(u"chkreport.frf"_s);
    const QString source = designer.source();
    put(path, kOld);
    // Editing through the source box marks the designer modified.
    designer.ui->SourceEdit->setPlainText(QString(source).replace(u"欢迎光临"_s, u"岚禾服饰"_s));
    {
        FileSizeLimit full(8);
        EXPECT_FALSE(designer.save());
    }
    EXPECT_EQ(bytesOrMissing(path), kOld);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(u"报表模板保存失败！"_s));
    // After the failure the edit must still count as unsaved.
    EXPECT_TRUE(designer.isModified());

    EXPECT_TRUE(designer.save());
    // A successful save leaves exactly the designer's source on disk, encoded as UTF-8.
    EXPECT_EQ(bytesOrMissing(path), designer.source().toUtf8());
}

// The server password is kept from other users whichever window rewrites the file.
TEST(FileSave, ASettingsFileHoldingTheServerPasswordBecomesOwnerOnly)
{
    // All group and other bits; the file is owner-only when none of them are set.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // The starting mode lets group and others read, so any change to owner-only comes from the
    // rewrite.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    struct Case {
        const char* what;
        QByteArray text;
        bool ownerOnly;
    };
    // Section and key match regardless of case, an empty pw still counts, and a pw outside
    // [setnet] does not.
    const QList<Case> cases{
        {"password", "[setnet]\r\nnet=1\r\nsn=srv\r\npw=secret\r\n", true},
        {"empty password", "[SETNET]\r\nPW=\r\n", true},
        {"no password", "[setnet]\r\nnet=0\r\n[setpos]\r\npw=x\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qm::test::TestHome home;
        const QString path = home.file(u"setini/init_ini.ini"_s);
        put(path, c.text, shared);
        qm::IniFile ini(path);
        // Writing an unrelated key is enough to rewrite the file and apply the rule.
        ASSERT_TRUE(ini.writeBool(u"setpos"_s, u"isbox"_s, true));
        const auto mode = QFileInfo(path).permissions();
        EXPECT_EQ((mode & others) == 0, c.ownerOnly);
        EXPECT_TRUE(mode & QFile::ReadOwner);
        EXPECT_TRUE(bytesOrMissing(path).contains("isbox=1"));
    }
}

} // namespace
