/*
 * Checks what installSchema builds on each test engine. The SchemaInstall fixture starts from a
 * database without tables and installs the schema itself. It compares every table and column the
 * engine's catalog reports with the definitions from schemaTables(), and checks that a failed
 * install leaves no tables behind. The InstalledSchema fixture gets a fresh TestDatabase per test.
 * It checks the rows the install ships, that unique keys refuse duplicates, how column defaults
 * behave, and that generated keys keep rising.
 */
#include "core/base/PasswordHash.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/install/SchemaDdl.h"
#include "core/install/SchemaInstall.h"
#include "core/schema/SchemaModel.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::ColumnKind;
using qm::Engine;

namespace {

// One column as the engine's catalog reports it. On SQLite, key is the primary-key mark; on
// PostgreSQL it is the identity mark.
struct CatalogColumn {
    QString name;
    QString type;
    bool notNull = false;
    bool key = false;
    QString collation;   // PostgreSQL only
};

// What the engine itself says about a table, in column order.
QList<CatalogColumn> catalogColumns(qm::Database& db, const QString& table)
{
    // Results come in ordinal position order on both branches, so index i can be matched with
    // column i of the definition.
    QList<CatalogColumn> out;
    if (db.engine() == Engine::Sqlite) {
        QString quoted = table;
        // Double quotes in the name are doubled, so a table named a"b is queried as "a""b". The
        // type is upper-cased so it compares with the SQLite names from expectedType.
        quoted.replace(u'"', u"\"\""_s);
        QSqlQuery q = db.handle().exec(u"pragma table_info(\""_s + quoted + u"\")"_s);
        while (q.next()) {
            out << CatalogColumn{q.value(u"name"_s).toString(), q.value(u"type"_s).toString().toUpper(),
                                 q.value(u"notnull"_s).toInt() != 0, q.value(u"pk"_s).toInt() != 0, {}};
        }
    } else {
        // Only the current schema is searched. is_nullable 'NO' becomes notNull, and is_identity
        // 'YES' becomes key.
        QSqlQuery q(db.handle());
        q.prepare(u"select column_name, data_type, is_nullable, is_identity, coalesce(collation_name, '') "
                  "from information_schema.columns "
                  "where table_schema = current_schema() and table_name = ? order by ordinal_position"_s);
        q.addBindValue(table);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            out << CatalogColumn{q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toString() == u"NO", q.value(3).toString() == u"YES",
                                 q.value(4).toString()};
        }
    }
    return out;
}

// Returns the type name each catalog reports. SQLite gives declared names in upper case;
// PostgreSQL gives data_type names. Integer and YesNo share INTEGER on SQLite but differ on
// PostgreSQL. An unhandled kind yields an empty string, which no catalog type equals.
QString expectedType(Engine engine, ColumnKind kind)
{
    const bool pg = engine == Engine::Postgres;
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::LongText:
    case ColumnKind::TimeText:
        return pg ? u"text"_s : u"TEXT"_s;
    case ColumnKind::Integer:
    case ColumnKind::YesNo:
        return pg ? (kind == ColumnKind::YesNo ? u"boolean"_s : u"integer"_s) : u"INTEGER"_s;
    case ColumnKind::Number:
        return pg ? u"double precision"_s : u"REAL"_s;
    case ColumnKind::Money:
        return pg ? u"numeric"_s : u"REAL"_s;
    case ColumnKind::Date:
        return pg ? u"date"_s : u"TEXT"_s;
    case ColumnKind::DateTime:
        return pg ? u"timestamp without time zone"_s : u"TEXT"_s;
    case ColumnKind::AutoKey:
        return pg ? u"integer"_s : u"INTEGER"_s;
    }
    return {};
}

int tableCount(qm::Database& db)
{
    // In LIKE an unescaped underscore matches any single character, so it is escaped with a
    // backslash. The first pattern skips SQLite's own sqlite_ tables; the second skips any name
    // containing _trigram.
    return db.engine() == Engine::Sqlite
               ? db.scalar(u"select count(*) from sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\' "
                            "and name not like '%\\_trigram%' escape '\\'"_s).toInt()
               : db.scalar(u"select count(*) from information_schema.tables where table_schema=current_schema()"_s).toInt();
}

class SchemaInstall : public ::testing::TestWithParam<Engine> {};

