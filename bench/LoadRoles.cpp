/*
 * Each role process drives the shop's real windows by setting texts, sending Return keys and
 * clicking buttons, and writes one plain line to stdout for each timed action ("ok" or "fail") and
 * for each stored or uncertain bill or recharge; the coordinating process parses those lines
 * afterwards. Role connects with retries, fills the login session and runs a paced loop from a
 * start moment shared by all processes, calling step() of Till, WholesaleDesk, RechargeDesk or
 * BackOffice. action() times a body and takes the failure reason from the messages ui collected.
 * Dialogs are answered by handlers queued in ui.modals before the action that opens them. Goods
 * are shared out among the processes by their place in a list, modulo parts.
 */
#include "bench/LoadRoles.h"

#include "bench/LoadServices.h"
#include "core/base/Money.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "sales/BillSave.h"
#include "sales/ui/CusChongOkDlg.h"
#include "sales/ui/MemberOpeners.h"
#include "sales/ui/LineListView.h"
#include "sales/ui/PosOpeners.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/ThDlg.h"
#include "sales/ui/allfindDlg.h"
#include "sales/ui/pfSelldlg.h"
#include "sales/ui/seldateDlg.h"
#include "sales/ui/tdDlg.h"
#include "sales/ui/yybbDlg.h"
#include "stock/ui/SelCCDlg.h"
#include "stock/ui/SellCunFindDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/StockOpeners.h"
#include "ui_TfrmpfSell.h"
#include "ui_TfrmYybb.h"
#include "ui_TfrmTh.h"
#include "ui_TfrmTd.h"
#include "ui_TfrmSellMan.h"
#include "ui_TfrmSellCunIf.h"
#include "ui_TfrmSellCunFind.h"
#include "ui_TfrmSelDate.h"
#include "ui_TfrmSelCC.h"
#include "ui_TfrmCusChongOk.h"
#include "ui_SaleLineListWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QThread>
#include <QTreeView>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace qm::bench {
namespace {

// Values of [颜色尺码设置] that select goods with a colour-and-size matrix and goods without one.
const QString kColourAndSize = u"颜色尺码都需要"_s;
const QString kNoMatrix = u"不用二维表录入"_s;

// Flushed at once, so every logged line is in the file even if the process is killed later.
void out(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Log lines are split on spaces line by line, so a message must be a single line; simplified also
// folds runs of spaces.
QString oneLine(QString text)
{
    return text.replace(u'\n', u' ').replace(u'\r', u' ').simplified();
}

// The press and release are delivered synchronously with sendEvent, so whatever Return triggers
// has run when this returns.
void enter(QWidget* box)
{
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &release);
}

// Sets the whole text at once instead of typing it key by key.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->setText(text);
}

// A piece of goods this process may sell: what is typed to find it, and how many are
// left for this process to sell (no other process sells the same stock item).
struct Goods {
    // The stock item, shared by every colour and size entry of that item.
    qint64 id = 0;
    QString typed;
    QString colour;
    QString sizeLabel;
    QString goodsCode;
    bool matrix = false;
    // Whole pieces this process may still sell; lowered after each successful scan so it never
    // sells more than it loaded.
    double left = 0;
};

QString moneyText(double value)
{
    // Two decimals, so 12.5 becomes "12.50".
    return QString::number(value, 'f', 2);
}

// The bill the window shows, as a log line.
QString billLine(const QString& tag, const QString& number, const SaleBill& b)
{
    double quantity = 0;
    Money amount;
    for (const QList<SaleLine>* lines : {&b.saleLines, &b.giftLines}) {
        for (const SaleLine& l : *lines) {
            quantity += l.quantity;
            amount = amount + l.amount;
        }
    }
    const QString card = b.wholesaler.isEmpty() ? (b.memberMode ? b.cardNo.trimmed() : u"-"_s) : u"-"_s;
    return u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(tag, number, b.receivable.toString(), b.cardDeduction.toString(),
                                            card.isEmpty() ? u"-"_s : card)
        .arg(b.saleLines.size() + b.giftLines.size())
        .arg(quantity)
        .arg(amount.toString());
}

