/*
 * A search dialog for sale lines: the person fills code, barcode, name, quantity, amount, card,
 * bill, nine dictionary pick lists and an optional date range. 查询 turns the boxes into a condition
 * through qm::saleLineCondition, stores it in WhereText and sets Accepted. askSaleLineCondition
 * shows the one instance held in frmHistoryIf modally and reads those two fields once it closes.
 * FormShow runs the clearing of 清空文本 first, so each show starts with Accepted false and WhereText
 * empty.
 */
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

// askSaleLineCondition reads Accepted and WhereText through this pointer after the modal show
// returns.
TfrmHistoryIf* frmHistoryIf = nullptr;

TfrmHistoryIf::TfrmHistoryIf(QWidget* parent) : FormWindow(parent)
{
    // With NoInsert, a name typed into a pick list stays only as its edit text, which input()
    // reads through currentText; it is never added to the dictionary names.
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5, ui->ComboBox6, ui->ComboBox7,
                             ui->ComboBox8, ui->ComboBox9})
        combo->setInsertPolicy(QComboBox::NoInsert);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmHistoryIf::BitBtn3Click);
    // toggled fires only when the state really changes, so BitBtn2Click calls CheckBox1Click
    // itself after setChecked(false) on a box that may already be unchecked.
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TfrmHistoryIf::CheckBox1Click);
}

TfrmHistoryIf::~TfrmHistoryIf() = default;

void TfrmHistoryIf::FormShow()
{
    // Clearing first resets Accepted, so a show that ends by closing the window returns nullopt
    // even after an earlier show was accepted.
    BitBtn2Click();
    struct Source {
        QComboBox* combo;
        QString table;
        QString column;
    };
    const std::array<Source, 9> sources{{
        {ui->ComboBox9, u"批发商"_s, u"批发商名称"_s},
        {ui->ComboBox4, u"季节"_s, u"季节名称"_s},
        {ui->ComboBox7, u"尺码"_s, u"尺码名称"_s},
        {ui->ComboBox6, u"服装颜色"_s, u"颜色名称"_s},
        {ui->ComboBox2, u"部门设置"_s, u"部门名称"_s},
        {ui->ComboBox8, u"供应商"_s, u"供应商名称"_s},
        {ui->ComboBox3, u"品牌"_s, u"品牌名称"_s},
        {ui->ComboBox1, u"商品类型"_s, u"类别名称"_s},
        {ui->ComboBox5, u"计量单位"_s, u"计量单位名称"_s},
    }};
    // All nine loads share one guarded block: if one load throws, the pick lists after it in
    // sources are not filled.
    qm::guarded([&] {
        for (const Source& s : sources) {
            s.combo->clear();
            s.combo->addItems(qm::dictionaryNames(s.table, s.column));
            // Index -1 plus empty edit text leaves the list blank, so input() reads an empty text
            // for it until the person picks or types one.
            s.combo->setCurrentIndex(-1);
            s.combo->setEditText(QString());
        }
    });
    ui->Edit1->setFocus();
}

// Every field is handed over as raw text and checked later in saleLineCondition; both dates are
// read even when the date box is unchecked.
qm::SaleLineQueryInput TfrmHistoryIf::input() const
{
    qm::SaleLineQueryInput in;
    in.goodsCode = ui->Edit1->text();
    in.barcode = ui->Edit2->text();
    in.goodsName = ui->Edit3->text();
    in.quantity = ui->Edit6->text();
    in.amount = ui->Edit7->text();
    in.cardNo = ui->Edit4->text();
    in.billNo = ui->Edit5->text();
    in.season = ui->ComboBox4->currentText();
    in.colour = ui->ComboBox6->currentText();
    in.size = ui->ComboBox7->currentText();
    in.department = ui->ComboBox2->currentText();
    in.maker = ui->ComboBox8->currentText();
    in.wholesaler = ui->ComboBox9->currentText();
    in.brand = ui->ComboBox3->currentText();
    in.goodsType = ui->ComboBox1->currentText();
    in.unit = ui->ComboBox5->currentText();
    in.fuzzy = ui->CheckBox2->isChecked();
    in.byDate = ui->CheckBox1->isChecked();
    in.from = ui->DateTimePicker1->date();
    in.to = ui->DateTimePicker2->date();
    return in;
}

// 查询(&E): a quantity or amount that is no number is refused here, before any list
// is opened on it; the person corrects it or leaves.
void TfrmHistoryIf::BitBtn1Click()
{
    QString error;
    const std::optional<qm::SqlCondition> where = qm::saleLineCondition(input(), &error);
    // On refusal the dialog stays open, and WhereText and Accepted keep the values they had before
    // this click.
    if (!where) {
        qm::showError(error);
        return;
    }
    // Both fields are set before accept() ends the modal show, so askSaleLineCondition sees them
    // as soon as showModal returns.
    WhereText = *where;
    Accepted = true;
    accept();
}

// 清空文本
void TfrmHistoryIf::BitBtn2Click()
{
    Accepted = false;
    WhereText = {};
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7})
        edit->clear();
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox5, ui->ComboBox6, ui->ComboBox7,
                             ui->ComboBox8, ui->ComboBox9}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    ui->CheckBox1->setChecked(false);
    // Both ends get today, so turning the date check on without touching the pickers limits the
    // search to today's lines.
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(today);
    ui->DateTimePicker2->setDate(today);
    CheckBox1Click();
}

// 返回
void TfrmHistoryIf::BitBtn3Click()
{
    // With Accepted false, askSaleLineCondition returns nullopt.
    Accepted = false;
    reject();
}

void TfrmHistoryIf::CheckBox1Click()
{
    ui->DateTimePicker1->setEnabled(ui->CheckBox1->isChecked());
    ui->DateTimePicker2->setEnabled(ui->CheckBox1->isChecked());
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
