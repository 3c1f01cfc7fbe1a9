#include "sales/ui/seldateDlg.h"

#include "core/base/Clock.h"
#include "ui_TfrmSelDate.h"

#include <QDateEdit>
#include <QPushButton>

TfrmSelDate* frmSelDate = nullptr;

TfrmSelDate::TfrmSelDate(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelDate::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSelDate::BitBtn2Click);
}

TfrmSelDate::~TfrmSelDate() = default;

void TfrmSelDate::FormShow()
{
    Accepted = false;
    const QDate today = qm::Clock::today();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
}

// 确定
void TfrmSelDate::BitBtn1Click()
{
    Accepted = true;
    accept();
}

// 取消
void TfrmSelDate::BitBtn2Click()
{
    Accepted = false;
    reject();
}
