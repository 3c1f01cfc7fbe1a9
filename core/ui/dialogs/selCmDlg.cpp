#include "core/ui/dialogs/selCmDlg.h"

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dictionaries/SetAreaDlg.h"
#include "ui_TfrmSelCm.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmSelCm* frmSelCm = nullptr;

TfrmSelCm::TfrmSelCm(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    QList<qm::GridColumn> columns;
    qm::GridColumn name;
    name.field = u"尺码名称"_s;
    name.width = 90;
    columns.append(name);
    for (int slot = 1; slot <= 25; ++slot) {
        qm::GridColumn c;
        c.field = qm::sizeSlotColumn(slot);
        c.width = 50;
        columns.append(c);
    }
    ui->DBGrid1->setColumns(columns);
    ui->DBGrid1->setTitleSortEnabled(false);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSelCm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelCm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSelCm::BitBtn3Click);
    connect(ui->DBGrid1, &qm::ListGrid::rowDoubleClicked, this, &TfrmSelCm::BitBtn1Click);
}

TfrmSelCm::~TfrmSelCm() = default;

QString TfrmSelCm::sizeSetSql()
{
    return u"select * from [服装尺码] where [尺码名称]<>'无'"_s;
}

qm::DataSet* TfrmSelCm::query() const
{
    return SizeSets ? SizeSets.data() : ADOQuery1;
}

QString TfrmSelCm::SizeSetName() const
{
    const qm::DataSet* q = query();
    const int f = q->fieldIndex(u"尺码名称"_s);
    if (!q->isActive() || q->recNo() < 0 || f < 0)
        return {};
    const QVariant v = q->currentValue(f);
    return v.isNull() ? QString() : v.toString();
}

void TfrmSelCm::FormShow()
{
    Accepted = false;
    if (ui->DBGrid1->dataSet() != query())
        ui->DBGrid1->setDataSet(query());
    // The caller opened its own query; the picker's own is read afresh at every show.
    if (!SizeSets)
        openSizeSets();
}

void TfrmSelCm::openSizeSets()
{
    qm::DataSet* q = query();
    qm::guarded([&] {
        q->close();
        q->setSql(sizeSetSql());
        q->open();
    });
}

// 选中 or a double click: an empty list has no set to take, so nothing happens and the
// caller cannot read the labels of a row that is not there.
void TfrmSelCm::BitBtn1Click()
{
    const qm::DataSet* q = query();
    if (!q->isActive() || q->isEmpty())
        return;
    Accepted = true;
    accept();
}

void TfrmSelCm::BitBtn2Click()
{
    Accepted = false;
    reject();
}

// 添加尺码: the size-set dictionary; sets added or changed there show at once, the
// current row back on the first set.
void TfrmSelCm::BitBtn3Click()
{
    qm::ensureForm(frmSetArea);
    qm::services().showModal(frmSetArea);
    openSizeSets();
}
