// The income and expense windows: the add dialog, the register and its query dialog.

#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/RegisterGrid.h"
#include "finance/IncomeExpense.h"
#include "finance/ui/AddszDlg.h"
#include "finance/ui/szDlg.h"
#include "finance/ui/szfindDlg.h"
#include "tests/finance/FinanceWindowFixture.h"
#include "ui_Tfrmszfind.h"
#include "ui_Tfrmsz.h"
#include "ui_TfrmAddsz.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qm::test {
namespace {

class IncomeExpenseWindowTest : public FinanceWindowTest {
protected:
    qint64 entries() { return db().scalar(u"select count(*) from [收支管理]"_s).toLongLong(); }

    static QStringList column(Tfrmsz* w, const QString& field)
    {
        QStringList out;
        const int c = w->ui->DBGrid1->columnIndex(field);
        for (int r = 0; r < w->ui->DBGrid1->model()->rowCount(); ++r)
            out << w->ui->DBGrid1->model()->displayText(r, c);
        return out;
    }

    static void chooseKind(TfrmAddsz* w, const QString& kind)
    {
        w->ui->ComboBox1->setCurrentIndex(w->ui->ComboBox1->findText(kind));
        Q_EMIT w->ui->ComboBox1->activated(w->ui->ComboBox1->currentIndex());
    }