class Role {
public:
    // ui is installed as the services before the data module and forms exist; the destructor
    // removes it only after they are gone.
    explicit Role(const RoleOptions& o) : m_o(o), m_rng(o.seed)
    {
        setServices(&ui);
        m_dataModule = std::make_unique<TDataModule1>();
        // The server may still be coming up when the run starts its processes.
        std::unique_ptr<Database> db;
        // Up to 51 attempts 200 ms apart, about ten seconds, before the last DbError is passed on.
        for (int tries = 0;; ++tries) {
            try {
                db = Database::open(o.params);
                break;
            } catch (const DbError&) {
                if (tries >= 50)
                    throw;
                QThread::msleep(200);
            }
        }
        m_dataModule->useConnection(std::move(db));
        ensureForm(frmLogin);
        LoginSession& s = loginSession();
        // Role and index, so till 3 logs in as "till3".
        s.OperatorName = u"%1%2"_s.arg(o.role).arg(o.index);
        if (!o.department.isEmpty())
            s.SaleStore = o.department;   // the back office sees every department
        s.PrintToPort = false;
        s.PrintToPrinter = false;
        using Right = bool LoginSession::*;
        // Every right any role needs is granted, so no window refuses for lack of one.
        for (Right right : {&LoginSession::CanQueryStock, &LoginSession::CanQueryMembers, &LoginSession::CanDiscount,
                            &LoginSession::CanRoundOff, &LoginSession::CanOpenMember, &LoginSession::CanRecharge,
                            &LoginSession::CanGiveGifts, &LoginSession::CanSetUp, &LoginSession::CanRegisterPurchase})
            s.*right = true;
        registerSalesOpeners();
        registerMemberOpeners();
        registerStockOpeners();
    }
    virtual ~Role()
    {
        destroyAllForms();
        m_dataModule.reset();
        setServices(nullptr);
    }

    virtual void step() = 0;

    int run()
    {
        // The run waits for startAt while still processing events, so windows opened in the
        // constructor stay responsive.
        out(u"ready"_s);
        while (QDateTime::currentMSecsSinceEpoch() < m_o.startAt) {
            QCoreApplication::processEvents();
            // Sleeps at most 50 ms and at least 1 ms, ending close to startAt.
            QThread::msleep(quint64(std::clamp<qint64>(m_o.startAt - QDateTime::currentMSecsSinceEpoch(), 1, 50)));
        }
        m_end.start();
        const qint64 endMs = qint64(m_o.seconds) * 1000;
        // bounded in count as in time: a slow step is not made up for by hurrying later
        const qint64 steps = endMs / m_o.paceMs + 1;
        qint64 next = 0;
        for (qint64 step = 0; step < steps && m_end.elapsed() < endMs; ++step) {
            waitUntil(next);
            if (m_end.elapsed() >= endMs)
                break;
            // The pace runs from the start of one step to the start of the next; a step longer
            // than the pace makes the next one begin at once.
            next = m_end.elapsed() + m_o.paceMs;
            this->step();
        }
        out(u"done"_s);
        return 0;
    }

protected:
    // Both ends included.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }

    // Events keep being processed while waiting, so timers and window updates run as they would
    // for a person.
    void waitUntil(qint64 ms)
    {
        for (;;) {
            QCoreApplication::processEvents();
            const qint64 left = ms - m_end.elapsed();
            if (left <= 0)
                break;
            QThread::msleep(quint64(std::min<qint64>(50, left)));
        }
    }
    // The moment a person takes between two keys.
    void think(int lo = 150, int hi = 450) { waitUntil(m_end.elapsed() + uniform(lo, hi)); }

    // One action from key press to result shown: `body` says whether the result came.
    // Logged with its time; a failure with what the window said.
    template <class F>
    bool action(const QString& kind, F&& body, MsgAnswer question = MsgAnswer::No)
    {
        // The answer for questions asked during this action is handed to ui before the body runs.
        ui.startAction(question);
        QElapsedTimer t;
        t.start();
        const bool shown = body();
        // Nanoseconds give a time in milliseconds with fractions.
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const QString ms2 = QString::number(ms, 'f', 2);
        if (shown) {
            out(u"ok "_s + kind + u' ' + ms2);
            return true;
        }
        QString why = u"none"_s;
        QString message;
        // The messages are read in order: a lost connection or an unanswered commit ends the
        // search; otherwise the last message makes it "refused", and no message at all leaves
        // "none".
        for (const QString& m : std::as_const(ui.messages)) {
            if (m == connectionLostMessage() || m.contains(u"数据库连接错误"_s)) {
                why = u"connection"_s;
                message = m;
                break;
            }
            if (m == commitUnansweredMessage()) {
                why = u"uncertain"_s;
                message = m;
                break;
            }
            why = u"refused"_s;
            message = m;
        }
        out(u"fail "_s + kind + u' ' + ms2 + u' ' + why + u' ' + oneLine(message));
        // Callers read this after a false return to log an uncertain bill or recharge.
        lastFailure = why;
        return false;
    }

