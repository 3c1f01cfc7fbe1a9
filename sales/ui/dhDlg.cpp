/*
 * Member exchange window. It shows the card, name, type, balances and visits held in Member, and
 * lists that member's past exchanges through ADOQuery1. FormShow fills both. 新增兑换 (F6) hands a
 * copy of Member to TfrmSelDh; when that dialog comes back with a booking, exchangeBooked lowers
 * the balances shown and reloads the list. 删除 (Del) removes the current record after a yes/no
 * question, and F7 or BitBtn3 closes the window.
 */
#include "sales/ui/dhDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "sales/ui/SelDhDlg.h"
#include "ui_Tfrmdh.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmdh* frmdh = nullptr;

namespace {

// The code column carries the fixed text 合计, and quantity, points and amount are summed in 80-wide
// columns; name and date have no footer.
QList<qm::GridColumn> exchangeLogColumns()
{
    using qm::gridColumn;
    qm::GridColumn code = gridColumn(u"商品编号"_s, 90);
    code.footer = qm::GridFooter::fixed(u"合计"_s);
    const auto summed = [](const QString& field) {
        qm::GridColumn c = gridColumn(field, 80);
        c.footer = qm::GridFooter::sum();
        return c;
    };
    return {code,
            gridColumn(u"商品名称"_s, 140),
            summed(u"兑换数量"_s),
            summed(u"兑换积分"_s),
            summed(u"兑换金额"_s),
            gridColumn(u"兑换日期"_s, 90)};
}

} // namespace

Tfrmdh::Tfrmdh(QWidget* parent) : FormWindow(parent)
{
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    // Names 会员兑换 and its qm_key as the table and key for changes made through ADOQuery1, such as
    // the remove in BitBtn2Click.
    ADOQuery1->setUpdateTable(u"会员兑换"_s, u"qm_key"_s);
    ui->DBGridEh1->setColumns(exchangeLogColumns());
    ui->DBGridEh1->setDataSet(ADOQuery1);

    // Each hot key is a window-wide action added to the dialog, so it fires wherever the focus is
    // inside the window.
    const auto hotKey = [this](const QString& name, Qt::Key key, void (Tfrmdh::*slot)()) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    hotKey(u"Action1"_s, Qt::Key_F6, &Tfrmdh::BitBtn1Click);
    hotKey(u"Action2"_s, Qt::Key_Delete, &Tfrmdh::BitBtn2Click);
    hotKey(u"Action3"_s, Qt::Key_F7, &Tfrmdh::reject);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tfrmdh::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tfrmdh::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmdh::~Tfrmdh() = default;

void Tfrmdh::showMember()
{
    ui->Edit1->setText(Member.cardNo);
    ui->Edit2->setText(Member.name);
    ui->Edit3->setText(Member.type);
    ui->Edit4->setText(Member.storedValue);
    // Points and visits are written in their shortest numeric text and spend with two decimals;
    // stored value is shown as the text it already is.
    ui->Edit5->setText(qm::shortestText(Member.points));
    ui->Edit6->setText(Member.spent.format2());
    ui->Edit7->setText(qm::shortestText(Member.visits));
}

void Tfrmdh::openList()
{
    // The statement is built from the card number before the guarded block, and only close and
    // open run inside it.
    const qm::SqlStatement s = qm::memberExchangesStatement(Member.cardNo);
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->open(s);
    });
}

void Tfrmdh::FormShow()
{
    showMember();
    openList();
}

// 新增兑换【F6】
void Tfrmdh::BitBtn1Click()
{
    TfrmSelDh* picker = qm::ensureForm(frmSelDh);
    // The picker gets a copy of the member, and Booked is cleared so a booking left over from an
    // earlier opening is not taken as a new one.
    picker->Member = Member;
    picker->Booked.reset();
    qm::services().showModal(picker);
    if (picker->Booked)
        exchangeBooked(*picker->Booked);
}

void Tfrmdh::exchangeBooked(const qm::ExchangeResult& booked)
{
    // Only the in-memory balances change. For example, 500 points minus a booking of 120 shows
    // 380, and spend drops by the booked amount the same way.
    Member.points -= booked.points;
    Member.spent -= booked.amount;
    showMember();
    openList();
}

// 删除【Del】: the record only; points, spend and catalogue stock are not given back.
void Tfrmdh::BitBtn2Click()
{
    // With no open result or no rows, nothing is asked and nothing is removed.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    if (!qm::askYesNo(u"是否确定删除当前记录？"_s))
        return;
    qm::guarded([this] { ADOQuery1->remove(); });
}
