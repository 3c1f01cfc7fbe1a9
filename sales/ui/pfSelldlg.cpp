/*
 * Wholesale till built around one bill in progress, Bill, whose sale lines ListView1 shows through
 * the Lines model. The entry boxes write wholesaler, discount, salesman, note and tenders back
 * into Bill as their text changes. Goods found by code, by barcode or through a stock query are
 * opened in ADOQuery1 and handed, with Bill and the entry values, to the TfrmselectpfSell picker;
 * Bill's linesInserted then refreshes the totals. Delete, edit and return change lines directly
 * and write the totals themselves. Checkout validates, saves, opens the drawer and prints, then
 * starts a new bill. Function-key actions and an event filter route F1–F9 and Enter.
 */
#include "sales/ui/pfSelldlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/base/TypedName.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/ShopSettings.h"
#include "core/platform/Forms.h"
#include "core/platform/Report.h"
#include "core/ui/login/MainDlg.h"
#include "sales/BillLinesModel.h"
#include "sales/BillSave.h"
#include "sales/PosSettings.h"
#include "sales/Wholesale.h"
#include "sales/ui/LineListView.h"
#include "sales/ui/ReceiptPrint.h"
#include "sales/ui/TillWindow.h"
#include "sales/ui/pfthDlg.h"
#include "sales/ui/selectpfSelldlg.h"
#include "sales/ui/xgDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "ui_TfrmpfSell.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <utility>

using namespace Qt::StringLiterals;

TfrmpfSell* frmpfSell = nullptr;

namespace {

// The operator name is read from the login session at each call, not kept in the window.
QString operatorName() { return qm::loginSession().OperatorName; }

} // namespace

