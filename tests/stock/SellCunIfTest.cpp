/*
 * Tests the stock query condition dialog on its own, on each engine. query shows the one global
 * dialog modally and a scripted person fills it. Each test then checks the built condition
 * (WhereText) and statement (SqlText) and runs the statement through found() to see which tagged
 * items match. kBoxes ties each box's object name to the column it tests, so a test can loop over
 * every box. withoutTextIndex removes SQLite's trigram table and triggers so that the condition
 * text is made of plain like terms only.
 */
#include "core/base/Clock.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/login/LoginDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/StockItem.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/WindowFixture.h"
#include "ui_TfrmSellCunIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every statement the dialog builds starts with this text; terms follow after " where ".
const QString kStatement = u"select * from [销售库存]"_s;

// The boxes of the dialog with the column each one tests.
struct Box {
    const char* name;
    QString column;
};
// The list follows the order of the exact mode; loose mode moves the department term after the
// size name, as the order test shows.
const QList<Box> kBoxes = {
    {"Edit1", u"服装编码"_s},     {"Edit4", u"条形码"_s},      {"Edit2", u"服装名称"_s},
    {"Edit3", u"助记符"_s},       {"ComboBox1", u"季节"_s},    {"ComboBox2", u"所属部门"_s},
    {"ComboBox3", u"所属尺码名称"_s}, {"ComboBox5", u"颜色名"_s}, {"ComboBox7", u"尺码名"_s},
    {"ComboBox4", u"厂家"_s},     {"ComboBox6", u"品牌"_s},    {"ComboBox9", u"商品类型"_s},
    {"ComboBox10", u"计量单位"_s},
};

// Finds the box by object name; a line edit takes the text, a combo box takes it as its edit text.
void setBox(TfrmSellCunIf* d, const char* name, const QString& text)
{
    QWidget* box = d->findChild<QWidget*>(QString::fromLatin1(name));
    // In a void helper ASSERT_NE only ends the helper, not the calling test.
    ASSERT_NE(box, nullptr) << name;
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A shop on each engine with a few dictionary rows; the user may query every department
// unless a test says otherwise.
class SellCunIfTest : public qm::test::WindowTest {
protected:
    void SetUp() override
    {
        qm::Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        openShop();
        qm::loginSession().SaleStore = u"全部"_s;

        // Inserted out of alphabetical order (秋, 春, 夏), so the choices can be checked to follow
        // table order.
        for (const QString& s : {u"秋"_s, u"春"_s, u"夏"_s})
            db().exec(u"insert into [季节] ([季节名称]) values (?)"_s, {s});
        for (const QString& s : {u"一店"_s, u"一店二部"_s, u"二店"_s})
            db().exec(u"insert into [部门设置] ([部门名称]) values (?)"_s, {s});
        db().exec(u"insert into [供应商] ([供应商名称]) values (?)"_s, {u"华南制衣"_s});
    }
    void TearDown() override
    {
        closeShop();
    }

    static qm::Database& db() { return qm::db(); }
    // The shape of the condition without the trigram narrowing SQLite puts before the
    // loose code and barcode terms (TextSearchTest holds its rows to the plain like's).
    static void withoutTextIndex()
    {
        if (db().engine() != qm::Engine::Sqlite)
            return;
        // The triggers go first, then the trigram table, and forgetTextIndexes makes the database
        // drop what it knew of that index.
        for (const QString& trigger : {u"tg_销售库存_ai"_s, u"tg_销售库存_ad"_s, u"tg_销售库存_au"_s})
            db().execNative(u"DROP TRIGGER \""_s + trigger + u'"');
        db().execNative(u"DROP TABLE \"销售库存_trigram\""_s);
        db().forgetTextIndexes();
    }

    // The caller's side: show the one dialog of the run modally and let `person` act.
    TfrmSellCunIf* query(const std::function<void(TfrmSellCunIf*)>& person)
    {
        // ensureForm returns the one global dialog, so each call reuses it and whatever state the
        // last query left.
        TfrmSellCunIf* dlg = qm::ensureForm(frmSellCunIf);
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            person(d);
            return d->result();
        });
        // Shows the dialog modally; the handler queued just before runs inside this call.
        qm::services().showModal(dlg);
        return dlg;
    }

    // One stock item; `tag` goes into [备注], which no box tests.
    static void addItem(const QString& tag, const QString& column, const QString& value,
                        const QString& date = u"2026-12-01"_s)
    {
        // The value lands in the column under test, and [备注] holds the tag that found() reports.
        qm::test::StockItem().note(tag).purchased(date).set(column, value).insert(db());
    }

    // The tags of the items the dialog's statement finds, in table order.
    static QStringList found()
    {
        qm::DataSet data;
        // The dialog's own text and bound values are run with an order by [ID], so tags come back
        // in insert order.
        data.setSql(frmSellCunIf->SqlText.text + u" order by [ID]"_s, frmSellCunIf->SqlText.values);
        data.open();
        QStringList tags;
        for (data.first(); !data.eof(); data.next())
            tags << data.fieldByName(u"备注"_s).asString();
        return tags;
    }

};

