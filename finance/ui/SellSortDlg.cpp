/*
 * Best-sellers list dialog: the constructor sets up the grid's query and list tools over fixed
 * columns; each showing closes the list, puts the period on today and refills the brand box;
 * Button1 opens the ranking for the chosen brand and period.
 */
#include "finance/ui/SellSortDlg.h"

#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_TfrmSellSort.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmSellSort* frmSellSort = nullptr;

QList<qm::GridColumn> TfrmSellSort::gridColumns()
{
    const qm::GridFooter sum = qm::GridFooter::sum();
    // The goods code column's footer shows a fixed caption, while quantity and the three money
    // columns show their sums.
    return {qm::footed(qm::gridColumn(u"服装编码"_s, 100, u"产品货号"_s), qm::GridFooter::fixed(u"合计"_s)),
            qm::gridColumn(u"服装名称"_s, 160, u"产品名称"_s),
            qm::footed(qm::gridColumn(u"销售数量"_s, 80), sum),
            qm::footed(qm::moneyColumn(u"销售合计"_s, 90), sum),
            qm::footed(qm::moneyColumn(u"销售成本"_s, 90), sum),
            qm::footed(qm::moneyColumn(u"销售利润"_s, 90), sum)};
}

TfrmSellSort::TfrmSellSort(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh1, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmSellSort::Button1Click);
}

TfrmSellSort::~TfrmSellSort() = default;

void TfrmSellSort::FormShow()
{
    ADOQuery1->close();
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
    qm::fillChoices(ui->ComboBox1, u"select [品牌名称] from [品牌]"_s);
}

void TfrmSellSort::Button1Click()
{
    // The statement is built inside openList, after the previous list has been closed.
    qm::openList(ADOQuery1, [this] {
        return qm::bestSellersStatement(ui->ComboBox1->currentText(), qm::periodOf(ui->DateTimePicker1, ui->DateTimePicker2));
    });
}