TfrmpfSell::TfrmpfSell(QWidget* parent) : FormWindow(parent)
{
    Bill = new qm::BillInProgress(this);
    Bill->setObjectName(u"Bill"_s);
    // The line model reads from Bill, so any change made to Bill's lines shows in the list without
    // further calls.
    Lines = new qm::BillLinesModel(Bill, this);
    Lines->setCaption(qm::SaleLine::GoodsCode, u"产品编码"_s);
    Lines->setCaption(qm::SaleLine::Price, u"定价"_s);
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // The timer ticks once a second to refresh the clock label; FormShow starts it and reject
    // stops it.
    Timer1->setInterval(1000);

    // Enter belongs to the box it is typed in; Esc closes through 退出.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // With NoInsert, pressing Enter never adds typed text to these lists; a new wholesaler name is
    // added by ComboBox2KeyPress instead.
    ui->ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ui->EDIT8->setInsertPolicy(QComboBox::NoInsert);
    ui->ComboBox1->setInsertPolicy(QComboBox::NoInsert);

    ui->ListView1->setModel(Lines);
    // The list's root is the sale-line branch, so only sale lines appear as rows.
    ui->ListView1->setRootIndex(Lines->listRoot(qm::LineList::Sale));
    ui->ListView1->header()->setStretchLastSection(false);
    // Since the last section does not stretch, hidden fields are also sized to zero width, so they
    // leave no gap in the header.
    for (int f = 0; f < qm::SaleLine::FieldCount; ++f) {
        if (!qm::isHiddenSaleLineField(f))
            continue;
        ui->ListView1->header()->resizeSection(f, 0);
        ui->ListView1->setColumnHidden(f, true);
    }

    buildActions();
    connectControls();
    // Card deduction and coupon are set to 0 once here, because tendersChanged only ever sets bank
    // card, on-account and cash.
    Bill->setTender(qm::TenderBox::CardDeduction, u"0"_s);
    Bill->setTender(qm::TenderBox::Coupon, u"0"_s);
    // The filter on every child widget is what lets eventFilter catch function keys and Enter in
    // whichever control has focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfrmpfSell::~TfrmpfSell() = default;

void TfrmpfSell::buildActions()
{
    const auto action = [this](const char16_t* name, Qt::Key key) {
        // Every action is kept in m_actions, and eventFilter matches pressed keys against that
        // list.
        QAction* a = qm::addKeyAction(this, QString::fromUtf16(name), key);
        m_actions << a;
        return a;
    };
    Action6 = action(u"Action6", Qt::Key_F1);
    Action5 = action(u"Action5", Qt::Key_F2);
    Action7 = action(u"Action7", Qt::Key_F3);
    Action1 = action(u"Action1", Qt::Key_F5);
    Action2 = action(u"Action2", Qt::Key_F6);
    Action3 = action(u"Action3", Qt::Key_F7);
    Action4 = action(u"Action4", Qt::Key_F8);
    Action8 = action(u"Action8", Qt::Key_F9);

    connect(Action1, &QAction::triggered, this, &TfrmpfSell::BitBtn1Click);
    connect(Action2, &QAction::triggered, this, &TfrmpfSell::BitBtn2Click);
    connect(Action3, &QAction::triggered, this, &TfrmpfSell::BitBtn3Click);
    connect(Action4, &QAction::triggered, this, &TfrmpfSell::BitBtn5Click);
    // F1 starts a wholesale return, and its errors are handled by qm::guarded; F2 and F3 only move
    // focus to the code or barcode box.
    connect(Action6, &QAction::triggered, this, [this] { qm::guarded([this] { BitBtn6Click(); }); });
    connect(Action5, &QAction::triggered, this, [this] { ui->Edit5->setFocus(); });
    connect(Action7, &QAction::triggered, this, [this] { ui->Edit6->setFocus(); });
    connect(Action8, &QAction::triggered, this, [this] { qm::focusAndSelect(ui->Edit18); });
}

void TfrmpfSell::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &TfrmpfSell::Timer1Timer);
    // The buttons trigger the same actions as the keys, so a click and a function key take one
    // path.
    connect(ui->BitBtn1, &QPushButton::clicked, Action1, &QAction::trigger);
    connect(ui->BitBtn2, &QPushButton::clicked, Action2, &QAction::trigger);
    connect(ui->BitBtn3, &QPushButton::clicked, Action3, &QAction::trigger);
    connect(ui->BitBtn5, &QPushButton::clicked, Action4, &QAction::trigger);
    connect(ui->BitBtn6, &QPushButton::clicked, Action6, &QAction::trigger);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmpfSell::BitBtn7Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmpfSell::reject);
    // A double-click on a line opens the same line editor as F7.
    connect(ui->ListView1, &QTreeView::doubleClicked, this, &TfrmpfSell::BitBtn3Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { qm::guarded([this] { SpeedButton2Click(); }); });
    connect(ui->SpeedButton3, &QToolButton::clicked, this, [this] { qm::guarded([this] { SpeedButton3Click(); }); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { qm::guarded([this] { Button4Click(); }); });
    connect(ui->ComboBox2, &QComboBox::activated, this, [this] {
        // m_listOpened is set when the popup list is shown and cleared by typing; std::exchange
        // also resets it. The discount lookup therefore runs only for a pick made from the opened
        // list, not for an activation after typing.
        if (!std::exchange(m_listOpened, false))
            return;
        qm::guarded([this] { ComboBox2Click(); });
    });
    ui->ComboBox2->view()->installEventFilter(this);
    connect(ui->ComboBox2->lineEdit(), &QLineEdit::textEdited, this, [this] { m_listOpened = false; });
    connect(ui->ComboBox1, &QComboBox::activated, this, [this] { ui->Edit5->setFocus(); });
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TfrmpfSell::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TfrmpfSell::CheckBox2Click);
    // Any change in bank card, on-account or cash recomputes the change box through
    // tendersChanged.
    for (QLineEdit* tender : {ui->Edit15, ui->Edit16, ui->Edit18})
        connect(tender, &QLineEdit::textChanged, this, &TfrmpfSell::tendersChanged);
    // These signals also fire on the resets in BitBtn5Click, so Bill's wholesaler, discount,
    // salesman and note follow the boxes after startNew.
    connect(ui->ComboBox2, &QComboBox::editTextChanged, this, [this](const QString& w) { Bill->wholesaler = w; });
    connect(ui->EDIT8, &QComboBox::editTextChanged, this, [this](const QString& d) { Bill->retailDiscount = d; });
    connect(ui->ComboBox1, &QComboBox::editTextChanged, this, [this](const QString& s) { Bill->salesman = s; });
    connect(ui->Edit19, &QLineEdit::textChanged, this, [this](const QString& note) { Bill->note = note; });
    // A line picked adds to the totals as their shortest texts; delete, edit and return
    // write the receivable in formats of their own afterwards.
    connect(Bill, &qm::BillInProgress::linesInserted, this, &TfrmpfSell::writeShortestTotals);
}

