/*
 * Exercises the layer through which the program asks the user things. ScriptedServices answers
 * message boxes, input boxes, file pickers and modal dialogs from queues filled before the call
 * and records each call in shown(). ScopedServices installs one as qm::services() for a scope. The
 * tests also cover the fallback that qm::services() returns when none is installed, and the
 * conversion done by qtFileFilter. QtUiServices is driven through its real QMessageBox, which a
 * zero-delay timer inspects and answers once the box's modal loop is running. unansweredQuestions
 * counts the calls that had to fall back to a default answer.
 */
#include "core/base/Services.h"
#include "core/platform/QtUiServices.h"
#include "tests/support/ScriptedServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::MsgAnswer;
using qm::MsgButtons;
using qm::MsgIcon;
using qm::test::ScopedServices;
using qm::test::ScriptedServices;

namespace {

// Only boxes that offer a choice take from the answer queue. The Ok box returns Ok without
// dequeuing, so Yes reaches the YesNo box and Cancel the OkCancel one, and both counters end at
// zero.
TEST(ScriptedServices, AnswersQuestionsInOrderAndOkBoxesTakeNone)
{
    ScriptedServices ui;
    ui.answerNext(MsgAnswer::Yes);
    ui.answerNext(MsgAnswer::Cancel);

    // An Ok-only box between them must not swallow the queued Yes.
    EXPECT_EQ(ui.messageDlg(u"已保存"_s, MsgIcon::Information, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_EQ(ui.messageDlg(u"删除吗?"_s, MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(ui.messageBox(u"继续?"_s, u"提示"_s, MsgIcon::Question, MsgButtons::OkCancel),
              MsgAnswer::Cancel);
    EXPECT_EQ(ui.unansweredQuestions(), 0);
    EXPECT_EQ(ui.pendingAnswers(), 0);

    // messages() lists the text of every box shown, including the Ok box that took no answer.
    EXPECT_EQ(ui.messages(), (QStringList{u"已保存"_s, u"删除吗?"_s, u"继续?"_s}));
    ASSERT_EQ(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown()[2].kind, u"messageBox"_s);
    EXPECT_EQ(ui.shown()[2].caption, u"提示"_s);
    EXPECT_EQ(ui.shown()[2].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(ui.shown()[1].icon, MsgIcon::Question);
}

// With no default set, the answer is the box's declining button: No on YesNo, and Cancel wherever
// Cancel exists. A set default is mapped onto the buttons the box has: Yes becomes Ok on OkCancel,
// Ok becomes Yes on YesNoCancel, No becomes Cancel on OkCancel, and Cancel becomes No on YesNo.
TEST(ScriptedServices, UnansweredQuestionsGetTheDefaultAndAreCounted)
{
    struct Case {
        std::optional<MsgAnswer> setDefault;
        MsgButtons buttons;
        MsgAnswer expected;
    };
    const Case cases[] = {
        {std::nullopt, MsgButtons::YesNo, MsgAnswer::No},
        {std::nullopt, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {std::nullopt, MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {MsgAnswer::Yes, MsgButtons::YesNo, MsgAnswer::Yes},
        {MsgAnswer::Yes, MsgButtons::OkCancel, MsgAnswer::Ok},
        {MsgAnswer::Ok, MsgButtons::YesNoCancel, MsgAnswer::Yes},
        {MsgAnswer::No, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {MsgAnswer::No, MsgButtons::YesNoCancel, MsgAnswer::No},
        {MsgAnswer::Cancel, MsgButtons::YesNo, MsgAnswer::No},
    };
    for (const Case& c : cases) {
        ScriptedServices ui;
        ui.setDefaultAnswer(c.setDefault);
        EXPECT_EQ(ui.messageDlg(u"?"_s, MsgIcon::Question, c.buttons), c.expected)
            << "buttons " << int(c.buttons) << " default " << (c.setDefault ? int(*c.setDefault) : -1);
        EXPECT_EQ(ui.messageDlg(u"ok"_s, MsgIcon::Information, MsgButtons::Ok), MsgAnswer::Ok);
        // Exactly 1 in every case, because the Ok box that follows is never counted as unanswered.
        EXPECT_EQ(ui.unansweredQuestions(), 1);
    }
}

// The queued file name is not taken by the first inputBox, so the queues are separate. A queued
// nullopt is a real answer, a cancel, so it is not counted. Once the queues run dry, inputBox
// gives nullopt and openFileName an empty string, and those two calls are counted.
TEST(ScriptedServices, InputAndFileQueuesAreSeparateAndDefaultToCancel)
{
    ScriptedServices ui;
    ui.answerFile(u"/tmp/a.txt"_s);
    ui.answerInput(u"123"_s);
    ui.answerInput(std::nullopt);

    EXPECT_EQ(ui.inputBox(u"会员"_s, u"卡号"_s, u"0"_s), std::optional<QString>(u"123"_s));
    EXPECT_EQ(ui.saveFileName(u"导出"_s, u"/home"_s, u"文本文件(*.txt)|*.txt"_s), u"/tmp/a.txt"_s);
    EXPECT_EQ(ui.inputBox(u"会员"_s, u"卡号"_s, QString()), std::nullopt);
    EXPECT_EQ(ui.unansweredQuestions(), 0);

    EXPECT_EQ(ui.inputBox(u"x"_s, u"y"_s, QString()), std::nullopt);
    EXPECT_EQ(ui.openFileName(u"x"_s, QString(), QString()), QString());
    EXPECT_EQ(ui.unansweredQuestions(), 2);

    // inputBox records its first argument as caption, its second as text and its default as
    // detail; saveFileName puts its filter in detail.
    const auto& first = ui.shown().first();
    EXPECT_EQ(first.kind, u"inputBox"_s);
    EXPECT_EQ(first.text, u"卡号"_s);
    EXPECT_EQ(first.caption, u"会员"_s);
    EXPECT_EQ(first.detail, u"0"_s);
    EXPECT_EQ(ui.shown()[1].detail, u"文本文件(*.txt)|*.txt"_s);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Queuing Yes for an OkCancel box reports a non-fatal gtest failure whose message contains "does
// not fit"; EXPECT_NONFATAL_FAILURE catches it so this test passes.
TEST(ScriptedServices, AnswerThatIsNotAButtonOfTheBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedServices ui;
            ui.answerNext(MsgAnswer::Yes);
            ui.messageDlg(u"确定要退出吗?"_s, MsgIcon::Question, MsgButtons::OkCancel);
        },
        "does not fit");
}

TEST(ScriptedServices, ModalHandlerGetsTheShownDialogAndItsResultIsReturned)
{
    ScriptedServices ui;
    QDialog outer;
    outer.setWindowTitle(u"外层"_s);
    QDialog inner;
    QObject* innerSeen = nullptr;
    bool outerVisibleInHandler = false;

    // Handlers are used first in, first out. The outer dialog is visible while its handler runs,
    // and the handler's nested showModal takes the second handler. The value the handler returns
    // becomes showModal's result.
    ui.onModal([&](QObject* d) {
        outerVisibleInHandler = static_cast<QDialog*>(d)->isVisible();
        // A dialog that opens another one: the next handler answers it.
        EXPECT_EQ(ui.showModal(&inner), 7);
        static_cast<QDialog*>(d)->accept();
        return static_cast<QDialog*>(d)->result();
    });
    ui.onModal([&](QObject* d) {
        innerSeen = d;
        return 7;
    });

    EXPECT_EQ(ui.showModal(&outer), QDialog::Accepted);
    EXPECT_TRUE(outerVisibleInHandler);
    EXPECT_EQ(innerSeen, &inner);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(inner.isVisible());

    // Out of handlers: nothing is shown and the window counts as cancelled.
    QDialog third;
    // With no handler left, the dialog is never shown and showModal returns 0, the same value as a
    // rejected dialog.
    EXPECT_EQ(ui.showModal(&third), 0);
    EXPECT_FALSE(third.isVisible());

    // The handler-less call is recorded too; a modal record keeps the window title as caption and
    // the class name as text.
    ASSERT_EQ(ui.shown().size(), 3);
    EXPECT_EQ(ui.shown()[0].kind, u"modal"_s);
    EXPECT_EQ(ui.shown()[0].caption, u"外层"_s);
    EXPECT_EQ(ui.shown()[0].text, u"QDialog"_s);
}

// clear() empties shown() and resets the unanswered count, but the queued No and the default Yes
// survive, so the next two questions get No and then Yes.
TEST(ScriptedServices, ClearForgetsTheRecordButKeepsQueuedAnswers)
{
    ScriptedServices ui;
    ui.setDefaultAnswer(MsgAnswer::Yes);
    ui.answerNext(MsgAnswer::No);
    ui.inputBox(u"a"_s, u"b"_s, QString());
    ui.clear();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(ui.unansweredQuestions(), 0);
    EXPECT_EQ(ui.messageDlg(u"a"_s, MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(ui.messageDlg(u"b"_s, MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
}

// Nested scopes stack: the inner one receives askYesNo while it lives, the outer one sees nothing,
// and each destructor puts back what was installed before it.
TEST(ScopedServices, InstallsItselfAndRestoresThePreviousOnes)
{
    qm::UiServices* const before = qm::installedServices();
    {
        ScopedServices outer;
        EXPECT_EQ(&qm::services(), &outer);
        {
            ScopedServices inner;
            inner.answerNext(MsgAnswer::Yes);
            EXPECT_TRUE(qm::askYesNo(u"删除?"_s));
            EXPECT_EQ(inner.messages(), QStringList{u"删除?"_s});
        }
        EXPECT_EQ(&qm::services(), &outer);
        EXPECT_TRUE(outer.shown().isEmpty());
    }
    EXPECT_EQ(qm::installedServices(), before);
}

TEST(FallbackServices, DeclinesEveryQuestionWithoutWaiting)
{
    // Whatever the test main installed, look at what a program without a screen gets.
    qm::UiServices* const before = qm::installedServices();
    qm::setServices(nullptr);
    // Restoring through a destructor puts the previous services back even when a fatal assertion
    // returns from the test early.
    struct Restore {
        qm::UiServices* s;
        ~Restore() { qm::setServices(s); }
    } restore{before};
    qm::UiServices& s = qm::services();
    EXPECT_FALSE(qm::askYesNo(u"覆盖数据库?"_s));
    EXPECT_EQ(s.messageBox(u"继续?"_s, u"提示"_s, MsgIcon::Question, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(s.messageDlg(u"?"_s, MsgIcon::Question, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    EXPECT_EQ(s.inputBox(u"a"_s, u"b"_s, u"c"_s), std::nullopt);
    EXPECT_TRUE(s.openFileName(u"a"_s, QString(), QString()).isEmpty());
    QDialog dialog;
    EXPECT_EQ(s.showModal(&dialog), 0);
    EXPECT_FALSE(dialog.isVisible());
    QString error;
    // Opening a sheet fails, and the error text is filled rather than left empty.
    EXPECT_FALSE(s.openSheet(qm::SheetData(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(QtFileFilter, PipeFormBecomesQtForm)
{
    // Each description|pattern pair becomes one Qt filter joined by ;;. A description that already
    // ends with its pattern in parentheses is kept as it is. Otherwise " (pattern)" is appended,
    // with ; inside the pattern turned into spaces, as in 图片|*.bmp;*.jpg giving 图片 (*.bmp *.jpg).
    // Text already in Qt form, and empty text, pass through unchanged.
    const std::pair<QString, QString> cases[] = {
        {u"数据文件(*.MDB)|*.MDB"_s, u"数据文件(*.MDB)"_s},
        {u"Excel文件(*.xls)|*.xls|所有文件|*.*"_s, u"Excel文件(*.xls);;所有文件 (*.*)"_s},
        {u"图片|*.bmp;*.jpg"_s, u"图片 (*.bmp *.jpg)"_s},
        {u"文本文件 (*.txt);;所有文件 (*)"_s, u"文本文件 (*.txt);;所有文件 (*)"_s},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(qm::qtFileFilter(in), out) << in.toStdString();
}

// The real message dialog: the one place a timer is used, to answer the modal box that
// the call under test is blocked in.
TEST(QtUiServices, MessageDialogShowsIconButtonsAndCaption)
{
    struct Case {
        MsgIcon icon;
        MsgButtons buttons;
        QMessageBox::Icon qtIcon;
        QStringList buttonTexts; // in the order they are offered
        QString click;           // empty: press Escape
        MsgAnswer expected;
    };
    const Case cases[] = {
        {MsgIcon::Error, MsgButtons::Ok, QMessageBox::Critical, {u"确定"_s}, u"确定"_s, MsgAnswer::Ok},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Question, {u"是"_s, u"否"_s}, u"否"_s, MsgAnswer::No},
        {MsgIcon::Warning, MsgButtons::OkCancel, QMessageBox::Warning, {u"确定"_s, u"取消"_s}, u"确定"_s, MsgAnswer::Ok},
        {MsgIcon::Information, MsgButtons::YesNoCancel, QMessageBox::Information,
         {u"是"_s, u"否"_s, u"取消"_s}, QString(), MsgAnswer::Cancel},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Question, {u"是"_s, u"否"_s}, QString(), MsgAnswer::No},
    };
    // The display name is process-wide, so it is saved here and put back after the loop; the box
    // is expected to use it as its title.
    const QString oldName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(u"服装零售管理系统"_s);
    // The markup must appear literally, which the PlainText check below confirms.
    const QString text = u"库存不足 <b>x</b>"_s;

    qm::QtUiServices services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.toStdString());
        bool checked = false;
        // messageDlg blocks in the box's modal loop, so this zero-delay timer fires inside that
        // loop, with the box as the active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            // If another modal window is open instead, it is closed so the blocked call can return
            // and the test goes on.
            if (!box) {
                ADD_FAILURE() << "no message box is showing";
                if (modal)
                    modal->close();
                return;
            }
            checked = true;
            EXPECT_EQ(box->windowTitle(), u"服装零售管理系统"_s);
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), c.qtIcon);
            QStringList texts;
            QAbstractButton* target = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                texts.append(b->text());
                if (b->text() == c.click)
                    target = b;
            }
            // Both lists are sorted before comparing, so the button layout order does not matter;
            // the first offered button must still be the default.
            texts.sort();
            QStringList expectedTexts = c.buttonTexts;
            expectedTexts.sort();
            EXPECT_EQ(texts, expectedTexts);
            EXPECT_TRUE(box->defaultButton() && box->defaultButton()->text() == c.buttonTexts.first());
            // Whatever failed above, the box must close or the call never returns.
            if (c.click.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else if (target)
                target->click();
            else
                box->close();
        });
        // Each pass arms its own timer before this call, since one shot answers exactly one box.
        const MsgAnswer answer = services.messageDlg(text, c.icon, c.buttons);
        EXPECT_TRUE(checked);
        EXPECT_EQ(answer, c.expected);
    }
    QGuiApplication::setApplicationDisplayName(oldName);
}

// An engine's or a library's own text sits in the box's details part, not in its sentence.
TEST(QtUiServices, TheDetailsPartHoldsTheEnginesText)
{
    qm::QtUiServices services;
    bool checked = false;
    // The same timer technique: the box's own sentence must stay free of the engine text, which
    // appears only as detailedText.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is showing";
            return;
        }
        checked = true;
        EXPECT_EQ(box->text(), u"数据库操作失败，本次操作没有完成！"_s);
        EXPECT_EQ(box->detailedText(), u"no such table: x Unable to execute statement"_s);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(services.messageDlgWithDetails(u"数据库操作失败，本次操作没有完成！"_s,
                                             u"no such table: x Unable to execute statement"_s, MsgIcon::Error,
                                             MsgButtons::Ok),
              MsgAnswer::Ok);
    EXPECT_TRUE(checked);
}

} // namespace
