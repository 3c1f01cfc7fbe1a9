// The receipts, payments, deposits and withdrawals registers: their statements and typed
// values, and the windows driven through their grid and query dialogs.

#include "core/data/DataSet.h"
#include "core/platform/GridHeaderView.h"
#include "core/platform/GridModel.h"
#include "core/platform/RegisterGrid.h"
#include "finance/CashRegisters.h"
#include "finance/ui/SettlementOpeners.h"
#include "finance/ui/ckDlg.h"
#include "finance/ui/cqfindDlg.h"
#include "finance/ui/fkDlg.h"
#include "finance/ui/fkFindDlg.h"
#include "finance/ui/qkDlg.h"
#include "finance/ui/skDlg.h"
#include "finance/ui/skFindDlg.h"
#include "tests/sales/MemberFixture.h"
#include "ui_TfrmskFind.h"
#include "ui_TfrmfkFind.h"
#include "ui_Tfrmcqfind.h"
#include "ui_RegisterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace qm::test {
namespace {

// Each test starts from a member test database seeded with two wholesalers, two suppliers, two
// bank accounts, three receipts and two deposits. Some tests call the statement builders and cell
// checker directly; the rest open a register window by item code and drive it by clicking its tool
// buttons, typing into RegisterGrid cells and queuing dialog handlers with next<>. They then
// compare the recorded messages, the dataset and the stored rows read through count() and value().
// TearDown clears the openers of the item codes used here before the base teardown runs.
class CashRegistersTest : public MemberTest {
protected:
    void SetUp() override
    {
        MemberTest::SetUp();
        // The window tests open N87, N88, nc and nq by item code; TearDown clears these codes
        // again.
        registerSettlementOpeners();
        Database& d = db();
        d.exec(u"insert into [批发商] ([批发商名称]) values (?),(?)"_s, {u"华东批发"_s, u"西城批发"_s});
        d.exec(u"insert into [供应商] ([供应商名称]) values (?),(?)"_s, {u"一厂"_s, u"二厂"_s});
        d.exec(u"insert into [账号管理] ([开户行],[账号]) values (?,?),(?,?)"_s,
               {u"工商银行"_s, u"6222"_s, u"农业银行"_s, u"6228"_s});
        // The third account, 现金现金, only starts with 现金, so an exact account match on 现金 must skip
        // it. The amounts sum to 100 + 50.5 + 20 = 170.5, the receipts window's starting footer.
        d.exec(u"insert into [收款管理] ([客户],[金额],[收款账号],[支票号],[日期],[操作员],[备注]) values "
               "(?,?,?,?,?,?,?),(?,?,?,?,?,?,?),(?,?,?,?,?,?,?)"_s,
               {u"华东批发"_s, 100.0, u"现金"_s, u""_s, u"2026-12-01"_s, u"店员甲"_s, u""_s,
                u"西城批发"_s, 50.5, u"工商银行"_s, u"C01"_s, u"2026-12-10"_s, u"店员乙"_s, u""_s,
                u"华东批发"_s, 20.0, u"现金现金"_s, u""_s, u"2026-11-20"_s, u"店员甲"_s, u""_s});
        // These two deposits give the deposits window its 800 footer; only the second falls in a
        // period starting on the 6th.
        d.exec(u"insert into [存款管理] ([金额],[存入账号],[存款人],[日期],[备注]) values (?,?,?,?,?),(?,?,?,?,?)"_s,
               {500.0, u"工商银行"_s, u"张三"_s, u"2026-12-05"_s, u""_s, 300.0, u"农业银行"_s, u"李四"_s,
                u"2026-12-12"_s, u""_s});
        // Clears what the seeding may have recorded, so ui.messages() holds only what the test
        // itself causes.
        ui.clear();
    }
    void TearDown() override
    {
        // Registering an empty opener for each code keeps a window opener from outliving this
        // fixture.
        for (const char16_t* item : {u"N38", u"N22", u"N183", u"N12", u"N182", u"N87", u"N88", u"nc", u"nq"})
            registerOpener(QString::fromUtf16(item), {});
        MemberTest::TearDown();
    }