TEST_P(SellCunIfTest, EveryShowClearsTheBoxesAndFillsTheChoicesInTableOrder)
{
    // a first query leaves its texts behind
    query([](TfrmSellCunIf* d) {
        d->ui->Edit1->setText(u"A01"_s);
        d->ui->ComboBox1->setEditText(u"春"_s);
        d->ui->CheckBox1->setChecked(true);
        d->ui->CheckBox2->setChecked(true);
        d->ui->BitBtn1->click();
    });
    ASSERT_TRUE(frmSellCunIf->Accepted);
    // A season added after the first show must appear in the next one's choices, since every show
    // fills them again.
    db().exec(u"insert into [季节] ([季节名称]) values (?)"_s, {u"冬"_s});

    query([](TfrmSellCunIf* d) {
        EXPECT_FALSE(d->Accepted);
        EXPECT_TRUE(d->SqlText.isEmpty());
        EXPECT_EQ(d->windowTitle(), u"销售库存查询条件"_s);
        for (const Box& b : kBoxes) {
            QWidget* box = d->findChild<QWidget*>(QString::fromLatin1(b.name));
            // Each box is either a line edit or a combo box, so the text comes from whichever one
            // it is.
            const QString text = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box)->text()
                                                               : qobject_cast<QComboBox*>(box)->currentText();
            EXPECT_TRUE(text.isEmpty()) << b.name;
            EXPECT_TRUE(box->isEnabled()) << b.name;
        }
        EXPECT_EQ(itemsOf(d->ui->ComboBox1), (QStringList{u"秋"_s, u"春"_s, u"夏"_s, u"冬"_s}));
        EXPECT_EQ(itemsOf(d->ui->ComboBox2), (QStringList{u"一店"_s, u"一店二部"_s, u"二店"_s}));
        EXPECT_EQ(itemsOf(d->ui->ComboBox4), QStringList{u"华南制衣"_s});
        EXPECT_TRUE(d->ui->ComboBox1->isEditable());
        EXPECT_FALSE(d->ui->CheckBox1->isChecked());
        EXPECT_FALSE(d->ui->CheckBox2->isChecked());
        // Both date edits start at the test clock's day, 2026-12-14.
        EXPECT_EQ(d->ui->dxDateEdit1->date(), QDate(2026, 12, 14));
        EXPECT_EQ(d->ui->dxDateEdit2->date(), QDate(2026, 12, 14));
        EXPECT_FALSE(d->ui->dxDateEdit1->isEnabled());
        EXPECT_FALSE(d->ui->dxDateEdit2->isEnabled());
        // Ticking CheckBox1 enables both date edits and unticking disables them again.
        d->ui->CheckBox1->setChecked(true);
        EXPECT_TRUE(d->ui->dxDateEdit1->isEnabled());
        EXPECT_TRUE(d->ui->dxDateEdit2->isEnabled());
        d->ui->CheckBox1->setChecked(false);
        EXPECT_FALSE(d->ui->dxDateEdit1->isEnabled());
        // Focus starts in the barcode box.
        EXPECT_EQ(d->focusWidget(), d->ui->Edit4);
        EXPECT_TRUE(d->ui->BitBtn1->isDefault());
        // Left with 返回, so nothing is built.
        d->ui->BitBtn3->click();
    });
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmSellCunIf));
}

