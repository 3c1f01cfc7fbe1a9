#include "finance/ui/szfindDlg.h"

#include "core/base/Clock.h"
#include "core/base/Services.h"
#include "ui_Tfrmszfind.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmszfind* frmszfind = nullptr;

Tfrmszfind::Tfrmszfind(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

Tfrmszfind::~Tfrmszfind() = default;

void Tfrmszfind::FormShow()
{
    ui->ComboBox1->setCurrentIndex(-1);
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
}

// 确定
void Tfrmszfind::BitBtn1Click()
{
    if (ui->ComboBox1->currentText().isEmpty()) {
        qm::showWarning(u"请选择收支类型！"_s);
        ui->ComboBox1->setFocus();
        return;
    }
    accept();
}
