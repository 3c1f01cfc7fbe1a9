/*
 * Period picker: each show clears Accepted and sets both dates to today, so the default period is
 * one day; 确定 sets Accepted and accepts, 取消 clears it and rejects.
 */
#include "sales/ui/seldateDlg.h"

#include "core/base/Clock.h"
#include "ui_TfrmSelDate.h"

#include <QDateEdit>
#include <QPushButton>

TfrmSelDate* frmSelDate = nullptr;

TfrmSelDate::TfrmSelDate(QWidget* parent) : FormWindow(parent)
{
    // A fixed-size dialog without a maximize button.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSelDate::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelDate::BitBtn2Click);
}

TfrmSelDate::~TfrmSelDate() = default;

void TfrmSelDate::FormShow()
{
    Accepted = false;
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(today);
    ui->DateTimePicker2->setDate(today);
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