TEST_P(SellCunIfTest, NoTermGivesTheWholeTableAndAnEmptyCondition)
{
    addItem(u"a"_s, u"服装编码"_s, u"A01"_s);
    query([](TfrmSellCunIf* d) { d->ui->BitBtn1->click(); });
    EXPECT_TRUE(frmSellCunIf->Accepted);
    // With no term the statement is the bare select with no values, and the condition is empty.
    EXPECT_EQ(frmSellCunIf->SqlText, (qm::SqlStatement{kStatement, {}}));
    EXPECT_TRUE(frmSellCunIf->WhereText.isEmpty());
    EXPECT_EQ(found(), QStringList{u"a"_s});
}

// Terms come in the order of the mode, the purchase dates last, values bound in that order.
TEST_P(SellCunIfTest, TermsFollowTheOrderOfTheModeWithTheDatesLast)
{
    struct Case {
        bool fuzzy;
        QString text;
    };
    withoutTextIndex();
    // The loose form of a term: a like with backslash as escape character.
    const QString like = u" like ? escape '\\'"_s;
    const QList<Case> cases = {
        {false, u"[服装编码]=? and [条形码]=? and [服装名称]=? and [助记符]=? and [季节]=? and [所属部门]=? and "
                "[所属尺码名称]=? and [颜色名]=? and [尺码名]=? and [厂家]=? and [品牌]=? and [商品类型]=? and "
                "[计量单位]=? and [进货日期]>=? and [进货日期]<=?"_s},
        {true, u"[服装编码]L and [条形码]L and [服装名称]L and [助记符]L and [季节]L and [所属尺码名称]L and "
               "[颜色名]L and [尺码名]L and [所属部门]L and [厂家]L and [品牌]L and [商品类型]L and [计量单位]L and "
               "[进货日期]>=? and [进货日期]<=?"_s.replace(u"L"_s, like)},
    };
    for (const Case& c : cases) {
        query([&](TfrmSellCunIf* d) {
            for (const Box& b : kBoxes)
                setBox(d, b.name, b.column);   // each box holds its column's name
            d->ui->CheckBox2->setChecked(c.fuzzy);
            d->ui->CheckBox1->setChecked(true);
            d->ui->dxDateEdit1->setDate(QDate(2026, 12, 1));
            d->ui->BitBtn1->click();
        });
        const qm::SqlCondition& where = frmSellCunIf->WhereText;
        EXPECT_EQ(where.text(), c.text) << c.fuzzy;
        QStringList values;
        for (const QVariant& v : where.values())
            values << v.toString();
        QStringList expected;
        // The first 13 terms belong to the boxes; "[服装编码]=?" gives mid(1, 5 - 1) = "服装编码", and
        // loose mode wraps it as "%服装编码%".
        for (const QString& column : c.text.split(u" and "_s).mid(0, 13)) {
            const QString name = column.mid(1, column.indexOf(u']') - 1);
            expected << (c.fuzzy ? u'%' + name + u'%' : name);
        }
        // The chosen start day, then the end date left at today, 2026-12-14.
        expected << u"2026-12-01"_s << u"2026-12-14"_s;
        EXPECT_EQ(values, expected) << c.fuzzy;
        EXPECT_EQ(frmSellCunIf->SqlText.text, kStatement + u" where "_s + c.text);
        EXPECT_EQ(frmSellCunIf->SqlText.values, where.values());
        // No item exists, so nothing is found, but the statement must still run on the engine
        // without an error.
        EXPECT_TRUE(found().isEmpty());   // the statement runs on the engine
    }
}

