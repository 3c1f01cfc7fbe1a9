/*
 * Runs the stock query dialog: FormShow empties the nine combo boxes, resets every box through
 * BitBtn2Click and then refills the combo lists from the dictionary tables. Because fillCombo
 * keeps each box's shown text, the locked department that BitBtn2Click writes into ComboBox2
 * survives the refill, so this order is needed. 查询 turns the boxes into a qm::SqlCondition through
 * buildCondition, keeps it in WhereText and builds SqlText from it with the typed text only as
 * bound values. 返回, Esc and the close box merely clear Accepted and leave WhereText as the last 查询
 * set it.
 */
#include "stock/ui/SellCunIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DictionaryNames.h"
#include "core/schema/SchemaModel.h"
#include "stock/StockAnalysis.h"
#include "ui_TfrmSellCunIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;
using qm::Column;

// Shared by every window that shows the dialog and then reads Accepted, SqlText or WhereText.
TfrmSellCunIf* frmSellCunIf = nullptr;

namespace {

// The base statement; BitBtn1Click appends the condition's where clause to it.
const QString kStatement = u"select * from [销售库存]"_s;

// Widgets other than a line edit or combo box give empty text, and empty text adds no term.
QString boxText(const QWidget* box)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return {};
}

// Refills a combo box's list while keeping the text it shows: adding the first item to
// an empty box would otherwise make it the box's text.
void fillCombo(QComboBox* combo, const QStringList& items)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

TfrmSellCunIf::TfrmSellCunIf(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn3Click);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TfrmSellCunIf::CheckBox1Click);
}

TfrmSellCunIf::~TfrmSellCunIf() = default;

void TfrmSellCunIf::FormShow()
{
    // Clears both the item lists and the shown text, so the refill below starts from the reset
    // text.
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox5, ui->ComboBox7, ui->ComboBox4, ui->ComboBox6,
                             ui->ComboBox9, ui->ComboBox10})
        combo->clear();
    BitBtn2Click();
    fillChoices();
    // Edit4 is the box matched against [条形码], so typing starts in the barcode.
    ui->Edit4->setFocus();
}

void TfrmSellCunIf::fillChoices()
{
    struct Source {
        QComboBox* combo;
        QString table;
        QString column;
    };
    // Each box's choices come from one column of one dictionary table; ComboBox7 and ComboBox3
    // both read 尺码名称, from different tables.
    const std::array<Source, 9> sources{{
        {ui->ComboBox1, u"季节"_s, u"季节名称"_s},
        {ui->ComboBox5, u"服装颜色"_s, u"颜色名称"_s},
        {ui->ComboBox7, u"尺码"_s, u"尺码名称"_s},
        {ui->ComboBox3, u"服装尺码"_s, u"尺码名称"_s},
        {ui->ComboBox2, u"部门设置"_s, u"部门名称"_s},
        {ui->ComboBox4, u"供应商"_s, u"供应商名称"_s},
        {ui->ComboBox6, u"品牌"_s, u"品牌名称"_s},
        {ui->ComboBox9, u"商品类型"_s, u"类别名称"_s},
        {ui->ComboBox10, u"计量单位"_s, u"计量单位名称"_s},
    }};
    qm::guarded([&] {
        for (const Source& s : sources) {
            const QStringList items = qm::dictionaryNames(s.table, s.column);
            fillCombo(s.combo, items);
        }
    });
}

// 清空文本
void TfrmSellCunIf::BitBtn2Click()
{
    // WhereText is left alone here, so a reset does not lose the condition other windows read.
    Accepted = false;
    SqlText = {};
    for (QLineEdit* edit : {ui->Edit1, ui->Edit4, ui->Edit2, ui->Edit3})
        edit->clear();
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox5, ui->ComboBox7, ui->ComboBox4, ui->ComboBox6,
                             ui->ComboBox9, ui->ComboBox10}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    // Both dates start at today, making the range a single day until it is changed.
    const QDate today = qm::Clock::today();
    ui->dxDateEdit1->setDate(today);
    ui->dxDateEdit2->setDate(today);
    // setChecked(false) emits toggled only when the box was checked, so the call makes sure the
    // date edits are disabled either way.
    CheckBox1Click();

    // A user who sells for one department queries that department only. An empty sales
    // department holds the user to nothing, as "全部" does.
    const QString store = qm::loginSession().SaleStore;
    m_lockedDepartment = qm::lockedDepartment(store);
    ui->ComboBox2->setEditText(m_lockedDepartment);
    // The box can be changed only when the user is held to no department.
    ui->ComboBox2->setEnabled(m_lockedDepartment.isEmpty());
}

