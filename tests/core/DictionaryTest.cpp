/*
 * Drives the dictionary windows through their buttons against a fresh database for each test, once
 * for every engine that testEngines() lists. Each test builds a TestShop with a data folder,
 * captured message services, a data module and a database connected to it. Most windows share one
 * add, refuse, save, cancel, edit and delete pattern, so a table of SimpleCase rows feeds a single
 * scenario, runSimpleDictionary. The DictionaryWindowTest cases cover the rest: the size-set grid,
 * supplier short codes, discount limits, barcode rules, pending rows, rows deleted meanwhile,
 * model rules, printing and the settings menu. Buttons are found by object name: BitBtn1 is 添加, 2
 * 修改, 3 删除, 4 保存, 5 取消 and 6 closes, while BitBtn7 prints or refreshes depending on the window.
 */
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/platform/SkinEngine.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dictionaries/BasicTypeDlg.h"
#include "core/ui/dictionaries/DanWeiDlg.h"
#include "core/ui/dictionaries/DepSetDlg.h"
#include "core/ui/dictionaries/DictionaryOpeners.h"
#include "core/ui/dictionaries/GhsDlg.h"
#include "core/ui/dictionaries/KuanShiDlg.h"
#include "core/ui/dictionaries/PinPaiDlg.h"
#include "core/ui/dictionaries/SetAreaDlg.h"
#include "core/ui/dictionaries/SetPostionDlg.h"
#include "core/ui/dictionaries/SetProvider.h"
#include "core/ui/dictionaries/TuiXiaoYuanDlg.h"
#include "core/ui/dictionaries/TypeDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/dictionaries/bdTypeDlg.h"
#include "core/ui/dictionaries/pfsDlg.h"
#include "core/ui/dictionaries/settxmDlg.h"
#include "core/ui/dictionaries/szTypedlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StockItem.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::Engine;
using qm::MsgAnswer;
using qm::MsgIcon;