    // Types the text into a cell of the grid's row and commits it.
    static void typeIntoCell(Tfrmsz* w, int row, const QString& field, const QString& text)
    {
        QTableView* view = w->ui->DBGrid1->view();
        const QModelIndex index = w->ui->DBGrid1->model()->index(row, w->ui->DBGrid1->columnIndex(field));
        view->setCurrentIndex(index);
        view->edit(index);
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // the delegate commits on the event loop's next turn
        QCoreApplication::processEvents();
    }
};

// The POS button opens the add dialog: the refusals in their order, the items of the kind
// clicked, a typed item and a negative amount as typed, the day chosen and the operator.
TEST_P(IncomeExpenseWindowTest, AddDialogChecksAndWritesTheEntry)
{
    const qint64 before = entries();
    next<TfrmAddsz>([&](TfrmAddsz* w) {
        EXPECT_EQ(w->windowTitle(), u"添加收支"_s);
        EXPECT_EQ(w->ui->Memo1->toPlainText(), u"无"_s);
        EXPECT_EQ(w->ui->DateTimePicker1->date(), QDate(2026, 12, 14));
        EXPECT_EQ(w->ui->ComboBox2->count(), 0);
        checkFitsAndShoot(w);
        w->ui->BitBtn1->click();
        chooseKind(w, u"支出"_s);
        EXPECT_EQ(w->ui->ComboBox2->count(), 3);
        EXPECT_EQ(w->ui->ComboBox2->itemText(0), u"水电"_s);
        w->ui->BitBtn1->click();
        w->ui->ComboBox2->setEditText(u"快递费"_s);
        w->ui->BitBtn1->click();
        w->ui->Edit1->setText(u"3O"_s);
        w->ui->BitBtn1->click();
        EXPECT_EQ(ui.messages(), (QStringList{u"请选择收支类型！"_s, u"请选择收支项目！"_s, u"请输入收支金额！"_s,
                                              u"“3O”不是有效的数值！"_s}));
        EXPECT_EQ(entries(), before);
        w->ui->Edit1->setText(u"-12.5"_s);
        w->ui->DateTimePicker1->setDate(QDate(2026, 12, 3));
        w->ui->BitBtn1->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    ASSERT_TRUE(runPosOpener(u"SpeedButton6"_s));
    EXPECT_EQ(ui.messages().last(), u"添加成功！"_s);
    QSqlQuery q = db().select(u"select [收支项目],[收支类型],[收支金额],[日期],[操作员],[备注] from [收支管理] "
                              "where [收支项目]='快递费'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), u"支出"_s);
    EXPECT_EQ(q.value(2).toDouble(), -12.5);
    EXPECT_EQ(q.value(3).toString().left(10), u"2026-12-03"_s);
    EXPECT_EQ(q.value(4).toString(), kCashierB);
    EXPECT_EQ(q.value(5).toString(), u"无"_s);

    // shown again: emptied, but the items of the last kind are still offered
    next<TfrmAddsz>([&](TfrmAddsz* w) {
        EXPECT_TRUE(w->ui->ComboBox1->currentText().isEmpty());
        EXPECT_TRUE(w->ui->Edit1->text().isEmpty());
        EXPECT_EQ(w->ui->ComboBox2->count(), 3);
    });
    ASSERT_TRUE(runPosOpener(u"SpeedButton6"_s));
}

// The register: the tree (an item named like a kind selects the kind), 显示全部, the query
// however its dialog closes, deleting, and the Excel title.
TEST_P(IncomeExpenseWindowTest, RegisterListsQueriesAndDeletes)
{
    next<Tfrmsz>([&](Tfrmsz* w) {
        EXPECT_EQ(w->windowTitle(), u"收支管理"_s);
        ASSERT_EQ(w->ui->TreeView1->topLevelItemCount(), 2);
        QTreeWidgetItem* income = w->ui->TreeView1->topLevelItem(0);
        EXPECT_EQ(income->text(0), u"收入"_s);
        ASSERT_EQ(income->childCount(), 1);
        QTreeWidgetItem* expense = w->ui->TreeView1->topLevelItem(1);
        ASSERT_EQ(expense->childCount(), 3);
        EXPECT_TRUE(income->isExpanded());
        EXPECT_FALSE(w->ADOQuery1->isActive());   // nothing until something is picked
        w->ui->ToolButton2->click();                    // 收支删除 on an empty grid
        EXPECT_TRUE(ui.messages().isEmpty());
        checkFitsAndShoot(w);

        const auto click = [&](QTreeWidgetItem* node) {
            w->ui->TreeView1->setCurrentItem(node);
            Q_EMIT w->ui->TreeView1->itemClicked(node, 0);
        };
        click(income->child(0));
        EXPECT_EQ(column(w, u"收支金额"_s), (QStringList{u"999"_s, u"200"_s}));
        click(expense->child(2));   // the item named 收入
        EXPECT_EQ(column(w, u"收支类型"_s), (QStringList{u"收入"_s, u"收入"_s}));
        click(expense);
        EXPECT_EQ(column(w, u"收支项目"_s), (QStringList{u"午餐"_s, u"水电"_s}));
        EXPECT_EQ(w->ui->DBGrid1->footerText(0), u"合计"_s);
        EXPECT_EQ(w->ui->DBGrid1->footerText(w->ui->DBGrid1->columnIndex(u"收支金额"_s)), u"80.25"_s);

        w->ui->ToolButton4->click();
        EXPECT_EQ(column(w, u"收支项目"_s), (QStringList{u"杂项"_s, u"午餐"_s, u"水电"_s, u"房租收入"_s,
                                                         u"房租收入"_s}));

        // the query dialog closed by its close box: its empty kind finds nothing
        next<Tfrmszfind>([](Tfrmszfind* f) { EXPECT_TRUE(f->ui->ComboBox1->currentText().isEmpty()); });
        w->ui->ToolButton3->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 0);
        // 确定 without a kind warns; then 支出 in the fortnight, both ends included
        next<Tfrmszfind>([&](Tfrmszfind* f) {
            checkFitsAndShoot(f);
            f->ui->BitBtn1->click();
            EXPECT_EQ(ui.messages().last(), u"请选择收支类型！"_s);
            f->ui->ComboBox1->setCurrentIndex(1);
            f->ui->DateTimePicker1->setDate(QDate(2026, 12, 10));
            f->ui->BitBtn1->click();
        });
        w->ui->ToolButton3->click();
        EXPECT_EQ(column(w, u"收支金额"_s), (QStringList{u"30.25"_s, u"50"_s}));
        // a period whose first day is after its last shows nothing
        next<Tfrmszfind>([](Tfrmszfind* f) {
            f->ui->ComboBox1->setCurrentIndex(1);
            f->ui->DateTimePicker1->setDate(QDate(2026, 12, 15));
        });
        w->ui->ToolButton3->click();
        EXPECT_EQ(w->ADOQuery1->recordCount(), 0);

        w->ui->ToolButton4->click();
        w->ADOQuery1->setRecNo(0);
        ui.answerNext(MsgAnswer::No);
        w->ui->ToolButton2->click();
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton2->click();
        EXPECT_EQ(ui.messages().last(), u"确实要删除当前记录吗？"_s);
        EXPECT_EQ(db().scalar(u"select count(*) from [收支管理] where [收支项目]='杂项'"_s).toInt(), 0);
        EXPECT_EQ(w->ADOQuery1->recordCount(), 4);

        w->ui->ToolButton6->click();
        bool titled = false;
        for (const SheetCell& c : ui.lastSheet().afterAutofit)
            titled = titled || c.text == u"收支管理表"_s;
        for (const SheetCell& c : ui.lastSheet().cells)
            titled = titled || c.text == u"收支管理表"_s;
        EXPECT_TRUE(titled);
    });
    ASSERT_TRUE(runOpener(u"N85"_s));
}

// Cells edited in place are stored when the row is left; an amount or a day that is no
// number or date is refused with an error and not written.
TEST_P(IncomeExpenseWindowTest, GridEditsAreStoredWhenTheRowIsLeft)
{
    next<Tfrmsz>([&](Tfrmsz* w) {
        w->ui->ToolButton4->click();
        typeIntoCell(w, 0, u"收支金额"_s, u"abc"_s);
        EXPECT_EQ(ui.messages(), QStringList{u"“abc”不是有效的数值！"_s});
        EXPECT_EQ(ui.shown().last().icon, MsgIcon::Error);
        typeIntoCell(w, 0, u"日期"_s, u"2026-13-01"_s);
        EXPECT_EQ(ui.messages().size(), 2);
        typeIntoCell(w, 0, u"收支金额"_s, u"45.5"_s);
        typeIntoCell(w, 0, u"备注"_s, u"改过"_s);
        EXPECT_EQ(w->ADOQuery1->recordCount(), 5);   // Enter in the last column adds no row
        EXPECT_EQ(db().scalar(u"select count(*) from [收支管理] where [收支金额]=45.5"_s).toInt(), 0);
        w->ui->DBGrid1->view()->setCurrentIndex(w->ui->DBGrid1->model()->index(1, 0));   // leave the row
        EXPECT_EQ(db().scalar(u"select count(*) from [收支管理] where [收支金额]=45.5 and [备注]='改过' "
                              "and [收支项目]='杂项'"_s).toInt(),
                  1);
        EXPECT_EQ(w->ui->DBGrid1->footerText(w->ui->DBGrid1->columnIndex(u"收支金额"_s)), u"1324.75"_s);
        // a typed change still in the row is stored when the window closes
        typeIntoCell(w, 1, u"收支金额"_s, u"51"_s);
        w->ui->ToolButton7->click();
    });
    ASSERT_TRUE(runOpener(u"N85"_s));
    EXPECT_EQ(db().scalar(u"select count(*) from [收支管理] where [收支项目]='午餐' and [收支金额]=51"_s).toInt(), 1);
}

// Another window's condition opens the register on its entries, ordered by kind and item.
TEST_P(IncomeExpenseWindowTest, PresetConditionOpensTheRegister)
{
    next<Tfrmsz>([&](Tfrmsz* w) {
        EXPECT_EQ(column(w, u"收支项目"_s), (QStringList{u"午餐"_s, u"水电"_s}));
    });
    SqlCondition where;
    where.andEquals(u"[收支类型]", u"支出"_s).andCompare(u"[日期]", Cmp::Ge, u"2026-12-01"_s);
    showIncomeExpenseRegister(where);
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, IncomeExpenseWindowTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
