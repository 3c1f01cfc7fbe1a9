/*
 * Exchanges member points for goods. ADOQuery1 shows the catalogue; ADOQuery2 shows the operator's
 * basket in [临时兑换]. FormShow opens the catalogue and empties and reopens the basket; typing in
 * Edit1 searches the catalogue again. F4 or a double click adds the current item with the quantity
 * in Edit2. Del removes a basket row after a question. F6 books the basket for Member, lowers
 * Member's points and amount, keeps the result in Booked and accepts.
 */
#include "sales/ui/SelDhDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "ui_TfrmSelDh.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

TfrmSelDh* frmSelDh = nullptr;

namespace {

// A column 80 wide whose footer sums the field.
qm::GridColumn summed(const QString& field, const QString& title = {})
{
    qm::GridColumn c = qm::gridColumn(field, 80, title);
    c.footer = qm::GridFooter::sum();
    return c;
}

void openOn(qm::DataSet& data, const qm::SqlStatement& s)
{
    data.close();
    data.open(s);
}

} // namespace

TfrmSelDh::TfrmSelDh(QWidget* parent) : FormWindow(parent)
{
    // A fixed-size dialog without a maximize button.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ui->DBGridEh1->setColumns({qm::gridColumn(u"商品编号"_s, 90), qm::gridColumn(u"商品名称"_s, 140),
                           summed(u"库存总量"_s), summed(u"兑换积分"_s, u"所需积分"_s),
                           summed(u"兑换金额"_s, u"所需金额"_s)});
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    // ADOQuery2's rows belong to [临时兑换], keyed by qm_key; the delete in BitBtn3Click goes through
    // this dataset.
    ADOQuery2->setUpdateTable(u"临时兑换"_s, u"qm_key"_s);
    ui->DBGridEh2->setColumns({qm::gridColumn(u"商品编号"_s, 90), qm::gridColumn(u"商品名称"_s, 140),
                           summed(u"兑换数量"_s), summed(u"兑换积分"_s), summed(u"兑换金额"_s)});
    ui->DBGridEh2->setDataSet(ADOQuery2);

    // Shortcuts are window-wide actions, so they work whichever child has focus.
    const auto hotKey = [this](const QString& name, Qt::Key key, auto slot) {
        auto* a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    hotKey(u"Action1"_s, Qt::Key_F2, [this] { ui->Edit1->setFocus(); });
    hotKey(u"Action2"_s, Qt::Key_F3, [this] {
        ui->Edit2->setFocus();
        ui->Edit2->selectAll();
    });
    hotKey(u"Action3"_s, Qt::Key_F4, [this] { BitBtn1Click(); });
    hotKey(u"Action4"_s, Qt::Key_F6, [this] { BitBtn2Click(); });
    hotKey(u"Action5"_s, Qt::Key_F7, [this] { reject(); });
    hotKey(u"Action6"_s, Qt::Key_Delete, [this] { BitBtn3Click(); });

    connect(ui->Edit1, &QLineEdit::textChanged, this, &TfrmSelDh::Edit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmSelDh::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmSelDh::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmSelDh::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DBGridEh1, &qm::ListGrid::rowDoubleClicked, this, &TfrmSelDh::BitBtn1Click);
}

TfrmSelDh::~TfrmSelDh() = default;

void TfrmSelDh::openBasket()
{
    qm::guarded([this] {
        openOn(*ADOQuery2, qm::exchangeBasketStatement(qm::db(), qm::loginSession().OperatorName));
    });
}

// The whole catalogue and an empty basket: what this till left in it last time is gone.
void TfrmSelDh::FormShow()
{
    // Catalogue and basket clear share one guarded block: if the catalogue fails to open, the
    // basket is not cleared. It is reopened either way.
    qm::guarded([this] {
        openOn(*ADOQuery1, qm::exchangeCatalogueStatement());
        qm::clearExchangeBasket(qm::db(), qm::loginSession().OperatorName);
    });
    openBasket();
    {
        // Signals are blocked so that clearing the search box doesn't start a catalogue search
        // that would reopen ADOQuery1.
        const QSignalBlocker quiet(ui->Edit1);
        ui->Edit1->clear();
    }
    ui->Edit2->setText(u"1"_s);
    ui->Edit1->setFocus();
}

void TfrmSelDh::Edit1Change()
{
    const QString text = ui->Edit1->text();
    // Each change of the text runs a new catalogue search, an empty text included.
    qm::guarded([&] { openOn(*ADOQuery1, qm::exchangeCatalogueSearch(qm::db(), text)); });
}

// 增加商品【F4】
void TfrmSelDh::BitBtn1Click()
{
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return;
    // The value is read only when the guarded block succeeds; a DbError returns before it.
    qm::BasketAdd added = qm::BasketAdd::NoSuchItem;
    if (!qm::guarded([&] {
            const qint64 id = ADOQuery1->fieldByName(u"id"_s).value().toLongLong();
            added = qm::addToExchangeBasket(qm::db(), qm::loginSession().OperatorName, id, ui->Edit2->text(),
                                            ui->RadioButton1->isChecked());
        }))
        return;
    if (added != qm::BasketAdd::Added) {
        const QString message = qm::basketAddMessage(added, ui->Edit2->text());
        // Some outcomes have an empty message and show nothing.
        if (!message.isEmpty())
            qm::showError(message);
        return;
    }
    openBasket();
    // After the reload, the cursor moves to the basket's last row.
    ADOQuery2->last();
}

// 确定保存【F6】
void TfrmSelDh::BitBtn2Click()
{
    qm::ExchangeResult result;
    if (!qm::guarded([&] {
            result = qm::bookExchange(qm::db(), Member, qm::loginSession().OperatorName, qm::Clock::today());
        }))
        return;
    if (result.outcome != qm::ExchangeOutcome::Booked) {
        qm::showError(qm::exchangeMessage(result.outcome, Member.cardNo));
        // On an empty basket, focus goes back to the search box so an item can be picked.
        if (result.outcome == qm::ExchangeOutcome::EmptyBasket)
            ui->Edit1->setFocus();
        return;
    }
    Booked = result;
    // The window's copy of the member drops by what was booked: 500 points with 120 booked leaves
    // 380.
    Member.points -= result.points;
    Member.spent -= result.amount;
    // The basket is reloaded before the success message, then the dialog closes.
    openBasket();
    qm::showInfo(qm::exchangeMessage(result.outcome, Member.cardNo));
    accept();
}

// 删除【Del】
void TfrmSelDh::BitBtn3Click()
{
    if (!ADOQuery2->isActive() || ADOQuery2->isEmpty())
        return;
    if (!qm::askYesNo(u"是否确定删除？"_s))
        return;
    // A DbError on delete leaves the basket as it was.
    qm::guarded([this] { ADOQuery2->remove(); });
}