    // Runs the statement's text with its bound values and collects one named field from each row,
    // in the order the statement returns them.
    QStringList rows(const SqlStatement& st, const QString& field)
    {
        QStringList out;
        QSqlQuery q = db().select(st.text, st.values);
        while (q.next())
            out << q.value(q.record().indexOf(field)).toString();
        return out;
    }
    // Formats each record's value through gridValueText, so a stored 20.0 compares as "20", the
    // text the grid shows.
    static QStringList column(DataSet* data, const QString& field)
    {
        QStringList out;
        const int f = data->fieldIndex(field);
        for (int r = 0; r < data->recordCount(); ++r)
            out << gridValueText(data->value(r, f));
        return out;
    }
    // Writes into the current record's cell as typing would, so a refused value raises its message
    // and is not stored.
    static void type(RegisterGrid* grid, const QString& field, const QString& text)
    {
        grid->setCellText(grid->dataSet()->recNo(), grid->columnIndex(field), text);
    }
    // sendEvent delivers the key press at once, so the grid has moved on before the next check.
    static void pressEnter(RegisterGrid* grid)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->view(), &press);
    }
};

// The query conditions: the customer anywhere in the name, the account exactly, the date
// range; none returns every row newest first; hostile text finds nothing.
TEST_P(CashRegistersTest, QueryStatements)
{
    const RegisterSpec& receipts = registerSpec(CashRegister::Receipts);
    struct Case {
        RegisterQuery q;
        QStringList dates;
    };
    // The first case has no condition and lists all three dates newest first. 东批 matches only 华东批发
    // (2 rows), and account 现金 leaves out 现金现金. With the date flag set, both ends of the range are
    // included. A quote, a bare % or an appended clause each find no row, so the text is matched
    // literally.
    const QList<Case> cases{
        {{}, {u"2026-12-10"_s, u"2026-12-01"_s, u"2026-11-20"_s}},
        {{u"东批"_s, {}, false, {}, {}}, {u"2026-12-01"_s, u"2026-11-20"_s}},
        {{{}, u"现金"_s, false, {}, {}}, {u"2026-12-01"_s}},
        {{u"批发"_s, {}, true, QDate(2026, 12, 1), QDate(2026, 12, 10)}, {u"2026-12-10"_s, u"2026-12-01"_s}},
        {{u"' or '1'='1"_s, {}, false, {}, {}}, {}},
        {{u"%"_s, {}, false, {}, {}}, {}},
        {{{}, u"现金' or [金额]>0 --"_s, false, {}, {}}, {}},
    };
    for (const Case& c : cases) {
        QStringList dates;
        // Only the first ten characters are kept, because an engine may return the date with a
        // time part.
        for (const QString& d : rows(registerQueryStatement(receipts, c.q), u"日期"_s))
            dates << d.left(10);
        EXPECT_EQ(dates, c.dates) << c.q.party.toStdString() << " / " << c.q.account.toStdString();
    }
    const RegisterSpec& deposits = registerSpec(CashRegister::Deposits);
    // The period statement lists newest first, so 李四 comes before 张三.
    EXPECT_EQ(rows(registerPeriodStatement(deposits, QDate(2026, 12, 1), QDate(2026, 12, 31)), u"存款人"_s),
              (QStringList{u"李四"_s, u"张三"_s}));
    // A period whose first day is after its last gives no rows instead of an error.
    EXPECT_TRUE(rows(registerPeriodStatement(deposits, QDate(2026, 12, 31), QDate(2026, 12, 1)), u"存款人"_s).isEmpty());
    // Receipts offer cash ahead of the bank accounts, while deposits offer the bank accounts
    // alone.
    EXPECT_EQ(registerAccounts(db(), receipts), (QStringList{u"现金"_s, u"工商银行"_s, u"农业银行"_s}));
    EXPECT_EQ(registerAccounts(db(), deposits), (QStringList{u"工商银行"_s, u"农业银行"_s}));
    EXPECT_EQ(registerParties(db(), registerSpec(CashRegister::Payments)), (QStringList{u"一厂"_s, u"二厂"_s}));
}

