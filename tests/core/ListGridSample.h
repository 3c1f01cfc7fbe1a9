/*
 * Builds a five-row SQLite table of stock items that the grid tests share. The constructor creates
 * the table and inserts the rows. open then gives a data set over the table whose edits are
 * written back by the hidden key. columns gives the titles, widths, colours and footers that the
 * tests expect from a stock list.
 */
#pragma once

// A few stock items in a table of their own, on a fresh SQLite file, for the tests of the
// list grid, its exports and the column chooser.

#include "core/data/DataSet.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QImage>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace qm::test {

// The sample owns the database, so every data set from open must be destroyed before the sample
// is.
class ListGridSample {
public:
    ListGridSample() : m_db(Engine::Sqlite, false)
    {
        using namespace Qt::StringLiterals;
        // qm_key is the table's autoincrement key, and the grid tests expect it never to appear
        // among the shown columns.
        m_db.db().execNative(u"create table [货品] ([qm_key] integer primary key autoincrement, "
                             u"[服装编码] text, [服装名称] text, [库存总量] real, [销售价格] real, "
                             u"[会员价格] real, [所属部门] text)"_s);
        struct Row {
            QString code, name;
            double stock;
            // The price is a QVariant so that one row can hold a database null. The tests use that
            // null for footers, formats and snapshots.
            QVariant price;
            double member;
            QString dept;
        };
        // The rows are not in code order, so a sort visibly reorders them. The stock values
        // include 0 and -2, which the tint tests pick out.
        const Row rows[] = {
            {u"A03"_s, u"羊毛衫"_s, 5, 128.5, 120, u"一店"_s},
            {u"A01"_s, u"牛仔裤 \"修身\""_s, 0, 89.9, 80, u"一店"_s},
            {u"B02"_s, u"T恤"_s, -2, 39, 35, u"二店"_s},
            {u"A02"_s, u"童装外套"_s, 12, 199.99, 180, u"二店"_s},
            {u"0012"_s, u"衬衫"_s, 3, QVariant(), 60.5, u"一店"_s},
        };
        // The rows go in with bound parameters in array order, so the autoincrement key keeps that
        // order, and open's default statement sorts by it.
        for (const Row& r : rows)
            m_db.db().exec(u"insert into [货品] ([服装编码],[服装名称],[库存总量],[销售价格],[会员价格],[所属部门]) "
                           u"values (?,?,?,?,?,?)"_s,
                           {r.code, r.name, r.stock, r.price, r.member, r.dept});
    }

    Database& db() { return m_db.db(); }

    // The items in table order, editable through their hidden key.
    std::unique_ptr<DataSet> open(const QString& sql = QStringLiteral("select * from [货品] order by [qm_key]"))
    {
        auto data = std::make_unique<DataSet>(&m_db.db());
        data->setSql(sql);
        // The update table and its key are what edits, appends and removes are written back
        // through.
        data->setUpdateTable(QStringLiteral("货品"), kHiddenKey);
        data->open();
        return data;
    }

    // The columns a stock list gives its grid.
    static QList<GridColumn> columns()
    {
        using namespace Qt::StringLiterals;
        GridColumn stock{u"库存总量"_s, {}, 70, true, QColor(Qt::blue), true, GridFooter::sum(), {}};
        GridColumn code{u"服装编码"_s, u"产品货号"_s, 80, true, {}, false, GridFooter::count(), {}};
        GridColumn name{u"服装名称"_s, u"产品名称"_s, 120, true, {}, false, {}, {}};
        // A '|' in a title splits it into header levels, so the two price columns share one upper
        // title cell. An empty title shows the field name, as 库存总量 and 所属部门 do in the snapshot
        // test.
        GridColumn price{u"销售价格"_s, u"价格|销售价格"_s, 70, true, QColor(Qt::red), true, GridFooter::sum(2), {}};
        GridColumn member{u"会员价格"_s, u"价格|会员价格"_s, 70, true, {}, false, {}, {}};
        // A fixed footer shows its text whatever the rows are, even when the data set is closed.
        GridColumn dept{u"所属部门"_s, {}, 80, true, {}, false, GridFooter::fixed(u"合计"_s), {}};
        return {stock, code, name, price, member, dept};
    }

private:
    TestDatabase m_db;
};

} // namespace qm::test