TEST_P(SellCunIfTest, ExactAndFuzzyMatchingOfCodeAndDepartment)
{
    withoutTextIndex();
    addItem(u"exact"_s, u"服装编码"_s, u"A01"_s);
    db().exec(u"update [销售库存] set [所属部门]=? where [备注]=?"_s, {u"D1"_s, u"exact"_s});
    addItem(u"longer"_s, u"服装编码"_s, u"XA01"_s);
    db().exec(u"update [销售库存] set [所属部门]=? where [备注]=?"_s, {u"D12"_s, u"longer"_s});
    addItem(u"other"_s, u"服装编码"_s, u"B01"_s);

    // Loose "A01" also finds "XA01" and loose "D1" also finds "D12"; exact matching finds only the
    // first item.
    for (const bool fuzzy : {false, true}) {
        query([&](TfrmSellCunIf* d) {
            d->ui->Edit1->setText(u"A01"_s);
            d->ui->ComboBox2->setEditText(u"D1"_s);
            d->ui->CheckBox2->setChecked(fuzzy);
            d->ui->BitBtn1->click();
        });
        const qm::SqlCondition& where = frmSellCunIf->WhereText;
        if (fuzzy) {
            EXPECT_EQ(where.text(), u"[服装编码] like ? escape '\\' and [所属部门] like ? escape '\\'"_s);
            EXPECT_EQ(where.values(), (QVariantList{u"%A01%"_s, u"%D1%"_s}));
            EXPECT_EQ(found(), (QStringList{u"exact"_s, u"longer"_s}));
        } else {
            EXPECT_EQ(where.text(), u"[服装编码]=? and [所属部门]=?"_s);
            EXPECT_EQ(where.values(), (QVariantList{u"A01"_s, u"D1"_s}));
            EXPECT_EQ(found(), QStringList{u"exact"_s});
        }
    }
    // fuzzy matching ignores case, exact matching does not
    query([](TfrmSellCunIf* d) {
        // Loose "a01" still finds both A01 items, where exact matching would find none.
        d->ui->Edit1->setText(u"a01"_s);
        d->ui->CheckBox2->setChecked(true);
        d->ui->BitBtn1->click();
    });
    EXPECT_EQ(found(), (QStringList{u"exact"_s, u"longer"_s}));
}

TEST_P(SellCunIfTest, TheSalesDepartmentOfTheUserIsPresetLockedAndMatchedWhole)
{
    addItem(u"one"_s, u"所属部门"_s, u"一店"_s);
    addItem(u"one-b"_s, u"所属部门"_s, u"一店二部"_s);
    addItem(u"two"_s, u"所属部门"_s, u"二店"_s);

    struct Case {
        QString saleStore;
        bool fuzzy;
        QString typed;   // into the department box when it is open
        QString department;
        bool locked;
        QStringList found;
    };
    // A single sales store presets and locks the department; "全部" or no store at all leaves it
    // open.
    const QList<Case> cases = {
        {u"一店"_s, false, {}, u"一店"_s, true, {u"one"_s}},
        // loose matching of the other boxes never widens the user's department
        {u"一店"_s, true, {}, u"一店"_s, true, {u"one"_s}},
        {u"全部"_s, true, u"一店"_s, {}, false, {u"one"_s, u"one-b"_s}},
        {u"全部"_s, false, u"一店"_s, {}, false, {u"one"_s}},
        {u"全部"_s, false, {}, {}, false, {u"one"_s, u"one-b"_s, u"two"_s}},
        {QString(), false, {}, {}, false, {u"one"_s, u"one-b"_s, u"two"_s}},
    };
    for (const Case& c : cases) {
        const std::string label = (c.saleStore + u' ' + QString::number(c.fuzzy)).toStdString();
        qm::loginSession().SaleStore = c.saleStore;
        query([&](TfrmSellCunIf* d) {
            EXPECT_EQ(d->ui->ComboBox2->currentText(), c.department) << label;
            EXPECT_EQ(d->ui->ComboBox2->isEnabled(), !c.locked) << label;
            EXPECT_EQ(d->lockedDepartment(), c.department) << label;
            // 清空文本 keeps the lock
            d->ui->BitBtn2->click();
            EXPECT_EQ(d->ui->ComboBox2->currentText(), c.department) << label;
            EXPECT_EQ(d->ui->ComboBox2->isEnabled(), !c.locked) << label;
            if (!c.locked)
                d->ui->ComboBox2->setEditText(c.typed);
            d->ui->CheckBox2->setChecked(c.fuzzy);
            d->ui->BitBtn1->click();
        });
        if (c.locked) {
            // A locked department always gives one whole-value term, even with loose matching
            // ticked.
            EXPECT_EQ(frmSellCunIf->WhereText.text(), u"[所属部门]=?"_s) << label;
        }
        EXPECT_EQ(found(), c.found) << label;
    }
}

