#include "core/platform/Report.h"
#include "core/ui/designer/ReportDesignDocument.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::BandKind;
using qm::ReportDesignDocument;
using qm::ReportItem;
using qm::ReportItemKind;
using qm::ReportTemplate;

namespace {

ReportTemplate shipped(const QString& name)
{
    const auto t = qm::parseReportTemplate(qm::readReportSource(name), name, nullptr);
    EXPECT_TRUE(t.has_value());
    return t.value_or(ReportTemplate{});
}

ReportTemplate readBack(const ReportTemplate& t)
{
    QString error;
    const auto back = qm::parseReportTemplate(qm::writeReportTemplate(t), {}, &error);
    EXPECT_TRUE(back.has_value()) << error.toStdString();
    return back.value_or(ReportTemplate{});
}

} // namespace

// Each edit is one step: undone, the template is as before; redone, as after; and what
// the steps leave reads back from its text as the same template.
TEST(ReportDesignDocument, EveryEditIsOneStepThatUndoesAndReadsBack)
{
    qm::test::TestHome home;
    ReportDesignDocument doc;
    const ReportTemplate start = shipped(u"chkreport.frf"_s);
    doc.reset(start);
    EXPECT_FALSE(doc.undoStack()->canUndo());
    const int title = 0, data = 1;

    ReportItem logo;
    logo.kind = ReportItemKind::Text;
    logo.w = 20.004;
    logo.h = 5;
    logo.text = u"[店名]"_s;
    const QList<std::function<void()>> edits{
        [&] { doc.moveItem(title, 0, 3.333, 1); },
        [&] { doc.setItemRect(data, 2, QRectF(1, 2, 8.5, 3)); },
        [&] { doc.setBandHeight(data, 12); },
        [&] { EXPECT_EQ(doc.addItem(title, logo, u"店名"_s), 11); },
        [&] { EXPECT_EQ(doc.copyItem(data, 0), 5); },
        [&] { EXPECT_EQ(doc.raiseItem(title, 0), 1); },
        [&] { EXPECT_EQ(doc.lowerItem(data, 1), 0); },
        [&] { doc.removeItem(title, 3); },
        [&] { EXPECT_EQ(doc.ensureBand(BandKind::PageFooter, 5), 3); },
        [&] { doc.declareVariable(u"dyShop"_s); },
    };
    QList<ReportTemplate> states{start};
    for (const auto& edit : edits) {
        edit();
        EXPECT_FALSE(doc.reportTemplate() == states.last());
        states << doc.reportTemplate();
        EXPECT_EQ(readBack(doc.reportTemplate()), doc.reportTemplate());
    }
    EXPECT_EQ(doc.undoStack()->count(), edits.size());
    const ReportTemplate& end = doc.reportTemplate();
    EXPECT_EQ(end.bands.at(title).items.at(0).text, u"单号：[dyDh]"_s);   // raised past the shop name
    EXPECT_EQ(end.bands.at(title).items.at(1).x, 3.33);                  // kept to 0.01 mm
    EXPECT_EQ(end.bands.at(title).items.last().w, 20);
    EXPECT_EQ(end.bands.at(title).items.last().font, end.font);          // the template's font
    EXPECT_EQ(end.bands.at(title).items.last().ownFont, 0);
    EXPECT_EQ(end.variables.at(end.variables.size() - 2), (QPair<QString, QString>{u"店名"_s, {}}));
    EXPECT_EQ(end.bands.at(3).kind, BandKind::PageFooter);

    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        doc.undoStack()->undo();
        EXPECT_EQ(doc.reportTemplate(), states.at(i)) << "undo to " << i;
    }
    for (qsizetype i = 1; i < states.size(); ++i) {
        doc.undoStack()->redo();
        EXPECT_EQ(doc.reportTemplate(), states.at(i)) << "redo to " << i;
    }
}

// A step whose template would not read back is refused with the reader's words, and
// nothing changes: a band taller than the page, a second band of a kind, paper margins
// wider than the paper.
TEST(ReportDesignDocument, RefusesStepsThatWouldNotReadBack)
{
    ReportDesignDocument doc;
    doc.reset(shipped(u"cusmanrep.frf"_s));
    QSignalSpy refused(&doc, &ReportDesignDocument::refused);
    const ReportTemplate before = doc.reportTemplate();

    doc.setBandHeight(2, 400);
    EXPECT_FALSE(doc.setBandKind(2, BandKind::Title));
    qm::ReportPage narrow = before.page;
    narrow.margins = QMarginsF(120, 10, 120, 10);
    EXPECT_FALSE(doc.setPage(narrow));
    EXPECT_EQ(doc.reportTemplate(), before);
    EXPECT_FALSE(doc.undoStack()->canUndo());
    ASSERT_EQ(refused.size(), 2);   // the second kind is refused before any text is made
    EXPECT_TRUE(refused.at(0).at(0).toString().contains(u"高度"_s)) << refused.at(0).at(0).toString().toStdString();
    EXPECT_TRUE(refused.at(1).at(0).toString().contains(u"页边距"_s));
}

// The design view stacks the bands in layout order whatever the file's order; on a label
// sheet the data band is one label wide; a roll is as long as its bands.
TEST(ReportDesignDocument, BandsAreStackedInLayoutOrder)
{
    ReportDesignDocument doc;
    doc.reset(shipped(u"code.frf"_s));
    ASSERT_EQ(doc.bandPlaces().size(), 1);
    EXPECT_EQ(doc.bandPlaces().first().rect, QRectF(7, 10, (196.0 - 4) / 3, 34.5));
    EXPECT_EQ(doc.pageSize(), QSizeF(210, 297));

    ReportTemplate t = shipped(u"chkreport.frf"_s);
    std::reverse(t.bands.begin(), t.bands.end());
    doc.reset(t);
    const auto places = doc.bandPlaces();
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places.at(0).band, 2);   // title
    EXPECT_EQ(places.at(1).rect, QRectF(2, 3 + 26, 54, 8.5));
    EXPECT_EQ(doc.pageSize(), QSizeF(58, 3 + 26 + 8.5 + 50 + 6));
    EXPECT_EQ(doc.itemRect(2, 1), QRectF(2, 3 + 7, 54, 4));
}

// A picture from outside the data folder is copied in, never over a different file of
// the same name; one inside is taken where it is.
TEST(ReportDesignDocument, PicturesAreTakenIntoTheDataFolder)
{
    qm::test::TestHome home;
    QTemporaryDir outside;
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(outside.filePath(u"logo.png"_s), "new logo");
    put(home.file(u"logo.png"_s), "old logo");
    put(home.file(u"photo/a.png"_s), "a");

    QString error;
    EXPECT_EQ(qm::pictureInDataFolder(home.file(u"photo/a.png"_s), &error), u"photo/a.png"_s);
    EXPECT_EQ(qm::pictureInDataFolder(outside.filePath(u"logo.png"_s), &error), u"logo(2).png"_s);
    EXPECT_EQ(qm::pictureInDataFolder(outside.filePath(u"logo.png"_s), &error), u"logo(2).png"_s);   // already there
    QFile old(home.file(u"logo.png"_s)), copy(home.file(u"logo(2).png"_s));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old logo");
    EXPECT_EQ(copy.readAll(), "new logo");
    EXPECT_FALSE(qm::pictureInDataFolder(outside.filePath(u"none.png"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}