TEST_P(SchemaInstall, CreatesEveryTableAndColumnAsDescribed)
{
    // withSchema is false, so every table counted afterwards comes from installSchema.
    qm::test::TestDatabase t(GetParam(), /*withSchema=*/false);
    qm::Database& db = t.db();
    qm::installSchema(db, {});
    EXPECT_EQ(tableCount(db), 51);

    for (const qm::TableDef& table : qm::schemaTables()) {
        SCOPED_TRACE(table.name.toStdString());
        const QList<CatalogColumn> cols = catalogColumns(db, table.name);
        ASSERT_EQ(cols.size(), table.columns.size());
        QStringList bracketed;
        for (int i = 0; i < cols.size(); ++i) {
            const qm::ColumnDef& want = table.columns.at(i);
            SCOPED_TRACE(want.name.toStdString());
            // On PostgreSQL a column name passes through pgIdentifier; on SQLite it is expected
            // exactly as defined.
            EXPECT_EQ(cols[i].name, GetParam() == Engine::Postgres ? qm::pgIdentifier(want.name) : want.name);
            EXPECT_EQ(cols[i].type, expectedType(GetParam(), want.kind));
            // Only the table's named key column may carry the key mark; every other column must
            // not.
            EXPECT_EQ(cols[i].key, want.name == table.key);
            const bool text = want.kind == ColumnKind::Text || want.kind == ColumnKind::LongText
                              || want.kind == ColumnKind::TimeText;
            // Text and yes/no columns must be NOT NULL. Other kinds are not checked here, so they
            // may allow NULL.
            if (text || want.kind == ColumnKind::YesNo) {
                EXPECT_TRUE(cols[i].notNull);
            }
            // Text sorts and compares by code point on both engines, whatever the catalog's locale.
            if (text && GetParam() == Engine::Postgres) {
                EXPECT_EQ(cols[i].collation, u"C"_s);
            }
            bracketed << u'[' + want.name + u']';
        }
        // Statements in the system's form reach every column, whatever the spelling's case.
        EXPECT_NO_THROW(db.select(u"select "_s + bracketed.join(u',') + u" from ["_s + table.name
                                  + u"] where 1=0"_s));
    }
}

TEST_P(SchemaInstall, IsAllOrNothing)
{
    qm::test::TestDatabase t(GetParam(), /*withSchema=*/false);
    qm::Database& db = t.db();
    // Creates in advance a table the install also creates. The install must throw, and the count
    // of 1 shows none of its other tables were kept.
    db.execNative(u"CREATE TABLE \"毛利表\" (x integer)"_s);
    EXPECT_THROW(qm::installSchema(db, {}), qm::DbError);
    EXPECT_EQ(tableCount(db), 1);
}

class InstalledSchema : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // Each test gets its own database, so rows inserted by one test are not seen by another.
        t = std::make_unique<qm::test::TestDatabase>(GetParam());
        db = &t->db();
    }
    // Counts a table's rows; the name is bracketed like the system's other statements.
    int rows(const QString& table) { return db->scalar(u"select count(*) from ["_s + table + u']').toInt(); }
    std::unique_ptr<qm::test::TestDatabase> t;
    qm::Database* db = nullptr;
};

