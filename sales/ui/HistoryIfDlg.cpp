#include "sales/ui/HistoryIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DictionaryNames.h"
#include "core/platform/Forms.h"
#include "ui_TfrmHistoryIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;

TfrmHistoryIf* frmHistoryIf = nullptr;

TfrmHistoryIf::TfrmHistoryIf(QWidget* parent) : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    Edit6 = ui->Edit6;
    Edit7 = ui->Edit7;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    ComboBox4 = ui->ComboBox4;
    ComboBox5 = ui->ComboBox5;
    ComboBox6 = ui->ComboBox6;
    ComboBox7 = ui->ComboBox7;
    ComboBox8 = ui->ComboBox8;
    ComboBox9 = ui->ComboBox9;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7,
                             ComboBox8, ComboBox9})
        combo->setInsertPolicy(QComboBox::NoInsert);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmHistoryIf::CheckBox1Click);
}

TfrmHistoryIf::~TfrmHistoryIf() = default;

void TfrmHistoryIf::FormShow()
{
    BitBtn2Click();
    struct Source {
        QComboBox* combo;
        QString table;
        QString column;
    };
    const std::array<Source, 9> sources{{
        {ComboBox9, u"批发商"_s, u"批发商名称"_s},
        {ComboBox4, u"季节"_s, u"季节名称"_s},
        {ComboBox7, u"尺码"_s, u"尺码名称"_s},
        {ComboBox6, u"服装颜色"_s, u"颜色名称"_s},
        {ComboBox2, u"部门设置"_s, u"部门名称"_s},
        {ComboBox8, u"供应商"_s, u"供应商名称"_s},
        {ComboBox3, u"品牌"_s, u"品牌名称"_s},
        {ComboBox1, u"商品类型"_s, u"类别名称"_s},
        {ComboBox5, u"计量单位"_s, u"计量单位名称"_s},
    }};
    qm::guarded([&] {
        for (const Source& s : sources) {
            s.combo->clear();
            s.combo->addItems(qm::dictionaryNames(s.table, s.column));
            s.combo->setCurrentIndex(-1);
            s.combo->setEditText(QString());
        }
    });
    Edit1->setFocus();
}

qm::SaleLineQueryInput TfrmHistoryIf::input() const
{
    qm::SaleLineQueryInput in;
    in.goodsCode = Edit1->text();
    in.barcode = Edit2->text();
    in.goodsName = Edit3->text();
    in.quantity = Edit6->text();
    in.amount = Edit7->text();
    in.cardNo = Edit4->text();
    in.billNo = Edit5->text();
    in.season = ComboBox4->currentText();
    in.colour = ComboBox6->currentText();
    in.size = ComboBox7->currentText();
    in.department = ComboBox2->currentText();
    in.maker = ComboBox8->currentText();
    in.wholesaler = ComboBox9->currentText();
    in.brand = ComboBox3->currentText();
    in.goodsType = ComboBox1->currentText();
    in.unit = ComboBox5->currentText();
    in.fuzzy = CheckBox2->isChecked();
    in.byDate = CheckBox1->isChecked();
    in.from = DateTimePicker1->date();
    in.to = DateTimePicker2->date();
    return in;
}

// 查询(&E): a quantity or amount that is no number is refused here, before any list
// is opened on it; the person corrects it or leaves.
void TfrmHistoryIf::BitBtn1Click()
{
    QString error;
    const std::optional<qm::SqlCondition> where = qm::saleLineCondition(input(), &error);
    if (!where) {
        qm::showError(error);
        return;
    }
    WhereText = *where;
    Accepted = true;
    accept();
}

// 清空文本
void TfrmHistoryIf::BitBtn2Click()
{
    Accepted = false;
    WhereText = {};
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        edit->clear();
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7,
                             ComboBox8, ComboBox9}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    CheckBox1->setChecked(false);
    const QDate today = qm::Clock::today();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    CheckBox1Click();
}

// 返回
void TfrmHistoryIf::BitBtn3Click()
{
    Accepted = false;
    reject();
}

void TfrmHistoryIf::CheckBox1Click()
{
    DateTimePicker1->setEnabled(CheckBox1->isChecked());
    DateTimePicker2->setEnabled(CheckBox1->isChecked());
}

namespace qm {

std::optional<SqlCondition> askSaleLineCondition()
{
    services().showModal(ensureForm(frmHistoryIf));
    if (!frmHistoryIf->Accepted)
        return std::nullopt;
    return frmHistoryIf->WhereText;
}

} // namespace qm
