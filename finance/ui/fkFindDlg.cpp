#include "finance/ui/fkFindDlg.h"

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
    boxes().reset(qm::CashRegister::Payments);
    Accepted = false;
}

// 确定
void TfrmfkFind::BitBtn1Click()
{
    SqlText = boxes().statement(qm::CashRegister::Payments);
    Accepted = true;
    accept();
}

qm::RegisterFindBoxes TfrmfkFind::boxes() const
{
    return {edit1, ComboBox1, CheckBox1, DateTimePicker1, DateTimePicker2};
}
