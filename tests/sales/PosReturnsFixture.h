#pragma once

// The POS window with bills sold days ago, for the held-bill, return and exchange tests.

#include "sales/ui/PosOpeners.h"
#include "sales/ui/ThDlg.h"
#include "sales/ui/tdDlg.h"
#include "tests/sales/SalesSample.h"
#include "tests/sales/SellManFixture.h"
#include "tests/support/SaleRows.h"
#include "ui_TfrmTh.h"
#include "ui_TfrmTd.h"
#include "ui_TfrmSellMan.h"

#include <QDate>

namespace qm::test {

using namespace Qt::StringLiterals;

// A line of an earlier bill as the checkout stored it.
struct Sold {
    QString code;
    qint64 item = 0;
    QString colour;
    QString size;
    int slot = 0;
    double price = 0;
    double quantity = 0;
    double discount = 1;
    double amount = 0;
    QString name = u"货品"_s;
    QString barcode = u"无"_s;
    QString department = u"门店"_s;
};

// How the earlier bill was paid.
struct Paid {
    double receivable = 0, cardDeduction = 0, bankCard = 0, onAccount = 0, coupon = 0;
    double cash() const { return receivable - cardDeduction - bankCard - onAccount - coupon; }
};

class PosReturnsTest : public SellManTest {
protected:
    void SetUp() override
    {
        SellManTest::SetUp();
        registerSalesOpeners();   // the return and exchange buttons
    }

    // Stores a bill of 2026-12-10 with its lines, as the checkout did then.
    void soldBill(const QString& billNo, const QString& card, const QList<Sold>& lines, const Paid& paid,
                  const QDate& day = QDate(2026, 12, 10))
    {
        SaleBillRow(billNo)
            .receivable(paid.receivable)
            .cardDeduction(paid.cardDeduction)
            .bankCard(paid.bankCard)
            .onAccount(paid.onAccount)
            .coupon(paid.coupon)
            .cash(paid.cash())
            .operatorName(u"店员甲"_s)
            .customer(card)
            .day(day)
            .time(u"09:00:00"_s)
            .state(u"已结帐"_s)
            .insert(db());
        for (const Sold& l : lines) {
            SaleLineRow(billNo)
                .code(l.code)
                .colour(l.colour)
                .size(l.size)
                .price(l.price)
                .quantity(l.quantity)
                .discount(l.discount)
                .amount(l.amount)
                .clerk(u"店员甲"_s)
                .itemId(l.item)
                .day(day)
                .time(u"09:00:00"_s)
                .card(card)
                .salesman(u"王五"_s)
                .sizeSlot(l.slot)
                .barcode(l.barcode)
                .name(l.name)
                .type(u"上衣"_s)
                .department(l.department)
                .unit(u"件"_s)
                .brand(u"岚禾"_s)
                .season(u"春季"_s)
                .maker(u"一厂"_s)
                .cost(l.price / 2)
                .insert(db());
        }
    }

    // Answers the next return window as a cashier does: the bill's lines found by its
    // number, the line of the goods code chosen, the quantity typed, 确定 and Yes.
    void pickSoldLine(const QString& billNo, const QString& code, const QString& quantity)
    {
        ui.answerNext(MsgAnswer::Yes);
        ui.onModal([=](QObject* o) {
            auto* d = qobject_cast<TfrmTh*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            d->ui->Edit1->setText(billNo);
            QTest::keyClick(d->ui->Edit1, Qt::Key_Return);
            EXPECT_TRUE(d->ADOQuery1->locate(u"服装编码"_s, code));
            d->ui->Edit5->setText(quantity);
            d->ui->BitBtn1->click();
            return d->result();
        });
    }

    // Answers the next recall window with the held bill at that row (newest first).
    void pickHeldBill(int row)
    {
        ui.onModal([row](QObject* o) {
            auto* d = qobject_cast<TfrmTd*>(o);
            EXPECT_NE(d, nullptr);
            if (!d)
                return 0;
            d->ADOQuery1->setRecNo(row);
            d->ui->BitBtn1->click();
            return d->result();
        });
    }

    // Member mode, the card typed and looked up with Enter.
    void member(const QString& card)
    {
        frmSellMan->ui->RadioButton2->click();
        frmSellMan->ui->Edit1->setText(card);
        QTest::keyClick(frmSellMan->ui->Edit1, Qt::Key_Return);
    }
    static void tender(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->setText(text);
    }
    void payCash(const QString& text)
    {
        tender(frmSellMan->ui->Edit18, text);
        QTest::keyClick(frmSellMan->ui->Edit18, Qt::Key_Return);
    }
    qint64 count(const QString& table) { return db().scalar(u"select count(*) from ["_s + table + u']').toLongLong(); }
    double number(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toDouble(); }
    Money money(const QString& sql, const QVariantList& params = {})
    {
        return Money::fromVariant(db().scalar(sql, params));
    }
};

} // namespace qm::test