// Not run per engine: registerCellValue either returns a value or returns nothing and fills the
// refusal text.
TEST(CashRegisterValues, AmountsAndDatesAreChecked)
{
    struct Case {
        const char16_t* field;
        const char16_t* text;
        std::optional<QVariant> value;
    };
    // Amounts are trimmed and an empty amount becomes a null value. Exponent notation is refused,
    // and 99999999.99 is the largest amount accepted. A date is written back zero-padded, and
    // remarks pass through unchanged.
    const QList<Case> cases{
        {u"金额", u"12.5", QVariant(12.5)},
        {u"金额", u" -3 ", QVariant(-3.0)},
        {u"金额", u"", QVariant()},
        {u"金额", u"abc", std::nullopt},
        {u"金额", u"1e5", std::nullopt},
        {u"金额", u"99999999.99", QVariant(99999999.99)},
        {u"金额", u"100000000", std::nullopt},
        {u"日期", u"2026-12-01", QVariant(u"2026-12-01"_s)},
        {u"日期", u"2026-1-5", QVariant(u"2026-01-05"_s)},
        {u"日期", u"2026-02-30", std::nullopt},
        {u"日期", u"明天", std::nullopt},
        {u"备注", u"' or 1=1", QVariant(u"' or 1=1"_s)},
    };
    for (const Case& c : cases) {
        QString refusal;
        const auto v = registerCellValue(QString::fromUtf16(c.field), QString::fromUtf16(c.text), &refusal);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (v && c.value) {
            EXPECT_EQ(*v, *c.value) << QString::fromUtf16(c.text).toStdString();
        } else if (!v) {
            EXPECT_FALSE(refusal.isEmpty());
        }
    }
    // a refusal quotes at most 30 characters of what was typed
    QString refusal;
    // 5000 digits are not a date; the refusal keeps the first 30 and then an ellipsis.
    EXPECT_FALSE(registerCellValue(u"日期"_s, QString(5000, u'9'), &refusal));
    EXPECT_EQ(refusal, u"“"_s + QString(30, u'9') + u"…”不是有效的日期！"_s);
}