namespace {

// Finds a descendant by object name and throws instead of returning null, so a renamed or missing
// control fails the test with its name rather than a null dereference; W defaults to QWidget for
// callers that only need a widget.
template <class W = QWidget>
W* child(const QWidget* window, const QString& name)
{
    W* w = window->findChild<W*>(name);
    if (!w)
        throw std::runtime_error("no control " + name.toStdString());
    return w;
}

// Shorthand for the toolbar buttons, which every step looks up again by name instead of keeping
// pointers across steps.
QPushButton* button(const QWidget* window, const QString& name)
{
    return child<QPushButton>(window, name);
}

// Sets a control's text as typing would end up, with the change signals a typist causes.
void typeInto(QWidget* control, const QString& text)
{
    // The three control kinds are checked in turn and anything else throws, so a case that names a
    // label or a button as an entry box fails at once instead of silently typing nothing.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
    else
        throw std::runtime_error("not an entry control");
}

// Mirrors typeInto control by control, so a test can compare what a box shows with what was typed,
// for example after 取消 brings back the stored row.
QString textOf(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    throw std::runtime_error("not an entry control");
}

// Counts rows through qm::db() directly, apart from any window's query, so a test can tell a row
// written to the table from one that is only pending on screen.
int rowCount(const QString& table)
{
    return qm::db().scalar(u"select count(*) from ["_s + table + u']').toInt();
}

// Every field of the rows whose field holds the value, as text.
QList<QMap<QString, QString>> rowsWhere(const QString& table, const QString& field, const QVariant& value)
{
    // The value is bound as a parameter, so texts such as kQuoted, with quotes and an SQL comment,
    // are matched exactly as stored text.
    qm::DataSet ds;
    ds.setSql(u"select * from ["_s + table + u"] where ["_s + field + u"]=?"_s, {value});
    ds.open();
    QList<QMap<QString, QString>> rows;
    // Each field is kept as its displayText, so numbers compare as text: a discount stored as 1 is
    // read back as "1".
    for (ds.first(); !ds.eof(); ds.next()) {
        QMap<QString, QString> row;
        for (const QString& f : ds.fieldNames())
            row.insert(f, ds.fieldByName(f).displayText());
        rows.append(row);
    }
    return rows;
}

// Reads the horizontal header captions in column order, which is the order the case tables list
// their titles.
QStringList gridTitles(const QTableView* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

using qm::test::saveScreenshot;

// A fresh data folder and database handed to the data module; the windows made on it
// go with it.
struct TestShop {
    // Members are built in declaration order (home, ui, dm, then t from the engine), so the data
    // folder and message capture exist before the data module takes over the connection that t
    // releases.
    explicit TestShop(Engine engine) : t(engine)
    {
        dm.useConnection(t.release());
        ui.clear();   // the data module's report of the missing database file
    }
    // Forms go first, while the data module still has its connection, and only then is the
    // connection dropped; the members then go in reverse order, with the database before the data
    // module and the home folder last.
    ~TestShop()
    {
        qm::destroyAllForms();
        dm.useConnection(nullptr);
    }
    qm::test::TestHome home;
    qm::test::ScopedServices ui;
    TDataModule1 dm;
    qm::test::TestDatabase t;
};

// Each test gets its own TestShop built from the engine parameter; ui is only a short name for the
// shop's captured services.
class DictionaryWindowTest : public ::testing::TestWithParam<Engine> {
protected:
    TestShop shop{GetParam()};
    qm::test::ScopedServices& ui = shop.ui;
};

// Captures the address of a window's global pointer and hands its value to ensureForm only when
// called, so the case tables can be built before any window exists and each call sees what the
// global holds at that moment.
template <class T>
std::function<qm::DictionaryForm*()> opener(T** global)
{
    return [global] { return qm::ensureForm(*global); };
}

// One box to type into, the table column the text should land in, and the text itself.
struct Entry {
    QString control;
    QString field;
    QString typed;
};

// Describes one window for runSimpleDictionary. The first entry is the key: it is used to find the
// saved row and it takes the renamed text. blankControl with blankText is typed after a full fill
// to get the 保存 refusal blankMessage. saved and savedIcon give the message after a good save.
// deleteQuestion and deleteIcon give the 删除 prompt.
struct SimpleCase {
    std::string name;
    std::function<qm::DictionaryForm*()> open;
    QString caption;
    QString table;
    QStringList titles;
    QString closeCaption;
    QList<Entry> entries;       // the first one is renamed and finds the row
    QString renamed;
    QString uniqueControl;      // the box of the key the database keeps unique, if any
    QString blankControl;       // a check of 保存: this box with this text is refused
    QString blankText;
    QString blankMessage;
    MsgIcon blankIcon;
    QString saved;              // empty: none
    MsgIcon savedIcon;
    QString deleteQuestion;
    MsgIcon deleteIcon;
    QList<std::pair<QString, QString>> newRowShows;   // box and text of a new row
    // True for windows whose first box stays enabled but read-only while browsing instead of being
    // disabled; entryLocked then casts that box to QLineEdit, so such a case's first control must
    // be a line edit.
    bool readOnlyWhileBrowsing = false;
};

// The success message most windows show after 保存; the trader windows and the size sets show none.
const QString kDone = u"执行当前操作成功！"_s;
// What a person might type: quotes and an SQL comment are text like any other.
const QString kQuoted = u"O'Neil -- 红\"蓝"_s;

QList<SimpleCase> simpleCases()
{
    // Windows with a name in DBEdit1 and a code in DBEdit2. The code "0'1" also carries a quote,
    // and the refused name is a space, a NUL character and a space, so blanks around an embedded
    // NUL must count as no name. The name box is also the unique one.
    auto nameAndCode = [](std::string name, std::function<qm::DictionaryForm*()> open, QString caption,
                          QString table, QString nameField, QStringList titles, QString message,
                          QString question) {
        return SimpleCase{name, open, caption, table, titles, u"退出"_s,
                          {{u"DBEdit1"_s, nameField, kQuoted}, {u"DBEdit2"_s, u"代码"_s, u"0'1"_s}},
                          u"改名--"_s, u"DBEdit1"_s, u"DBEdit1"_s, u" "_s + QChar(0) + u" "_s, message,
                          MsgIcon::Warning, kDone, MsgIcon::Information, question, MsgIcon::Question, {}};
    };
    // Windows with a single name box. The refused text is a space and a tab. unique decides
    // whether the duplicate-name step runs at all: Units passes false.
    auto nameOnly = [](std::string name, std::function<qm::DictionaryForm*()> open, QString caption,
                       QString table, QString field, QString message, QString question, bool unique) {
        return SimpleCase{name, open, caption, table, {field}, u"退出"_s, {{u"DBEdit1"_s, field, kQuoted}},
                          u"改名--"_s, unique ? u"DBEdit1"_s : QString(), u"DBEdit1"_s, u" \t"_s, message,
                          MsgIcon::Warning, kDone, MsgIcon::Information, question, MsgIcon::Question, {}};
    };
    // Suppliers and wholesalers: nine columns, with 编号 in DBEdit1 as the key, renamed to G02. The
    // name in DBEdit2 is the unique box. A code of a space and an ideographic space is refused
    // with codeMessage. No success message follows a save, a new row shows 1 in the discount box,
    // and the key box is read-only rather than disabled while browsing.
    auto trader = [](std::string name, std::function<qm::DictionaryForm*()> open, QString caption,
                     QString table, QString nameField, QString discountField, QString codeMessage) {
        return SimpleCase{name, open, caption, table,
                          {u"编号"_s, nameField, discountField, u"电话"_s, u"地址"_s, u"联系人"_s, u"开户行"_s,
                           u"账号"_s, u"备注"_s},
                          u"关闭"_s,
                          {{u"DBEdit1"_s, u"编号"_s, u"G'01--"_s}, {u"DBEdit2"_s, nameField, kQuoted},
                           {u"DBEdit3"_s, u"联系人"_s, u"张三"_s}, {u"DBEdit4"_s, u"电话"_s, u"0571-1234"_s},
                           {u"DBEdit5"_s, u"地址"_s, u"西湖路'1号"_s}, {u"DBEdit6"_s, u"开户行"_s, u"工行"_s},
                           {u"DBEdit7"_s, u"账号"_s, u"6222"_s}, {u"DBEdit8"_s, discountField, u"0.85"_s},
                           {u"DBMemo1"_s, u"备注"_s, u"第一行;--\n第二行'"_s}},
                          u"G02"_s, u"DBEdit2"_s, u"DBEdit1"_s, u" \u3000"_s, codeMessage, MsgIcon::Warning,
                          QString(), MsgIcon::Information, u"是否确定删除当前记录？"_s, MsgIcon::Question,
                          {{u"DBEdit8"_s, u"1"_s}}, true};
    };
    // The fourteen windows. Some depart from the helpers' defaults: IncomeExpenseItems refuses a
    // blank combo with an Error icon and reports success with a Warning icon, StockChangeTypes
    // refuses an empty name, and BarcodeRules keys on 顺序号 and starts a new rule with an empty item
    // combo.
    return {
        nameOnly("Departments", opener(&frmSetDep), u"部门设置"_s, u"部门设置"_s, u"部门名称"_s,
                 u"请输入部门名称！"_s, u"是否确定删除当前部门？"_s, true),
        nameAndCode("GoodsTypes", opener(&frmType), u"商品类型"_s, u"商品类型"_s, u"类别名称"_s,
                    {u"商品类型"_s, u"代码"_s}, u"请输入商品类型名称！"_s, u"是否确定删除当前商品类型？"_s),
        nameAndCode("Seasons", opener(&frmBasicType), u"季节设置"_s, u"季节"_s, u"季节名称"_s,
                    {u"季节名称"_s, u"代码"_s}, u"请输入季节名称！"_s, u"是否确定删除当前季节？"_s),
        nameAndCode("Colours", opener(&frmSetPostion), u"服装颜色"_s, u"服装颜色"_s, u"颜色名称"_s,
                    {u"颜色名称"_s, u"代码"_s}, u"请输入颜色名称！"_s, u"是否确定删除当前颜色？"_s),
        nameAndCode("SingleSizes", opener(&frmKuanshi), u"单一尺码设置"_s, u"尺码"_s, u"尺码名称"_s,
                    {u"尺码名称"_s, u"代码"_s}, u"请输入尺码名称！"_s, u"是否确定删除当前尺码？"_s),
        nameAndCode("Brands", opener(&frmPinpai), u"服装品牌"_s, u"品牌"_s, u"品牌名称"_s,
                    {u"品牌名称"_s, u"代码"_s}, u"请输入品牌名称！"_s, u"是否确定删除当前服装品牌？"_s),
        nameOnly("Units", opener(&frmDanwei), u"计量单位"_s, u"计量单位"_s, u"计量单位名称"_s,
                 u"请输入计量单位名称！"_s, u"是否确定删除当前计量单位？"_s, false),
        nameOnly("Salesmen", opener(&frTuixiaoyuan), u"推销员设置"_s, u"推销员"_s, u"姓名"_s, u"请输入姓名！"_s,
                 u"是否确定删除当前推销员？"_s, true),
        SimpleCase{"BankAccounts", opener(&frmSetZh), u"账号设置"_s, u"账号管理"_s, {u"开户行"_s, u"账号"_s},
                   u"退出"_s, {{u"DBEdit1"_s, u"开户行"_s, kQuoted}, {u"DBEdit2"_s, u"账号"_s, u"6222--'"_s}},
                   u"农行"_s, QString(), u"DBEdit1"_s, u"   "_s, u"请输入开户行！"_s, MsgIcon::Warning, kDone,
                   MsgIcon::Information, u"是否确定删除当前记录？！"_s, MsgIcon::Question, {}},
        trader("Suppliers", opener(&frmGhs), u"供货商设置"_s, u"供应商"_s, u"供应商名称"_s, u"进货折扣"_s,
               u"请输入供应商编号！"_s),
        trader("Wholesalers", opener(&frmpfs), u"批发商设置"_s, u"批发商"_s, u"批发商名称"_s, u"发货折扣"_s,
               u"请输入批发商编号！"_s),
        SimpleCase{"IncomeExpenseItems", opener(&frmSztype), u"收支类型设置"_s, u"收支类型"_s,
                   {u"收支项目"_s, u"收支类型"_s}, u"退出"_s,
                   {{u"DBEdit1"_s, u"类型名称"_s, kQuoted}, {u"DBComboBox1"_s, u"所属项目"_s, u"支出"_s}},
                   u"房租"_s, QString(), u"DBComboBox1"_s, u" "_s, u"收支项目和收支类型必须填写！"_s,
                   MsgIcon::Error, u"操作成功！"_s, MsgIcon::Warning, u"确定要删除当前记录吗？"_s,
                   MsgIcon::Warning, {}},
        SimpleCase{"StockChangeTypes", opener(&frmbdType), u"库存变动类型设置"_s, u"变动类型"_s,
                   {u"名称"_s, u"出入库"_s}, u"退出"_s,
                   {{u"DBEdit1"_s, u"名称"_s, kQuoted}, {u"DBComboBox1"_s, u"出入库"_s, u"入库"_s}}, u"报损"_s,
                   u"DBEdit1"_s, u"DBEdit1"_s, u""_s, u"名称和出入库类型必须填写！"_s, MsgIcon::Error,
                   u"操作成功！"_s, MsgIcon::Warning, u"确定要删除当前记录吗？"_s, MsgIcon::Warning, {}},
        SimpleCase{"BarcodeRules", opener(&frmSettxm), u"条形码规则设置"_s, u"条码规则"_s,
                   {u"顺序号"_s, u"项目名"_s, u"位置号"_s, u"宽度"_s, u"自定义内容"_s}, u"退出"_s,
                   {{u"DBEdit1"_s, u"顺序号"_s, u"1"_s}, {u"DBComboBox1"_s, u"项目名"_s, u"产品货号"_s},
                    {u"DBEdit2"_s, u"位置号"_s, u"1"_s}, {u"DBEdit3"_s, u"宽度"_s, u"5"_s}},
                   u"2"_s, QString(), u"DBEdit3"_s, u" "_s, u"请输入宽度！"_s, MsgIcon::Warning, kDone,
                   MsgIcon::Information, u"是否确定删除当前记录？"_s, MsgIcon::Question,
                   {{u"DBComboBox1"_s, u""_s}}},
    };
}

// Pairs an engine with a case so that each combination becomes its own test instance with its own
// name.
struct EngineAndCase {
    Engine engine;
    SimpleCase c;
};

// gtest calls this to print the parameter in failure output, showing the case name and engine
// instead of the struct's raw bytes.
void PrintTo(const EngineAndCase& p, std::ostream* os)
{
    *os << p.c.name << ' ' << qm::test::engineName(p.engine);
}

// Has no members because the parameter is not a bare Engine; the test body builds its own TestShop
// from the engine it carries.
class SimpleDictionaryTest : public ::testing::TestWithParam<EngineAndCase> {};

// Runs add, a refused save, save, cancel, edit, delete through one window and looks at
// the table after each step.
void runSimpleDictionary(const SimpleCase& c, qm::test::ScopedServices& ui)
{
    // The same window object is used for the whole scenario, including the close and reopen step
    // further down.
    qm::DictionaryForm* w = c.open();
    w->show();
    EXPECT_EQ(w->windowTitle(), c.caption);
    EXPECT_EQ(gridTitles(w->grid()), c.titles);
    EXPECT_EQ(button(w, u"BitBtn6"_s)->text(), c.closeCaption);
    const QString first = c.entries.first().control;
    const QString keyField = c.entries.first().field;
    auto control = [&](const QString& name) { return child(w, name); };
    // Browsing means 添加, 修改 and 删除 are enabled and 保存 and 取消 disabled; inEdit requires the exact
    // opposite. Both check all five buttons, so a half-switched toolbar fails both.
    auto inBrowse = [&] {
        return button(w, u"BitBtn1"_s)->isEnabled() && button(w, u"BitBtn2"_s)->isEnabled()
            && button(w, u"BitBtn3"_s)->isEnabled() && !button(w, u"BitBtn4"_s)->isEnabled()
            && !button(w, u"BitBtn5"_s)->isEnabled();
    };
    auto inEdit = [&] {
        return !button(w, u"BitBtn1"_s)->isEnabled() && !button(w, u"BitBtn2"_s)->isEnabled()
            && !button(w, u"BitBtn3"_s)->isEnabled() && button(w, u"BitBtn4"_s)->isEnabled()
            && button(w, u"BitBtn5"_s)->isEnabled();
    };
    // Locked means disabled for most windows, but enabled and read-only for the trader windows.
    auto entryLocked = [&] {
        QWidget* box = control(first);
        if (!c.readOnlyWhileBrowsing)
            return !box->isEnabled();
        return box->isEnabled() && qobject_cast<QLineEdit*>(box)->isReadOnly();
    };
    // Types every entry in list order. The refused-save step calls it again so that the box
    // overwritten with the blank text gets its proper value back.
    auto fill = [&] {
        for (const Entry& e : c.entries)
            typeInto(control(e.control), e.typed);
    };
    auto click = [&](const QString& name) { button(w, name)->click(); };

    // ASSERT so that a window opening in the wrong state stops here, before every later step fails
    // for the same reason.
    ASSERT_TRUE(inBrowse());
    EXPECT_TRUE(entryLocked());
    // The table starts empty because each test works on a database of its own.
    ASSERT_EQ(rowCount(c.table), 0);

    // 删除 on an empty list asks nothing
    click(u"BitBtn3"_s);
    EXPECT_TRUE(ui.shown().isEmpty());

    // 添加: a refused save writes nothing and keeps the edit state
    click(u"BitBtn1"_s);
    ASSERT_TRUE(inEdit());
    EXPECT_FALSE(entryLocked());
    // Checked before fill so the expected texts are the window's own defaults for a new row, for
    // example 1 in a trader's discount box.
    for (const auto& [box, text] : c.newRowShows)
        EXPECT_EQ(textOf(control(box)), text) << box.toStdString();
    fill();
    // The blank text overrides one box after the full fill. For Departments this puts " \t" in
    // DBEdit1, so only the name can be the reason for the refusal.
    typeInto(control(c.blankControl), c.blankText);
    click(u"BitBtn4"_s);
    // Exactly one message is required, so a refusal also reported twice, or one followed by a
    // success message, fails here.
    ASSERT_EQ(ui.messages(), QStringList{c.blankMessage});
    EXPECT_EQ(ui.shown().last().icon, c.blankIcon);
    EXPECT_EQ(rowCount(c.table), 0);
    EXPECT_TRUE(inEdit());

    // ... and a complete row is saved as typed
    ui.clear();
    // Refills every box, including the one blanked above, so this save carries the full typed row.
    fill();
    click(u"BitBtn4"_s);
    EXPECT_EQ(ui.messages(), c.saved.isEmpty() ? QStringList() : QStringList{c.saved});
    if (!c.saved.isEmpty()) {
        EXPECT_EQ(ui.shown().last().icon, c.savedIcon);
    }
    EXPECT_TRUE(inBrowse());
    // The row is found by the key's typed text. For most windows that is kQuoted, so a match shows
    // that the quotes and the "--" were stored as plain text.
    auto rows = rowsWhere(c.table, keyField, c.entries.first().typed);
    ASSERT_EQ(rows.size(), 1);
    for (const Entry& e : c.entries)
        EXPECT_EQ(rows.first().value(e.field), e.typed) << e.field.toStdString();
    expectFitsSmallScreen(w);
    saveScreenshot(w);

    // 添加 then 取消: the new row disappears, the saved one shows again
    click(u"BitBtn1"_s);
    // The extra new row gets throwaway text; after 取消 both the table and the grid must still hold
    // only the saved row.
    typeInto(control(first), u"不要的"_s);
    click(u"BitBtn5"_s);
    EXPECT_TRUE(inBrowse());
    EXPECT_EQ(rowCount(c.table), 1);
    // The grid's own count is checked as well, because a cancelled insert could vanish from the
    // table yet linger as a row in the model.
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(textOf(control(first)), c.entries.first().typed);

    // 修改 then 取消 leaves the stored values
    click(u"BitBtn2"_s);
    // 修改 followed by 取消 must bring the key box back to the stored text and leave the stored row
    // found under its old key.
    ASSERT_TRUE(inEdit());
    typeInto(control(first), c.renamed);
    click(u"BitBtn5"_s);
    EXPECT_EQ(textOf(control(first)), c.entries.first().typed);
    EXPECT_EQ(rowsWhere(c.table, keyField, c.entries.first().typed).size(), 1);

    // 修改 then 保存
    ui.clear();
    // After this save the row is found under the new key, while the table still holds one row, so
    // the save updated the row rather than adding one.
    click(u"BitBtn2"_s);
    typeInto(control(first), c.renamed);
    click(u"BitBtn4"_s);
    EXPECT_TRUE(inBrowse());
    EXPECT_EQ(rowCount(c.table), 1);
    EXPECT_EQ(rowsWhere(c.table, keyField, c.renamed).size(), 1);

    // A second row under a name the database keeps unique is refused; nothing is written.
    if (!c.uniqueControl.isEmpty()) {
        // taken is read from the unique box of the saved row, which stays current after the edit,
        // so the new row repeats a name that is surely stored; the refusal must quote it and keep
        // the window editing.
        const QString taken = textOf(control(c.uniqueControl));
        ui.clear();
        click(u"BitBtn1"_s);
        fill();
        typeInto(control(first), c.renamed);
        typeInto(control(c.uniqueControl), taken);
        click(u"BitBtn4"_s);
        EXPECT_EQ(ui.messages(), QStringList{u"“%1”已经存在，不能重复！"_s.arg(taken)});
        EXPECT_TRUE(inEdit());
        EXPECT_EQ(rowCount(c.table), 1);
        // 取消 ends the refused row so the following steps start from browsing.
        click(u"BitBtn5"_s);
    }

    // Closing in the edit state leaves the change unsaved; the next showing drops it.
    click(u"BitBtn1"_s);
    // The window is hidden by BitBtn6 and shown again on the same object, so the unsaved new row
    // must be gone from the grid and must never have reached the table.
    typeInto(control(first), u"未保存"_s);
    click(u"BitBtn6"_s);
    EXPECT_FALSE(w->isVisible());
    w->show();
    EXPECT_TRUE(inBrowse());
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
    EXPECT_EQ(rowCount(c.table), 1);

    // 删除 asks; No keeps the row, Yes deletes it at once
    ui.clear();
    // The scripted No answers the first question only; the second 删除 below is answered Yes.
    ui.answerNext(MsgAnswer::No);
    click(u"BitBtn3"_s);
    ASSERT_EQ(ui.messages(), QStringList{c.deleteQuestion});
    EXPECT_EQ(ui.shown().last().icon, c.deleteIcon);
    EXPECT_EQ(ui.shown().last().buttons, qm::MsgButtons::YesNo);
    EXPECT_EQ(rowCount(c.table), 1);
    // Yes deletes without any further prompt, and afterwards the grid is empty and the key box
    // shows empty text.
    ui.answerNext(MsgAnswer::Yes);
    click(u"BitBtn3"_s);
    EXPECT_EQ(rowCount(c.table), 0);
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    EXPECT_EQ(textOf(control(first)), QString());
}

TEST_P(SimpleDictionaryTest, AddsSavesCancelsEditsAndDeletes)
{
    // Each combination builds its own TestShop, so the cases share no rows or windows.
    TestShop shop(GetParam().engine);
    runSimpleDictionary(GetParam().c, shop.ui);
}

// Builds the cross product with engines in the outer loop, giving one SimpleDictionaryTest
// instance per engine and window.
std::vector<EngineAndCase> engineCases()
{
    std::vector<EngineAndCase> out;
    for (Engine e : qm::test::testEngines())
        for (const SimpleCase& c : simpleCases())
            out.push_back({e, c});
    return out;
}

// Names each instance as the case name, an underscore and the engine name, for example Brands_
// followed by the engine's name.
INSTANTIATE_TEST_SUITE_P(Windows, SimpleDictionaryTest, ::testing::ValuesIn(engineCases()),
                         [](const auto& info) {
                             return info.param.c.name + "_" + qm::test::engineName(info.param.engine);
                         });

// ---------------------------------------------------------------- size sets

TEST_P(DictionaryWindowTest, SizeSetsAreTypedIntoTheGrid)
{
    // 二维表尺码设置 is edited directly in its grid instead of through entry boxes.
    TfrmSetArea* w = qm::ensureForm(frmSetArea);
    w->show();
    QTableView* grid = w->grid();
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(w->windowTitle(), u"二维表尺码设置"_s);
    // 27 columns: the name, 尺码1 to 尺码25 (so index 25 is titled 尺码25) and 默认, that is 1 + 25 + 1.
    ASSERT_EQ(model->columnCount(), 27);
    EXPECT_EQ(gridTitles(grid).first(), u"尺码名称"_s);
    EXPECT_EQ(gridTitles(grid).at(25), u"尺码25"_s);
    EXPECT_EQ(gridTitles(grid).last(), u"默认"_s);
    // the colour-only set is never listed
    EXPECT_EQ(model->rowCount(), 0);
    // The table already holds one row, the colour-only set, while the grid lists none.
    EXPECT_EQ(rowCount(u"服装尺码"_s), 1);

    // read-only while browsing
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // 添加 appends one grid row, makes its cells editable and puts focus in the grid so typing can
    // start at once.
    button(w, u"BitBtn1"_s)->click();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(w->focusWidget(), grid);

    // A cell editor keeps its text on Enter and moves to the next column.
    grid->setCurrentIndex(model->index(0, 0));
    // Opens a real cell editor so Enter goes through the editor's commit path rather than setData.
    grid->edit(model->index(0, 0));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"Men's--"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), u"Men's--"_s);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    // The remaining cells are filled through the model; 默认 in column 26 is a check box, so it is
    // set with CheckStateRole.
    model->setData(model->index(0, 1), u"S"_s);
    model->setData(model->index(0, 2), u"M"_s);
    model->setData(model->index(0, 3), u"L"_s);
    model->setData(model->index(0, 26), Qt::Checked, Qt::CheckStateRole);
    // Enter on the last column wraps to the name
    grid->setCurrentIndex(model->index(0, 26));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);

    // This window reports nothing after a good save, and the row becomes read-only again.
    button(w, u"BitBtn4"_s)->click();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_TRUE(button(w, u"BitBtn1"_s)->isEnabled());
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    const auto rows = rowsWhere(u"服装尺码"_s, u"尺码名称"_s, u"Men's--"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"尺码1"_s), u"S"_s);
    EXPECT_EQ(rows.first().value(u"尺码3"_s), u"L"_s);
    // A size cell never filled is read back as empty text.
    EXPECT_EQ(rows.first().value(u"尺码4"_s), QString());
    // the set the purchase entry offers first
    EXPECT_EQ(qm::db().scalar(u"select [尺码名称] from [服装尺码] where [默认]=true"_s).toString(), u"Men's--"_s);
    // The default set is stored as true in 默认, which the query just above relies on.
    expectFitsSmallScreen(w);
    saveScreenshot(w);
}