    Database& db() { return *m_dataModule->ADOConnection1(); }

    // This process's goods in a department (any when empty): scanner barcodes of
    // colour-and-size goods (goods code, colour code, size code) and codes of goods
    // without a matrix, every stock item taken once by one process only.
    QList<Goods> loadGoods(const QString& department, bool plainByBarcode, int limit)
    {
        // Names of colours and sizes mapped to the codes that make up a scanned code.
        QHash<QString, QString> colourCode, sizeCode;
        QSqlQuery c = db().select(u"select [颜色名称],[代码] from [服装颜色]"_s);
        while (c.next())
            colourCode.insert(c.value(0).toString(), c.value(1).toString());
        QSqlQuery z = db().select(u"select [尺码名称],[代码] from [尺码]"_s);
        while (z.next())
            sizeCode.insert(z.value(0).toString(), z.value(1).toString());
        QHash<QString, QStringList> labels;
        QString setCols;
        // One column per size slot, used for the names of a size set and again for the quantities
        // of a colour row.
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            setCols += u",["_s + sizeSlotColumn(slot) + u']';
        QSqlQuery sets = db().select(u"select [尺码名称]"_s + setCols + u" from [服装尺码]"_s);
        while (sets.next()) {
            QStringList l;
            for (int slot = 1; slot <= kSizeSlots; ++slot)
                l << sets.value(slot).toString();
            labels.insert(sets.value(0).toString(), l);
        }

        QList<Goods> goods;
        const QString where = department.isEmpty() ? u"1=1"_s : u"s.[所属部门]=?"_s;
        QVariantList values;
        if (!department.isEmpty())
            values << department;
        values << kColourAndSize;
        // The share is taken by the item's place in the department's list, which stays the
        // same while the others sell (no item is added or taken away during a run).
        QSqlQuery m = db().select(u"select s.[ID],s.[服装编码],s.[所属尺码名称],r.[颜色],s.[条形码]"_s + setCols.replace(u",["_s, u",r.["_s)
                                      + u" from [销售库存] s,[尺码汇总] r where r.[编号]=s.[ID] and "_s + where
                                      + u" and s.[颜色尺码设置]=? order by s.[ID],r.[颜色]"_s,
                                  values);
        // place counts items, not rows, so every colour row of one item has the same place.
        qint64 lastItem = -1;
        int place = -1;
        while (m.next() && goods.size() < limit) {
            if (m.value(0).toLongLong() != lastItem) {
                lastItem = m.value(0).toLongLong();
                ++place;
            }
            // With parts 17 and index 2, items at places 2, 19, 36 and so on belong to this
            // process.
            if (place % m_o.parts != m_o.index)
                continue;
            const QStringList l = labels.value(m.value(2).toString());
            const QString colour = m.value(3).toString();
            for (int slot = 1; slot <= kSizeSlots && slot <= l.size(); ++slot) {
                const double q = m.value(4 + slot).toDouble();
                // A slot with less than one piece, no size name or a colour or size without a code
                // cannot be scanned, so it is skipped.
                if (q < 1 || l.at(slot - 1).isEmpty() || !colourCode.contains(colour)
                    || !sizeCode.contains(l.at(slot - 1)))
                    continue;
                Goods g;
                g.id = m.value(0).toLongLong();
                g.goodsCode = m.value(1).toString();
                // Tills type the goods code, colour code and size code in the 7 + 2 + 2 layout;
                // the wholesale desk types the stored barcode and picks colour and size
                // afterwards.
                g.typed = plainByBarcode ? m.value(4).toString()
                                         : g.goodsCode + colourCode.value(colour) + sizeCode.value(l.at(slot - 1));
                g.colour = colour;
                g.sizeLabel = l.at(slot - 1);
                g.matrix = true;
                g.left = q;
                goods << g;
            }
        }
        values.clear();
        if (!department.isEmpty())
            values << department;
        values << kNoMatrix;
        QSqlQuery p = db().select(u"select s.[ID],s.[服装编码],s.[条形码],s.[库存总量] from [销售库存] s where "_s + where
                                      + u" and s.[颜色尺码设置]=? order by s.[ID]"_s,
                                  values);
        int plain = 0;
        // At most a quarter of the limit in items without a matrix; row counts every row,
        // including those without stock, so the share stays the same when another item runs out.
        for (int row = 0; p.next() && plain < limit / 4; ++row) {
            if (row % m_o.parts != m_o.index || p.value(3).toDouble() < 1)
                continue;
            ++plain;
            Goods g;
            g.id = p.value(0).toLongLong();
            g.goodsCode = p.value(1).toString();
            g.typed = plainByBarcode ? p.value(2).toString() : g.goodsCode;
            // Fractional stock is cut down to whole pieces.
            g.left = std::floor(p.value(3).toDouble());
            goods << g;
        }
        return goods;
    }

