/*
 * A member query dialog that turns the boxes the user filled into a statement for the member list.
 * FormShow clears every box and reloads the member type list from 会员类型. 查询 builds the statement
 * through memberQueryStatement, and 返回 only records that the dialog was left. The caller reads
 * Accepted, SqlText and BadNumber after the modal show, as runMemberQuery does.
 */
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
    qm::makeOptionalDateBox(ui->DateEdit1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmCusFindIf::BitBtn3Click);
    // The opening-date range is editable only while the box is ticked. texts() still passes both
    // dates, and openedBetween tells whether they count.
    connect(ui->CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        ui->DateTimePicker1->setEnabled(on);
        ui->DateTimePicker2->setEnabled(on);
    });
}

TfrmCusFindIf::~TfrmCusFindIf() = default;

// Accepted stays as the last 查询 or 返回 left it.
void TfrmCusFindIf::FormShow()
{
    // Clearing comes first, so every show starts from empty boxes and today's dates whatever the
    // last query held.
    BitBtn2Click();
    qm::guarded([&] {
        // The type list is rebuilt on each show, so types added since the last show appear.
        ui->ComboBox3->clear();
        QSqlQuery q = qm::db().select(u"select * from [会员类型]"_s);
        while (q.next())
            ui->ComboBox3->addItem(q.value(u"类型名称"_s).toString());
        // No type is preselected, so the type box's currentText() stays empty until the user picks
        // one.
        ui->ComboBox3->setCurrentIndex(-1);
    });
}

// 清空文本
void TfrmCusFindIf::BitBtn2Click()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5})
        e->clear();
    for (QComboBox* c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4}) {
        c->setCurrentIndex(-1);
        // setEditText also empties text typed into an editable box, which setCurrentIndex(-1)
        // alone can leave behind.
        c->setEditText(QString());
    }
    qm::clearDateBox(ui->DateEdit1);
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
    ui->CheckBox1->setChecked(false);
    // QCheckBox::toggled fires only on a change: if the box was already unticked,
    // setChecked(false) sends nothing, so the pickers are disabled here directly.
    ui->DateTimePicker1->setEnabled(false);
    ui->DateTimePicker2->setEnabled(false);
    ui->Edit1->setFocus();
}

qm::MemberQueryTexts TfrmCusFindIf::texts() const
{
    qm::MemberQueryTexts q;
    q.cardNo = ui->Edit1->text();
    q.name = ui->Edit2->text();
    q.sex = ui->ComboBox1->currentText();
    q.idKind = ui->ComboBox2->currentText();
    q.type = ui->ComboBox3->currentText();
    q.storedValue = ui->Edit3->text();
    q.phone = ui->Edit4->text();
    q.idNumber = ui->Edit5->text();
    q.birthday = qm::dateInBox(ui->DateEdit1);
    q.status = ui->ComboBox4->currentText();
    q.openedBetween = ui->CheckBox1->isChecked();
    q.openedFrom = ui->DateTimePicker1->date();
    q.openedTo = ui->DateTimePicker2->date();
    return q;
}

// 查询
void TfrmCusFindIf::BitBtn1Click()
{
    // Accepted is set even when the 押金 text is refused. The caller tells the two apart by
    // BadNumber.
    Accepted = true;
    // Cleared first, so a refusal from an earlier 查询 does not outlive a good one.
    BadNumber.clear();
    // An empty optional from memberQueryStatement leaves SqlText as an empty statement.
    SqlText = qm::memberQueryStatement(texts(), &BadNumber).value_or(qm::SqlStatement{});
    accept();
}

// 返回
void TfrmCusFindIf::BitBtn3Click()
{
    Accepted = false;
    reject();
}
