#pragma once

// The POS window on a small shop, as a cashier sees it after login: shown, active, with
// the clock standing still, the login state of a cashier of the shop floor, and scripted
// message boxes and modal windows.

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/IniFile.h"
#include "core/base/LoginSettings.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/login/LoginDlg.h"
#include "sales/SaleLine.h"
#include "sales/ui/LineListView.h"
#include "sales/ui/SellManDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_TfrmSellMan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QItemSelectionModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace qm::test {

using namespace Qt::StringLiterals;

// Ticks (or clears) the entries of a check list, each found by its caption.
inline void tick(QTreeWidget* list, const QStringList& captions, bool on = true)
{
    for (const QString& c : captions) {
        const auto found = list->findItems(c, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << c.toStdString();
        found.first()->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

// The shop:
// - size set 标准: S, M, L in slots 1-3; colours 红 (code 01), 蓝 (02); sizes S (01), M (02),
//   L (03); barcode layout 产品货号 at 1 width 5, 颜色 at 6 width 2, 尺码 at 8 width 2.
// - A1001 男士衬衫 (colour and size, 100.00, 门店): 红 S 5, M 1; 蓝 S 2, L 4.
// - A1002 女士衬衫 (colour and size, 120.00, 门店): 红 M 3.
// - A1001 again in the department 仓库 (20 in stock): another stock item of the same code.
// - B2002 皮带 (no matrix, 99.00, 门店, barcode 6901234567890): 20 in stock.
// - C3003 围巾 (no matrix, 门店): none left.
// - member M001 张三 of the type 金卡 (discount 0.8), stored value 100, points 50; the
//   card M404 names a type that does not exist.
// - salesmen 王五 and 赵六.
struct SellManShop {
    qint64 shirt = 0;
    qint64 blouse = 0;
    qint64 shirtInStore = 0;
    qint64 belt = 0;
    qint64 scarf = 0;

    explicit SellManShop(Database& db)
    {
        QString cols = u"[尺码名称],[尺码1],[尺码2],[尺码3]"_s;
        db.exec(u"insert into [服装尺码] ("_s + cols + u") values (?,?,?,?)"_s,
                {u"标准"_s, u"S"_s, u"M"_s, u"L"_s});
        db.exec(u"insert into [服装颜色] ([颜色名称],[代码]) values (?,?),(?,?)"_s,
                {u"红"_s, u"01"_s, u"蓝"_s, u"02"_s});
        db.exec(u"insert into [尺码] ([尺码名称],[代码]) values (?,?),(?,?),(?,?)"_s,
                {u"S"_s, u"01"_s, u"M"_s, u"02"_s, u"L"_s, u"03"_s});
        db.exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度]) values (?,?,?,?),(?,?,?,?),(?,?,?,?)"_s,
                {1, u"产品货号"_s, 1, 5, 2, u"颜色"_s, 6, 2, 3, u"尺码"_s, 8, 2});
        db.exec(u"insert into [商品类型] ([类别名称]) values (?),(?)"_s, {u"上衣"_s, u"配饰"_s});
        db.exec(u"insert into [推销员] ([姓名]) values (?),(?)"_s, {u"王五"_s, u"赵六"_s});
        db.exec(u"insert into [会员类型] ([类型名称],[会员折扣]) values (?,?)"_s, {u"金卡"_s, 0.8});
        db.exec(u"insert into [会员资料] ([卡号],[姓名],[类型],[押金],[积分],[累计消费],[消费次数]) "
                "values (?,?,?,?,?,?,?),(?,?,?,?,?,?,?)"_s,
                {u"M001"_s, u"张三"_s, u"金卡"_s, 100.0, 50.0, 320.5, 3,
                 u"M404"_s, u"李四"_s, u"银卡"_s, 10.0, 1.0, 0.0, 0});

        shirt = item(db, u"A1001"_s, u"男士衬衫"_s, u"门店"_s, u"颜色尺码都需要"_s, u"标准"_s, 12, 100,
                     u"A1001"_s);
        colourRow(db, shirt, u"红"_s, {{1, 5}, {2, 1}});
        colourRow(db, shirt, u"蓝"_s, {{1, 2}, {3, 4}});
        blouse = item(db, u"A1002"_s, u"女士衬衫"_s, u"门店"_s, u"颜色尺码都需要"_s, u"标准"_s, 3, 120,
                      u"A1002"_s);
        colourRow(db, blouse, u"红"_s, {{2, 3}});
        shirtInStore = item(db, u"A1001"_s, u"男士衬衫"_s, u"仓库"_s, u"颜色尺码都需要"_s, u"标准"_s, 20,
                            100, u"A1001"_s);
        colourRow(db, shirtInStore, u"红"_s, {{2, 20}});
        belt = item(db, u"B2002"_s, u"皮带"_s, u"门店"_s, u"不用二维表录入"_s, u"不需要"_s, 20, 99,
                    u"6901234567890"_s);
        scarf = item(db, u"C3003"_s, u"围巾"_s, u"门店"_s, u"不用二维表录入"_s, u"不需要"_s, 0, 35,
                     u"6901234500000"_s);
    }

    static qint64 item(Database& db, const QString& code, const QString& name, const QString& dept,
                       const QString& mode, const QString& set, double total, double price,
                       const QString& barcode)
    {
        return StockItem(code)
            .name(name)
            .department(dept)
            .price(price)
            .cost(price / 2)
            .stock(total)
            .matrixText(mode)
            .sizeSet(set)
            .type(u"上衣"_s)
            .brand(u"岚禾"_s)
            .season(u"春季"_s)
            .maker(u"一厂"_s)
            .unit(u"件"_s)
            .barcode(barcode)
            .colourName(u"黑"_s)
            .sizeName(u"均码"_s)
            .insert(db);
    }

    static void colourRow(Database& db, qint64 id, const QString& colour,
                          const std::map<int, double>& quantities)
    {
        QString cols = u"[编号],[颜色]"_s;
        QVariantList values{id, colour};
        for (const auto& [slot, qty] : quantities) {
            cols += u",["_s + sizeSlotColumn(slot) + u']';
            values << qty;
        }
        db.exec(u"insert into [尺码汇总] ("_s + cols + u") values ("_s + placeholders(values.size()) + u')', values);
    }
};