// Entry through the grid: 添加 starts a row for the operator dated today, Enter walks the
// columns and from 备注 into a new row, the row left is saved; refused values are not
// written; of two identical rows one is edited and one deleted.
TEST_P(CashRegistersTest, ReceiptsEntryEditAndDelete)
{
    open<Tfrmsk>(u"N87"_s, [&](Tfrmsk* w) {
        RegisterGrid* g = w->ui->DBGrid1;
        EXPECT_EQ(w->windowTitle(), u"收款管理"_s);
        // The receipts list opens newest first, with a count footer of 3 and an amount footer of
        // 170.5.
        EXPECT_EQ(column(w->ADOQuery1, u"日期"_s), (QStringList{u"2026-12-10"_s, u"2026-12-01"_s, u"2026-11-20"_s}));
        EXPECT_EQ(g->pickList(u"收款账号"_s), (QStringList{u"现金"_s, u"工商银行"_s, u"农业银行"_s}));
        EXPECT_EQ(g->pickList(u"客户"_s), (QStringList{u"华东批发"_s, u"西城批发"_s}));
        EXPECT_EQ(g->footerText(0), u"3"_s);
        EXPECT_EQ(g->footerText(1), u"170.5"_s);

        // 添加 puts the cursor on the first column of a new row filled in with the operator and the
        // date the fixture treats as today.
        w->ui->ToolButton1->click();
        EXPECT_EQ(g->currentColumn(), 0);
        EXPECT_EQ(w->ADOQuery1->fieldByName(u"操作员"_s).asString(), u"店员甲"_s);
        EXPECT_EQ(w->ADOQuery1->fieldByName(u"日期"_s).asString(), u"2026-12-14"_s);
        type(g, u"客户"_s, u"华东批发"_s);
        pressEnter(g);
        EXPECT_EQ(g->currentColumn(), 1);
        // Each refused value adds one message and leaves the cell as it was; the accepted 88
        // follows.
        type(g, u"金额"_s, u"abc"_s);                  // refused
        type(g, u"金额"_s, u"88"_s);
        type(g, u"日期"_s, u"2026-13-01"_s);           // refused
        // Five presses walk from column 1 to column 6, 备注.
        for (int i = 1; i < 6; ++i)
            pressEnter(g);
        EXPECT_EQ(g->currentColumn(), 6);               // 备注
        pressEnter(g);                                   // a new row; the first is saved
        // Three old rows plus the saved one plus the newly started one make 5.
        EXPECT_EQ(w->ADOQuery1->recordCount(), 5);
        EXPECT_EQ(g->currentColumn(), 0);
        EXPECT_EQ(w->ADOQuery1->fieldByName(u"操作员"_s).asString(), u"店员甲"_s);
        type(g, u"客户"_s, u"华东批发"_s);
        type(g, u"金额"_s, u"88"_s);
        w->ui->ToolButton6->click();                         // 显示全部 saves it first
        EXPECT_EQ(g->footerText(0), u"5"_s);
        // 170.5 + 88 + 88 = 346.5 over the five rows.
        EXPECT_EQ(g->footerText(1), u"346.5"_s);

        // two identical rows: one changed, then one deleted
        ASSERT_TRUE(w->ADOQuery1->locate(u"金额"_s, 88.0));
        type(g, u"备注"_s, u"改过"_s);
        // Moving to the other 88 row saves the remark on the first. The first delete is answered
        // No and the second Yes, so exactly one 88 row goes.
        w->ADOQuery1->next();
        ui.answerNext(MsgAnswer::No);
        w->ui->ToolButton12->click();
        ui.answerNext(MsgAnswer::Yes);
        w->ui->ToolButton12->click();
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"“abc”不是有效的数值！"_s, u"“2026-13-01”不是有效的日期！"_s,
                                          u"确实要删除当前记录吗？"_s, u"确实要删除当前记录吗？"_s}));
    // Of the two 88 rows one remains, and it carries the remark, leaving 5 − 1 = 4 rows.
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [金额]=88"_s), 1);
    EXPECT_EQ(value(u"select [备注] from [收款管理] where [金额]=88"_s).toString(), u"改过"_s);
    EXPECT_EQ(count(u"select count(*) from [收款管理]"_s), 4);
}

