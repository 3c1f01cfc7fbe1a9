/*
 * Member spending ranking over a period. Each showing closes the list and sets both dates to
 * today. Button1 opens memberSpendingStatement over the chosen dates. The grid's footers show 合计
 * under the card number, the number of members under the name and the total spending under the
 * amount.
 */
#include "finance/ui/CusSortDlg.h"

#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_TfrmCusSort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

TfrmCusSort* frmCusSort = nullptr;

QList<qm::GridColumn> TfrmCusSort::gridColumns()
{
    return {qm::footed(qm::gridColumn(u"卡号"_s, 100), qm::GridFooter::fixed(u"合计"_s)),
            qm::footed(qm::gridColumn(u"姓名"_s, 90), qm::GridFooter::count()), qm::gridColumn(u"类型"_s, 80),
            qm::footed(qm::moneyColumn(u"金额"_s, 100, u"消费金额"_s), qm::GridFooter::sum()),
            qm::gridColumn(u"积分"_s, 80, u"所得积分"_s)};
}

TfrmCusSort::TfrmCusSort(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh1, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmCusSort::Button1Click);
}

TfrmCusSort::~TfrmCusSort() = default;

void TfrmCusSort::FormShow()
{
    ADOQuery1->close();
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
}

void TfrmCusSort::Button1Click()
{
    // The period is read from the date boxes inside the lambda, so it is taken at the moment of
    // the click.
    qm::openList(ADOQuery1,
                 [this] { return qm::memberSpendingStatement(qm::periodOf(ui->DateTimePicker1, ui->DateTimePicker2)); });
}