// Each test gets a fresh data folder, database, login state and POS window.
class SellManTest : public ::testing::Test, protected WindowFixture {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
        openShop(engine());
        shop = std::make_unique<SellManShop>(db());
        qm::loginSession().OperatorName = u"店员甲"_s;
        qm::loginSession().SaleStore = u"门店"_s;
        setRights(true);
        ui.clear();
    }

    void TearDown() override
    {
        closeShop();
    }

    virtual Engine engine() const { return Engine::Sqlite; }
    Database& db() { return qm::db(); }

    static void setRights(bool on)
    {
        using Right = bool qm::LoginSession::*;
        for (Right right : std::initializer_list<Right>{
                 &qm::LoginSession::CanQueryStock, &qm::LoginSession::CanQueryMembers, &qm::LoginSession::CanRegisterPurchase,
                 &qm::LoginSession::CanDiscount, &qm::LoginSession::CanRoundOff, &qm::LoginSession::CanOpenMember,
                 &qm::LoginSession::CanRecharge, &qm::LoginSession::CanGiveGifts, &qm::LoginSession::CanSetUp})
            qm::loginSession().*right = on;
    }

    void setShopSettings(double defaultDiscount, bool stacked, bool round)
    {
        db().exec(u"update [系统信息] set [默认折扣]=?,[打印票据]=?,[四舍五入]=?"_s,
                  {defaultDiscount, stacked ? u"是"_s : u"否"_s, round ? u"是"_s : u"否"_s});
    }

    // Shown, active and laid out, as the shop sees it after login.
    TfrmSellMan* showPos()
    {
        TfrmSellMan* w = ensureForm(frmSellMan);
        w->setWindowState(Qt::WindowNoState);
        w->resize(1280, 800);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Types the code into the code box (the way a scanner does) and presses Enter.
    void scan(const QString& code)
    {
        frmSellMan->ui->Edit5->setFocus();
        frmSellMan->ui->Edit5->setText(code);
        QTest::keyClick(frmSellMan->ui->Edit5, Qt::Key_Return);
    }

    // The hot key pressed where the focus is.
    static void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : static_cast<QWidget*>(frmSellMan), key);
    }

    static QStringList texts(const QTreeView* list, int row)
    {
        return qm::lineTexts(list, row);
    }
    static QStringList column(const QTreeView* list, int field)
    {
        QStringList out;
        for (int i = 0; i < qm::lineCount(list); ++i)
            out << qm::lineTexts(list, i).at(field);
        return out;
    }
    static QString field(const QTreeView* list, int row, SaleLine::Field f)
    {
        return qm::lineTexts(list, row).at(f);
    }
    static void select(QTreeView* list, int row)
    {
        list->clearSelection();
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0, list->rootIndex()),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // "messageDlg|text" or "messageBox|caption|text", in order.
    QStringList messages() const
    {
        QStringList out;
        for (const auto& s : ui.shown()) {
            if (s.kind == u"messageDlg")
                out << s.kind + u'|' + s.text;
            else if (s.kind == u"messageBox")
                out << s.kind + u'|' + s.caption + u'|' + s.text;
        }
        return out;
    }
    // The class names of the modal windows shown, in order.
    QStringList modals() const
    {
        QStringList out;
        for (const auto& s : ui.shown())
            if (s.kind == u"modal")
                out << s.text;
        return out;
    }

    std::unique_ptr<SellManShop> shop;
};

// Readable expectations on lists of texts.
inline std::string joined(const QStringList& list)
{
    return list.join(u" | "_s).toStdString();
}

} // namespace qm::test
