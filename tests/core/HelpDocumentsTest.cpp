// The help documents as they ship beside the programs: every link and picture leads to a
// shipped file, every picture is a window's screenshot as its smoke test saves it, and the
// card reader's section says what the program does without the reader's library.
#include "core/base/Paths.h"
#include "core/platform/CardReader.h"
#include "tests/support/GoldenFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kDocuments{u"help.html"_s, u"sqlsetup.html"_s, u"setnet.html"_s};
const QString kPictures = u"help-pictures"_s;

QString programDir()
{
    return QString::fromUtf8(QM_PROGRAM_DIR);
}

QStringList matches(const QString& text, const QRegularExpression& re)
{
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QSet<QString> anchorsOf(const QString& text)
{
    const QStringList ids = matches(text, QRegularExpression(u"\\bid=\"([^\"]+)\""_s));
    return QSet<QString>(ids.begin(), ids.end());
}

TEST(HelpDocuments, EveryLinkAndPictureLeadsToAShippedFile)
{
    const QDir program(programDir());
    QSet<QString> picturesUsed;
    for (const QString& doc : kDocuments) {
        SCOPED_TRACE(doc.toStdString());
        const QString text = qm::test::readText(program.filePath(doc));
        ASSERT_FALSE(text.isEmpty()) << "not shipped: " << program.filePath(doc).toStdString();
        EXPECT_TRUE(text.contains(u"<html lang=\"zh-CN\">"_s));

        const QStringList links = matches(text, QRegularExpression(u"\\bhref=\"([^\"]*)\""_s));
        EXPECT_FALSE(links.isEmpty());
        for (const QString& link : links) {
            SCOPED_TRACE(link.toStdString());
            const QUrl url(link);
            ASSERT_TRUE(url.scheme().isEmpty()) << "the documents link only to each other";
            const QString file = url.path().isEmpty() ? doc : url.path();
            ASSERT_TRUE(kDocuments.contains(file)) << "a link to a file that does not ship";
            if (url.hasFragment()) {
                EXPECT_TRUE(anchorsOf(qm::test::readText(program.filePath(file))).contains(url.fragment()))
                    << "no such place in " << file.toStdString();
            }
        }

        const QStringList sources = matches(text, QRegularExpression(u"\\bsrc=\"([^\"]*)\""_s));
        for (const QString& src : sources) {
            SCOPED_TRACE(src.toStdString());
            const QFileInfo picture(program.filePath(src));
            EXPECT_EQ(picture.absolutePath(), program.filePath(kPictures)) << "pictures stand in their folder";
            EXPECT_EQ(picture.suffix(), u"png"_s);
            EXPECT_TRUE(picture.isFile()) << "not shipped";
            picturesUsed << picture.fileName();
        }
    }
    // the folder holds the pictures the documents show, and no others
    QStringList used(picturesUsed.begin(), picturesUsed.end());
    used.sort();
    EXPECT_EQ(QDir(program.filePath(kPictures)).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              used.join(u' ').toStdString());
}

// The smoke tests save what a window shows as <class>.png (<class>-<view>.png for a window
// shown in several views): a picture is the screenshot of a window of the program that a test
// shows, and a picture a person made would not be named so.
TEST(HelpDocuments, EveryPictureIsAWindowsScreenshot)
{
    const QString source = QString::fromUtf8(QM_SOURCE_DIR);
    QString windows;
    QString tests;
    for (const QString& folder : {u"core"_s, u"stock"_s, u"sales"_s, u"finance"_s, u"tests"_s}) {
        QDirIterator it(source + u'/' + folder, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            (folder == u"tests" ? tests : windows) += qm::test::readText(path);
        }
    }
    const QDir pictures(QDir(programDir()).filePath(kPictures));
    const QStringList files = pictures.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString name = QFileInfo(file).completeBaseName().section(u'-', 0, 0);
        const QRegularExpression declared(u"\\bclass\\s+%1\\b[^;]*\\{"_s.arg(QRegularExpression::escape(name)));
        EXPECT_TRUE(declared.match(windows).hasMatch()) << "no window class of that name";
        EXPECT_TRUE(tests.contains(name)) << "no test shows that window";
        QImage image;
        EXPECT_TRUE(image.load(pictures.filePath(file), "PNG"));
    }
}

// A shop without the reader's own library learns from the help where the simulated reader's
// card of each port lies, and which key names the library in its place.
TEST(HelpDocuments, TheCardReaderSectionNamesTheSimulatedCardsAndTheLibraryKey)
{
    const QString help = qm::test::readText(QDir(programDir()).filePath(u"help.html"_s));
    const qsizetype from = help.indexOf(u"id=\"member-card\""_s);
    ASSERT_GE(from, 0);
    const QString section = help.mid(from, help.indexOf(u"<h2"_s, from) - from);
    for (int port = 1; port <= 4; ++port) {
        const QString card = QDir(qm::homeDir()).relativeFilePath(qm::SimulatedCardReader::cardFile(port));
        EXPECT_TRUE(section.contains(u"<code>"_s + card + u"</code>"_s)) << card.toStdString();
    }
    EXPECT_TRUE(section.contains(u"[SetCard]\nComPost=1\nLibrary="_s));
}

} // namespace
