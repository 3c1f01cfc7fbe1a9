/*
 * Empties the data tables after a Yes to a warning. initialiseTables works on the program's own
 * database inside guarded, so a failure skips the success message and leaves the dialog open.
 */
#include "core/ui/maintenance/TableInitDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/maintenance/DataClear.h"
#include "core/ui/maintenance/BusyCursor.h"
#include "ui_TfrmTableInit.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmTableInit* frmTableInit = nullptr;

TfrmTableInit::TfrmTableInit(QWidget* parent) : FormWindow(parent)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmTableInit::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTableInit::~TfrmTableInit() = default;

void TfrmTableInit::BitBtn1Click()
{
    if (qm::services().messageDlg(u"是否确定清空表中所有的数据？清空之后将不能恢复！(Y/N)"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    // All or nothing: a failure shows instead of the closing message and empties nothing.
    const bool done = qm::guarded([] {
        // Created inside the lambda, so the cursor is restored when the work ends or throws,
        // before any message is shown.
        qm::BusyCursor busy;
        qm::initialiseTables(qm::db());
    });
    if (!done)
        return;
    qm::showInfo(u"数据初始化成功！"_s);
    accept();
}
