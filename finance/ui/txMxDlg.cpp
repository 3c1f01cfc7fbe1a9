/*
 * Lists the salesmen's sale lines for a period. The constructor builds the grid and its three
 * buttons through setUpList. FormShow resets the dates, refills the salesman choices and closes
 * the query. Button1Click opens the query with a statement built from the chosen salesman and
 * period. That statement is built inside a lambda handed to openList, so the boxes are read only
 * when openList calls it.
 */
#include "finance/ui/txMxDlg.h"

#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_TfrmtxMx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

TfrmtxMx* frmtxMx = nullptr;

QList<qm::GridColumn> TfrmtxMx::gridColumns()
{
    // One footer object serves every summed column. The salesman and bill-number columns are
    // footed with a row count, and the quantity and total columns with a sum.
    const qm::GridFooter sum = qm::GridFooter::sum();
    return {qm::footed(qm::gridColumn(u"推销员"_s, 80), qm::GridFooter::count()),
            qm::gridColumn(u"服装编码"_s, 90, u"产品货号"_s), qm::gridColumn(u"条形码"_s, 110),
            qm::gridColumn(u"服装名称"_s, 120, u"产品名称"_s), qm::moneyColumn(u"定价"_s, 70),
            qm::footed(qm::gridColumn(u"数量"_s, 60), sum), qm::gridColumn(u"折扣"_s, 50),
            qm::footed(qm::moneyColumn(u"合计"_s, 80), sum), qm::gridColumn(u"尺码"_s, 50),
            qm::gridColumn(u"颜色"_s, 50), qm::gridColumn(u"商品类型"_s, 70, u"类型"_s),
            qm::gridColumn(u"所属部门"_s, 70), qm::gridColumn(u"计量单位"_s, 50, u"单位"_s),
            qm::gridColumn(u"季节"_s, 50), qm::gridColumn(u"品牌"_s, 70), qm::gridColumn(u"厂家"_s, 90),
            qm::footed(qm::gridColumn(u"单据号"_s, 110), qm::GridFooter::count())};
}

TfrmtxMx::TfrmtxMx(QWidget* parent) : FormWindow(parent)
{
    // setUpList returns the dataset the grid shows. FormShow and Button1Click both work through
    // this pointer.
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh2, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    // sale lines grow with the years: read as the list scrolls
    ui->DBGridEh2->setLargeResult();
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmtxMx::Button1Click);
}

TfrmtxMx::~TfrmtxMx() = default;

void TfrmtxMx::FormShow()
{
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
    qm::fillChoices(ui->ComboBox1, u"select [姓名] from [推销员]"_s);
    // Closing the query here means each showing starts empty, not with the lines of the last
    // period asked for.
    ADOQuery1->close();
}

void TfrmtxMx::Button1Click()
{
    qm::openList(ADOQuery1, [this] {
        return qm::salesmanLinesStatement(ui->ComboBox1->currentText(), qm::periodOf(ui->DateTimePicker1, ui->DateTimePicker2));
    });
}
