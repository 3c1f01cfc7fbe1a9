/*
 * Collects purchase query terms from four edit boxes, eight dictionary drop-downs and an optional
 * date range, and turns them into a condition whose typed values are bound rather than spliced in.
 * FormShow first clears everything through BitBtn2Click and then refills the drop-downs from their
 * dictionary tables. BitBtn1Click builds WhereText and accepts, while BitBtn3Click and reject
 * leave Accepted false. The date edits are enabled only while CheckBox1 is checked, and
 * BitBtn1Click reads the dates only then.
 */
#include "stock/ui/JinMingXiIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DictionaryNames.h"
#include "core/schema/SchemaModel.h"
#include "ui_TfrmJinMingXiIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

TfrmJinMingXiIf* frmJinMingXiIf = nullptr;

namespace {

// A combo box gives its current text, whether picked or typed; any other widget gives an empty
// string, so its term is skipped.
QString boxText(const QWidget* box)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return {};
}

} // namespace

TfrmJinMingXiIf::TfrmJinMingXiIf(QWidget* parent)
    : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmJinMingXiIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmJinMingXiIf::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmJinMingXiIf::BitBtn3Click);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TfrmJinMingXiIf::CheckBox1Click);
}

TfrmJinMingXiIf::~TfrmJinMingXiIf() = default;

void TfrmJinMingXiIf::FormShow()
{
    BitBtn2Click();
    struct Source {
        QComboBox* combo;
        QString table;
        QString column;
    };
    const std::array<Source, 8> sources{{
        {ui->ComboBox1, u"季节"_s, u"季节名称"_s},
        {ui->ComboBox2, u"服装颜色"_s, u"颜色名称"_s},
        {ui->ComboBox7, u"尺码"_s, u"尺码名称"_s},
        {ui->ComboBox4, u"部门设置"_s, u"部门名称"_s},
        {ui->ComboBox5, u"供应商"_s, u"供应商名称"_s},
        {ui->ComboBox6, u"品牌"_s, u"品牌名称"_s},
        {ui->ComboBox9, u"商品类型"_s, u"类别名称"_s},
        {ui->ComboBox10, u"计量单位"_s, u"计量单位名称"_s},
    }};
    // The whole loop runs in one guarded call, so a throw from one dictionary read ends the loop
    // there and later boxes stay as BitBtn2Click left them.
    qm::guarded([&] {
        for (const Source& s : sources) {
            const QStringList items = qm::dictionaryNames(s.table, s.column);
            s.combo->clear();
            s.combo->addItems(items);
            // Adding items to an empty combo box makes the first one current, so the index and
            // edit text are reset to leave the box blank and its term out of the query.
            s.combo->setCurrentIndex(-1);
            s.combo->setEditText(QString());
        }
    });
    ui->Edit1->setFocus();
}

// 清空文本
void TfrmJinMingXiIf::BitBtn2Click()
{
    WhereText = {};
    Accepted = false;
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4})
        edit->clear();
    for (QComboBox* combo : {ui->ComboBox4, ui->ComboBox5, ui->ComboBox6, ui->ComboBox9, ui->ComboBox10, ui->ComboBox1, ui->ComboBox2,
                             ui->ComboBox7}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    ui->CheckBox1->setChecked(false);
    // Both dates start at today, so ticking the box without changing them selects just today's
    // purchases.
    const QDate today = qm::Clock::today();
    ui->dxDateEdit1->setDate(today);
    ui->dxDateEdit2->setDate(today);
    // setChecked emits toggled only on a change, so an already unchecked box would leave the date
    // edits enabled without this explicit call.
    CheckBox1Click();
}

void TfrmJinMingXiIf::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    ui->dxDateEdit1->setEnabled(on);
    ui->dxDateEdit2->setEnabled(on);
}

// 查询: the terms in this order, each only when its box is filled in; the department is
// matched exactly, the rest anywhere in the text; the date range includes both ends.
void TfrmJinMingXiIf::BitBtn1Click()
{
    struct Term {
        qm::Column column;
        const QWidget* box;
        bool exact;
    };
    // The array order fixes the order of the AND-ed terms; filling only Edit1 with "A1" gives the
    // single term [服装编码] contains "A1".
    const std::array<Term, 12> terms{{
        {u"[服装编码]", ui->Edit1, false},
        {u"[条形码]", ui->Edit4, false},
        {u"[服装名称]", ui->Edit2, false},
        {u"[助记符]", ui->Edit3, false},
        {u"[所属部门]", ui->ComboBox4, true},
        {u"[季节]", ui->ComboBox1, false},
        {u"[颜色名]", ui->ComboBox2, false},
        {u"[尺码名]", ui->ComboBox7, false},
        {u"[厂家]", ui->ComboBox5, false},
        {u"[品牌]", ui->ComboBox6, false},
        {u"[商品类型]", ui->ComboBox9, false},
        {u"[计量单位]", ui->ComboBox10, false},
    }};
    qm::SqlCondition where;
    for (const Term& t : terms) {
        const QString text = boxText(t.box);
        if (text.isEmpty())
            continue;
        if (t.exact)
            where.andEquals(t.column, text);
        else
            where.andContains(t.column, text);
    }
    // A start date after the end date leaves no date that satisfies both comparisons, so such a
    // query matches nothing.
    if (ui->CheckBox1->isChecked()) {
        where.andCompare(u"[进货日期]", qm::Cmp::Ge, ui->dxDateEdit1->date());
        where.andCompare(u"[进货日期]", qm::Cmp::Le, ui->dxDateEdit2->date());
    }
    WhereText = where;
    // Set before accept() so a caller reading Accepted after exec() returns sees true.
    Accepted = true;
    accept();
}

// 返回
void TfrmJinMingXiIf::BitBtn3Click()
{
    reject();
}

void TfrmJinMingXiIf::reject()
{
    // Resetting before QDialog::reject means the caller reads false whichever way the dialog was
    // dismissed.
    Accepted = false;
    QDialog::reject();
}
