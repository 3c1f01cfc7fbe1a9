#include "finance/ui/skFindDlg.h"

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
    boxes().reset(qm::CashRegister::Receipts);
    Accepted = false;
}

// 确定
void TfrmskFind::BitBtn1Click()
{
    SqlText = boxes().statement(qm::CashRegister::Receipts);
    Accepted = true;
    accept();
}

qm::RegisterFindBoxes TfrmskFind::boxes() const
{
    return {Edit1, ComboBox1, CheckBox1, DateTimePicker1, DateTimePicker2};
}
