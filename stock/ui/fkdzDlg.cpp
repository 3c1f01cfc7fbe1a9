/*
 * Lists one supplier's purchase rows for a period and lets the user print or export them. The grid
 * is bound to ADOQuery1 once, in the constructor, so opening or closing that data set is all that
 * changes what it shows. FormShow resets the dates to today, closes the list and refills the
 * supplier box. 统计 then opens the list from the chosen supplier and the two dates. Printing works
 * from the grid as shown, and export works from the data set.
 */
#include "stock/ui/fkdzDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/GridColumns.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/ListRows.h"
#include "stock/Payables.h"
#include "ui_Tfrmfkdz.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmfkdz* frmfkdz = nullptr;

namespace {

// The footer row labels the first column 合计, counts the product names, and sums the quantities and
// amounts.
QList<qm::GridColumn> detailColumns()
{
    // gridColumn takes no footer, so this helper adds one; columns given no footer keep the
    // default footer.
    const auto col = [](const QString& field, int width, const QString& title = {},
                        qm::GridFooter footer = {}) {
        qm::GridColumn c = qm::gridColumn(field, width, title);
        c.footer = footer;
        return c;
    };
    return {col(u"厂家"_s, 120, {}, qm::GridFooter::fixed(u"合计"_s)),
            col(u"服装编码"_s, 90, u"产品编码"_s),
            col(u"服装名称"_s, 120, u"产品名称"_s, qm::GridFooter::count()),
            col(u"商品类型"_s, 70, u"产品类型"_s),
            col(u"计量单位"_s, 60),
            col(u"进货数量"_s, 70, {}, qm::GridFooter::sum()),
            col(u"进货价格"_s, 70),
            col(u"进货折扣"_s, 60),
            col(u"进货金额"_s, 80, {}, qm::GridFooter::sum()),
            col(u"所属部门"_s, 80)};
}

} // namespace

Tfrmfkdz::Tfrmfkdz(QWidget* parent) : FormWindow(parent)
{
    // Parented to the dialog, so Qt deletes it along with the dialog.
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns(detailColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);

    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmfkdz::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfrmfkdz::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tfrmfkdz::Button3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmfkdz::~Tfrmfkdz() = default;

// Empty until 统计, on today, the suppliers listed afresh with the first chosen.
void Tfrmfkdz::FormShow()
{
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
    ADOQuery1->close();
    ui->ComboBox1->clear();
    // If reading the names fails, the box stays empty, and the next line leaves it with no current
    // item.
    qm::guarded([this] { ui->ComboBox1->addItems(qm::payableSupplierNames(qm::db())); });
    // An empty box gets index -1, so currentText is empty when 统计 builds its statement.
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->count() > 0 ? 0 : -1);
}

// 统计: with no supplier to choose, the rows without one.
void Tfrmfkdz::Button1Click()
{
    // The statement is built inside the callback, so it uses the supplier and dates as they stand
    // when the button is clicked.
    qm::openList(ADOQuery1, [this] {
        return qm::payablesDetailStatement(qm::db(), ui->ComboBox1->currentText(), ui->DateTimePicker1->date(),
                                           ui->DateTimePicker2->date());
    });
}

// 打印
void Tfrmfkdz::Button2Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 导出Excel: only a list with rows.
void Tfrmfkdz::Button3Click()
{
    // An unopened or empty list exports nothing.
    if (!qm::listHasRows(*ADOQuery1))
        return;
    DataModule1->ExportToExcel(*ADOQuery1, u"应付款对帐单明细"_s);
}
