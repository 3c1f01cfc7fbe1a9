/*
 * Collects transfer search conditions from edit boxes, dictionary-filled combo boxes, a date range
 * and a fuzzy switch, and turns them into a statement. FormShow resets everything through
 * BitBtn2Click and then refills the eight combo boxes. BitBtn1Click packs the boxes into a
 * TransferQueryInput, passes it to qm::transferQuery and keeps the statement and any refusal text.
 * The caller reads Accepted, SqlText and Refusal after the modal dialog returns.
 */
#include "stock/ui/DiaoBoFindIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DictionaryNames.h"
#include "stock/TransferQuery.h"
#include "ui_TfrmDiaoBoFindIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;

TfrmDiaoBoFindIf* frmDiaoBoFindIf = nullptr;

TfrmDiaoBoFindIf::TfrmDiaoBoFindIf(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn3Click);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TfrmDiaoBoFindIf::CheckBox1Click);
}

TfrmDiaoBoFindIf::~TfrmDiaoBoFindIf() = default;

void TfrmDiaoBoFindIf::FormShow()
{
    struct Source {
        // Each entry names the dictionary table and column that fill one combo box; the department
        // list feeds both department boxes.
        QComboBox* combo;
        const char16_t* table;
        const char16_t* column;
    };
    const std::array<Source, 8> sources{{
        {ui->ComboBox3, u"服装颜色", u"颜色名称"},
        {ui->ComboBox5, u"尺码", u"尺码名称"},
        {ui->ComboBox1, u"部门设置", u"部门名称"},
        {ui->ComboBox2, u"部门设置", u"部门名称"},
        {ui->ComboBox4, u"供应商", u"供应商名称"},
        {ui->ComboBox6, u"品牌", u"品牌名称"},
        {ui->ComboBox9, u"商品类型", u"类别名称"},
        {ui->ComboBox10, u"计量单位", u"计量单位名称"},
    }};
    // Without clearing first, every show would append the dictionary names again and double the
    // lists.
    for (const Source& s : sources)
        s.combo->clear();
    BitBtn2Click();
    qm::guarded([&] {
        for (const Source& s : sources) {
            s.combo->addItems(qm::dictionaryNames(QString::fromUtf16(s.table), QString::fromUtf16(s.column)));
            // Adding items to an empty combo box selects its first entry, so index -1 and empty
            // edit text put each box back to no condition.
            s.combo->setCurrentIndex(-1);
            s.combo->setEditText(QString());
        }
    });
    ui->Edit1->setFocus();
}

// 清空文本
void TfrmDiaoBoFindIf::BitBtn2Click()
{
    Accepted = false;
    for (QLineEdit* edit : {ui->Edit1, ui->Edit5, ui->Edit2, ui->Edit3, ui->Edit4})
        edit->clear();
    for (QComboBox* combo : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox5, ui->ComboBox4, ui->ComboBox6, ui->ComboBox9,
                             ui->ComboBox10}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    ui->CheckBox1->setChecked(false);
    ui->CheckBox2->setChecked(false);
    // Both ends of the period reset to today; they are only editable while CheckBox1 is checked.
    const QDate today = qm::Clock::today();
    ui->dxDateEdit1->setDate(today);
    ui->dxDateEdit2->setDate(today);
    // toggled fires only when the checked state changes, so the date boxes are enabled or disabled
    // directly here to cover a box that was already unchecked.
    CheckBox1Click();
}

void TfrmDiaoBoFindIf::CheckBox1Click()
{
    const bool on = ui->CheckBox1->isChecked();
    ui->dxDateEdit1->setEnabled(on);
    ui->dxDateEdit2->setEnabled(on);
}

qm::TransferQueryInput TfrmDiaoBoFindIf::input() const
{
    qm::TransferQueryInput in;
    in.goodsCode = ui->Edit1->text();
    in.barcode = ui->Edit5->text();
    in.goodsName = ui->Edit2->text();
    in.quantity = ui->Edit3->text();
    in.amount = ui->Edit4->text();
    in.toDepartment = ui->ComboBox1->currentText();
    in.fromDepartment = ui->ComboBox2->currentText();
    in.colour = ui->ComboBox3->currentText();
    in.size = ui->ComboBox5->currentText();
    in.supplier = ui->ComboBox4->currentText();
    in.brand = ui->ComboBox6->currentText();
    in.goodsType = ui->ComboBox9->currentText();
    in.unit = ui->ComboBox10->currentText();
    // The dates are passed even when byDate is false.
    in.byDate = ui->CheckBox1->isChecked();
    in.from = ui->dxDateEdit1->date();
    in.to = ui->dxDateEdit2->date();
    in.fuzzy = ui->CheckBox2->isChecked();
    return in;
}

// 查询
void TfrmDiaoBoFindIf::BitBtn1Click()
{
    // A refusal still closes the dialog with Accepted true, and the caller sees Refusal set.
    const qm::TransferQuery q = qm::transferQuery(input());
    SqlText = q.statement;
    Refusal = q.refusal;
    Accepted = true;
    accept();
}

// 返回
void TfrmDiaoBoFindIf::BitBtn3Click()
{
    reject();
}

void TfrmDiaoBoFindIf::reject()
{
    // Because reject is overridden, Esc and the close box also leave Accepted false, not only 返回.
    Accepted = false;
    QDialog::reject();
}