TEST_P(DictionaryWindowTest, SizeSetWithoutNameOrUnderATakenNameIsRefused)
{
    // 男装 is inserted beside the colour-only set, so the table starts with two rows and every
    // refusal must leave it at two.
    qm::db().exec(u"insert into [服装尺码] ([尺码名称],[尺码1]) values ('男装','S')"_s);
    TfrmSetArea* w = qm::ensureForm(frmSetArea);
    w->show();
    QAbstractItemModel* model = w->grid()->model();
    const QString refusal = u"请输入尺码信息,或者已经存在相同的尺码名称！"_s;
    // no name, blanks, a listed name, the colour-only set's name
    for (const QString& name : {QString(), u"  "_s, u"男装"_s, u"无"_s}) {
        // The four names: a null QString leaves the new row's name cell untouched, then blanks, a
        // name already listed, and 无, which the loop's own note ties to the colour-only set.
        SCOPED_TRACE(name.toStdString());
        ui.clear();
        button(w, u"BitBtn1"_s)->click();
        // The new row is the last one in the model, so the name goes into column 0 of the row at
        // rowCount() - 1.
        if (!name.isNull())
            model->setData(model->index(model->rowCount() - 1, 0), name);
        button(w, u"BitBtn4"_s)->click();
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().kind, u"messageBox"_s);
        EXPECT_EQ(ui.shown().first().text, refusal);
        EXPECT_EQ(ui.shown().first().caption, u"警告"_s);
        EXPECT_EQ(ui.shown().first().icon, MsgIcon::Warning);
        EXPECT_TRUE(button(w, u"BitBtn4"_s)->isEnabled());   // still editing
        button(w, u"BitBtn5"_s)->click();
        // 取消 after each refusal ends the pending row so the next name starts from browsing.
        EXPECT_EQ(rowCount(u"服装尺码"_s), 2);
    }
    // renaming the set to its own name is no duplicate
    ui.clear();
    // Only 尺码1 changes while the name stays 男装, which is already stored, and the save still
    // succeeds; the duplicate check leaves the row's own name out.
    button(w, u"BitBtn2"_s)->click();
    model->setData(model->index(0, 1), u"XS"_s);
    button(w, u"BitBtn4"_s)->click();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(rowsWhere(u"服装尺码"_s, u"尺码名称"_s, u"男装"_s).first().value(u"尺码1"_s), u"XS"_s);
}

