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
    Edit1 = ui->Edit1;
    Edit5 = ui->Edit5;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    ComboBox5 = ui->ComboBox5;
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

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmDiaoBoFindIf::BitBtn3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmDiaoBoFindIf::CheckBox1Click);
}

TfrmDiaoBoFindIf::~TfrmDiaoBoFindIf() = default;

void TfrmDiaoBoFindIf::FormShow()
{
    struct Source {
        QComboBox* combo;
        const char16_t* table;
        const char16_t* column;
    };
    const std::array<Source, 8> sources{{
        {ComboBox3, u"服装颜色", u"颜色名称"},
        {ComboBox5, u"尺码", u"尺码名称"},
        {ComboBox1, u"部门设置", u"部门名称"},
        {ComboBox2, u"部门设置", u"部门名称"},
        {ComboBox4, u"供应商", u"供应商名称"},
        {ComboBox6, u"品牌", u"品牌名称"},
        {ComboBox9, u"商品类型", u"类别名称"},
        {ComboBox10, u"计量单位", u"计量单位名称"},
    }};
    for (const Source& s : sources)
        s.combo->clear();
    BitBtn2Click();
    qm::guarded([&] {
        for (const Source& s : sources) {
            s.combo->addItems(qm::dictionaryNames(QString::fromUtf16(s.table), QString::fromUtf16(s.column)));
            s.combo->setCurrentIndex(-1);
            s.combo->setEditText(QString());
        }
    });
    Edit1->setFocus();
}

// 清空文本
void TfrmDiaoBoFindIf::BitBtn2Click()
{
    Accepted = false;
    for (QLineEdit* edit : {Edit1, Edit5, Edit2, Edit3, Edit4})
        edit->clear();
    for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox4, ComboBox6, ComboBox9,
                             ComboBox10}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    const QDate today = qm::Clock::today();
    dxDateEdit1->setDate(today);
    dxDateEdit2->setDate(today);
    CheckBox1Click();
}

void TfrmDiaoBoFindIf::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    dxDateEdit1->setEnabled(on);
    dxDateEdit2->setEnabled(on);
}

qm::TransferQueryInput TfrmDiaoBoFindIf::input() const
{
    qm::TransferQueryInput in;
    in.goodsCode = Edit1->text();
    in.barcode = Edit5->text();
    in.goodsName = Edit2->text();
    in.quantity = Edit3->text();
    in.amount = Edit4->text();
    in.toDepartment = ComboBox1->currentText();
    in.fromDepartment = ComboBox2->currentText();
    in.colour = ComboBox3->currentText();
    in.size = ComboBox5->currentText();
    in.supplier = ComboBox4->currentText();
    in.brand = ComboBox6->currentText();
    in.goodsType = ComboBox9->currentText();
    in.unit = ComboBox10->currentText();
    in.byDate = CheckBox1->isChecked();
    in.from = dxDateEdit1->date();
    in.to = dxDateEdit2->date();
    in.fuzzy = CheckBox2->isChecked();
    return in;
}

// 查询
void TfrmDiaoBoFindIf::BitBtn1Click()
{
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
    Accepted = false;
    QDialog::reject();
}
