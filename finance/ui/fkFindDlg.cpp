#include "finance/ui/fkFindDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "finance/CashRegisters.h"
#include "ui_TfrmfkFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

TfrmfkFind* frmfkFind = nullptr;

TfrmfkFind::TfrmfkFind(QWidget* parent) : FormWindow(parent)
{
    edit1 = ui->edit1;
    ComboBox1 = ui->ComboBox1;
    CheckBox1 = ui->CheckBox1;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmfkFind::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
}

TfrmfkFind::~TfrmfkFind() = default;

void TfrmfkFind::FormShow()
{
    const qm::RegisterSpec& spec = qm::registerSpec(qm::CashRegister::Payments);
    edit1->clear();
    ComboBox1->clear();
    qm::guarded([&] {
        edit1->addItems(qm::registerParties(qm::db(), spec));
        ComboBox1->addItems(qm::registerAccounts(qm::db(), spec));
    });
    edit1->setEditText(QString());
    ComboBox1->setEditText(QString());
    CheckBox1->setChecked(false);
    DateTimePicker1->setDate(qm::Clock::today());
    DateTimePicker2->setDate(qm::Clock::today());
    Accepted = false;
}

// 确定
void TfrmfkFind::BitBtn1Click()
{
    qm::RegisterQuery q;
    q.party = edit1->currentText();
    q.account = ComboBox1->currentText();
    q.byDate = CheckBox1->isChecked();
    q.from = DateTimePicker1->date();
    q.to = DateTimePicker2->date();
    SqlText = qm::registerQueryStatement(qm::registerSpec(qm::CashRegister::Payments), q);
    Accepted = true;
    accept();
}