TEST_P(DictionaryWindowTest, SizeSetInUseInAnyDepartmentCannotBeDeleted)
{
    qm::db().exec(u"insert into [服装尺码] ([尺码名称]) values ('男装'),('女装')"_s);
    // The stock item sits in department 分店 and names 男装, so the use check must look beyond a
    // single department.
    qm::test::StockItem(u"A1"_s).department(u"分店"_s).sizeSet(u"男装"_s).stock(0).insert(qm::db());
    TfrmSetArea* w = qm::ensureForm(frmSetArea);
    w->show();
    ASSERT_EQ(w->ADOQuery1->fieldByName(u"尺码名称"_s).asString(), u"男装"_s);
    // Queued before the click; since the refusal comes before any question, the answer is still
    // pending afterwards.
    ui.answerNext(MsgAnswer::Yes);   // not asked
    button(w, u"BitBtn3"_s)->click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().text, u"库存商品中已经用到当前尺码，不能删除！"_s);
    EXPECT_EQ(ui.shown().first().caption, u"警告"_s);
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Warning);
    EXPECT_EQ(ui.pendingAnswers(), 1);
    // Three rows remain: the colour-only set, 男装 and 女装.
    EXPECT_EQ(rowCount(u"服装尺码"_s), 3);

    // a set no stock item names goes after the question
    ui.clear();
    // Row 1 of the grid is 女装, which no stock item names, so this delete goes ahead after its
    // question.
    w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
    button(w, u"BitBtn3"_s)->click();
    EXPECT_EQ(ui.messages(), QStringList{u"是否确定删除当前尺码？"_s});
    EXPECT_EQ(ui.shown().first().icon, MsgIcon::Question);
    EXPECT_TRUE(rowsWhere(u"服装尺码"_s, u"尺码名称"_s, u"女装"_s).isEmpty());
    EXPECT_EQ(rowCount(u"服装尺码"_s), 2);
}