// ---- Showing, clock, options -------------------------------------------------------------

void TfrmpfSell::FormShow()
{
    // The weekday label is set once per show; only the clock label is refreshed by the timer.
    ui->Label26->setText(qm::weekdayText(qm::Clock::today()));
    qm::guarded([this] {
        // The rounding setting and both name lists are reloaded on every show.
        Bill->roundAmounts = qm::readShopSettings(qm::db()).roundAmounts;
        ui->ComboBox1->clear();
        ui->ComboBox1->addItems(qm::dictionaryNames(u"推销员"_s, u"姓名"_s));
        ui->ComboBox2->clear();
        ui->ComboBox2->addItems(qm::dictionaryNames(u"批发商"_s, u"批发商名称"_s));
    });
    // The ini file is reread on each show. setChecked does not emit clicked, so filling the boxes
    // here does not write the options back.
    IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    const qm::PosSwitches switches = qm::readPosSwitches(*IniFile);
    ui->CheckBox1->setChecked(switches.PrintReceipt);
    ui->CheckBox2->setChecked(switches.OpenDrawer);
    // Every show starts from a fresh, empty bill.
    BitBtn5Click();
    Timer1->start();
}

void TfrmpfSell::Timer1Timer()
{
    ui->Label25->setText(qm::clockText());
}

void TfrmpfSell::CheckBox1Click()
{
    // The ini file is created on demand in case a box is clicked before FormShow has created it.
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    qm::savePosOption(*IniFile, u"ispos"_s, ui->CheckBox1->isChecked());
}

void TfrmpfSell::CheckBox2Click()
{
    if (!IniFile)
        IniFile = std::make_unique<qm::IniFile>(qm::initIniPath());
    qm::savePosOption(*IniFile, u"isbox"_s, ui->CheckBox2->isChecked());
}

void TfrmpfSell::BitBtn7Click()
{
    // Nothing happens when there is no main window.
    if (frmMain)
        frmMain->clickIfEnabled(u"N9"_s);
}

void TfrmpfSell::reject()
{
    // The clock timer stops before the dialog closes; the next FormShow restarts it.
    Timer1->stop();
    QDialog::reject();
}

// ---- The bill ---------------------------------------------------------------------------

void TfrmpfSell::BitBtn5Click()
{
    // Bill is reset and switched to wholesale before the boxes are cleared, so the change signals
    // from the clears land on the new bill.
    Bill->startNew(QString());
    Bill->setMode(qm::BillMode::Wholesale);
    Bill->operatorName = operatorName();
    for (QLineEdit* e : {ui->Edit5, ui->Edit6, ui->Edit19})
        e->clear();
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(QString());
    ui->ComboBox2->setCurrentIndex(-1);
    ui->ComboBox2->setEditText(QString());
    // Quantity and discount restart at 1; the tender boxes at 0.0 recompute the change through
    // tendersChanged.
    ui->Edit7->setText(u"1"_s);
    ui->EDIT8->setEditText(u"1"_s);
    ui->Label13->setText(u"0"_s);
    for (QLineEdit* e : {ui->Edit12, ui->Edit14, ui->Edit15, ui->Edit16, ui->Edit18})
        e->setText(u"0.0"_s);
    ui->Label24->setText(operatorName());
    ui->Label25->setText(qm::clockText());
    // Focus starts in the wholesaler box, which checkout and every goods search require to be
    // filled.
    ui->ComboBox2->setFocus();
}