void TfrmSellCunIf::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    ui->dxDateEdit1->setEnabled(on);
    ui->dxDateEdit2->setEnabled(on);
}

qm::SqlCondition TfrmSellCunIf::buildCondition() const
{
    // CheckBox2 chooses loose matching (contains) over exact matching (equals) for every typed
    // term.
    const bool fuzzy = ui->CheckBox2->isChecked();
    struct Term {
        Column column;
        const QWidget* box;
    };
    // The department stands after the size set, colour and size when matching loosely and
    // right after the season when matching exactly.
    const std::array<Term, 13> fuzzyTerms{{
        {u"[服装编码]", ui->Edit1},
        {u"[条形码]", ui->Edit4},
        {u"[服装名称]", ui->Edit2},
        {u"[助记符]", ui->Edit3},
        {u"[季节]", ui->ComboBox1},
        {u"[所属尺码名称]", ui->ComboBox3},
        {u"[颜色名]", ui->ComboBox5},
        {u"[尺码名]", ui->ComboBox7},
        {u"[所属部门]", ui->ComboBox2},
        {u"[厂家]", ui->ComboBox4},
        {u"[品牌]", ui->ComboBox6},
        {u"[商品类型]", ui->ComboBox9},
        {u"[计量单位]", ui->ComboBox10},
    }};
    const std::array<Term, 13> exactTerms{{
        {u"[服装编码]", ui->Edit1},
        {u"[条形码]", ui->Edit4},
        {u"[服装名称]", ui->Edit2},
        {u"[助记符]", ui->Edit3},
        {u"[季节]", ui->ComboBox1},
        {u"[所属部门]", ui->ComboBox2},
        {u"[所属尺码名称]", ui->ComboBox3},
        {u"[颜色名]", ui->ComboBox5},
        {u"[尺码名]", ui->ComboBox7},
        {u"[厂家]", ui->ComboBox4},
        {u"[品牌]", ui->ComboBox6},
        {u"[商品类型]", ui->ComboBox9},
        {u"[计量单位]", ui->ComboBox10},
    }};

    qm::SqlCondition where;
    // Terms are added in array order, which is why the two arrays differ only in where the
    // department stands.
    for (const Term& t : fuzzy ? fuzzyTerms : exactTerms) {
        // A locked department adds its term even though the box is disabled and whatever it shows,
        // in both modes: with "一店" locked, a loose query still gets [所属部门] = 一店.
        if (t.box == ui->ComboBox2 && !m_lockedDepartment.isEmpty()) {
            // Loose matching would let "一店" reach "一店二部" too: the user's own
            // department is always matched whole.
            where.andEquals(t.column, m_lockedDepartment);
            continue;
        }
        const QString text = boxText(t.box);   // as typed: blanks count
        if (text.isEmpty())
            continue;
        // For example, "A1" in Edit1 gives a contains term on [服装编码] in loose mode and [服装编码] = A1
        // in exact mode.
        if (fuzzy)
            where.andContains(t.column, text, qm::db().textIndex(u"销售库存"_s));
        else
            where.andEquals(t.column, text);
    }
    // Both ends are inclusive and passed as yyyy-MM-dd text; a start later than the end leaves no
    // row able to meet both.
    if (ui->CheckBox1->isChecked()) {
        where.andCompare(u"[进货日期]", qm::Cmp::Ge, ui->dxDateEdit1->date().toString(u"yyyy-MM-dd"_s));
        where.andCompare(u"[进货日期]", qm::Cmp::Le, ui->dxDateEdit2->date().toString(u"yyyy-MM-dd"_s));
    }
    return where;
}

// 查询(&E)
void TfrmSellCunIf::BitBtn1Click()
{
    // WhereText is set only here, and SqlText is built from it, so the two always describe the
    // same condition.
    Accepted = true;
    WhereText = buildCondition();
    // With no term given, the header's rule leaves SqlText as kStatement alone, which lists every
    // stock row.
    SqlText = {kStatement + WhereText.whereClause(), WhereText.values()};
    accept();
}

// 返回: the condition of the last query stays for the windows that read it.
void TfrmSellCunIf::BitBtn3Click()
{
    // WhereText keeps the condition of the last 查询, as the windows reading it expect.
    Accepted = false;
    QDialog::reject();
}

// Esc and the close box go through BitBtn3Click, which calls QDialog::reject directly; calling
// reject() there would recurse without end.
void TfrmSellCunIf::reject()
{
    BitBtn3Click();
}
