#include "finance/ui/AddszDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "finance/IncomeExpense.h"
#include "ui_TfrmAddsz.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmAddsz* frmAddsz = nullptr;

TfrmAddsz::TfrmAddsz(QWidget* parent) : FormWindow(parent)
{
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    Edit1 = ui->Edit1;
    DateTimePicker1 = ui->DateTimePicker1;
    Memo1 = ui->Memo1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAddsz::~TfrmAddsz() = default;

void TfrmAddsz::FormShow()
{
    // The item list stays as the last kind filled it.
    ComboBox1->setEditText(QString());
    ComboBox2->setEditText(QString());
    Edit1->clear();
    DateTimePicker1->setDate(qm::Clock::today());
    Memo1->setPlainText(u"无"_s);
    ComboBox1->setFocus();
}

// A kind chosen: its items from the dictionary.
void TfrmAddsz::ComboBox1Click()
{
    const QString kind = ComboBox1->currentText();
    ComboBox2->clear();
    qm::guarded([&] { ComboBox2->addItems(qm::incomeExpenseItems(qm::db(), kind)); });
    ComboBox2->setEditText(QString());
    ComboBox2->setFocus();
}

// 保存
void TfrmAddsz::BitBtn1Click()
{
    qm::IncomeExpenseEntry e;
    e.kind = ComboBox1->currentText();
    e.item = ComboBox2->currentText();
    e.amount = Edit1->text();
    e.day = DateTimePicker1->date();
    e.memo = Memo1->toPlainText();
    if (const auto refusal = qm::checkIncomeExpenseEntry(e)) {
        if (refusal->error)
            qm::showError(refusal->message);
        else
            qm::showWarning(refusal->message);
        if (auto* box = findChild<QWidget*>(refusal->focus))
            box->setFocus();
        return;
    }
    if (!qm::guarded([&] { qm::addIncomeExpense(qm::db(), e, qm::loginSession().OperatorName); }))
        return;
    qm::showInfo(u"添加成功！"_s);
    accept();
}