// ---------------------------------------------------------------- suppliers

TEST_P(DictionaryWindowTest, SupplierShortCodeFollowsTheTypedName)
{
    // The stored 简拼 is deliberately unlike anything the name would yield, so any rewrite of it
    // would show.
    qm::db().exec(u"insert into [供应商] ([编号],[供应商名称],[简拼],[进货折扣]) values ('G9','老店','自定的',0.9)"_s);
    TfrmGhs* w = qm::ensureForm(frmGhs);
    w->show();
    auto* name = child<QLineEdit>(w, u"DBEdit2"_s);
    auto* code = child<QLineEdit>(w, u"DBEdit9"_s);
    // The short-code box is hidden and the name box is read-only but enabled while browsing, as
    // the trader case's readOnlyWhileBrowsing expects.
    EXPECT_TRUE(code->isHidden());
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(name->isEnabled());

    button(w, u"BitBtn1"_s)->click();
    EXPECT_FALSE(name->isReadOnly());
    // A new supplier starts with a discount of 1.
    EXPECT_EQ(child<QLineEdit>(w, u"DBEdit8"_s)->text(), u"1"_s);
    typeInto(child(w, u"DBEdit1"_s), u"G1"_s);
    typeInto(name, u"服装店"_s);
    // The short code is filled from the name as it is typed: 服装店 gives fzd here, and 新店A gives xd
    // further down.
    EXPECT_EQ(code->text(), u"fzd"_s);
    button(w, u"BitBtn4"_s)->click();
    EXPECT_TRUE(ui.shown().isEmpty());   // no success message here
    auto row = rowsWhere(u"供应商"_s, u"编号"_s, u"G1"_s);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row.first().value(u"简拼"_s), u"fzd"_s);
    EXPECT_EQ(row.first().value(u"进货折扣"_s), u"1"_s);

    // browsing to another row writes nothing
    w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
    // Row 0 of the grid is the stored supplier 老店; simply moving to it must not write a fresh
    // short code over the stored one.
    EXPECT_EQ(name->text(), u"老店"_s);
    EXPECT_EQ(rowsWhere(u"供应商"_s, u"编号"_s, u"G9"_s).first().value(u"简拼"_s), u"自定的"_s);

    // a row whose name is not changed keeps its code
    button(w, u"BitBtn2"_s)->click();
    // Only the phone changes here, so the stored short code must stay as it is.
    typeInto(child(w, u"DBEdit4"_s), u"0571"_s);
    button(w, u"BitBtn4"_s)->click();
    row = rowsWhere(u"供应商"_s, u"编号"_s, u"G9"_s);
    EXPECT_EQ(row.first().value(u"电话"_s), u"0571"_s);
    EXPECT_EQ(row.first().value(u"简拼"_s), u"自定的"_s);

    // a changed name brings its code along
    button(w, u"BitBtn2"_s)->click();
    // The new name brings a new code, which replaces the stored one on save.
    typeInto(name, u"新店A"_s);
    button(w, u"BitBtn4"_s)->click();
    EXPECT_EQ(rowsWhere(u"供应商"_s, u"编号"_s, u"G9"_s).first().value(u"简拼"_s), u"xd"_s);
    expectFitsSmallScreen(w);
    saveScreenshot(w);
}

TEST_P(DictionaryWindowTest, SupplierKeepsTheNameAsShortCodeWhenTheCodeTablesFail)
{
    const QByteArray cacheDir = qgetenv("SPELLKEY_CACHE_DIR");
    // Points the code tables' cache at a path that cannot be used as a folder, so the short code
    // cannot be computed.
    qputenv("SPELLKEY_CACHE_DIR", "/proc/nonexistent");
    TfrmGhs* w = qm::ensureForm(frmGhs);
    w->show();
    button(w, u"BitBtn1"_s)->click();
    typeInto(child(w, u"DBEdit1"_s), u"G1"_s);
    typeInto(child(w, u"DBEdit2"_s), u"服装店"_s);
    // With no code tables the short code falls back to the whole typed name.
    EXPECT_EQ(child<QLineEdit>(w, u"DBEdit9"_s)->text(), u"服装店"_s);
    button(w, u"BitBtn4"_s)->click();
    // The saved value is put back once the save is done, before the checks, so the following tests
    // see the earlier setting again.
    qputenv("SPELLKEY_CACHE_DIR", cacheDir);
    EXPECT_EQ(rowsWhere(u"供应商"_s, u"编号"_s, u"G1"_s).first().value(u"简拼"_s), u"服装店"_s);
}

TEST_P(DictionaryWindowTest, EnterWalksTheSupplierCard)
{
    TfrmGhs* w = qm::ensureForm(frmGhs);
    w->show();
    button(w, u"BitBtn1"_s)->click();
    // Each pair names the box Enter leaves and the box that must get focus next: DBEdit7 goes on
    // to the memo, and the discount box DBEdit8 goes back to the phone box DBEdit4.
    const QList<std::pair<QString, QString>> steps{
        {u"DBEdit1"_s, u"DBEdit2"_s}, {u"DBEdit2"_s, u"DBEdit3"_s}, {u"DBEdit3"_s, u"DBEdit4"_s},
        {u"DBEdit4"_s, u"DBEdit5"_s}, {u"DBEdit5"_s, u"DBEdit6"_s}, {u"DBEdit6"_s, u"DBEdit7"_s},
        {u"DBEdit7"_s, u"DBMemo1"_s}, {u"DBEdit8"_s, u"DBEdit4"_s}};
    // The keys go to each box in turn on one pending new row; nothing is typed, so no save may be
    // triggered along the way.
    for (const auto& [from, to] : steps) {
        QTest::keyClick(child(w, from), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), child(w, to)) << from.toStdString();
    }
    // Enter never reaches a tool bar button
    EXPECT_EQ(rowCount(u"供应商"_s), 0);
    EXPECT_TRUE(ui.shown().isEmpty());
}

