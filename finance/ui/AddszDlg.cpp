/*
 * Enters one extra income or expense of the till. Each showing clears the kind, item and amount
 * boxes, puts today in the date and 无 in the memo. Choosing a kind refills the item box from the
 * dictionary. 保存 builds an IncomeExpenseEntry from the boxes and lets checkIncomeExpenseEntry
 * refuse it; only an entry that passes is added under the login session's operator name, and the
 * dialog then closes as accepted.
 */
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
    // NoInsert keeps typed text as edit text only, so the lists hold just what the code fills in.
    ui->ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ui->ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only on a user's choice, so clearing the edit text in FormShow does not
    // refill the items.
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAddsz::~TfrmAddsz() = default;

void TfrmAddsz::FormShow()
{
    // The item list stays as the last kind filled it.
    ui->ComboBox1->setEditText(QString());
    ui->ComboBox2->setEditText(QString());
    ui->Edit1->clear();
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->Memo1->setPlainText(u"无"_s);
    ui->ComboBox1->setFocus();
}

// A kind chosen: its items from the dictionary.
void TfrmAddsz::ComboBox1Click()
{
    const QString kind = ui->ComboBox1->currentText();
    // Cleared first so no item of the previous kind stays behind; if the dictionary read fails,
    // the list stays empty.
    ui->ComboBox2->clear();
    qm::guarded([&] { ui->ComboBox2->addItems(qm::incomeExpenseItems(qm::db(), kind)); });
    // Adding items to an empty box makes the first one current; clearing the text keeps an item
    // from being chosen silently.
    ui->ComboBox2->setEditText(QString());
    ui->ComboBox2->setFocus();
}

// 保存
void TfrmAddsz::BitBtn1Click()
{
    qm::IncomeExpenseEntry e;
    e.kind = ui->ComboBox1->currentText();
    e.item = ui->ComboBox2->currentText();
    e.amount = ui->Edit1->text();
    e.day = ui->DateTimePicker1->date();
    e.memo = ui->Memo1->toPlainText();
    if (const auto refusal = qm::checkIncomeExpenseEntry(e)) {
        if (refusal->error)
            qm::showError(refusal->message);
        else
            qm::showWarning(refusal->message);
        // The refusal names a box by object name; when no child has that name, focus stays where
        // it was.
        if (auto* box = findChild<QWidget*>(refusal->focus))
            box->setFocus();
        return;
    }
    // A failed write keeps the dialog open with what was entered.
    if (!qm::guarded([&] { qm::addIncomeExpense(qm::db(), e, qm::loginSession().OperatorName); }))
        return;
    qm::showInfo(u"添加成功！"_s);
    accept();
}
