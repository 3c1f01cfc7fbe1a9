/*
 * Fixture for the goods list window tests, run with opener N3. SetUp fixes the clock and session,
 * fills the type, brand, season, colour and size dictionaries with codes, adds departments, a
 * unit, two suppliers and a four-field barcode rule layout. It then inserts four items with colour
 * rows and writes a small picture to the home photo folder for the jacket. openList shows the list
 * modally and runs the test body inside it, queryStock only queues the answer for the next query
 * dialog, and codes reads the code column back. TearDown drops both openers and all three picture
 * hooks and resets the login session.
 */
#pragma once

// The goods list on a small shop: dictionaries with codes, a barcode layout, four stock
// items and their colour rows, a picture.

#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/GridModel.h"
#include "core/platform/ListGrid.h"
#include "core/ui/login/LoginDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/SellCunFindDlg.h"
#include "stock/ui/SellCunDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "stock/ui/StockOpeners.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "tests/support/StockItem.h"
#include "tests/support/WindowFixture.h"
#include "ui_TfrmSellCun.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qm::test {

using namespace Qt::StringLiterals;

// Inline, so every test file including this header shares one definition.
inline const QString kSellCunOperator = u"店员甲"_s;

class SellCunFixture : public WindowTest {
protected:
    void SetUp() override
    {
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        openShop();
        loginSession().SaleStore = u"全部"_s;
        loginSession().OperatorName = kSellCunOperator;

        Database& d = db();
        // Table and column names are pasted into the statement text, while each name and code pair
        // is bound as values.
        const auto pairs = [&d](const QString& table, const QString& nameColumn,
                                const QList<std::pair<QString, QString>>& rows) {
            for (const auto& [name, code] : rows)
                d.exec(u"insert into ["_s + table + u"] (["_s + nameColumn + u"],[代码]) values (?,?)"_s, {name, code});
        };
        pairs(u"商品类型"_s, u"类别名称"_s, {{u"夹克"_s, u"01"_s}, {u"衬衫"_s, u"02"_s}, {u"裤子"_s, u"03"_s}});
        // "夹克" is used both as a type and as a brand name.
        pairs(u"品牌"_s, u"品牌名称"_s, {{u"雅风"_s, u"06"_s}, {u"夹克"_s, u"07"_s}, {u"童趣"_s, u"05"_s}});
        pairs(u"季节"_s, u"季节名称"_s, {{u"春"_s, u"1"_s}, {u"冬"_s, u"4"_s}});
        pairs(u"服装颜色"_s, u"颜色名称"_s, {{u"红"_s, u"01"_s}, {u"蓝"_s, u"02"_s}, {u"黑"_s, u"03"_s}});
        pairs(u"尺码"_s, u"尺码名称"_s, {{u"110"_s, u"11"_s}, {u"120"_s, u"12"_s}, {u"M"_s, u"22"_s}});
        for (const QString& dept : {u"一店"_s, u"二店"_s})
            d.exec(u"insert into [部门设置] ([部门名称]) values (?)"_s, {dept});
        d.exec(u"insert into [计量单位] ([计量单位名称]) values ('件')"_s);
        d.exec(u"insert into [供应商] ([供应商名称],[进货折扣]) values (?,?)"_s, {u"华南服装厂"_s, 0.85});
        // The second supplier has a null purchase discount.
        d.exec(u"insert into [供应商] ([供应商名称],[进货折扣]) values (?,?)"_s, {u"无折扣厂"_s, QVariant()});
        // the label layout the till cuts scans by: goods code, brand, colour, size
        int order = 0;
        // Starts 1, 4, 6 and 8 with widths 3, 2, 2 and 2 put the fields end to end over characters
        // 1 to 9.
        for (const auto& [item, start, width] : {std::tuple{u"产品货号"_s, 1, 3}, std::tuple{u"品牌"_s, 4, 2},
                                                 std::tuple{u"颜色"_s, 6, 2}, std::tuple{u"尺码"_s, 8, 2}})
            d.exec(u"insert into [条码规则] ([顺序号],[项目名],[位置号],[宽度],[自定义]) values (?,?,?,?,'')"_s,
                   {++order, item, start, width});

        // The third title of the child size set is empty.
        addSizeSet(d, u"童装"_s, {u"110"_s, u"120"_s, u""_s, u"140"_s});
        addSizeSet(d, u"男装"_s, {u"S"_s, u"M"_s, u"L"_s});
        jacket = addItem(u"J01"_s, u"童装夹克"_s, u"一店"_s, 12, 100, 150, u"夹克"_s, u"童趣"_s,
                         MatrixMode::ColourAndSize, u"童装"_s, u"j01.png"_s);
        addColourRow(d, jacket, u"红"_s, {{1, 5}, {2, 1}, {4, 3}});
        addColourRow(d, jacket, u"蓝"_s, {{1, 2}, {4, 1}});
        shirt = addItem(u"C01"_s, u"衬衫"_s, u"一店"_s, 0, 40, 89, u"衬衫"_s, u"童趣"_s, MatrixMode::SizeOnly,
                        u"男装"_s, {});
        addColourRow(d, shirt, u"无"_s, {{2, 0}});
        trousers = addItem(u"P01"_s, u"长裤"_s, u"一店"_s, -2, 60, 120, u"裤子"_s, u"童趣"_s, MatrixMode::NoMatrix,
                           u"不需要"_s, {});
        coat = addItem(u"W01"_s, u"大衣"_s, u"二店"_s, 3, 300, 560.5, u"大衣"_s, u"雅风"_s,
                       MatrixMode::ColourAndSize, u"女装"_s, {});
        addColourRow(d, coat, u"黑"_s, {{3, 3}});

        // The image is written to photo/j01.png under the test home, the same name the jacket
        // stores as its picture.
        QDir().mkpath(home.file(u"photo"_s));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(home.file(u"photo/j01.png"_s));
    }
    void TearDown() override
    {
        registerOpener(u"N3"_s, {});
        registerOpener(u"KcHeng.goodsList"_s, {});
        TfrmAddEdit::ShowPicture = {};
        TfrmBasciMan::ShowPicture = {};
        TfrmSellCunFind::ShowPicture = {};
        // SetUp changed the sales store and operator, so the whole session is reset for the next
        // test.
        loginSession() = LoginSession{};
        closeShop();
    }

