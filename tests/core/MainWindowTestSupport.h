#pragma once

#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/ui/login/NavPages.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/MainDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "ui_TfrmMain.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"

#include <QAction>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace qm::test {

// Stands in for the windows of every menu item: each opener records the item's name
// (and the period it was given), and the openers registered before come back after.
class OpenerRecorder {
public:
    explicit OpenerRecorder(const QList<QAction*>& items)
    {
        for (QAction* item : items) {
            const QString name = item->objectName();
            m_saved.append({name, qm::opener(name), qm::periodOpener(name), qm::listOpener(name)});
            qm::registerOpener(name, [this, name] { opened.append(name); });
            qm::registerPeriodOpener(name, [this, name](const QDate& from, const QDate& to) {
                opened.append(name);
                periods.append({name, from, to});
            });
            qm::registerListOpener(name, [this, name] {
                opened.append(name);
                return &list;
            });
        }
    }
    ~OpenerRecorder()
    {
        for (const Saved& s : m_saved) {
            qm::registerOpener(s.name, s.open);
            qm::registerPeriodOpener(s.name, s.period);
            qm::registerListOpener(s.name, s.list);
        }
    }
    OpenerRecorder(const OpenerRecorder&) = delete;
    OpenerRecorder& operator=(const OpenerRecorder&) = delete;

    QStringList opened;
    // The items opened, joined by blanks (readable in a failed expectation).
    std::string openedText() const { return opened.join(u' ').toStdString(); }
    QList<std::tuple<QString, QDate, QDate>> periods;
    // The query a list opener hands back.
    qm::DataSet list;

private:
    struct Saved {
        QString name;
        qm::Opener open;
        qm::PeriodOpener period;
        qm::ListOpener list;
    };
    QList<Saved> m_saved;
};

// A fresh data folder, scripted services, a data module on a fresh file database, the
// login state and a main window whose items open recorders instead of windows.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useEngine(qm::Engine::Sqlite);
        qm::ensureForm(frmLogin);
        qm::loginSession().ShopName = QStringLiteral("岚禾服装专卖店");
        qm::ensureForm(frmMain);
        openers = std::make_unique<OpenerRecorder>(frmMain->menuItems());
        ui.clear();
    }
    void TearDown() override
    {
        openers.reset();
        qm::destroyAllForms();
        dataModule.reset();
        database.reset();
    }

    // Puts the data module on a fresh database of that engine.
    void useEngine(qm::Engine engine)
    {
        if (!dataModule)
            dataModule = std::make_unique<TDataModule1>();
        dataModule->useConnection(nullptr);
        database = std::make_unique<TestDatabase>(engine);
        dataModule->useConnection(database->release());
    }

    // The navigation page showing in the main window; nullptr when none is.
    static TNavPage* shownPage()
    {
        for (TNavPage* page : frmMain->ui->Panel1->findChildren<TNavPage*>())
            if (!page->isHidden())
                return page;
        return nullptr;
    }

    // The icon button of that caption on a page; nullptr when there is none.
    static QToolButton* iconOf(QWidget* page, const QString& caption)
    {
        for (QToolButton* b : page->findChildren<QToolButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    TestHome home;
    ScopedServices ui;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TDataModule1> dataModule;
    std::unique_ptr<OpenerRecorder> openers;
};

} // namespace qm::test
