/*
 * Lets the user tick which kinds of old records to clear and give each kind its own from and to
 * dates, then clears them all in one call. FormShow resets the form on each showing. BitBtn1Click
 * turns the ticked boxes into periods, runs the clearing and closes the dialog only when it
 * succeeded.
 */
#include "core/ui/maintenance/DataClearDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/maintenance/DataClear.h"
#include "core/ui/maintenance/BusyCursor.h"
#include "ui_TfrmDataClear.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmDataClear* frmDataClear = nullptr;

namespace {

std::optional<qm::ClearPeriod> periodOf(const QCheckBox* box, const QDateEdit* from, const QDateEdit* to)
{
    // An unticked kind gives no period, so that kind is left alone whatever its dates say.
    if (!box->isChecked())
        return std::nullopt;
    return qm::ClearPeriod{from->date(), to->date()};
}

} // namespace

TfrmDataClear::TfrmDataClear(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmDataClear::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDataClear::~TfrmDataClear() = default;

void TfrmDataClear::FormShow()
{
    // Each showing starts with nothing ticked and every date set to today, so choices from an
    // earlier showing do not carry over.
    for (QCheckBox* box : {ui->CheckBox1, ui->CheckBox6, ui->CheckBox2})
        box->setChecked(false);
    const QDate today = qm::Clock::today();
    for (QDateEdit* d : {ui->dxDateEdit1, ui->dxDateEdit2, ui->dxDateEdit9, ui->dxDateEdit10, ui->dxDateEdit3, ui->dxDateEdit4})
        d->setDate(today);
}

void TfrmDataClear::BitBtn1Click()
{
    // The pairs are box 1 with dates 1 and 2, box 2 with dates 3 and 4, and box 6 with dates 9 and
    // 10, in the order of OldDataClearing's fields.
    const qm::OldDataClearing clearing{periodOf(ui->CheckBox1, ui->dxDateEdit1, ui->dxDateEdit2),
                                       periodOf(ui->CheckBox2, ui->dxDateEdit3, ui->dxDateEdit4),
                                       periodOf(ui->CheckBox6, ui->dxDateEdit9, ui->dxDateEdit10)};
    // One transaction: a failure shows instead of the closing message and deletes nothing.
    const bool done = qm::guarded([&] {
        // The cursor lives inside the lambda, so it is restored however the work ends, before any
        // message is shown.
        qm::BusyCursor busy;
        qm::clearOldData(qm::db(), clearing);
    });
    if (!done)
        return;
    qm::showWarning(u"数据清理完毕！"_s);
    accept();
}