    static qint64 addItem(const QString& code, const QString& name, const QString& dept, double total, double cost,
                          double price, const QString& type, const QString& brand, MatrixMode mode,
                          const QString& sizeSet, const QString& picture)
    {
        return StockItem(code)
            .name(name)
            .department(dept)
            .stock(total)
            .cost(cost)
            .price(price)
            .purchased(u"2026-12-01"_s)
            .type(type)
            .typeCode(u""_s)
            .brand(brand)
            .brandCode(brand == u"童趣" ? u"05"_s : u"06"_s)
            .matrix(mode)
            .sizeSet(sizeSet)
            .picture(picture)
            .barcode(code + u"-BC"_s)
            .unit(u"件"_s)
            .insert(db());
    }

    // Shows the goods list as the main menu does, with `person` acting in it.
    TfrmSellCun* openList(const std::function<void(TfrmSellCun*)>& person)
    {
        // Registered on each call, because TearDown removes the N3 opener.
        registerStockOpeners();
        ui.onModal([person](QObject* o) {
            person(qobject_cast<TfrmSellCun*>(o));
            return 0;
        });
        // runOpener returns once the person's handler has finished, since the list is shown
        // modally.
        EXPECT_TRUE(runOpener(u"N3"_s));
        return frmSellCun;
    }
    // The next stock query dialog is answered by `person`.
    void queryStock(const std::function<void(TfrmSellCunIf*)>& person)
    {
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmSellCunIf*>(o);
            person(d);
            return d->result();
        });
    }
    static QStringList codes(const TfrmSellCun* w)
    {
        QStringList out;
        // The column is found by field name, so hiding or moving other columns does not shift it.
        const int column = w->ui->DBGridEh1->columnIndex(u"服装编码"_s);
        for (int r = 0; r < w->ui->DBGridEh1->model()->rowCount(); ++r)
            out << w->ui->DBGridEh1->model()->displayText(r, column);
        return out;
    }

    qint64 jacket = 0, shirt = 0, trousers = 0, coat = 0;
};

} // namespace qm::test
