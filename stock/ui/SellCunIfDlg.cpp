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

TfrmSellCunIf* frmSellCunIf = nullptr;

namespace {

const QString kStatement = u"select * from [销售库存]"_s;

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
    Edit1 = ui->Edit1;
    Edit4 = ui->Edit4;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    ComboBox5 = ui->ComboBox5;
    ComboBox7 = ui->ComboBox7;
    ComboBox4 = ui->ComboBox4;
    ComboBox6 = ui->ComboBox6;
    ComboBox9 = ui->ComboBox9;
    ComboBox10 = ui->ComboBox10;
    CheckBox1 = ui->CheckBox1;
    dxDateEdit1 = ui->dxDateEdit1;
    dxDateEdit2 = ui->dxDateEdit2;
    CheckBox2 = ui->CheckBox2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSellCunIf::BitBtn3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmSellCunIf::CheckBox1Click);
}

TfrmSellCunIf::~TfrmSellCunIf() = default;

void TfrmSellCunIf::FormShow()
{
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox7, ComboBox4, ComboBox6,
                             ComboBox9, ComboBox10})
        combo->clear();
    BitBtn2Click();
    fillChoices();
    Edit4->setFocus();
}

void TfrmSellCunIf::fillChoices()
{
    struct Source {
        QComboBox* combo;
        QString table;
        QString column;
    };
    const std::array<Source, 9> sources{{
        {ComboBox1, u"季节"_s, u"季节名称"_s},
        {ComboBox5, u"服装颜色"_s, u"颜色名称"_s},
        {ComboBox7, u"尺码"_s, u"尺码名称"_s},
        {ComboBox3, u"服装尺码"_s, u"尺码名称"_s},
        {ComboBox2, u"部门设置"_s, u"部门名称"_s},
        {ComboBox4, u"供应商"_s, u"供应商名称"_s},
        {ComboBox6, u"品牌"_s, u"品牌名称"_s},
        {ComboBox9, u"商品类型"_s, u"类别名称"_s},
        {ComboBox10, u"计量单位"_s, u"计量单位名称"_s},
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
    Accepted = false;
    SqlText = {};
    for (QLineEdit* edit : {Edit1, Edit4, Edit2, Edit3})
        edit->clear();
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox7, ComboBox4, ComboBox6,
                             ComboBox9, ComboBox10}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    const QDate today = qm::Clock::today();
    dxDateEdit1->setDate(today);
    dxDateEdit2->setDate(today);
    CheckBox1Click();

    // A user who sells for one department queries that department only. An empty sales
    // department holds the user to nothing, as "全部" does.
    const QString store = qm::loginSession().SaleStore;
    m_lockedDepartment = qm::lockedDepartment(store);
    ComboBox2->setEditText(m_lockedDepartment);
    ComboBox2->setEnabled(m_lockedDepartment.isEmpty());
}

void TfrmSellCunIf::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    dxDateEdit1->setEnabled(on);
    dxDateEdit2->setEnabled(on);
}

qm::SqlCondition TfrmSellCunIf::buildCondition() const
{
    const bool fuzzy = CheckBox2->isChecked();
    struct Term {
        Column column;
        const QWidget* box;
    };
    // The department stands after the size set, colour and size when matching loosely and
    // right after the season when matching exactly.
    const std::array<Term, 13> fuzzyTerms{{
        {u"[服装编码]", Edit1},
        {u"[条形码]", Edit4},
        {u"[服装名称]", Edit2},
        {u"[助记符]", Edit3},
        {u"[季节]", ComboBox1},
        {u"[所属尺码名称]", ComboBox3},
        {u"[颜色名]", ComboBox5},
        {u"[尺码名]", ComboBox7},
        {u"[所属部门]", ComboBox2},
        {u"[厂家]", ComboBox4},
        {u"[品牌]", ComboBox6},
        {u"[商品类型]", ComboBox9},
        {u"[计量单位]", ComboBox10},
    }};
    const std::array<Term, 13> exactTerms{{
        {u"[服装编码]", Edit1},
        {u"[条形码]", Edit4},
        {u"[服装名称]", Edit2},
        {u"[助记符]", Edit3},
        {u"[季节]", ComboBox1},
        {u"[所属部门]", ComboBox2},
        {u"[所属尺码名称]", ComboBox3},
        {u"[颜色名]", ComboBox5},
        {u"[尺码名]", ComboBox7},
        {u"[厂家]", ComboBox4},
        {u"[品牌]", ComboBox6},
        {u"[商品类型]", ComboBox9},
        {u"[计量单位]", ComboBox10},
    }};

    qm::SqlCondition where;
    for (const Term& t : fuzzy ? fuzzyTerms : exactTerms) {
        if (t.box == ComboBox2 && !m_lockedDepartment.isEmpty()) {
            // Loose matching would let "一店" reach "一店二部" too: the user's own
            // department is always matched whole.
            where.andEquals(t.column, m_lockedDepartment);
            continue;
        }
        const QString text = boxText(t.box);   // as typed: blanks count
        if (text.isEmpty())
            continue;
        if (fuzzy)
            where.andContains(t.column, text, qm::db().textIndex(u"销售库存"_s));
        else
            where.andEquals(t.column, text);
    }
    if (CheckBox1->isChecked()) {
        where.andCompare(u"[进货日期]", qm::Cmp::Ge, dxDateEdit1->date().toString(u"yyyy-MM-dd"_s));
        where.andCompare(u"[进货日期]", qm::Cmp::Le, dxDateEdit2->date().toString(u"yyyy-MM-dd"_s));
    }
    return where;
}

// 查询(&E)
void TfrmSellCunIf::BitBtn1Click()
{
    Accepted = true;
    WhereText = buildCondition();
    SqlText = {kStatement + WhereText.whereClause(), WhereText.values()};
    accept();
}

// 返回: the condition of the last query stays for the windows that read it.
void TfrmSellCunIf::BitBtn3Click()
{
    Accepted = false;
    QDialog::reject();
}

void TfrmSellCunIf::reject()
{
    BitBtn3Click();
}