// A discount is a factor: 1 means none and 0 all off; anything above 1 or below 0 is
// refused (below 0 every bill priced with it would come out negative), text is no number,
// and an exponent is no number either (it would store a factor no bill can use).
TEST_P(DictionaryWindowTest, DiscountIsAFactorFromZeroToOne)
{
    struct Case {
        QString typed;
        QString message;   // empty: saved as `stored`
        MsgIcon icon;
        double stored;
    };
    // Accepted texts include surrounding spaces (" 0.5 ") and a leading dot (".9"). Refused ones
    // include "-0", which counts as below 0, exponent forms even when their value lies within
    // range, such as "5e-1", and empty text, which is quoted as “”. %1 takes the field name of the
    // window under test.
    const QList<Case> cases{{u"1"_s, {}, MsgIcon::None, 1},
                            {u" 0.5 "_s, {}, MsgIcon::None, 0.5},
                            {u"0.85"_s, {}, MsgIcon::None, 0.85},
                            {u".9"_s, {}, MsgIcon::None, 0.9},
                            {u"0"_s, {}, MsgIcon::None, 0},
                            {u"1.01"_s, u"%1不能大于1！"_s, MsgIcon::Warning, 0},
                            {u"-0.5"_s, u"%1不能小于0！"_s, MsgIcon::Warning, 0},
                            {u"-5"_s, u"%1不能小于0！"_s, MsgIcon::Warning, 0},
                            {u"-0"_s, u"%1不能小于0！"_s, MsgIcon::Warning, 0},
                            // beyond the size of the box still hears the rule of the discount
                            {u"20"_s, u"%1不能大于1！"_s, MsgIcon::Warning, 0},
                            {u"-20"_s, u"%1不能小于0！"_s, MsgIcon::Warning, 0},
                            {u"1e3"_s, u"“1e3”不是有效的数值！"_s, MsgIcon::Error, 0},
                            {u"1e308"_s, u"“1e308”不是有效的数值！"_s, MsgIcon::Error, 0},
                            {u"-1e308"_s, u"“-1e308”不是有效的数值！"_s, MsgIcon::Error, 0},
                            {u"5e-1"_s, u"“5e-1”不是有效的数值！"_s, MsgIcon::Error, 0},
                            {u"abc"_s, u"“abc”不是有效的数值！"_s, MsgIcon::Error, 0},
                            {u""_s, u"“”不是有效的数值！"_s, MsgIcon::Error, 0}};
    // Both trader windows are checked, each with the field name its messages use.
    const QList<std::pair<std::function<qm::DictionaryForm*()>, QString>> windows{
        {opener(&frmGhs), u"进货折扣"_s}, {opener(&frmpfs), u"发货折扣"_s}};
    for (const auto& [open, field] : windows) {
        qm::DictionaryForm* w = open();
        w->show();
        // The table comes from the window's own query, so both windows share one loop.
        const QString table = w->ADOQuery1->updateTable();
        for (const Case& c : cases) {
            SCOPED_TRACE((field + u' ' + c.typed).toStdString());
            ui.clear();
            // Codes and names are derived from the current row count: with an empty table the
            // first try is P0 with 名称0, and after it is saved the next try is P1. A refused try
            // writes nothing, so the following try reuses its code without a clash.
            const int before = rowCount(table);
            const QString code = u"P"_s + QString::number(before);
            button(w, u"BitBtn1"_s)->click();
            typeInto(child(w, u"DBEdit1"_s), code);
            typeInto(child(w, u"DBEdit2"_s), u"名称"_s + QString::number(before));
            typeInto(child(w, u"DBEdit8"_s), c.typed);
            button(w, u"BitBtn4"_s)->click();
            if (c.message.isEmpty()) {
                EXPECT_TRUE(ui.shown().isEmpty());
                EXPECT_EQ(rowCount(table), before + 1);
                EXPECT_DOUBLE_EQ(qm::db().scalar(u"select ["_s + field + u"] from ["_s + table + u"] where [编号]=?"_s,
                                                 {code}).toDouble(),
                                 c.stored);
                continue;
            }
            // The message is checked with the field name filled in, for example 进货折扣不能大于1！ for
            // "1.01" in the suppliers window.
            ASSERT_EQ(ui.messages(), QStringList{c.message.arg(field)});
            EXPECT_EQ(ui.shown().first().icon, c.icon);
            // After a refusal, focus goes back to the discount box so the value can be corrected.
            EXPECT_EQ(w->focusWidget(), child(w, u"DBEdit8"_s));
            EXPECT_EQ(rowCount(table), before);
            // 取消 drops the refused row, so the next case starts from browsing with an unchanged
            // row count.
            button(w, u"BitBtn5"_s)->click();
        }
    }
}

// ---------------------------------------------------------------- barcode rules

TEST_P(DictionaryWindowTest, RuleTestCutsTheCodeByEveryRuleInOrder)
{
    // The rules are inserted out of order on purpose; the test output must list them by 顺序号.
    qm::db().exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度],[自定义]) values "
                  "(3,'尺码',8,2,''),(1,'产品货号',1,5,''),(2,'颜色',6,2,''),(4,'自定义',20,3,'X'),"
                  "(5,'品牌',9,5,''),(6,'季节',1,2,'')"_s);
    TfrmSettxm* w = qm::ensureForm(frmSettxm);
    w->show();
    auto* code = child<QLineEdit>(w, u"Edit1"_s);
    auto* result = child<QPlainTextEdit>(w, u"Memo1"_s);
    struct Case {
        QString code;
        QStringList lines;
    };
    // For the first code the spaces are trimmed, leaving A12340103 at positions 1 to 9. Width 5
    // from position 1 gives A1234, 6 to 7 give 01, 8 to 9 give 03, position 20 lies past the end,
    // and 9 onward has only "3" left. For 衣A the character 衣 fills bytes 1 and 2 and A byte 3.
    const QList<Case> cases{
        // a piece past the end is empty, one reaching past the end is shorter
        {u" A12340103 "_s, {u"产品货号:A1234"_s, u"颜色:01"_s, u"尺码:03"_s, u"自定义:"_s, u"品牌:3"_s, u"季节:A1"_s}},
        // positions count GBK bytes: a Chinese character takes two
        {u"衣A"_s, {u"产品货号:衣A"_s, u"颜色:"_s, u"尺码:"_s, u"自定义:"_s, u"品牌:"_s, u"季节:衣"_s}},
    };
    // Each code is tested by pressing Enter in the code box, and the result memo holds one line
    // per rule.
    for (const Case& c : cases) {
        code->setText(c.code);
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(result->toPlainText().split(u'\n'), c.lines);
    }
    // an empty code changes nothing
    code->setText(u"  "_s);
    // A code of blanks leaves the previous result in place and shows no message.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(result->toPlainText().split(u'\n'), cases.last().lines);
    EXPECT_TRUE(ui.shown().isEmpty());
    expectFitsSmallScreen(w);
    saveScreenshot(w);

    // the next showing starts with an empty test
    w->hide();
    // Hiding and showing the same window clears both the code and the result.
    w->show();
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(result->toPlainText().isEmpty());
}

