/*
 * Picker over a goods data set the caller lends through setGoods. The department combo reruns the
 * caller's last search with a department condition added, reopening that same data set. Each row
 * change fills in the current item's remark and picture. 选择, by button or double click, turns the
 * current row into sale lines and adds them to Bill one at a time, stopping at the first refused
 * line, then accepts.
 */
#include "sales/ui/selectpfSelldlg.h"

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/platform/ListGrid.h"
#include "sales/ui/SelectSellDlg.h"
#include "sales/ui/TillWindow.h"
#include "stock/GoodsLookup.h"
#include "ui_TfrmselectpfSell.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmselectpfSell* frmselectpfSell = nullptr;

TfrmselectpfSell::TfrmselectpfSell(QWidget* parent) : FormWindow(parent)
{
    ui->BitBtn2->setAutoDefault(false);
    ui->DBGridEh1->setColumns(TfrmSelectSell::gridColumns());

    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { qm::guarded([this] { ComboBox1Click(); }); });
    connect(ui->DBGridEh1, &qm::ListGrid::currentRowChanged, this, &TfrmselectpfSell::CurrentRowChanged);
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { qm::guarded([this] { BitBtn1Click(); }); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmselectpfSell::BitBtn2Click);
}

TfrmselectpfSell::~TfrmselectpfSell() = default;

void TfrmselectpfSell::setGoods(qm::DataSet* goods)
{
    m_goods = goods;
    // The grid is rebound only when it shows another set. A null goods leaves the grid on its old
    // set while m_goods becomes null.
    if (goods && ui->DBGridEh1->dataSet() != goods)
        ui->DBGridEh1->setDataSet(goods);
}

void TfrmselectpfSell::FormShow()
{
    qm::guarded([this] {
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(qm::dictionaryNames(u"部门设置"_s, u"部门名称"_s));
        ui->ComboBox1->setCurrentIndex(-1);
    });
    // Row changes made while the window was hidden drew nothing, so the remark and picture are
    // refreshed here.
    CurrentRowChanged();
}

void TfrmselectpfSell::ComboBox1Click()
{
    if (!m_goods)
        return;
    // The filter narrows the last code or barcode search; before one there is nothing
    // to narrow.
    if (SearchCondition.isEmpty())
        throw qm::DbError(u"请先输入货号或条形码查询商品！"_s);
    // A copy is used so that SearchCondition keeps no department. Each department choice then
    // narrows the original search, not the previous choice.
    qm::SqlCondition where = SearchCondition;
    where.andEquals(u"[所属部门]", ui->ComboBox1->currentText());
    m_goods->close();
    m_goods->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
    m_goods->open();
    CurrentRowChanged();
}

void TfrmselectpfSell::CurrentRowChanged()
{
    // Nothing is drawn while the window is hidden.
    if (!isVisible())
        return;
    qm::DataSet* data = m_goods;
    // A closed or empty set, or a record number below zero, counts as no current row; the memo and
    // picture are then cleared.
    const bool onRow = data && data->isActive() && !data->isEmpty() && data->recNo() >= 0;
    const QString picture = onRow ? qm::textOr(*data, u"图片"_s, QString()) : QString();
    ui->Memo1->setPlainText(onRow ? qm::textOr(*data, u"备注"_s, QString()) : QString());
    QPixmap pix;
    // The picture column names a file under photo/ in the home path. An empty name, or a file that
    // fails to load, hides the image.
    if (!picture.isEmpty() && pix.load(qm::homePath(u"photo/"_s + picture))) {
        ui->Image1->setPixmap(pix);
        ui->Image1->show();
    } else {
        ui->Image1->clear();
        ui->Image1->hide();
    }
}

void TfrmselectpfSell::BitBtn1Click()
{
    Refused = false;
    qm::DataSet* data = m_goods;
    // Without goods, rows or a bill, the click does nothing and the dialog stays open.
    if (!data || !data->isActive() || data->isEmpty() || !Bill)
        return;
    // The pick ends without lines when the colour x size picker is cancelled: the picker
    // stays open for another choice.
    const std::optional<QList<qm::SaleLine>> lines = qm::pickItemLines(*data, Entry.quantity, Entry.salesman);
    if (!lines)
        return;
    // Lines added before a refused one stay on the bill. The dialog still closes as accepted, with
    // Refused telling the caller.
    for (const qm::SaleLine& line : *lines) {
        if (const std::optional<qm::EntryFault> fault = Bill->addLine(line, Entry)) {
            qm::showEntryFault(*fault);
            Refused = true;
            break;
        }
    }
    Accepted = true;
    accept();
}

void TfrmselectpfSell::PickOnly()
{
    // Accepted is cleared first so that an early return reads as not accepted. hide closes the
    // picker even when BitBtn1Click returned without accepting.
    Accepted = false;
    BitBtn1Click();
    hide();
}

void TfrmselectpfSell::BitBtn2Click()
{
    Accepted = false;
    // The base reject is called directly, because reject is overridden to call this method.
    QDialog::reject();
}

// Escape and the title-bar close go through reject, so they clear Accepted as well.
void TfrmselectpfSell::reject()
{
    BitBtn2Click();
}