TEST_P(InstalledSchema, ShipsTheSettingsCounterSizeSetLayoutsAndFirstAdministrator)
{
    ASSERT_EQ(rows(u"系统信息"_s), 1);
    QSqlQuery q = db->select(u"select [店铺名称],[消费金额],[积分数],[打印票据],[四舍五入],[打印票据次数],[默认折扣] from [系统信息]"_s);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().isEmpty());
    EXPECT_GE(q.value(1).toInt(), 1);   // the points rule divides by it
    EXPECT_EQ(q.value(3).toString(), u"否"_s);
    EXPECT_EQ(q.value(4).toString(), u"否"_s);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 1.0);

    ASSERT_EQ(rows(u"单据号"_s), 1);
    q = db->select(u"select [日期],[号码] from [单据号]"_s);
    ASSERT_TRUE(q.next());
    // Only the first ten characters are parsed as yyyy-MM-dd, so a stored date and a stored
    // date-time both pass.
    const QDate counterDay = QDate::fromString(q.value(0).toString().left(10), u"yyyy-MM-dd"_s);
    ASSERT_TRUE(counterDay.isValid());
    EXPECT_LT(counterDay, QDate(2020, 1, 1));
    EXPECT_EQ(q.value(1).toInt(), 1000);

    // The colour-only set: one slot, which the pickers show as "无".
    ASSERT_EQ(rows(u"服装尺码"_s), 1);
    q = db->select(u"select [尺码名称],[尺码1],[尺码2],[尺码25],[默认] from [服装尺码]"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"无"_s);
    EXPECT_EQ(q.value(1).toString(), u"数量"_s);
    EXPECT_EQ(q.value(2).toString(), u""_s);
    // The slot must hold an empty string, not NULL.
    EXPECT_FALSE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toString(), u""_s);
    EXPECT_FALSE(q.value(4).toBool());

    // Layout rows in grid column order, which is the order of the table's key.
    const QStringList purchaseGrid = {
        u"产品货号"_s, u"条形码"_s, u"产品名称"_s, u"产品类型"_s, u"计量单位"_s, u"进货数量"_s, u"进货价格"_s,
        u"进货折扣"_s, u"进货金额"_s, u"品牌"_s, u"季节"_s, u"颜色"_s, u"尺码"_s, u"所属部门"_s,
        u"销售价格"_s, u"会员价格"_s, u"库存上限"_s, u"库存下限"_s, u"进货日期"_s, u"厂家"_s, u"颜色尺码设置"_s};
    // Ordering by the hidden key gives insertion order. 会员价格 is the only column shipped hidden.
    q = db->select(u"select [列名],[宽度],[显示] from [商品资料_界面] order by [qm_key]"_s);
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        EXPECT_GT(q.value(1).toInt(), 0);
        EXPECT_EQ(q.value(2).toBool(), q.value(0).toString() != u"会员价格"_s) << names.last().toStdString();
    }
    EXPECT_EQ(names, purchaseGrid);
    q = db->select(u"select [显示],[宽度] from [库存资料_界面] order by [qm_key]"_s);
    int stockAgeRows = 0;
    while (q.next()) {
        ++stockAgeRows;
        EXPECT_TRUE(q.value(0).toBool());
        EXPECT_GT(q.value(1).toInt(), 0);
    }
    // Every row of this layout must be shown and have a positive width.
    EXPECT_EQ(stockAgeRows, 21);

    ASSERT_EQ(rows(u"管理员"_s), 1);
    // The user name, password and warehouse come first, so right i is read at value 3 + i.
    QStringList cols{u"[用户名]"_s, u"[密码]"_s, u"[销售仓库]"_s};
    for (const QString& r : qm::adminRightColumns())
        cols << u'[' + r + u']';
    q = db->select(u"select "_s + cols.join(u',') + u" from [管理员]"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"admin"_s);
    EXPECT_TRUE(qm::looksLikePasswordHash(q.value(1).toString()));
    // The stored password is a hash, not the plain text, and it verifies against "admin".
    EXPECT_TRUE(qm::verifyPassword(q.value(1).toString(), u"admin"_s));
    EXPECT_EQ(q.value(2).toString(), u"全部"_s);
    for (int i = 0; i < qm::adminRightColumns().size(); ++i)
        EXPECT_TRUE(q.value(3 + i).toBool()) << qm::adminRightColumns().at(i).toStdString();

    // Everything else starts empty.
    const QStringList shipped{u"系统信息"_s, u"单据号"_s, u"服装尺码"_s, u"商品资料_界面"_s,
                              u"库存资料_界面"_s, u"管理员"_s};
    // Apart from the six tables with shipped rows, every table in the schema must be empty.
    for (const qm::TableDef& table : qm::schemaTables()) {
        if (!shipped.contains(table.name)) {
            EXPECT_EQ(rows(table.name), 0) << table.name.toStdString();
        }
    }
}

