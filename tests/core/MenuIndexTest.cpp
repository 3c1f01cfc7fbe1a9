// The README's menu index, checked against the menu itself and what each item opens: every
// item is listed once under its menu and caption, the window named first is the one the
// item opens (on a PC without a desktop, so that the help items open the help window),
// and the logic headers named are there and are used by that window.
#include "apps/ProgramOpeners.h"
#include "core/data/DataModule.h"
#include "core/platform/Forms.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/GoldenFiles.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kSource = QString::fromUtf8(QM_SOURCE_DIR);

struct IndexRow {
    QString menu;
    QString caption;
    QString item;
    QStringList windows;   // empty for "—"
    QStringList logic;
};

// The rows of the table under the README's heading "Menu index".
QList<IndexRow> readmeIndex()
{
    const QString readme = qm::test::readText(kSource + u"/README.md"_s);
    const qsizetype at = readme.indexOf(u"\n## Menu index\n"_s);
    if (at < 0)
        return {};
    QList<IndexRow> rows;
    const QStringList lines = readme.mid(at + 1).split(u'\n');
    static const QRegularExpression code(u"`([^`]+)`"_s);
    const auto codes = [](const QString& cell) {
        QStringList out;
        for (auto it = code.globalMatch(cell); it.hasNext();)
            out << it.next().captured(1);
        return out;
    };
    bool inTable = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u"## "_s))
            break;
        if (!line.startsWith(u'|')) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        const QStringList cells = line.mid(1, line.size() - 2).split(u'|');
        if (cells.size() != 5 || cells.at(0).trimmed() == u"menu"_s || cells.at(0).startsWith(u"---"_s))
            continue;
        IndexRow row;
        row.menu = cells.at(0).trimmed();
        row.caption = cells.at(1).trimmed();
        row.item = codes(cells.at(2)).value(0);
        row.windows = codes(cells.at(3));
        row.logic = codes(cells.at(4));
        rows << row;
    }
    return rows;
}

// Where each window class is declared: its header, and the source beside it.
QHash<QString, QStringList> windowUnits()
{
    QHash<QString, QStringList> units;
    static const QRegularExpression declared(u"\\bclass\\s+(T\\w+)\\s*(?:final\\s*)?:\\s*public"_s);
    for (const QString& folder : {u"core/ui"_s, u"stock/ui"_s, u"sales/ui"_s, u"finance/ui"_s}) {
        QDirIterator it(kSource + u'/' + folder, {u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString header = it.next();
            const QString text = qm::test::readText(header);
            for (auto m = declared.globalMatch(text); m.hasNext();) {
                const QString cpp = header.left(header.size() - 2) + u".cpp"_s;
                units.insert(m.next().captured(1), {header, cpp});
            }
        }
    }
    return units;
}

class MenuIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataModule = std::make_unique<TDataModule1>();
        database = std::make_unique<qm::test::TestDatabase>(qm::Engine::Sqlite);
        dataModule->useConnection(database->release());
        qm::ensureForm(frmLogin);
        qm::loginSession().ShopName = u"岚禾服装专卖店"_s;
        qm::loginSession().OperatorName = u"admin"_s;
        qm::ensureForm(frmMain);
        // as the programs' main registers them
        qm::registerProgramOpeners();
        ui.setNothingOpens(true);
    }
    void TearDown() override
    {
        // the core's registry as the other tests expect it
        for (QAction* item : frmMain->menuItems()) {
            qm::registerOpener(item->objectName(), {});
            qm::registerPeriodOpener(item->objectName(), {});
            qm::registerListOpener(item->objectName(), {});
        }
        qm::destroyAllForms();
        dataModule.reset();
        database.reset();
    }

    // The class names of the windows the item opened, in order: those shown modally, then
    // those shown without waiting.
    QStringList windowsOpenedBy(QAction* item)
    {
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        ui.clear();
        item->trigger();
        QStringList out;
        for (const auto& shown : ui.shown())
            if (shown.kind == u"modal"_s)
                out << shown.text;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !before.contains(w)) {
                out << QString::fromLatin1(w->metaObject()->className());
                w->hide();
            }
        }
        return out;
    }

    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    std::unique_ptr<qm::test::TestDatabase> database;
    std::unique_ptr<TDataModule1> dataModule;
};

// The logic headers a window uses: included by its unit, or by the unit of a window
// header it includes (its family's base, the dialogs it opens).
QSet<QString> headersUsedBy(const QStringList& unit)
{
    static const QRegularExpression include(u"#include \"([^\"]+)\""_s);
    QSet<QString> out;
    for (const QString& file : unit) {
        for (auto m = include.globalMatch(qm::test::readText(file)); m.hasNext();) {
            const QString header = m.next().captured(1);
            out.insert(header);
            if (!header.contains(u"/ui/"_s))
                continue;
            const QString base = kSource + u'/' + header.chopped(2);
            for (const QString& next : {base + u".h"_s, base + u".cpp"_s})
                for (auto n = include.globalMatch(qm::test::readText(next)); n.hasNext();)
                    out.insert(n.next().captured(1));
        }
    }
    return out;
}

// "【系统设置】 / 打印机设置": the titles of the menus the item stands in, outermost first.
QString menuPath(const QAction* item)
{
    for (QAction* entry : frmMain->menuItems()) {
        if (entry->menu() && entry->menu()->actions().contains(item)) {
            const QString outer = menuPath(entry);
            return outer.isEmpty() ? entry->menu()->title() : outer + u" / "_s + entry->menu()->title();
        }
    }
    return {};
}

TEST_F(MenuIndex, ListsEveryItemWithTheWindowItOpensAndItsLogic)
{
    const QList<IndexRow> rows = readmeIndex();
    QStringList listed;
    for (const IndexRow& row : rows)
        listed << row.item;
    QStringList items;
    for (QAction* item : frmMain->menuItems())
        if (!item->menu())
            items << item->objectName();
    // every item once, in the order of the menu
    ASSERT_EQ(listed.join(u' ').toStdString(), items.join(u' ').toStdString());

    const QHash<QString, QStringList> units = windowUnits();
    for (const IndexRow& row : rows) {
        SCOPED_TRACE(row.item.toStdString());
        QAction* item = frmMain->menuItem(row.item);
        EXPECT_EQ(row.caption.toStdString(), item->text().toStdString());
        EXPECT_EQ(row.menu.toStdString(), menuPath(item).toStdString());

        const QStringList opened = windowsOpenedBy(item);
        if (row.windows.isEmpty()) {
            EXPECT_EQ(opened.join(u", "_s).toStdString(), "") << "the index names no window";
        } else {
            EXPECT_EQ(opened.value(0).toStdString(), row.windows.first().toStdString())
                << "opened: " << opened.join(u", "_s).toStdString();
        }

        QSet<QString> used;
        for (const QString& window : row.windows) {
            EXPECT_TRUE(units.contains(window)) << window.toStdString() << " is no window class";
            used += headersUsedBy(units.value(window));
        }
        for (const QString& header : row.logic) {
            EXPECT_TRUE(QFileInfo(kSource + u'/' + header).isFile()) << header.toStdString() << " is not there";
            if (!row.windows.isEmpty()) {
                EXPECT_TRUE(used.contains(header)) << header.toStdString() << " is not used by the window";
            }
        }

        // each item on fresh windows
        qm::destroyAllForms();
        qm::ensureForm(frmLogin);
        qm::ensureForm(frmMain);
    }
}

} // namespace