    // Something still in stock, three times in four with a matrix.
    Goods* pickGoods(QList<Goods>& goods, double quantity)
    {
        // Fifty random tries, in which matrix goods are always taken and others only with chance
        // 0.35; then the first item with enough left; nullptr when nothing has enough.
        for (int tries = 0; tries < 50 && !goods.isEmpty(); ++tries) {
            Goods& g = goods[uniform(0, int(goods.size()) - 1)];
            if (g.left >= quantity && (g.matrix || chance(0.35)))
                return &g;
        }
        for (Goods& g : goods)
            if (g.left >= quantity)
                return &g;
        return nullptr;
    }

    RoleOptions m_o;
    LoadServices ui;
    std::mt19937 m_rng;
    // Started at the shared start moment; the pace, think pauses and end of the run are measured
    // on it.
    QElapsedTimer m_end;
    QString lastFailure;

private:
    std::unique_ptr<TDataModule1> m_dataModule;
};

// ---- A till --------------------------------------------------------------------------

class Till : public Role {
public:
    // Loads up to 4000 entries of its share and every member card, then opens the POS window at a
    // fixed size and makes it active before any key is sent.
    explicit Till(const RoleOptions& o) : Role(o)
    {
        m_goods = loadGoods(o.department, false, 4000);
        QSqlQuery q = db().select(u"select [卡号] from [会员资料] where [卡号]<>'' order by [卡号]"_s);
        while (q.next())
            m_cards << q.value(0).toString();
        pos = ensureForm(frmSellMan);
        pos->setWindowState(Qt::WindowNoState);
        pos->resize(1280, 800);
        pos->show();
        QApplication::setActiveWindow(pos);
        QCoreApplication::processEvents();
        pos->ui->CheckBox1->setChecked(false);   // no receipt
        pos->ui->CheckBox2->setChecked(false);   // no drawer
        // On the success message the shown bill is logged under the number it was stored as, and
        // the goods code of its first line with positive quantity is kept for a later return.
        ui.onMessage = [this](const QString& text) {
            if (text != u"操作成功！"_s)
                return;
            const SaleBill bill = pos->Bill->saleBill();
            out(billLine(u"bill"_s, pos->Bill->savedAs, bill));
            for (const SaleLine& l : bill.saleLines) {
                if (l.quantity > 0) {
                    m_lastSaved = {pos->Bill->savedAs, l.goodsCode};
                    break;
                }
            }
        };
        // The same call as clear(): the till starts with an empty bill.
        pos->Action4Execute();
    }

    void step() override
    {
        // A bill left on screen by a failed save is sold again first.
        if (!pos->Bill->saleLines().isEmpty() || !pos->Bill->giftLines().isEmpty()) {
            // The bill gets one more save; if it is still on screen afterwards it is dropped, so a
            // bill that cannot be stored does not block the till.
            checkout();
            if (!pos->Bill->saleLines().isEmpty())
                clear();
            return;
        }
        // About one step in 25 is a return, and only once this till has stored a bill.
        if (!m_sold.isEmpty() && chance(0.04)) {
            giveBack();
            return;
        }
        if (chance(0.4) && !m_cards.isEmpty()) {
            const QString card = m_cards.at(uniform(0, int(m_cards.size()) - 1));
            action(u"member"_s, [&] {
                pos->ui->RadioButton2->click();
                typeInto(pos->ui->Edit1, card);
                enter(pos->ui->Edit1);
                return pos->Bill->member().has_value();
            });
            think();
            // A card that was not found ends the step with the bill cleared.
            if (!pos->Bill->member()) {
                clear();
                return;
            }
        }
        const int count = uniform(1, 5);
        for (int i = 0; i < count; ++i) {
            scan(false);
            think();
        }
        // One bill in twenty also gets a gift, scanned into the gift list when that list's radio
        // button is checked.
        if (chance(0.05)) {
            if (!pos->ui->CheckBox3->isChecked())
                pos->ui->CheckBox3->click();   // 送赠品: the gift list shows
            pos->Action6->trigger();       // F3: the gift list takes the entry
            if (pos->ui->RadioButton4->isChecked())
                scan(true);
            pos->Action6->trigger();
            think();
        }
        // Every scan may have failed or found nothing left to sell.
        if (pos->Bill->saleLines().isEmpty()) {
            clear();
            return;
        }
        if (chance(0.05))
            holdAndRecall();
        tenders();
        checkout();
    }

private:
    void clear() { pos->Action4Execute(); }

