// Qt's own texts read Chinese whatever the system locale: the tests run under LANG=C.UTF-8
// (see tests/CMakeLists.txt), a locale that would leave them English, and their main
// loads the translations as the programs' main does.
#include "core/platform/QtUiServices.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool readsChinese(const QString& text)
{
    static const QRegularExpression han(u"\\p{Han}"_s);
    return text.contains(han);
}

// Under a Chinese system locale Qt would read Chinese anyway: nothing would be shown.
class QtTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QLocale::system().language() == QLocale::Chinese)
            GTEST_SKIP() << "the system locale is Chinese; run under LANG=C as ctest does";
    }
};

TEST_F(QtTexts, ATextBoxsContextMenuReadsChinese)
{
    QLineEdit edit(u"店名"_s);
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int texts = 0;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_TRUE(readsChinese(action->text())) << action->text().toStdString();
        ++texts;
    }
    EXPECT_GE(texts, 6);   // undo, redo, cut, copy, paste, delete, select all
}

TEST_F(QtTexts, ADatePickerReadsChineseAndKeepsTheStoredFormat)
{
    QDateEdit picker;
    picker.setCalendarPopup(true);
    picker.setDisplayFormat(u"yyyy-MM-dd"_s);
    picker.setDate(QDate(2026, 3, 15));
    EXPECT_EQ(picker.text(), u"2026-03-15"_s);

    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(picker.date());
    const auto* month = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(readsChinese(month->text())) << month->text().toStdString();
    const auto* days = calendar->findChild<QTableView*>(u"qt_calendar_calendarview"_s);
    ASSERT_NE(days, nullptr);
    // the first row of the month view names the weekdays
    const QString weekday = days->model()->index(0, 1).data().toString();
    EXPECT_TRUE(readsChinese(weekday)) << weekday.toStdString();
}

// The dialogs of backup, restore and the background picture: Qt's own, with the caption
// and filter the window gives and Chinese buttons and labels.
TEST_F(QtTexts, TheFileDialogsReadChinese)
{
    for (const auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        SCOPED_TRACE(int(mode));
        const auto dialog = qm::makeFileDialog(mode, u"恢复数据库"_s, QString(), u"数据文件(*.db)|*.db"_s);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), u"恢复数据库"_s);
        EXPECT_EQ(dialog->nameFilters(), QStringList{u"数据文件(*.db)"_s});
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        for (const QAbstractButton* b : buttons->buttons())
            EXPECT_TRUE(readsChinese(b->text())) << b->text().toStdString();
        int labels = 0;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            EXPECT_TRUE(readsChinese(label->text())) << label->text().toStdString();
            ++labels;
        }
        EXPECT_GE(labels, 2);   // the folder and the file name
    }
}

} // namespace