TEST_P(DictionaryWindowTest, CustomTextBoxShowsOnlyForACustomRule)
{
    // Rule 2 is a custom rule with the text Z, so the custom box shows only while it is the
    // current row.
    qm::db().exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度],[自定义]) values "
                  "(1,'产品货号',1,5,''),(2,'自定义',6,1,'Z')"_s);
    TfrmSettxm* w = qm::ensureForm(frmSettxm);
    w->show();
    auto* custom = child<QLineEdit>(w, u"DBEdit4"_s);
    auto* item = child<QComboBox>(w, u"DBComboBox1"_s);
    QTableView* grid = w->grid();
    EXPECT_FALSE(custom->isVisible());
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->text(), u"Z"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_FALSE(custom->isVisible());

    // a new rule starts with no item and no box; picking 自定义 asks for its text
    button(w, u"BitBtn1"_s)->click();
    // A new rule starts with an empty item and a hidden custom box; picking 自定义 from the combo is
    // what shows the box.
    EXPECT_EQ(item->currentText(), QString());
    EXPECT_FALSE(custom->isVisible());
    typeInto(child(w, u"DBEdit1"_s), u"3"_s);
    item->setCurrentIndex(item->findText(u"自定义"_s));
    EXPECT_TRUE(custom->isVisible());
    typeInto(child(w, u"DBEdit2"_s), u"7"_s);
    typeInto(child(w, u"DBEdit3"_s), u"2"_s);
    // Blank custom text is refused and the table keeps its two rules.
    typeInto(custom, u"  "_s);
    button(w, u"BitBtn4"_s)->click();
    EXPECT_EQ(ui.messages(), QStringList{u"您选择了自定义项目，请输入自定义内容！"_s});
    EXPECT_EQ(rowCount(u"条码规则"_s), 2);
    ui.clear();
    typeInto(custom, u"99"_s);
    typeInto(child(w, u"DBEdit3"_s), u"x"_s);   // a width must be a whole number
    button(w, u"BitBtn4"_s)->click();
    EXPECT_EQ(ui.messages(), QStringList{u"“x”不是有效的整数！"_s});
    // Both refusals leave the table as it was; the third save succeeds with the success message.
    EXPECT_EQ(rowCount(u"条码规则"_s), 2);
    ui.clear();
    typeInto(child(w, u"DBEdit3"_s), u"2"_s);
    button(w, u"BitBtn4"_s)->click();
    EXPECT_EQ(ui.messages(), QStringList{kDone});
    EXPECT_EQ(rowsWhere(u"条码规则"_s, u"顺序号"_s, 3).first().value(u"自定义"_s), u"99"_s);

    // 刷新 reads the rules again, in order
    qm::db().exec(u"insert into [条码规则] ([顺序号],[项目名]) values (0,'颜色')"_s);
    // A rule written straight to the table with order 0 appears only after BitBtn7, as the first
    // of four rows: two inserted at the start, one saved, one added now.
    button(w, u"BitBtn7"_s)->click();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), u"颜色"_s);
}

// A rule's order, place and width are whole numbers no larger than a barcode can use;
// a refused one writes nothing and keeps the rule pending.
TEST_P(DictionaryWindowTest, RuleNumbersAreWholeNumbersALayoutCanUse)
{
    // The cases run one after another on the same window, and each ends browsing, either after a
    // save or after 取消.
    TfrmSettxm* w = qm::ensureForm(frmSettxm);
    w->show();
    // The same upper bound of 999 applies to all three boxes, and a number far below zero gets the
    // same out-of-range message.
    const struct {
        QString box;
        QString field;
        QString typed;
        QString message;   // empty: saved as `stored`
        int stored;
    } cases[] = {
        {u"DBEdit1"_s, u"顺序号"_s, u" 12 "_s, {}, 12},
        {u"DBEdit2"_s, u"位置号"_s, u"999"_s, {}, 999},
        {u"DBEdit3"_s, u"宽度"_s, u"+3"_s, {}, 3},
        {u"DBEdit1"_s, u"顺序号"_s, u"1000"_s, u"“1000”超出允许的范围，大小不能超过 999！"_s, 0},
        {u"DBEdit2"_s, u"位置号"_s, u"2147483647"_s, u"“2147483647”超出允许的范围，大小不能超过 999！"_s, 0},
        {u"DBEdit3"_s, u"宽度"_s, u"-1000"_s, u"“-1000”超出允许的范围，大小不能超过 999！"_s, 0},
        {u"DBEdit3"_s, u"宽度"_s, u"1e2"_s, u"“1e2”不是有效的整数！"_s, 0},
        {u"DBEdit2"_s, u"位置号"_s, u"2.5"_s, u"“2.5”不是有效的整数！"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.field + u' ' + c.typed).toStdString());
        ui.clear();
        // The order is derived from the row count, so each saved rule is told apart by it: with no
        // rules yet the first try uses 100.
        const int before = rowCount(u"条码规则"_s);
        button(w, u"BitBtn1"_s)->click();
        // the other boxes hold a rule of their own, told apart by its order
        typeInto(child(w, u"DBEdit1"_s), QString::number(100 + before));
        typeInto(child(w, u"DBComboBox1"_s), u"颜色"_s);
        typeInto(child(w, u"DBEdit2"_s), u"1"_s);
        typeInto(child(w, u"DBEdit3"_s), u"2"_s);
        // The box under test is typed last, overwriting the filler value; for the 顺序号 cases this
        // replaces the 100 + before order.
        typeInto(child(w, c.box), c.typed);
        button(w, u"BitBtn4"_s)->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(ui.messages(), QStringList{kDone});
            ASSERT_EQ(rowCount(u"条码规则"_s), before + 1);
            // Looked up by the expected stored integer, so " 12 " must have been saved as 12 and
            // "+3" as 3.
            EXPECT_EQ(rowsWhere(u"条码规则"_s, c.field, c.stored).size(), 1);
            continue;
        }
        EXPECT_EQ(ui.messages(), QStringList{c.message});
        // After a refusal, focus goes back to the offending box.
        EXPECT_EQ(w->focusWidget(), child(w, c.box));
        EXPECT_EQ(rowCount(u"条码规则"_s), before);
        button(w, u"BitBtn5"_s)->click();
    }
}

// ---------------------------------------------------------------- the shared pieces

// While a row is pending the grid cannot move away from it: moving would post it past
// the window's checks.
TEST_P(DictionaryWindowTest, PendingRowStaysCurrentUntilSavedOrCancelled)
{
    qm::db().exec(u"insert into [品牌] ([品牌名称]) values ('甲'),('乙')"_s);
    TfrmPinpai* w = qm::ensureForm(frmPinpai);
    w->show();
    // Row 0 (甲) is edited, and its name is emptied so that the pending row would fail the window's
    // check if it were posted.
    button(w, u"BitBtn2"_s)->click();
    typeInto(child(w, u"DBEdit1"_s), u""_s);
    // The move is refused: the current row stays 0 and the stored 甲 is untouched.
    w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
    EXPECT_EQ(w->grid()->currentIndex().row(), 0);
    EXPECT_EQ(rowsWhere(u"品牌"_s, u"品牌名称"_s, u"甲"_s).size(), 1);
    // After 取消 the grid may move again, and the entry box follows to 乙.
    button(w, u"BitBtn5"_s)->click();
    w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
    EXPECT_EQ(child<QLineEdit>(w, u"DBEdit1"_s)->text(), u"乙"_s);
}

