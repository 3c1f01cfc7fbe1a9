/*
 * Supplies the two hooks the FindDialog base calls. resetBoxes clears the kind and sets both dates
 * to today, and confirm keeps the dialog open until a kind is chosen.
 */
#include "finance/ui/szfindDlg.h"

#include "core/base/Services.h"
#include "finance/ui/RankingTools.h"
#include "ui_Tfrmszfind.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

Tfrmszfind* frmszfind = nullptr;

Tfrmszfind::Tfrmszfind(QWidget* parent) : FindDialog(parent) {}

Tfrmszfind::~Tfrmszfind() = default;

void Tfrmszfind::resetBoxes()
{
    // Index -1 leaves the box with no text, so confirm refuses it until a kind is picked.
    ui->ComboBox1->setCurrentIndex(-1);
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
}

bool Tfrmszfind::confirm()
{
    if (ui->ComboBox1->currentText().isEmpty()) {
        qm::showWarning(u"请选择收支类型！"_s);
        ui->ComboBox1->setFocus();
        return false;
    }
    return true;
}