    void scan(bool gift)
    {
        // One sale in ten is two pieces; pickGoods then needs an entry with at least two left.
        const double quantity = chance(0.1) ? 2 : 1;
        Goods* g = pickGoods(m_goods, quantity);
        if (!g)
            return;
        QTreeView* list = gift ? pos->ui->ListView2 : pos->ui->ListView1;
        const bool added = action(u"scan"_s, [&] {
            const int before = qm::lineCount(list);
            pos->ui->Edit7->setText(QString::number(quantity));
            typeInto(pos->ui->Edit5, g->typed);
            enter(pos->ui->Edit5);
            list->viewport()->repaint();
            // A scan counts only when the list grows by exactly one line; only then is the piece
            // taken off what is left.
            return qm::lineCount(list) == before + 1;
        });
        if (added)
            g->left -= quantity;
    }

    void holdAndRecall()
    {
        // Read before the hold, which empties the list.
        const qint64 firstItem = pos->Bill->saleLines().first().stockItemId;
        const int lines = int(pos->Bill->saleLines().size());
        if (!action(u"hold"_s, [&] {
                pos->Action10->trigger();   // F10
                return qm::lineCount(pos->ui->ListView1) == 0;
            }))
            return;
        think();
        // The held bill of this till: the newest holding one of its own stock items.
        const qint64 id = db().scalar(u"select max([gdId]) from [挂单明细] where [ID]=?"_s, {firstItem}).toLongLong();
        action(u"recall"_s, [&] {
            // The dialog answer: find the held bill by its number and confirm; 0 when it is
            // missing.
            ui.modals.enqueue([id](QObject* o) {
                auto* d = qobject_cast<TfrmTd*>(o);
                if (!d || !d->ADOQuery1->locate(u"编号"_s, id))
                    return 0;
                d->ui->BitBtn1->click();
                return d->result();
            });
            pos->Action11->trigger();   // F11
            // The recall is done when the list has as many lines as before the hold.
            return qm::lineCount(pos->ui->ListView1) == lines;
        });
        think();
    }

    void tenders()
    {
        // What is due, taken from the window; nothing is tendered when it is zero or cannot be
        // read.
        const Money due = Money::parse(pos->ui->Edit12->text()).value_or(Money());
        const double dueValue = due.toDouble();
        if (dueValue <= 0)
            return;
        if (pos->Bill->member() && chance(0.6)) {
            const double stored = Money::parse(pos->ui->Edit4->text()).value_or(Money()).toDouble();
            // A member pays part from the card: the smaller of a quarter of the stored value and
            // half of what is due, cut to cents; with 100.00 stored and 30.00 due that is 15.00.
            const double fromCard = std::floor(std::min(stored / 4, dueValue / 2) * 100) / 100;
            if (fromCard > 0)
                typeInto(pos->ui->Edit10, moneyText(fromCard));
        }
        if (chance(0.3))
            typeInto(pos->ui->Edit15, moneyText(std::floor(dueValue / 3)));
        if (chance(0.1))
            typeInto(pos->ui->Edit17, moneyText(std::min(10.0, std::floor(dueValue / 5))));
        think();
    }