// A row edited in the grid while another desk deletes it: leaving the row, a title click
// or a query says it is gone in the system's words; nothing is stored and nothing stays pending. The
// list is read again without the row (and with what the other desk added), and the query
// goes on to list what it asks for.
TEST_P(CashRegistersTest, AnEditOfAReceiptDeletedMeanwhileIsRefusedAndTheListReadAgain)
{
    // A second connection to the same database, used to delete and add rows behind the window's
    // back.
    const std::unique_ptr<Database> otherDesk = database->openAnother();
    const auto editors = [](RegisterGrid* g) {
        // Deferred deletes are flushed first, so a closed editor still awaiting deletion is not
        // counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return g->view()->viewport()->findChildren<QLineEdit*>().size();
    };
    const struct {
        const char* how;
        bool inCellEditor;   // typed into the cell's editor, left open
        std::function<void(Tfrmsk*)> save;
        QString listedCustomer;   // the one customer listed afterwards; empty: every row
    } cases[] = {
        {"another row clicked", true,
         [](Tfrmsk* w) { w->ui->DBGrid1->view()->setCurrentIndex(w->ui->DBGrid1->model()->index(1, 0)); }, {}},
        {"title clicked", false, [](Tfrmsk* w) { emit w->ui->DBGrid1->header()->sectionClicked(1); }, {}},
        {"查询", false,
         [this](Tfrmsk* w) {
             // The handler is queued before 查询 is clicked, so it runs on the dialog that click
             // opens and asks for 路人 only.
             next<TfrmskFind>([](TfrmskFind* d) {
                 d->ui->Edit1->setEditText(u"路人"_s);
                 d->ui->BitBtn1->click();
             });
             w->ui->ToolButton5->click();
         },
         u"路人"_s},
    };
    open<Tfrmsk>(u"N87"_s, [&](Tfrmsk* w) {
        RegisterGrid* g = w->ui->DBGrid1;
        int n = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            ui.clear();
            w->ADOQuery1->first();
            // The edited row is identified by qm_key, so its absence can be checked after the
            // reload.
            const QVariant key = w->ADOQuery1->currentValue(w->ADOQuery1->fieldIndex(u"qm_key"_s));
            // In this case the text sits uncommitted in an open editor, so leaving the row must
            // commit it and meet the deletion.
            if (c.inCellEditor) {
                const QModelIndex cell = g->model()->index(0, g->columnIndex(u"备注"_s));
                g->view()->setCurrentIndex(cell);
                g->view()->edit(cell);
                ASSERT_EQ(editors(g), 1);
                g->view()->viewport()->findChild<QLineEdit*>()->setText(u"改过"_s);
            } else {
                type(g, u"备注"_s, u"改过"_s);
            }
            // Each case adds a row dated the 1st, 2nd or 3rd, so this pass's addition can be
            // located apart from earlier ones.
            const QString added = u"2026-12-0%1"_s.arg(++n);
            otherDesk->exec(u"delete from [收款管理] where [qm_key]=?"_s, {key});
            otherDesk->exec(u"insert into [收款管理] ([客户],[金额],[日期]) values ('路人',1,?)"_s, {added});
            c.save(w);
            EXPECT_EQ(ui.messages(), QStringList{u"没有找到要修改的记录，它可能已被删除！"_s});
            EXPECT_EQ(w->ADOQuery1->state(), DataSet::State::Browse);
            EXPECT_FALSE(w->ADOQuery1->locate(u"qm_key"_s, key));
            EXPECT_TRUE(w->ADOQuery1->locate(u"日期"_s, added));
            // The footer must match the stored rows: every row after a plain reload, or just the
            // 路人 rows after the query.
            const qint64 rows = c.listedCustomer.isEmpty()
                                  ? count(u"select count(*) from [收款管理]"_s)
                                  : value(u"select count(*) from [收款管理] where [客户]=?"_s, {c.listedCustomer})
                                        .toLongLong();
            EXPECT_EQ(g->footerText(0), QString::number(rows));
            if (!c.listedCustomer.isEmpty()) {
                EXPECT_EQ(column(w->ADOQuery1, u"客户"_s).filter(c.listedCustomer).size(), rows);
            }
            // The view's current row must follow the dataset's record after the reload.
            EXPECT_EQ(g->view()->currentIndex().row(), w->ADOQuery1->recNo());
            EXPECT_EQ(editors(g), 0);
        }
    });
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [备注]='改过'"_s), 0);
    // Three deletions and three additions leave the seeded count of 3, and no row kept the remark.
    EXPECT_EQ(count(u"select count(*) from [收款管理]"_s), 3);
}