void TfrmpfSell::selectLast()
{
    // With an empty list nothing is selected; with 3 lines, row 2 becomes current and selected.
    const int n = qm::lineCount(ui->ListView1);
    if (n == 0)
        return;
    ui->ListView1->selectionModel()->setCurrentIndex(ui->ListView1->model()->index(n - 1, 0, ui->ListView1->rootIndex()),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmpfSell::writeShortestTotals()
{
    // After a pick, the receivable is written in its shortest text; delete, return and edit write
    // it as two-decimal amounts instead.
    ui->Edit12->setText(Bill->totals().receivableText());
    writeQuantityTotal();
}

void TfrmpfSell::writeQuantityTotal()
{
    ui->Label13->setText(Bill->totals().quantityText());
}

void TfrmpfSell::warnEmptyList()
{
    qm::showWarning(u"请先输入要销售的商品信息！"_s);
    ui->Edit5->setFocus();
}

void TfrmpfSell::BitBtn2Click()
{
    if (Bill->saleLines().isEmpty()) {
        warnEmptyList();
        return;
    }
    // With lines present but none selected, delete does nothing and shows no message.
    const int row = qm::selectedRow(ui->ListView1);
    if (row < 0)
        return;
    Bill->removeLine(qm::LineList::Sale, row);
    ui->Edit12->setText(qm::twoDigitAmount(Bill->totals().receivable));
    writeQuantityTotal();
    // After a removal, the selection moves to the last line, not to the neighbour of the removed
    // row.
    selectLast();
}

void TfrmpfSell::BitBtn3Click()
{
    if (Bill->saleLines().isEmpty()) {
        warnEmptyList();
        return;
    }
    const int row = qm::selectedRow(ui->ListView1);
    if (row < 0)
        return;
    TfrmXg* editor = qm::ensureForm(frmXg);
    editor->LoadLine(Bill->saleLines().at(row).toFields());
    qm::services().showModal(editor);
    // The line is changed only when the editor reports Accepted.
    if (!editor->Accepted)
        return;
    Bill->editLine(row, editor->QuantityText(), editor->DiscountText(), editor->Amount());
    ui->Edit12->setText(Bill->totals().receivable.format2());
    writeQuantityTotal();
}

void TfrmpfSell::BitBtn6Click()
{
    Tfrmpfth* picker = qm::ensureForm(frmpfth);
    qm::services().showModal(picker);
    if (!picker->Accepted)
        return;
    const qm::SoldLine sold = picker->ChosenLine();
    // A sold line carrying a card number other than 无 fills the wholesaler box, which also sets
    // Bill's wholesaler through editTextChanged.
    if (!sold.cardNo.isEmpty() && sold.cardNo != u"无")
        ui->ComboBox2->setEditText(sold.cardNo);
    Bill->appendLine(qm::LineList::Sale, qm::wholesaleReturnLine(sold, picker->ReturnQuantity(),
                                                                 picker->ChosenStock(), operatorName()));
    ui->Edit12->setText(qm::twoDigitAmount(Bill->totals().receivable));
    writeQuantityTotal();
    // Cash is set to the new receivable, which recomputes the change through tendersChanged.
    ui->Edit18->setText(ui->Edit12->text());
}

// ---- Wholesaler ---------------------------------------------------------------------------

void TfrmpfSell::ComboBox2Click()
{
    const QString name = ui->ComboBox2->currentText();
    // a failed look-up leaves the discount as it is
    qm::quietly([&] {
        if (const std::optional<double> discount = qm::wholesalerDiscount(qm::db(), name))
            ui->EDIT8->setEditText(qm::shortestText(*discount));
    });
    // Focus moves to quantity with its text selected, ready for the first line.
    qm::focusAndSelect(ui->Edit7);
}

void TfrmpfSell::ComboBox2KeyPress()
{
    // A name the list holds (as it stands, as picked from it, or typed without the blanks
    // of the one listed name) is left alone with the discount box as it is; a new one joins
    // the list, blanks only do not; one that several listed names stand for is picked.
    if (qm::addTypedWholesaler(qm::db(), ui->ComboBox2->currentText(), ui->EDIT8->currentText())
        == qm::TypedWholesaler::Ambiguous) {
        refuseUnclearWholesaler();
        return;
    }
    qm::focusAndSelect(ui->Edit7);
}

void TfrmpfSell::refuseUnclearWholesaler()
{
    qm::showWarningBox(qm::ambiguousWholesalerMessage(ui->ComboBox2->currentText()));
    ui->ComboBox2->setFocus();
}

// ---- Goods search ---------------------------------------------------------------------------

bool TfrmpfSell::checkWholesaler()
{
    // a name of blanks is no wholesaler, as the save sees it
    if (!qm::typedName(ui->ComboBox2->currentText()).isEmpty())
        return true;
    qm::showWarningBox(qm::noWholesalerMessage());
    ui->ComboBox2->setFocus();
    return false;
}

bool TfrmpfSell::checkEntryBoxes()
{
    // Blank quantity or discount boxes are caught before any parsing, each with its own warning.
    if (ui->Edit7->text().trimmed().isEmpty()) {
        qm::showWarning(u"销售数量输入错误！请检查！"_s);
        ui->Edit7->setFocus();
        return false;
    }
    if (ui->EDIT8->currentText().trimmed().isEmpty()) {
        qm::showWarning(u"销售折扣输入错误！请检查！"_s);
        ui->EDIT8->setFocus();
        return false;
    }
    // A line that cannot be priced is refused before anything is searched or picked.
    if (!qm::parseQuantity(ui->Edit7->text(), qm::limits::kQuantityPerLine)) {
        qm::showError(qm::entryFaultMessage({qm::EntryFault::Quantity, ui->Edit7->text()}));
        qm::focusAndSelect(ui->Edit7);
        return false;
    }
    qm::EntryFault fault;
    // The discount text must give Bill a set of pricing rules; otherwise the reported fault is
    // shown.
    if (!Bill->pricingRules(ui->EDIT8->currentText(), &fault)) {
        qm::showEntryFault(fault);
        ui->EDIT8->setFocus();
        return false;
    }
    return true;
}

TfrmselectpfSell* TfrmpfSell::preparePicker()
{
    TfrmselectpfSell* picker = qm::ensureForm(frmselectpfSell);
    // The picker receives ADOQuery1 with the found goods and the last search condition, and the
    // entry values are read from the boxes at this moment.
    picker->setGoods(ADOQuery1);
    picker->Bill = Bill;
    picker->SearchCondition = SearchCondition;
    qm::LineEntry entry;
    entry.quantity = ui->Edit7->text();
    entry.retailDiscount = ui->EDIT8->currentText();
    entry.salesman = ui->ComboBox1->currentText();
    picker->Entry = entry;
    return picker;
}

void TfrmpfSell::searchGoods(QLineEdit* box, qm::Column column)
{
    // The checks run in a fixed order: wholesaler, then the search text, then quantity and
    // discount.
    if (!checkWholesaler())
        return;
    const QString text = box->text().trimmed();
    // An empty search box sends focus to checkout without any warning, so Enter in an empty code
    // box moves on to paying.
    if (text.isEmpty()) {
        ui->BitBtn1->setFocus();
        return;
    }
    if (!checkEntryBoxes())
        return;
    // Every department is searched.
    qm::SqlCondition where;
    where.andFixed(u"[库存总量]>0");
    if (qm::isSearchable(text))
        where.andContains(column, text, qm::db().textIndex(u"销售库存"_s));
    else
        where.andFixed(u"1=0");   // a text no goods can hold (a NUL) finds nothing
    // The condition is kept so the picker can use the same search.
    SearchCondition = where;
    ADOQuery1->close();
    // The values are bound as parameters alongside the where clause.
    ADOQuery1->setSql(u"select * from [销售库存]"_s + where.whereClause(), where.values());
    ADOQuery1->open();
    if (ADOQuery1->isEmpty()) {
        qm::showWarning(u"没有找到商品，或者该商品库存为０！"_s);
        qm::focusAndSelect(box);
        return;
    }
    TfrmselectpfSell* picker = preparePicker();
    // With exactly one match, the goods are picked without showing the picker; otherwise a
    // cancelled picker leaves the box text as typed.
    if (ADOQuery1->recordCount() == 1) {
        picker->PickOnly();
    } else {
        qm::services().showModal(picker);
        if (!picker->Accepted)
            return;
    }
    // The goods typed could not be sold as they are priced: the text stays for another go.
    if (picker->Refused) {
        qm::focusAndSelect(box);
        return;
    }
    // On success, the box is cleared and keeps focus for the next item.
    box->clear();
    box->setFocus();
}

void TfrmpfSell::SpeedButton2Click()
{
    searchGoods(ui->Edit5, u"[服装编码]");
}

void TfrmpfSell::SpeedButton3Click()
{
    searchGoods(ui->Edit6, u"[条形码]");
}

void TfrmpfSell::Button4Click()
{
    // The same checks apply as for a typed search, except that no search text is needed.
    if (!checkWholesaler() || !checkEntryBoxes())
        return;
    TfrmSellCunIf* query = qm::ensureForm(frmSellCunIf);
    qm::services().showModal(query);
    if (!query->Accepted)
        return;
    ADOQuery1->close();
    ADOQuery1->open(query->SqlText);
    if (ADOQuery1->isEmpty()) {
        qm::showWarning(u"没有找到匹配的库存商品！"_s);
        return;
    }
    TfrmselectpfSell* picker = preparePicker();
    // One match is picked directly, as in searchGoods; here the picker's Accepted and Refused are
    // not read afterwards.
    if (ADOQuery1->recordCount() == 1)
        picker->PickOnly();
    else
        qm::services().showModal(picker);
}

// ---- Tenders and checkout -----------------------------------------------------------------

void TfrmpfSell::tendersChanged()
{
    Bill->setTender(qm::TenderBox::BankCard, ui->Edit15->text());
    Bill->setTender(qm::TenderBox::OnAccount, ui->Edit16->text());
    Bill->setTender(qm::TenderBox::Cash, ui->Edit18->text());
    // The change text comes from Bill, after all three tenders are set.
    ui->Edit14->setText(Bill->changeText());
}

void TfrmpfSell::BitBtn1Click()
{
    if (!checkWholesaler())
        return;
    // The bill goes under one listed wholesaler, never one picked for the person.
    bool unclear = false;
    // guarded returns false when the lookup failed, which stops checkout as well.
    if (!qm::guarded([&] {
            unclear = qm::listedWholesaler(qm::db(), ui->ComboBox2->currentText()).match == qm::NameMatch::Ambiguous;
        }))
        return;
    if (unclear) {
        refuseUnclearWholesaler();
        return;
    }
    // The checks run before any saving: wholesaler, ambiguity, lines, bill already saved, then the
    // tender numbers.
    if (Bill->saleLines().isEmpty()) {
        qm::showWarning(u"请输入要销售的商品信息！"_s);
        ui->Edit5->setFocus();
        return;
    }
    // The bill on screen is stored already: the drawer or a printer failed after the save.
    if (!Bill->savedAs.isEmpty()) {
        qm::showError(qm::alreadySavedMessage());
        return;
    }
    // The tenders are not checked against the receivable, but what is stored must be a
    // number.
    for (QLineEdit* box : {ui->Edit15, ui->Edit16}) {
        if (!qm::tenderAmount(box->text())) {
            qm::showWarning(u"金额输入错误！请检查！"_s);
            qm::focusAndSelect(box);
            return;
        }
    }
    qm::BillSaveResult saved;
    // An error thrown during the save stops checkout and leaves savedAs empty, so the same bill
    // can be tried again.
    if (!qm::guarded([&] { saved = Bill->save(qm::db()); }))
        return;
    if (!saved.saved) {
        qm::showError(saved.message);
        return;
    }
    // A drawer or print failure returns here with savedAs set, so a second checkout is refused
    // instead of storing the bill twice.
    if (!qm::openDrawerAndPrintReceipts(ui->CheckBox2->isChecked(), ui->CheckBox1->isChecked(),
                                        [this] { return SellPrint(); }))
        return;
    qm::showWarning(u"操作成功，谢谢惠顾！"_s);
    // Only a fully finished checkout starts a new bill.
    BitBtn5Click();
}

qm::WholesaleReceiptData TfrmpfSell::receiptData() const
{
    // Totals, tenders and change are taken from the box texts, so the receipt shows the same
    // formatted figures as the screen.
    qm::WholesaleReceiptData d;
    d.lines = Bill->saleLines();
    d.wholesaler = ui->ComboBox2->currentText();
    d.discount = ui->EDIT8->currentText();
    d.quantityTotal = ui->Label13->text();
    d.receivable = ui->Edit12->text();
    d.onAccount = ui->Edit16->text();
    d.cashPaid = ui->Edit18->text();
    d.change = ui->Edit14->text();
    d.salesman = ui->ComboBox1->currentText();
    d.operatorName = operatorName();
    d.billNo = Bill->savedAs;
    d.printedAt = qm::Clock::now();
    return d;
}

bool TfrmpfSell::SellPrint()
{
    // With no receipt output configured, printing counts as done.
    if (qm::receiptRunOutputs(qm::loginReceiptOutputs()).isEmpty())
        return true;
    const qm::WholesaleReceiptData bill = receiptData();
    const qm::ReceiptTexts texts = qm::loginReceiptTexts();
    qm::ReceiptRun run;
    run.portLines = qm::wholesaleReceiptPortLines(bill, texts, qm::wholesalePortWidth(qm::loginSession().PortPaperWidth));
    run.printerLines = qm::wholesaleReceiptPrinterLines(bill, texts);
    // The lambda holds its own copy of the receipt data, so a template print run later still sees
    // this bill.
    run.throughTemplate = [this, bill] {
        return qm::printThroughTemplate(frReport1, u"批发"_s, bill.lines, {}, qm::wholesaleReceiptVariables(bill));
    };
    return qm::printReceiptRun(run, CustPrinter1, this);
}

// ---- Keys -----------------------------------------------------------------------------------

bool TfrmpfSell::eventFilter(QObject* watched, QEvent* event)
{
    // Showing the wholesaler popup sets the flag that lets the next activation run the discount
    // lookup.
    if (watched == ui->ComboBox2->view() && event->type() == QEvent::Show)
        m_listOpened = true;
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's function keys go to its actions wherever the focus is (F2 would
        // otherwise start editing in the list).
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* a : std::as_const(m_actions)) {
            if (a->isEnabled() && a->shortcut() == pressed) {
                // Ignoring the override tells the widget not to keep the key, so the window's
                // action shortcut fires; returning true hides the event from the widget.
                event->ignore();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves through the entry chain: the wholesaler box runs its check, quantity goes to
        // the code box, code and barcode start their searches, and on-account or cash runs
        // checkout.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui->ComboBox2 || watched == ui->ComboBox2->lineEdit()) {
                qm::guarded([this] { ComboBox2KeyPress(); });
                return true;
            }
            if (watched == ui->Edit7) {
                ui->Edit5->setFocus();
                return true;
            }
            if (watched == ui->Edit5) {
                ui->SpeedButton2->click();
                return true;
            }
            if (watched == ui->Edit6) {
                ui->SpeedButton3->click();
                return true;
            }
            if (watched == ui->Edit16 || watched == ui->Edit18) {
                ui->BitBtn1->click();
                return true;
            }
        }
    }
    // Every other event, and Enter in any other box, follows the normal dialog handling.
    return QDialog::eventFilter(watched, event);
}