    void checkout()
    {
        // the cash handed over: what is due, rounded up to a note
        const double cash = pos->Bill->cashDue().value_or(Money()).toDouble();
        // With 37.20 due, half the time 40.00 is handed over, otherwise exactly 37.20.
        const QString handed = cash > 0 && chance(0.5) ? moneyText(std::ceil(cash / 10) * 10) : moneyText(cash);
        const bool saved = action(u"save"_s, [&] {
            typeInto(pos->ui->Edit18, handed);
            enter(pos->ui->Edit18);
            pos->ui->ListView1->viewport()->repaint();
            // Stored only when the success message came during this action.
            return ui.messages.contains(u"操作成功！"_s);
        });
        if (saved) {
            // A stored bill with a positive sale line becomes a bill a customer may later bring a
            // piece of back from.
            if (!m_lastSaved.first.isEmpty())
                m_sold << m_lastSaved;
            m_lastSaved = {};
            return;
        }
        // The commit got no answer: the bill is logged under its unconfirmed number so the books
        // check can look for it.
        if (lastFailure == u"uncertain"_s)
            out(billLine(u"uncertain"_s, pos->Bill->unconfirmedAs, pos->Bill->saleBill()));
    }

    // A customer brings back one piece of an earlier bill of this till.
    void giveBack()
    {
        // takeAt removes the bill, so each stored bill is returned from at most once.
        const auto [billNo, code] = m_sold.takeAt(uniform(0, int(m_sold.size()) - 1));
        if (!action(
                u"return"_s,
                [&] {
                    // The dialog answer: find the bill by number, choose the line with the goods
                    // code, return one piece and confirm; 0 when the bill or the line is not
                    // found.
                    ui.modals.enqueue([billNo, code](QObject* o) {
                        auto* d = qobject_cast<TfrmTh*>(o);
                        if (!d)
                            return 0;
                        d->ui->Edit1->setText(billNo);
                        enter(d->ui->Edit1);
                        if (!d->ADOQuery1->locate(u"服装编码"_s, code))
                            return 0;
                        d->ui->Edit5->setText(u"1"_s);
                        d->ui->BitBtn1->click();
                        return d->result();
                    });
                    pos->sideButton(13)->click();
                    pos->ui->ListView1->viewport()->repaint();
                    // The return shows as a single line on the till, which checkout then stores as
                    // a bill.
                    return qm::lineCount(pos->ui->ListView1) == 1;
                },
                MsgAnswer::Yes)) {
            clear();
            return;
        }
        think();
        checkout();
    }

    TfrmSellMan* pos = nullptr;
    QList<Goods> m_goods;
    QStringList m_cards;
    // Bills of this till a customer may bring a piece of back: number and a goods code.
    QList<std::pair<QString, QString>> m_sold;
    std::pair<QString, QString> m_lastSaved;
};

// ---- The wholesale desk --------------------------------------------------------------

class WholesaleDesk : public Role {
public:
    explicit WholesaleDesk(const RoleOptions& o) : Role(o)
    {
        // The desk types stored barcodes and takes up to 3000 entries of its own share.
        m_goods = loadGoods(o.department, true, 3000);
        // prepareShop makes sure at least one wholesaler exists.
        m_wholesaler = db().scalar(u"select top 1 [批发商名称] from [批发商] order by [批发商名称]"_s).toString();
        w = ensureForm(frmpfSell);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        // Logs the stored bill when the desk's own success message shows.
        ui.onMessage = [this](const QString& text) {
            if (text == u"操作成功，谢谢惠顾！"_s)
                out(billLine(u"bill"_s, w->Bill->savedAs, w->Bill->saleBill()));
        };
    }