// The cell editors: a drop-down of the pick list on the account column, a line box
// elsewhere; Enter in either stores the text and walks on, from the last column into a
// new row.
TEST_P(CashRegistersTest, CellEditorsStoreTheTextAndEnterWalksOn)
{
    open<Tfrmsk>(u"N87"_s, [&](Tfrmsk* w) {
        RegisterGrid* g = w->ui->DBGrid1;
        w->ui->ToolButton1->click();
        // This flushes the previous editor's deletion, opens an editor on the current record's
        // cell, and returns the first direct child of the viewport that is a combo box or a line
        // box.
        const auto editorIn = [&](const QString& field) -> QWidget* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QModelIndex cell = g->model()->index(w->ADOQuery1->recNo(), g->columnIndex(field));
            g->view()->setCurrentIndex(cell);
            g->view()->edit(cell);
            const auto editors = g->view()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* e : editors)
                if (qobject_cast<QComboBox*>(e) || qobject_cast<QLineEdit*>(e))
                    return e;
            return nullptr;
        };
        auto* box = qobject_cast<QComboBox*>(editorIn(u"收款账号"_s));
        ASSERT_NE(box, nullptr);
        // The combo box holds the same three accounts as the pick list.
        EXPECT_EQ(box->count(), 3);
        box->setEditText(u"农业银行"_s);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(w->ADOQuery1->fieldByName(u"收款账号"_s).asString(), u"农业银行"_s);
        // Enter stored the edit text and moved to the column after 收款账号.
        EXPECT_EQ(g->currentColumn(), 3);

        auto* line = qobject_cast<QLineEdit*>(editorIn(u"备注"_s));
        ASSERT_NE(line, nullptr);
        line->setText(u"月底结清"_s);
        QTest::keyClick(line, Qt::Key_Return);
        // Enter from the last column saved the row and started another: 3 + 1 + 1 = 5.
        EXPECT_EQ(w->ADOQuery1->recordCount(), 5);
        EXPECT_EQ(g->currentColumn(), 0);
    });
    EXPECT_EQ(count(u"select count(*) from [收款管理] where [收款账号]='农业银行' and [备注]='月底结清' "
                    "and [操作员]='店员甲'"_s),
              1);
}

