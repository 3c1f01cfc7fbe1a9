#include "sales/ui/CusFindIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "sales/ui/MemberDateBox.h"
#include "ui_TfrmCusFindIf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

TfrmCusFindIf* frmCusFindIf = nullptr;

TfrmCusFindIf::TfrmCusFindIf(QWidget* parent) : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    DateEdit1 = ui->DateEdit1;
    ComboBox4 = ui->ComboBox4;
    CheckBox1 = ui->CheckBox1;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    qm::makeOptionalDateBox(DateEdit1);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        DateTimePicker1->setEnabled(on);
        DateTimePicker2->setEnabled(on);
    });
}

TfrmCusFindIf::~TfrmCusFindIf() = default;

// Accepted stays as the last 查询 or 返回 left it.
void TfrmCusFindIf::FormShow()
{
    BitBtn2Click();
    qm::guarded([&] {
        ComboBox3->clear();
        QSqlQuery q = qm::db().select(u"select * from [会员类型]"_s);
        while (q.next())
            ComboBox3->addItem(q.value(u"类型名称"_s).toString());
        ComboBox3->setCurrentIndex(-1);
    });
}

// 清空文本
void TfrmCusFindIf::BitBtn2Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    qm::clearDateBox(DateEdit1);
    DateTimePicker1->setDate(qm::Clock::today());
    DateTimePicker2->setDate(qm::Clock::today());
    CheckBox1->setChecked(false);
    DateTimePicker1->setEnabled(false);
    DateTimePicker2->setEnabled(false);
    Edit1->setFocus();
}

qm::MemberQueryTexts TfrmCusFindIf::texts() const
{
    qm::MemberQueryTexts q;
    q.cardNo = Edit1->text();
    q.name = Edit2->text();
    q.sex = ComboBox1->currentText();
    q.idKind = ComboBox2->currentText();
    q.type = ComboBox3->currentText();
    q.storedValue = Edit3->text();
    q.phone = Edit4->text();
    q.idNumber = Edit5->text();
    q.birthday = qm::dateInBox(DateEdit1);
    q.status = ComboBox4->currentText();
    q.openedBetween = CheckBox1->isChecked();
    q.openedFrom = DateTimePicker1->date();
    q.openedTo = DateTimePicker2->date();
    return q;
}

// 查询
void TfrmCusFindIf::BitBtn1Click()
{
    Accepted = true;
    BadNumber.clear();
    SqlText = qm::memberQueryStatement(texts(), &BadNumber).value_or(qm::SqlStatement{});
    accept();
}

// 返回
void TfrmCusFindIf::BitBtn3Click()
{
    Accepted = false;
    reject();
}
