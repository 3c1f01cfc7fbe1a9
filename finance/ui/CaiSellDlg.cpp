/*
 * Per-salesman commission summary over a period. Each showing closes the list, sets both dates to
 * today and reads the share tc again from the settings file, with 0 as its default text. Button1
 * chooses per-unit or share-of-sales from RadioButton1 and asks commissionStatement for the
 * statement. When the share text is not a number there is no statement: an error quotes the text
 * and the list stays closed.
 */
#include "finance/ui/CaiSellDlg.h"

#include "core/base/Format.h"
#include "core/base/IniFile.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/ListGrid.h"
#include "finance/Rankings.h"
#include "finance/ui/RankingTools.h"
#include "ui_TfrmCaiSort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using namespace Qt::StringLiterals;

TfrmCaiSort* frmCaiSort = nullptr;

QList<qm::GridColumn> TfrmCaiSort::gridColumns()
{
    // One sum footer serves all four figure columns; the salesman column shows the fixed text 合计.
    const qm::GridFooter sum = qm::GridFooter::sum();
    return {qm::footed(qm::gridColumn(u"推销员"_s, 100), qm::GridFooter::fixed(u"合计"_s)),
            qm::footed(qm::gridColumn(u"销售次数"_s, 80), sum), qm::footed(qm::gridColumn(u"销售数量"_s, 80), sum),
            qm::footed(qm::moneyColumn(u"销售金额"_s, 100), sum),
            qm::footed(qm::moneyColumn(u"提成金额"_s, 100), sum)};
}

TfrmCaiSort::TfrmCaiSort(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = qm::setUpList(this, ui->DBGridEh1, gridColumns(), ui->Button2, ui->Button3, ui->Button4);
    // The list keeps the statement's own order, fewest lines first.
    ui->DBGridEh1->setTitleSortEnabled(false);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmCaiSort::Button1Click);
}

TfrmCaiSort::~TfrmCaiSort() = default;

void TfrmCaiSort::FormShow()
{
    // the share is changed in the commission setting while the program runs
    tc = qm::IniFile(qm::homePath(u"setini/init_ini.ini"_s)).readString(u"SetUserInfo"_s, u"tc"_s, u"0"_s);
    ADOQuery1->close();
    qm::setToday(ui->DateTimePicker1, ui->DateTimePicker2);
}

void TfrmCaiSort::Button1Click()
{
    const qm::CommissionMethod method =
        ui->RadioButton1->isChecked() ? qm::CommissionMethod::PerUnit : qm::CommissionMethod::ShareOfSales;
    // Closed before the statement is built, so a share that is refused leaves no rows from an
    // earlier run.
    ADOQuery1->close();
    const std::optional<qm::SqlStatement> s =
        qm::commissionStatement(method, tc, qm::periodOf(ui->DateTimePicker1, ui->DateTimePicker2));
    if (!s) {
        qm::showError(u"提成比例“%1”不是有效的数值！"_s.arg(qm::typedEcho(tc)));
        return;
    }
    // The statement was built before the call, so the lambda only hands over a copy.
    qm::openList(ADOQuery1, [&] { return *s; });
}