// The receipts and payments queries through their dialogs, hostile text included, and the
// export titles.
TEST_P(CashRegistersTest, ReceiptsAndPaymentsQueries)
{
    open<Tfrmsk>(u"N87"_s, [&](Tfrmsk* w) {
        next<TfrmskFind>([&](TfrmskFind* d) {
            // The customer box lists the two wholesalers, and the account box starts with cash.
            EXPECT_EQ(d->ui->Edit1->count(), 2);
            EXPECT_EQ(d->ui->ComboBox1->itemText(0), u"现金"_s);
            EXPECT_FALSE(d->ui->CheckBox1->isChecked());
            d->ui->Edit1->setEditText(u"华东"_s);
            d->ui->CheckBox1->setChecked(true);
            d->ui->DateTimePicker1->setDate(QDate(2026, 11, 1));
            d->ui->DateTimePicker2->setDate(QDate(2026, 11, 30));
            checkFitsAndShoot(d);   // while it shows: 确定 closes it
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton5->click();
        // Only the 20.0 receipt is from 华东 and dated in November.
        EXPECT_EQ(column(w->ADOQuery1, u"金额"_s), QStringList{u"20"_s});
        next<TfrmskFind>([&](TfrmskFind* d) {
            d->ui->Edit1->setEditText(u"' or '1'='1"_s);
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton5->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        // The list is empty, so this export has nothing to write and the title checked after the
        // window closes comes from the later export.
        w->ui->ToolButton8->click();   // nothing to export
        // BitBtn2 closes the dialog and the list stays as it was, still empty.
        next<TfrmskFind>([&](TfrmskFind* d) { d->ui->BitBtn2->click(); });
        w->ui->ToolButton5->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        w->ui->ToolButton6->click();
        w->ui->ToolButton8->click();
    });
    EXPECT_EQ(ui.lastSheet().afterAutofit.value(0).text, u"收款管理表"_s);

    open<Tfrmfk>(u"N88"_s, [&](Tfrmfk* w) {
        EXPECT_EQ(w->ui->DBGrid1->pickList(u"供应商"_s), (QStringList{u"一厂"_s, u"二厂"_s}));
        w->ui->ToolButton1->click();
        type(w->ui->DBGrid1, u"供应商"_s, u"一厂"_s);
        type(w->ui->DBGrid1, u"金额"_s, u"66"_s);
        type(w->ui->DBGrid1, u"付款账号"_s, u"农业银行"_s);
        next<TfrmfkFind>([&](TfrmfkFind* d) {
            d->ui->ComboBox1->setEditText(u"农业银行"_s);
            checkFitsAndShoot(d);   // while it shows: 确定 closes it
            d->ui->BitBtn1->click();
        });
        // The payments register starts empty, so finding 一厂 here shows the typed row was stored
        // before the query ran.
        w->ui->ToolButton5->click();
        EXPECT_EQ(column(w->ADOQuery1, u"供应商"_s), QStringList{u"一厂"_s});
        w->ui->ToolButton8->click();
        checkFitsAndShoot(w);
    });
    EXPECT_EQ(ui.lastSheet().afterAutofit.value(0).text, u"付款管理表"_s);
    // The stored payment carries the operator that 添加 filled in.
    EXPECT_EQ(value(u"select [操作员] from [付款管理]"_s).toString(), u"店员甲"_s);
}

// Deposits and withdrawals: no operator on a new row, the period query shared by both, a
// period whose first day is after its last showing nothing.
TEST_P(CashRegistersTest, DepositsAndWithdrawalsByPeriod)
{
    open<Tfrmck>(u"nc"_s, [&](Tfrmck* w) {
        EXPECT_EQ(w->ui->DBGrid1->pickList(u"存入账号"_s), (QStringList{u"工商银行"_s, u"农业银行"_s}));
        // The first footer here is the amount total, 500 + 300.
        EXPECT_EQ(w->ui->DBGrid1->footerText(0), u"800"_s);
        next<Tfrmcqfind>([&](Tfrmcqfind* d) {
            // The start date defaults to today.
            EXPECT_EQ(d->ui->dt1->date(), QDate(2026, 12, 14));
            d->ui->dt1->setDate(QDate(2026, 12, 6));
            d->ui->dt2->setDate(QDate(2026, 12, 31));
            checkFitsAndShoot(d);   // while it shows: 确定 closes it
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton5->click();
        // Only the deposit on the 12th is inside the 6th to 31st.
        EXPECT_EQ(column(w->ADOQuery1, u"存款人"_s), QStringList{u"李四"_s});
        next<Tfrmcqfind>([&](Tfrmcqfind* d) {
            d->ui->dt1->setDate(QDate(2026, 12, 31));
            d->ui->dt2->setDate(QDate(2026, 12, 1));
            d->ui->BitBtn1->click();
        });
        w->ui->ToolButton5->click();
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        // With no current record, delete raises no question, which the empty message list below
        // confirms.
        w->ui->ToolButton12->click();   // nothing to delete: nothing asked
        checkFitsAndShoot(w);
    });
    open<Tfrmqk>(u"nq"_s, [&](Tfrmqk* w) {
        EXPECT_TRUE(w->ADOQuery1->isEmpty());
        w->ui->ToolButton1->click();
        type(w->ui->DBGrid1, u"金额"_s, u"120"_s);
        type(w->ui->DBGrid1, u"取款人"_s, u"王五"_s);
        EXPECT_EQ(w->ui->DBGrid1->footerText(0), u"120"_s);
        checkFitsAndShoot(w);   // while it shows: 退出 closes it
        w->ui->ToolButton11->click();   // 退出 saves the row being edited
    });
    EXPECT_EQ(ui.messages(), QStringList{});
    EXPECT_EQ(value(u"select [取款人] from [取款管理]"_s).toString(), u"王五"_s);
    // The new withdrawal row was dated today without the date being typed.
    EXPECT_EQ(value(u"select [日期] from [取款管理]"_s).toString().left(10), u"2026-12-14"_s);
    EXPECT_EQ(count(u"select count(*) from [取款管理] where [金额]=120"_s), 1);
}

// Each TEST_P runs once per engine returned by testEngines, named through engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, CashRegistersTest, ::testing::ValuesIn(testEngines()),
                         qm::test::engineParamName);

} // namespace
} // namespace qm::test
