#include "finance/ui/skFindDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "finance/CashRegisters.h"
#include "ui_TfrmskFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

TfrmskFind* frmskFind = nullptr;

TfrmskFind::TfrmskFind(QWidget* parent) : FormWindow(parent)
{
    Edit1 = ui->Edit1;
    ComboBox1 = ui->ComboBox1;
    CheckBox1 = ui->CheckBox1;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmskFind::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
}

TfrmskFind::~TfrmskFind() = default;

void TfrmskFind::FormShow()
{
    const qm::RegisterSpec& spec = qm::registerSpec(qm::CashRegister::Receipts);
    Edit1->clear();
    ComboBox1->clear();
    qm::guarded([&] {
        Edit1->addItems(qm::registerParties(qm::db(), spec));
        ComboBox1->addItems(qm::registerAccounts(qm::db(), spec));
    });
    Edit1->setEditText(QString());
    ComboBox1->setEditText(QString());
    CheckBox1->setChecked(false);
    DateTimePicker1->setDate(qm::Clock::today());
    DateTimePicker2->setDate(qm::Clock::today());
    Accepted = false;
}

// 确定
void TfrmskFind::BitBtn1Click()
{
    qm::RegisterQuery q;
    q.party = Edit1->currentText();
    q.account = ComboBox1->currentText();
    q.byDate = CheckBox1->isChecked();
    q.from = DateTimePicker1->date();
    q.to = DateTimePicker2->date();
    SqlText = qm::registerQueryStatement(qm::registerSpec(qm::CashRegister::Receipts), q);
    Accepted = true;
    accept();
}