TEST_P(InstalledSchema, NamedKeysRefuseDuplicates)
{
    int checked = 0;
    for (const qm::TableDef& table : qm::schemaTables()) {
        // Each unique key gets the same value, 甲, in all of its columns. Inserting that row a
        // second time must fail, while 乙 must succeed. For a key on A and B the statement is
        // insert into [T] ([A],[B]) with two placeholders.
        for (const QStringList& key : table.uniques) {
            SCOPED_TRACE((table.name + u'.' + key.join(u',')).toStdString());
            QStringList cols;
            for (const QString& c : key)
                cols << u'[' + c + u']';
            const QString insert = u"insert into ["_s + table.name + u"] ("_s + cols.join(u',')
                                   + u") values ("_s + qm::placeholders(key.size()) + u')';
            const QVariantList first(key.size(), u"甲"_s);
            const QVariantList second(key.size(), u"乙"_s);
            EXPECT_NO_THROW(db->exec(insert, first));
            EXPECT_THROW(db->exec(insert, first), qm::DbError);
            EXPECT_NO_THROW(db->exec(insert, second));
            ++checked;
        }
    }
    // 16 is the total number of unique keys across all tables.
    EXPECT_EQ(checked, 16);
    // The shipped rows are covered too.
    EXPECT_THROW(db->exec(u"insert into [服装尺码] ([尺码名称]) values (?)"_s, {u"无"_s}), qm::DbError);
    EXPECT_THROW(db->exec(u"insert into [管理员] ([用户名]) values (?)"_s, {u"admin"_s}), qm::DbError);
}

TEST_P(InstalledSchema, DefaultsLetRowsBeAddedBeforeTheirTotals)
{
    // A new member is added without points; a sale adds to them at once.
    db->exec(u"insert into [会员资料] ([卡号],[姓名]) values (?,?)"_s, {u"8001"_s, u"李"_s});
    // In SQL, NULL plus 19 is NULL. Reading back 19 shows that 积分 defaulted to 0.
    db->exec(u"update [会员资料] set [积分]=[积分]+? where [卡号]=?"_s, {19, u"8001"_s});
    QSqlQuery q = db->select(u"select [积分],[押金],[消费次数],[性别],[生日] from [会员资料] where [卡号]=?"_s, {u"8001"_s});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 19);
    EXPECT_EQ(q.value(1).toDouble(), 0.0);
    EXPECT_FALSE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toString(), u""_s);   // empty text is '', never NULL
    EXPECT_FALSE(q.value(3).isNull());
    EXPECT_TRUE(q.value(4).isNull());           // a date nobody gave stays unknown

    // Size slots nobody booked stay empty and count as 0.
    db->exec(u"insert into [尺码汇总] ([编号],[颜色],[尺码2]) values (?,?,?)"_s, {7, u"红"_s, 3});
    // 尺码1 was never set and stays NULL, so coalesce turns it into 0: 0 + 3 gives 3.
    q = db->select(u"select [尺码1], coalesce([尺码1],0)+[尺码2] from [尺码汇总] where [编号]=?"_s, {7});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull());
    EXPECT_EQ(q.value(1).toDouble(), 3.0);

    // Text cannot be made NULL, so no reader meets one.
    EXPECT_THROW(db->exec(u"insert into [推销员] ([姓名]) values (?)"_s, {QVariant(QMetaType::fromType<QString>())}),
                 qm::DbError);
}

TEST_P(InstalledSchema, KeysAreAssignedAndNeverReused)
{
    const QString insert = u"insert into [顾客订货] ([产品编码]) values (?)"_s;
    // insertReturning returns the generated ID of the new row.
    const qint64 a = db->insertReturning(insert, {u"A"_s}, u"ID"_s);
    const qint64 b = db->insertReturning(insert, {u"B"_s}, u"ID"_s);
    EXPECT_GT(b, a);
    db->exec(u"delete from [顾客订货] where [ID]=?"_s, {b});
    // b was the highest key when it was deleted. The next row must still get a key above it, so b
    // is never handed out again.
    EXPECT_GT(db->insertReturning(insert, {u"C"_s}, u"ID"_s), b);

    // Tables without a key of their own get one as well.
    const qint64 h1 = db->insertReturning(u"insert into [毛利表] ([项目类型]) values (?)"_s, {u"收入"_s}, qm::kHiddenKey);
    // kHiddenKey names the generated key column of a table that has no key of its own, such as
    // 毛利表.
    const qint64 h2 = db->insertReturning(u"insert into [毛利表] ([项目类型]) values (?)"_s, {u"支出"_s}, qm::kHiddenKey);
    EXPECT_GT(h2, h1);
}

// Both fixtures run once per engine in testEngines(), with instance names from engineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaInstall, ::testing::ValuesIn(qm::test::testEngines()), qm::test::engineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, InstalledSchema, ::testing::ValuesIn(qm::test::testEngines()), qm::test::engineParamName);

} // namespace