// 修改 of a row another desk deleted meanwhile: 保存 says so in the system's words (the size
// sets too, whose other refusals have a message of their own), nothing is saved, and the
// window is back to browsing a list read again, which no longer holds the row.
TEST_P(DictionaryWindowTest, AnEditOfARowDeletedMeanwhileIsRefusedAndTheListReadAgain)
{
    const struct {
        const char* window;
        std::function<qm::DictionaryForm*()> open;
        QString table;
        QString nameField;
        std::function<void(qm::DictionaryForm*)> change;
    } cases[] = {
        {"brands", opener(&frmPinpai), u"品牌"_s, u"品牌名称"_s,
         [](qm::DictionaryForm* w) { typeInto(child(w, u"DBEdit1"_s), u"改名"_s); }},
        {"size sets", opener(&frmSetArea), u"服装尺码"_s, u"尺码名称"_s,
         [](qm::DictionaryForm* w) { w->grid()->model()->setData(w->grid()->model()->index(1, 1), u"XS"_s); }},
    };
    // A second connection to the same database stands in for another desk changing rows while the
    // window is editing.
    const std::unique_ptr<qm::Database> otherDesk = shop.t.openAnother();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The bound parameter lets the same insert text serve both tables and every name.
        const QString insert = u"insert into ["_s + c.table + u"] (["_s + c.nameField + u"]) values (?)"_s;
        qm::db().exec(insert, {u"甲"_s});
        qm::db().exec(insert, {u"乙"_s});
        qm::DictionaryForm* w = c.open();
        w->show();
        QAbstractItemModel* model = w->grid()->model();
        // Selects 乙, the row the other desk deletes before 保存.
        w->grid()->setCurrentIndex(model->index(1, 0));
        ASSERT_EQ(textOr(*w->ADOQuery1, c.nameField), u"乙"_s);
        ui.clear();
        button(w, u"BitBtn2"_s)->click();
        c.change(w);
        // The delete and the new 丙 happen after 修改 has started, so the window is editing a row
        // that no longer exists when 保存 runs.
        otherDesk->exec(u"delete from ["_s + c.table + u"] where ["_s + c.nameField + u"]='乙'"_s);
        otherDesk->exec(insert, {u"丙"_s});
        button(w, u"BitBtn4"_s)->click();
        EXPECT_EQ(ui.messages(), QStringList{u"没有找到要修改的记录，它可能已被删除！"_s});
        EXPECT_TRUE(w->isBrowsing());
        EXPECT_TRUE(button(w, u"BitBtn2"_s)->isEnabled());
        EXPECT_FALSE(button(w, u"BitBtn4"_s)->isEnabled());
        // The names are collected from the grid and sorted, so the check does not depend on the
        // order the window lists them in.
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString();
        shown.sort();
        EXPECT_EQ(shown, (QStringList{u"丙"_s, u"甲"_s}));
        // The grid's current row must match the query's record number after the list is read
        // again.
        EXPECT_EQ(w->grid()->currentIndex().row(), w->ADOQuery1->recNo());
        // The size-set table also holds the colour-only set, which the grid never lists, so one
        // row is subtracted there.
        EXPECT_EQ(rowCount(c.table) - (c.table == u"服装尺码" ? 1 : 0), 2);   // the colour-only set beside
        w->close();
    }
    // The brands edit never reached the table under its new name.
    EXPECT_TRUE(rowsWhere(u"品牌"_s, u"品牌名称"_s, u"改名"_s).isEmpty());
}

TEST_P(DictionaryWindowTest, GridModelKeepsToTheItemModelRules)
{
    qm::db().exec(u"insert into [尺码] ([尺码名称],[代码]) values ('S','01'),('M','02')"_s);
    TfrmKuanshi* w = qm::ensureForm(frmKuanshi);
    // Attached before show, so every model signal from loading, adding, cancelling, deleting and
    // reloading is checked; Fatal mode stops the test at the first breach.
    QAbstractItemModelTester tester(w->grid()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    w->show();
    EXPECT_EQ(w->grid()->model()->rowCount(), 2);
    button(w, u"BitBtn1"_s)->click();
    typeInto(child(w, u"DBEdit1"_s), u"L"_s);
    button(w, u"BitBtn4"_s)->click();
    button(w, u"BitBtn1"_s)->click();
    button(w, u"BitBtn5"_s)->click();
    ui.answerNext(MsgAnswer::Yes);
    // The scripted Yes answers the delete question, which leaves two rows again after the saved L.
    button(w, u"BitBtn3"_s)->click();
    w->hide();
    w->show();
    // Hiding and showing reloads the model, and the tester still watches it throughout.
    EXPECT_EQ(w->grid()->model()->rowCount(), 2);
}

// Goods types, colours and brands print every column of the table, without a title.
TEST_P(DictionaryWindowTest, PrintPreviewsTheWholeTable)
{
    // Only the colours table gets rows, so the other two windows print empty tables.
    qm::db().exec(u"insert into [服装颜色] ([颜色名称],[代码]) values ('红','01'),('蓝','02')"_s);
    // Goods types, colours and brands are opened one after another in the same test.
    for (const auto& open : {opener(&frmType), opener(&frmSetPostion), opener(&frmPinpai)}) {
        qm::DictionaryForm* w = open();
        w->show();
        const QString table = w->ADOQuery1->updateTable();
        SCOPED_TRACE(table.toStdString());
        ui.clear();
        QStringList captions;
        int rows = -1;
        bool shown = true;
        // Runs when the print preview opens as a modal: it finds the list grid made for printing
        // and records its visibility, column titles and row count, then returns 0 to close the
        // preview.
        ui.onModal([&](QObject*) {
            const auto* all = w->findChild<qm::ListGrid*>();
            if (!all)
                return 0;
            shown = all->isVisible();
            const qm::GridSnapshot snapshot = all->snapshot();
            captions = snapshot.titles;
            rows = int(snapshot.rows.size());
            return 0;
        });
        button(w, u"BitBtn7"_s)->click();
        ASSERT_EQ(ui.shown().size(), 1);
        // A modal is recorded with its class name as the text, which the settings-menu test also
        // relies on.
        EXPECT_EQ(ui.shown().first().text, u"QPrintPreviewDialog"_s);
        EXPECT_FALSE(shown);
        QStringList expected;
        // The expected titles are the table's visible columns from the schema, so the print lists
        // every column and not only the ones the window's grid shows.
        for (const qm::ColumnDef& c : qm::findTable(table)->visibleColumns())
            expected << c.name;
        EXPECT_EQ(captions, expected);
        // The grid made for printing has been removed once printing is done.
        EXPECT_EQ(rows, table == u"服装颜色" ? 2 : 0);
        EXPECT_EQ(w->findChild<qm::ListGrid*>(), nullptr);   // made for the one print
    }
}

TEST_P(DictionaryWindowTest, SettingsMenuOpensEveryDictionaryModally)
{
    // Registers the menu item names that runOpener looks up.
    qm::registerDictionaryOpeners();
    // Each menu item name is paired with the class name that the modal it opens must report.
    const QList<std::pair<QString, QString>> items{
        {u"N48"_s, u"TfrmSetDep"_s},      {u"N152"_s, u"TfrmType"_s},       {u"N57"_s, u"TfrmSetPostion"_s},
        {u"N140"_s, u"TfrmPinpai"_s},     {u"N49"_s, u"TfrmBasicType"_s},   {u"N153"_s, u"TfrmDanwei"_s},
        {u"N138"_s, u"TfrmKuanshi"_s},    {u"N56"_s, u"TfrmSetArea"_s},     {u"N102"_s, u"TfrmSettxm"_s},
        {u"N97"_s, u"TfrmSztype"_s},      {u"N62"_s, u"TfrmSetZh"_s},       {u"N11"_s, u"Tfrmpfs"_s},
        {u"N59"_s, u"TfrmGhs"_s},         {u"N142"_s, u"TfrTuixiaoyuan"_s}, {u"N103"_s, u"TfrmbdType"_s}};
    for (const auto& [item, cls] : items) {
        ui.clear();
        QWidget* first = nullptr;
        // Records the first dialog shown for the item and checks that the skin engine has
        // registered it.
        ui.onModal([&](QObject* dialog) {
            first = qobject_cast<QWidget*>(dialog);
            EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(first));
            return 0;
        });
        // runOpener reports whether the item name is known; exactly one modal must open for it.
        ASSERT_TRUE(qm::runOpener(item)) << item.toStdString();
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().first().text, cls);
        // the window lives on: the next opening shows the same one
        ui.onModal([&](QObject* dialog) {
            EXPECT_EQ(dialog, first);
            return 0;
        });
        // A second opening must show the same dialog object, as the callback above checks.
        qm::runOpener(item);
    }
}

// Names each DictionaryWindowTest instance by its engine.
INSTANTIATE_TEST_SUITE_P(Engines, DictionaryWindowTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
