#include "finance/ui/skFindDlg.h"

#include "ui_TfrmskFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

TfrmskFind* frmskFind = nullptr;

TfrmskFind::TfrmskFind(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmskFind::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] {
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
    return {ui->Edit1, ui->ComboBox1, ui->CheckBox1, ui->DateTimePicker1, ui->DateTimePicker2};
}
