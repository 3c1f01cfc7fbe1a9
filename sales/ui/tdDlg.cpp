/*
 * Shows the held bills in one grid, newest first, and the lines of whichever bill is current in a
 * second grid. The lines are reloaded each time the bill list opens or its current row moves.
 * FormShow clears Accepted and reopens the list. 确定 stores the current bill's 编号 in HeldId and
 * closes with Accepted true, while 取消, Esc and the close box leave it false. Button1 removes the
 * current header row; Button2 deletes all held bills and then lists whatever both tables still
 * hold.
 */
#include "sales/ui/tdDlg.h"

#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "sales/HeldBills.h"
#include "ui_TfrmTd.h"

#include <QDateTime>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmTd* frmTd = nullptr;

namespace {

// PostgreSQL gives a timestamp, SQLite the stored text: both show as the shop writes it.
QString timeText(const QVariant& v)
{
    // A QDateTime is formatted explicitly so the seconds always show; any other type, such as
    // stored text, is shown unchanged.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    return v.toString();
}

} // namespace

TfrmTd::TfrmTd(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);

    qm::GridColumn time = qm::gridColumn(u"时间"_s, 140);
    // The time column goes through timeText, so both database kinds print the same way.
    time.format = timeText;
    ui->DBGridEh1->setColumns({time, qm::gridColumn(u"数量"_s, 50), qm::gridColumn(u"金额"_s, 70),
                           qm::gridColumn(u"卡号"_s, 70, u"会员卡号"_s), qm::gridColumn(u"姓名"_s, 60)});
    ui->DBGridEh2->setColumns({qm::gridColumn(u"产品编码"_s, 80), qm::gridColumn(u"产品名称"_s, 80),
                           qm::gridColumn(u"颜色"_s, 50), qm::gridColumn(u"尺码"_s, 50),
                           qm::gridColumn(u"单位"_s, 50), qm::gridColumn(u"定价"_s, 50),
                           qm::gridColumn(u"数量"_s, 50), qm::gridColumn(u"折扣"_s, 50),
                           qm::gridColumn(u"合计"_s, 70), qm::gridColumn(u"营业员"_s, 70, u"推销员"_s)});
    // Held lines of deleted headers stay in the table for good, and "删除全部" lists them all.
    ui->DBGridEh1->setLargeResult({}, {u"编号"_s});
    ui->DBGridEh2->setLargeResult();
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->DBGridEh2->setDataSet(ADOQuery2);

    // Both the first open and every row move reload the lines, so the lower grid only ever shows
    // lines of the current bill.
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmTd::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmTd::DataSource1DataChange);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmTd::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmTd::Button2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmTd::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmTd::BitBtn2Click);
}

TfrmTd::~TfrmTd() = default;

void TfrmTd::FormShow()
{
    // Reset on every show, so a true left over from an earlier recall can never be read as a new
    // choice.
    Accepted = false;
    qm::guarded([this] {
        ADOQuery1->close();
        // Bills held within the same second stand newest first as well.
        ADOQuery1->setSql(u"select * from [挂单汇总] order by [时间] desc,[编号] desc"_s);
        ADOQuery1->open();
    });
}

void TfrmTd::openLines(const QString& sql, const QVariantList& params)
{
    ADOQuery2->close();
    ADOQuery2->setSql(sql, params);
    ADOQuery2->open();
}

void TfrmTd::DataSource1DataChange()
{
    // A closed list, or a recNo below 0 (no current row), returns early, so no 编号 is read without
    // a row to read it from.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    const qint64 id = ADOQuery1->fieldByName(u"编号"_s).value().toLongLong();
    qm::guarded([&] {
        // The 编号 is bound as a parameter rather than spliced into the SQL; the hidden key keeps
        // the lines in their stored order.
        openLines(u"select * from [挂单明细] where [gdId]=? order by ["_s + qm::kHiddenKey + u"]"_s, {id});
    });
}

void TfrmTd::Button1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    // Only the current header row is removed through the data set; nothing here touches its lines.
    qm::guarded([this] { ADOQuery1->remove(); });
}

void TfrmTd::Button2Click()
{
    qm::guarded([this] {
        qm::deleteAllHeldBills(qm::db());
        ADOQuery1->close();
        // Reopened without the time order of FormShow.
        ADOQuery1->setSql(u"select * from [挂单汇总]"_s);
        ADOQuery1->open();
        // With no gdId filter, the lower grid lists every row of 挂单明细, not the lines of one bill.
        openLines(u"select * from [挂单明细] order by ["_s + qm::kHiddenKey + u"]"_s);
    });
}

void TfrmTd::BitBtn1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    // HeldId is written only here, together with Accepted, so it only means something when
    // Accepted is true.
    Accepted = true;
    HeldId = ADOQuery1->fieldByName(u"编号"_s).value().toLongLong();
    QDialog::accept();
}

void TfrmTd::BitBtn2Click()
{
    reject();
}

void TfrmTd::reject()
{
    // BitBtn2, Esc and the close box all end here, so every cancel path clears Accepted before the
    // dialog closes.
    Accepted = false;
    QDialog::reject();
}
