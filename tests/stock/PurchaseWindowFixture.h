#pragma once

// A small shop for the purchasing windows: the dictionaries the entry's lists and lookups
// read, two size sets (童装, the default, and 成人), a barcode layout, and the operator
// the work tables belong to.

#include "core/base/Clock.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

inline const QString kClerk = QStringLiteral("店员甲");

class PurchaseWindowTest : public ::testing::Test {
protected:
    // The engine the shop is on: SQLite, unless a case runs on each engine.
    virtual Engine engine() const { return Engine::Sqlite; }

    void SetUp() override
    {
        Clock::setTestNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        database = std::make_unique<TestDatabase>(engine());
        dm = std::make_unique<TDataModule1>();
        dm->useConnection(database->release());
        ui.clear();
        qm::loginSession().OperatorName = kClerk;

        Database& d = db();
        const auto rows = [&](const QString& table, const QString& cols, const QList<QVariantList>& values) {
            const QString marks = qm::placeholders(cols.count(u',') + 1);
            for (const QVariantList& v : values)
                d.exec(u"insert into ["_s + table + u"] ("_s + cols + u") values ("_s + marks + u')', v);
        };
        rows(u"季节"_s, u"[季节名称],[代码]"_s, {{u"冬季"_s, u"4"_s}, {u"夏季"_s, u"2"_s}});
        rows(u"服装颜色"_s, u"[颜色名称],[代码]"_s, {{u"红"_s, u"01"_s}, {u"蓝"_s, u"02"_s}, {u"黑"_s, u"03"_s}});
        rows(u"尺码"_s, u"[尺码名称],[代码]"_s, {{u"S"_s, u"11"_s}, {u"M"_s, u"12"_s}});
        rows(u"部门设置"_s, u"[部门名称]"_s, {{u"总店"_s}, {u"分店"_s}});
        rows(u"供应商"_s, u"[供应商名称],[进货折扣]"_s, {{u"华南制衣"_s, 0.6}, {u"北方服饰"_s, 0.75}});
        rows(u"品牌"_s, u"[品牌名称],[代码]"_s, {{u"小鹿"_s, u"XL"_s}, {u"外套"_s, u"WT"_s}});
        rows(u"商品类型"_s, u"[类别名称],[代码]"_s, {{u"外套"_s, u"W"_s}, {u"裤子"_s, u"K"_s}});
        rows(u"计量单位"_s, u"[计量单位名称]"_s, {{u"件"_s}, {u"条"_s}});
        rows(u"条码规则"_s, u"[顺序号],[项目名],[位置号],[宽度]"_s,
             {{1, u"产品货号"_s, 1, 5}, {2, u"颜色"_s, 6, 2}, {3, u"尺码"_s, 8, 2}});
        addSizeSet(d, u"童装"_s, {u"110"_s, u"120"_s, u"130"_s, u"140"_s});
        d.exec(u"update [服装尺码] set [默认]=true where [尺码名称]='童装'"_s);
        addSizeSet(d, u"成人"_s, {u"S"_s, u"M"_s, u"L"_s});
    }

    void TearDown() override
    {
        destroyAllForms();
        Clock::clearTestNow();
    }

    Database& db() { return qm::db(); }
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {})
    {
        return db().scalar(u"select count(*) from ["_s + table + u']'
                               + (where.isEmpty() ? QString() : u" where "_s + where),
                           values)
            .toInt();
    }

    // The person picks an item of a combo box from its list.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        Q_EMIT box->activated(i);
    }

    // Message texts shown so far (dialogs and boxes).
    QStringList messages() const { return ui.messages(); }

    static void saveScreenshot(QWidget* w, const QString& name)
    {
        qm::test::saveScreenshot(w, name, qm::test::Settle::Yes);
    }

    TestHome home;
    ScopedServices ui;
    std::unique_ptr<TestDatabase> database;   // its folder outlives the connection
    std::unique_ptr<TDataModule1> dm;
};

} // namespace qm::test