TEST_P(SellCunIfTest, DatesLimitThePurchaseDateBothEndsIncluded)
{
    // Items on each side of the range check that both ends are included: 12-01 and 12-10 are
    // found, 11-30 and 12-11 are not.
    addItem(u"before"_s, u"服装编码"_s, u"A"_s, u"2026-11-30"_s);
    addItem(u"first"_s, u"服装编码"_s, u"A"_s, u"2026-12-01"_s);
    addItem(u"last"_s, u"服装编码"_s, u"A"_s, u"2026-12-10"_s);
    addItem(u"after"_s, u"服装编码"_s, u"A"_s, u"2026-12-11"_s);
    query([](TfrmSellCunIf* d) {
        d->ui->CheckBox1->setChecked(true);
        d->ui->dxDateEdit1->setDate(QDate(2026, 12, 1));
        d->ui->dxDateEdit2->setDate(QDate(2026, 12, 10));
        d->ui->BitBtn1->click();
    });
    EXPECT_EQ(frmSellCunIf->WhereText.text(), u"[进货日期]>=? and [进货日期]<=?"_s);
    EXPECT_EQ(found(), (QStringList{u"first"_s, u"last"_s}));

    // dates set while the box is unticked count for nothing
    query([](TfrmSellCunIf* d) {
        // A start day set without ticking CheckBox1 adds no term.
        d->ui->dxDateEdit1->setDate(QDate(2026, 12, 5));
        d->ui->BitBtn1->click();
    });
    EXPECT_TRUE(frmSellCunIf->WhereText.isEmpty());
}

