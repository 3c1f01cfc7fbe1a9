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
    ComboBox1 = ui->ComboBox1;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

Tfrmszfind::~Tfrmszfind() = default;

void Tfrmszfind::FormShow()
{
    ComboBox1->setCurrentIndex(-1);
    DateTimePicker1->setDate(qm::Clock::today());
    DateTimePicker2->setDate(qm::Clock::today());
}

// 确定
void Tfrmszfind::BitBtn1Click()
{
    if (ComboBox1->currentText().isEmpty()) {
        qm::showWarning(u"请选择收支类型！"_s);
        ComboBox1->setFocus();
        return;
    }
    accept();
}