    void step() override
    {
        // A new bill only when the list is empty; lines left by a failed save are saved again
        // without scanning.
        if (qm::lineCount(w->ui->ListView1) == 0) {
            w->ui->ComboBox2->setEditText(m_wholesaler);
            enter(w->ui->ComboBox2->lineEdit());
            think();
            const int count = uniform(3, 8);
            for (int i = 0; i < count; ++i) {
                scan();
                think(100, 250);
            }
            if (qm::lineCount(w->ui->ListView1) == 0)
                return;
            w->Action8->trigger();   // F9: the cash box
            // The cash received is set to exactly what is due, and three times in ten a quarter of
            // it, rounded down, goes into another box.
            typeInto(w->ui->Edit18, w->ui->Edit12->text());
            if (chance(0.3))
                typeInto(w->ui->Edit16, moneyText(std::floor(Money::parse(w->ui->Edit12->text()).value_or(Money()).toDouble() / 4)));
            think();
        }
        const bool saved = action(u"wholesale_save"_s, [&] {
            w->Action1->trigger();   // F5
            return ui.messages.contains(u"操作成功，谢谢惠顾！"_s);
        });
        // A save whose commit got no answer is logged as uncertain under its unconfirmed number.
        if (!saved && lastFailure == u"uncertain"_s)
            out(billLine(u"uncertain"_s, w->Bill->unconfirmedAs, w->Bill->saleBill()));
    }

private:
    void scan()
    {
        // One to three pieces a line.
        const double quantity = uniform(1, 3);
        Goods* g = pickGoods(m_goods, quantity);
        if (!g)
            return;
        const bool added = action(u"wholesale_scan"_s, [&] {
            const int before = qm::lineCount(w->ui->ListView1);
            w->ui->Edit7->setText(QString::number(quantity));
            if (g->matrix) {
                const QString colour = g->colour;
                const QString size = g->sizeLabel;
                // The dialog answer for matrix goods: check the one colour and the one size whose
                // captions match exactly, then confirm; 0 when either is not there exactly once.
                ui.modals.enqueue([colour, size](QObject* o) {
                    auto* d = qobject_cast<TfrmSelCC*>(o);
                    if (!d)
                        return 0;
                    for (auto [list, caption] : {std::pair{d->ui->ListView1, colour}, std::pair{d->ui->ListView2, size}}) {
                        const auto found = list->findItems(caption, Qt::MatchExactly);
                        if (found.size() != 1)
                            return 0;
                        found.first()->setCheckState(0, Qt::Checked);
                    }
                    d->ui->BitBtn1->click();
                    return d->result();
                });
            }
            w->Action7->trigger();   // F3: the barcode box
            typeInto(w->ui->Edit6, g->typed);
            enter(w->ui->Edit6);
            w->ui->ListView1->viewport()->repaint();
            // A scan counts only when the list grows by exactly one line.
            return qm::lineCount(w->ui->ListView1) == before + 1;
        });
        if (added)
            g->left -= quantity;
    }

    TfrmpfSell* w = nullptr;
    QList<Goods> m_goods;
    QString m_wholesaler;
};

// ---- The recharge desk ---------------------------------------------------------------

class RechargeDesk : public Role {
public:
    explicit RechargeDesk(const RoleOptions& o) : Role(o)
    {
        // Every member card, any of which may be recharged.
        QSqlQuery q = db().select(u"select [卡号] from [会员资料] where [卡号]<>'' order by [卡号]"_s);
        while (q.next())
            m_cards << q.value(0).toString();
    }

    void step() override
    {
        if (m_cards.isEmpty())
            return;
        const QString card = m_cards.at(uniform(0, int(m_cards.size()) - 1));
        // 50 to 1000 in steps of 50, a bonus of 0 to 20 in steps of 5 and 0 to 30 points in steps
        // of 10; what is logged in the order the coordinator parses.
        const QString amount = QString::number(uniform(1, 20) * 50);
        const QString bonus = QString::number(uniform(0, 4) * 5);
        const QString points = QString::number(uniform(0, 3) * 10);
        const QString what = card + u' ' + amount + u' ' + bonus + u' ' + points;
        // The handler refers to this step's locals, so it is removed again before the step
        // returns.
        ui.onMessage = [&](const QString& text) {
            if (text.startsWith(u"充值成功"_s))
                out(u"recharge "_s + what);
        };
        ui.startAction();
        // Answers the recharge dialog: look the card up, fill in the amounts and confirm, each
        // timed as an action of its own.
        ui.modals.enqueue([&, this](QObject* o) {
            auto* d = qobject_cast<TfrmCusChongOk*>(o);
            if (!d)
                return 0;
            if (!action(u"recharge_lookup"_s, [&] {
                    typeInto(d->ui->Edit1, card);
                    enter(d->ui->Edit1);
                    // The card was found when the dialog shows something in Edit2.
                    return d->ui->Edit2->text().size() > 0;
                })) {
                d->ui->BitBtn2->click();   // no member shown: nothing to recharge
                return d->result();
            }
            think();
            d->ui->ComboBox1->setEditText(amount);
            d->ui->ComboBox2->setEditText(bonus);
            d->ui->ComboBox3->setEditText(points);
            think();
            if (!action(u"recharge"_s, [&] {
                    d->ui->BitBtn1->click();
                    // The recharge counts only when its success message is the only message.
                    return ui.messages.size() == 1 && ui.messages.first().startsWith(u"充值成功"_s);
                })) {
                if (lastFailure == u"uncertain"_s)
                    out(u"uncertain-recharge "_s + what);
            }
            // The dialog is closed if the confirm left it open, so the opener returns.
            if (d->isVisible())
                d->ui->BitBtn2->click();
            return d->result();
        });
        // Runs opener N93, whose dialog the queued handler expects.
        runOpener(u"N93"_s);
        ui.onMessage = {};
    }

private:
    QStringList m_cards;
};