TEST_P(SellCunIfTest, BackKeepsTheLastConditionForTheWindowsThatReadIt)
{
    query([](TfrmSellCunIf* d) {
        d->ui->Edit1->setText(u"A01"_s);
        d->ui->BitBtn1->click();
    });
    // Kept as a copy, because later shows change the dialog's fields.
    const qm::SqlCondition earlier = frmSellCunIf->WhereText;
    ASSERT_EQ(earlier.text(), u"[服装编码]=?"_s);

    for (const bool byEscape : {false, true}) {
        query([&](TfrmSellCunIf* d) {
            d->ui->Edit1->setText(u"B02"_s);
            if (byEscape)
                d->reject();
            else
                d->ui->BitBtn3->click();
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_FALSE(frmSellCunIf->Accepted);
        // The earlier condition survives a dialog left with 返回, while SqlText stays emptied from
        // the show.
        EXPECT_EQ(frmSellCunIf->WhereText, earlier);
        EXPECT_TRUE(frmSellCunIf->SqlText.isEmpty());   // emptied when the dialog showed
    }
}

// A text in any box is one value: quotes, comment dashes, wildcards, a backslash and
// Chinese match themselves and nothing else, loosely or exactly, and change no other term.
TEST_P(SellCunIfTest, HostileTextInEveryBoxMatchesOnlyItself)
{
    // Quotes, comment dashes, both like wildcards, a backslash and Chinese in one text.
    const QString hostile = u"中'--%_\\x' or '1'='1"_s;
    // what the text would match were its wildcards left to the engine
    const QString lookalike = u"中'--AB\\x' or '1'='1"_s;

    for (const Box& b : kBoxes) {
        // The table is emptied per box, so each box sees only its own three items.
        db().exec(u"delete from [销售库存]"_s);
        addItem(u"hostile"_s, b.column, hostile);
        addItem(u"lookalike"_s, b.column, lookalike);
        addItem(u"other"_s, b.column, u"普通"_s);
        for (const bool fuzzy : {false, true}) {
            const std::string label = std::string(b.name) + (fuzzy ? " fuzzy" : " exact");
            query([&](TfrmSellCunIf* d) {
                setBox(d, b.name, hostile);
                d->ui->CheckBox2->setChecked(fuzzy);
                d->ui->BitBtn1->click();
            });
            const qm::SqlCondition& where = frmSellCunIf->WhereText;
            // The condition text never holds the text pasted after a quote; it only travels as a
            // bound value.
            EXPECT_FALSE(where.text().contains(u'\'' + hostile)) << label;
            // a loose code or barcode term on SQLite first asks the trigram index for the
            // text as one quoted phrase
            const bool trigram = fuzzy && db().engine() == qm::Engine::Sqlite
                                 && (b.column == u"服装编码"_s || b.column == u"条形码"_s);
            ASSERT_EQ(where.values().size(), trigram ? 2 : 1) << label;
            if (trigram) {
                // The trigram phrase is the text in double quotes with inner double quotes
                // doubled.
                EXPECT_EQ(where.values().first().toString(),
                          u'"' + QString(hostile).replace(u"\""_s, u"\"\""_s) + u'"') << label;
            }
            EXPECT_EQ(where.values().last().toString(),
                      fuzzy ? qm::likeContains(hostile) : hostile) << label;
            EXPECT_EQ(found(), QStringList{u"hostile"_s}) << label;
        }
        // The table still holds all three rows, so no box's text changed or removed anything.
        EXPECT_EQ(db().scalar(u"select count(*) from [销售库存]"_s).toInt(), 3) << b.name;
    }

    // every box at once: one term each, all on the one item that holds the text everywhere
    db().exec(u"delete from [销售库存]"_s);
    addItem(u"everywhere"_s, u"服装编码"_s, hostile);
    QString set;
    QVariantList values;
    for (const Box& b : kBoxes) {
        set += (set.isEmpty() ? u""_s : u","_s) + u'[' + b.column + u"]=?"_s;
        values << hostile;
    }
    // Fills every box's column of the one item with the text, one bound value per column.
    db().exec(u"update [销售库存] set "_s + set, values);
    addItem(u"lookalike"_s, u"服装编码"_s, lookalike);
    for (const bool fuzzy : {false, true}) {
        query([&](TfrmSellCunIf* d) {
            for (const Box& b : kBoxes)
                setBox(d, b.name, hostile);
            d->ui->CheckBox2->setChecked(fuzzy);
            d->ui->BitBtn1->click();
        });
        // one value a box, and the trigram phrase of the loose code and barcode on SQLite
        const qsizetype phrases = fuzzy && db().engine() == qm::Engine::Sqlite ? 2 : 0;
        EXPECT_EQ(frmSellCunIf->WhereText.values().size(), kBoxes.size() + phrases);
        EXPECT_EQ(found(), QStringList{u"everywhere"_s}) << fuzzy;
    }
}

// A NUL (PostgreSQL text cannot hold one) or a text beyond the like patterns SQLite takes
// finds nothing in any box, exact or fuzzy, and never reaches the engine as a value.
TEST_P(SellCunIfTest, TextNoEngineCanLookUpFindsNothing)
{
    for (const Box& b : kBoxes)
        addItem(QString::fromLatin1(b.name), b.column, u"普通"_s);
    // A text with a NUL in the middle and one of 20000 characters are both tried.
    for (const QString& text : {u"普"_s + QChar(0) + u"通"_s, QString(20000, u'普')}) {
        for (const bool fuzzy : {false, true}) {
            const std::string label = (text.size() > 10 ? "long" : "NUL") + std::string(fuzzy ? " fuzzy" : " exact");
            query([&](TfrmSellCunIf* d) {
                setBox(d, "Edit1", text);
                setBox(d, "ComboBox6", text);
                d->ui->CheckBox2->setChecked(fuzzy);
                d->ui->BitBtn1->click();
            });
            EXPECT_TRUE(frmSellCunIf->Accepted) << label;
            // Such text adds no term and no value; the query is still accepted and finds nothing.
            EXPECT_TRUE(frmSellCunIf->WhereText.values().isEmpty()) << label;
            EXPECT_EQ(found(), QStringList{}) << label;
            // No message box is shown for it either.
            EXPECT_TRUE(ui.messages().isEmpty()) << label;
        }
    }
}

// One instance per engine from testEngines, named by engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SellCunIfTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
