#include "finance/ui/fkFindDlg.h"

#include "ui_TfrmfkFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

TfrmfkFind* frmfkFind = nullptr;

TfrmfkFind::TfrmfkFind(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmfkFind::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] {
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
    return {ui->edit1, ui->ComboBox1, ui->CheckBox1, ui->DateTimePicker1, ui->DateTimePicker2};
}