// ---- The back office -----------------------------------------------------------------

class BackOffice : public Role {
public:
    explicit BackOffice(const RoleOptions& o) : Role(o) {}

    void step() override
    {
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        // The three queries come in turn, one per step.
        switch (m_next++ % 3) {
        case 0: {
            // 全部明细 of the month so far
            SqlCondition month;
            // From the first of the month to today, as ISO dates.
            month.andCompare(u"[销售日期]", Cmp::Ge, first.toString(Qt::ISODate))
                .andCompare(u"[销售日期]", Cmp::Le, today.toString(Qt::ISODate));
            action(u"office_sale_lines"_s, [&] {
                // The condition is put on the form before the opener runs.
                ensureForm(frmAllFind)->presetQuery(month);
                bool shown = false;
                ui.modals.enqueue([&](QObject* o) {
                    auto* w = qobject_cast<TfrmAllFind*>(o);
                    // The result counts as shown when the query is open and the grid has at least
                    // one row.
                    shown = w && w->ADOQuery1->isActive() && w->ui->DBGridEh1->model()->rowCount() > 0;
                    return 0;
                });
                runOpener(u"N114"_s);
                return shown;
            });
            break;
        }
        case 1:
            // the daily report of the month so far
            action(u"office_daily_report"_s, [&] {
                bool shown = false;
                // Handlers are taken in order: first the date dialog, which gets the month so far,
                // then the report window, which must show rows.
                ui.modals.enqueue([&](QObject* o) {
                    auto* d = qobject_cast<TfrmSelDate*>(o);
                    if (!d)
                        return 0;
                    d->ui->DateTimePicker1->setDate(first);
                    d->ui->DateTimePicker2->setDate(today);
                    d->ui->BitBtn1->click();
                    return 1;
                });
                ui.modals.enqueue([&](QObject* o) {
                    auto* w = qobject_cast<TfrmYybb*>(o);
                    shown = w && w->ui->DBGridEh1->model()->rowCount() > 0;
                    return 0;
                });
                runOpener(u"N176"_s);
                return shown;
            });
            break;
        default:
            // the whole stock in the stock query
            action(u"office_stock"_s, [&] {
                bool shown = false;
                ui.modals.enqueue([&](QObject* o) {
                    auto* w = qobject_cast<TfrmSellCunFind*>(o);
                    if (!w)
                        return 0;
                    // The condition dialog opens only from the stock window's button, so its
                    // answer is queued inside the first handler, just before the click.
                    ui.modals.enqueue([](QObject* q) {
                        auto* d = qobject_cast<TfrmSellCunIf*>(q);
                        if (!d)
                            return 0;
                        d->ui->BitBtn1->click();
                        return d->result();
                    });
                    w->ui->ToolButton1->click();
                    shown = w->ADOQuery1->isActive() && w->ui->DBGridEh1->model()->rowCount() > 0;
                    return 0;
                });
                runOpener(u"N72"_s);
                return shown;
            });
            break;
        }
    }

private:
    int m_next = 0;
};

} // namespace

// The role is built inside the try, so a connection that fails after every retry also ends as a
// database error with code 1; an unknown role gives 2.
int runRole(const RoleOptions& options)
{
    try {
        std::unique_ptr<Role> role;
        if (options.role == u"till"_s)
            role = std::make_unique<Till>(options);
        else if (options.role == u"wholesale"_s)
            role = std::make_unique<WholesaleDesk>(options);
        else if (options.role == u"recharge"_s)
            role = std::make_unique<RechargeDesk>(options);
        else if (options.role == u"office"_s)
            role = std::make_unique<BackOffice>(options);
        else {
            std::fprintf(stderr, "unknown role %s\n", qPrintable(options.role));
            return 2;
        }
        return role->run();
    } catch (const DbError& e) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(e.message()));
        return 1;
    }
}

} // namespace qm::bench
