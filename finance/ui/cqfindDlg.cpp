#include "finance/ui/cqfindDlg.h"

#include "core/base/Clock.h"
#include "ui_Tfrmcqfind.h"

#include <QDateEdit>
#include <QPushButton>

Tfrmcqfind* frmcqfind = nullptr;

Tfrmcqfind::Tfrmcqfind(QWidget* parent) : FormWindow(parent)
{
    dt1 = ui->dt1;
    dt2 = ui->dt2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Accepted = true;
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
}

Tfrmcqfind::~Tfrmcqfind() = default;

void Tfrmcqfind::FormShow()
{
    dt1->setDate(qm::Clock::today());
    dt2->setDate(qm::Clock::today());
    Accepted = false;
}
