#include "finance/ui/cqfindDlg.h"

#include "core/base/Clock.h"
#include "ui_Tfrmcqfind.h"

#include <QDateEdit>
#include <QPushButton>

Tfrmcqfind* frmcqfind = nullptr;

Tfrmcqfind::Tfrmcqfind(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] {
        Accepted = true;
        accept();
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
}

Tfrmcqfind::~Tfrmcqfind() = default;

void Tfrmcqfind::FormShow()
{
    ui->dt1->setDate(qm::Clock::today());
    ui->dt2->setDate(qm::Clock::today());
    Accepted = false;
}
