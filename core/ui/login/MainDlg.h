#pragma once

#include "core/platform/FormWindow.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QTableView;

namespace Ui {
class TfrmMain;
}
namespace qm {
class DataSet;
class IniFile;
} // namespace qm

// The back-office program's window after login: the main menu, its hot keys, the column
// of navigation buttons that dock icon pages into the window, and the background
// picture. The front-desk program creates it too, for the rights the login sets on its
// menu items, but never shows it.
//
// Menu items are QActions named as the system names them ("N80", "POS1"); a submenu's
// entry is its menuAction(), named like the submenu ("N19"). Each item opens its window
// through the window registry (core/ui/login/WindowRegistry.h) under its own name.
class TfrmMain : public qm::FormWindow<QMainWindow, Ui::TfrmMain> {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The menu item (or submenu entry) of that name; nullptr when there is none.
    QAction* menuItem(const QString& name) const;
    // Every menu item and submenu entry, in menu order.
    const QList<QAction*>& menuItems() const { return m_items; }
    // Clicks the item only when it is enabled, as the navigation pages and the hot keys
    // do, so that a missing right applies to them too. False when nothing was clicked.
    bool clickIfEnabled(const QString& itemName);

    // Gives grid column i the visibility (显示) and width (宽度) of the layout's row i,
    // from the layout's current row to its end. Rows beyond the grid's columns are left
    // alone.
    void ApplyGridLayout(qm::DataSet& layout, QTableView* grid);
    // Hides every navigation page that exists.
    void closeWin();

    // Opens a help document from the program's folder: with the desktop, or in the
    // program's own help window when the desktop cannot.
    void openHelpFile(const QString& fileName);
    // The maker's site and a mail to the maker; a message says so when nothing opens them.
    void visitWebSite();
    void sendMail();

public Q_SLOTS:
    void Image7Click();
    void Image6Click();
    void SpeedButton14Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton21Click();
    void SpeedButton18Click();
    void SpeedButton23Click();
    void SpeedButton15Click();
    void SpeedButton22Click();
    void SpeedButton24Click();
    void SpeedButton25Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void FormResize();
    void buildMenu();
    void buildHotKeys();
    void paintPictures();
    // The common opener of an item: its registered window, if there is one.
    void openItem(const QString& itemName);
    // Profit analysis and fund summary: the window opens on a period chosen here.
    void openPeriod(const QString& itemName, const QDate& from, const QDate& to);
    template <class Page>
    void showPage(Page*& page);

    void N64Click();    // members' birthdays
    void N157Click();   // background picture
    void N160Click();   // calculator
    void N162Click();   // notepad

    QList<QAction*> m_items;
    std::unique_ptr<qm::IniFile> m_ini;
    // The birthday query while no member list is registered to hold it.
    qm::DataSet* m_birthdays = nullptr;
    // The catalog's search indexes are checked at the first show after login.
    bool m_searchIndexesChecked = false;
};

extern TfrmMain* frmMain;

namespace qm {
// The programs the calculator and notepad items start: QUILLMART_CALCULATOR and
// QUILLMART_NOTEPAD when set (a command line), else the first of the usual desktop
// programs found on the path.
QStringList calculatorCommand();
QStringList notepadCommand();
} // namespace qm
