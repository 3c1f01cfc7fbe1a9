/*
 * Checks the schema description returned by qm::schemaTables and qm::findTable against a fixed
 * list of expected table shapes. It covers the table count, each table's visible column count, its
 * single database-assigned key, and that every unique and index key names a real column. Further
 * tests pin the kind and zero-default of chosen columns, the position of the rights columns in 管理员
 * against qm::adminRightColumns, and how qm::pgIdentifier lowers names. findTable and
 * TableDef::column act as lookups that return nullptr on a miss and ignore letter case.
 */
#include "core/install/SchemaDdl.h"
#include "core/schema/SchemaModel.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::ColumnKind;

namespace {

// One expected table. Because columns counts only what visibleColumns returns, a table with a null
// key has one more entry in TableDef::columns than this number: the hidden key, placed last.
struct TableShape {
    const char16_t* name;
    int columns;            // the system's columns, the hidden key not counted
    const char16_t* key;    // the system's own autonumber key, or nullptr
};

// Every table with its column count and key as the system describes them.
const TableShape kTables[] = {
    {u"系统信息", 7, nullptr},       {u"管理员", 52, nullptr},        {u"商品资料_界面", 3, nullptr},
    {u"库存资料_界面", 2, nullptr},  {u"部门设置", 2, nullptr},       {u"商品类型", 2, nullptr},
    {u"品牌", 2, nullptr},           {u"季节", 2, nullptr},           {u"服装颜色", 2, nullptr},
    {u"尺码", 2, nullptr},           {u"计量单位", 1, nullptr},       {u"供应商", 10, nullptr},
    {u"批发商", 10, nullptr},        {u"推销员", 1, nullptr},         {u"会员类型", 4, nullptr},
    {u"收支类型", 2, nullptr},       {u"变动类型", 2, nullptr},       {u"账号管理", 2, nullptr},
    {u"条码规则", 5, nullptr},       {u"服装尺码", 27, nullptr},      {u"销售库存", 32, u"ID"},
    {u"尺码汇总", 27, nullptr},      {u"商品调拨", 22, u"mainkey"},   {u"库存变动", 19, nullptr},
    {u"库存盘点任务", 2, nullptr},   {u"库存盘点", 17, nullptr},      {u"商品资料", 33, u"id"},
    {u"进货尺码明细", 27, nullptr},  {u"单据号", 2, nullptr},         {u"销售汇总", 13, nullptr},
    {u"销售管理", 24, nullptr},      {u"挂单汇总", 9, u"编号"},       {u"挂单明细", 24, nullptr},
    {u"顾客订货", 10, u"ID"},        {u"赠品库", 1, nullptr},         {u"会员资料", 15, nullptr},
    {u"会员充值", 7, u"ID"},         {u"会员消费", 4, nullptr},       {u"兑换商品", 6, u"id"},
    {u"会员兑换", 10, nullptr},      {u"收支管理", 6, nullptr},       {u"存款管理", 5, nullptr},
    {u"取款管理", 5, nullptr},       {u"付款管理", 7, nullptr},       {u"收款管理", 7, nullptr},
    {u"尺码录入", 27, nullptr},      {u"尺码录入详细", 27, nullptr},  {u"打印表", 12, nullptr},
    {u"销售单", 6, nullptr},         {u"临时兑换", 7, nullptr},       {u"毛利表", 2, nullptr},
};

TEST(SchemaModel, DescribesTheFiftyOneTablesWithTheirColumnsAndKeys)
{
    const auto& tables = qm::schemaTables();
    // Both sizes are asserted so that walking kTables below reaches every table the model has, not
    // just a subset of it.
    ASSERT_EQ(tables.size(), 51);
    ASSERT_EQ(std::size(kTables), 51u);

    // Lowercased into a set, two names differing only in case collapse into one, so any such clash
    // leaves the set smaller than 51.
    QSet<QString> names;
    for (const qm::TableDef& t : tables)
        names.insert(t.name.toLower());
    EXPECT_EQ(names.size(), 51) << "table names must differ without regard to case";

    for (const TableShape& shape : kTables) {
        const QString name = QString::fromUtf16(shape.name);
        SCOPED_TRACE(name.toStdString());
        const qm::TableDef* t = qm::findTable(name);
        ASSERT_NE(t, nullptr);
        // The hidden key is left out of visibleColumns, so for 系统信息 this compares 7, although its
        // columns list holds 8 entries.
        EXPECT_EQ(t->visibleColumns().size(), shape.columns);

        QSet<QString> cols;
        for (const qm::ColumnDef& c : t->columns)
            cols.insert(c.name.toLower());
        // The same set trick as for tables: a list of n names yields fewer than n set entries only
        // when two names match without regard to case.
        EXPECT_EQ(cols.size(), t->columns.size()) << "column names must differ without regard to case";

        // Exactly one key, assigned by the database: the system's own, or a hidden one last.
        int autoKeys = 0;
        // Adding the bool from each comparison counts the AutoKey columns; a table with both its
        // own key and a hidden one would count 2.
        for (const qm::ColumnDef& c : t->columns)
            autoKeys += c.kind == ColumnKind::AutoKey;
        EXPECT_EQ(autoKeys, 1);
        if (shape.key) {
            EXPECT_EQ(t->key, QString::fromUtf16(shape.key));
            EXPECT_FALSE(t->hiddenKey);
            // With the table's own key nothing is hidden, so the full list equals the visible
            // count, e.g. 32 for 销售库存.
            EXPECT_EQ(t->columns.size(), shape.columns);
        } else {
            EXPECT_TRUE(t->hiddenKey);
            EXPECT_EQ(t->key, qm::kHiddenKey);
            EXPECT_EQ(t->columns.last().name, qm::kHiddenKey);
            EXPECT_EQ(t->columns.last().kind, ColumnKind::AutoKey);
        }
        // Whichever branch applied, the key must resolve to a real column through the same
        // case-blind lookup the rest of the code uses.
        ASSERT_NE(t->column(t->key), nullptr);

        // Unique and index keys are checked together from one concatenated list; an empty key or a
        // name with no column fails.
        for (const QStringList& key : t->uniques + t->indexes) {
            ASSERT_FALSE(key.isEmpty());
            for (const QString& c : key)
                EXPECT_NE(t->column(c), nullptr) << c.toStdString();
        }
        // PostgreSQL cuts longer names silently, which could merge two of them.
        EXPECT_LE(t->name.toUtf8().size(), 63);
        // The limit is in UTF-8 bytes, not characters: a Chinese character takes three bytes, so
        // 21 of them already reach 63.
        for (const qm::ColumnDef& c : t->columns)
            EXPECT_LE(c.name.toUtf8().size(), 63);
    }
}

TEST(SchemaModel, ColumnKindsFollowHowTheSystemWritesAndReads)
{
    struct Case {
        const char16_t* table;
        const char16_t* column;
        ColumnKind kind;
        bool defaultZero;
    };
    // Only the per-size quantity columns of the summary and detail tables expect no zero default;
    // every other case, labels included, expects one.
    const Case cases[] = {
        {u"会员资料", u"积分", ColumnKind::Number, true},          // added to without being set first
        {u"会员资料", u"押金", ColumnKind::Money, true},
        {u"会员资料", u"消费次数", ColumnKind::Integer, true},
        {u"会员资料", u"生日", ColumnKind::Date, true},
        {u"会员资料", u"备注", ColumnKind::LongText, true},
        {u"销售汇总", u"单号", ColumnKind::Text, true},
        {u"销售汇总", u"时间", ColumnKind::TimeText, true},
        {u"挂单汇总", u"时间", ColumnKind::DateTime, true},
        {u"管理员", u"前台POS", ColumnKind::YesNo, true},
        {u"服装尺码", u"默认", ColumnKind::YesNo, true},
        {u"服装尺码", u"尺码25", ColumnKind::Text, true},         // labels
        {u"尺码录入", u"尺码1", ColumnKind::Text, true},
        {u"尺码汇总", u"尺码1", ColumnKind::Number, false},       // quantities: NULL until booked
        {u"尺码汇总", u"尺码25", ColumnKind::Number, false},
        {u"进货尺码明细", u"尺码7", ColumnKind::Number, false},
        {u"尺码录入详细", u"尺码13", ColumnKind::Number, false},
        {u"销售管理", u"尺码号", ColumnKind::Integer, true},
        {u"挂单明细", u"gdid", ColumnKind::Integer, true},        // names compare without case
        {u"毛利表", u"金额", ColumnKind::Text, true},             // the amount is stored formatted
        {u"单据号", u"号码", ColumnKind::Integer, true},
    };
    for (const Case& c : cases) {
        const QString where = QString::fromUtf16(c.table) + u'.' + QString::fromUtf16(c.column);
        SCOPED_TRACE(where.toStdString());
        const qm::TableDef* t = qm::findTable(QString::fromUtf16(c.table));
        ASSERT_NE(t, nullptr);
        const qm::ColumnDef* col = t->column(QString::fromUtf16(c.column));
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->kind, c.kind);
        EXPECT_EQ(col->defaultZero, c.defaultZero);
    }
    // Misses at both levels, table and column, return nullptr rather than throwing.
    EXPECT_EQ(qm::findTable(u"没有这个表"_s), nullptr);
    EXPECT_EQ(qm::findTable(u"销售库存"_s)->column(u"没有这个字段"_s), nullptr);
}

TEST(SchemaModel, AdministratorsCarryTheFortyNineRightsInLoginOrder)
{
    const QStringList& rights = qm::adminRightColumns();
    ASSERT_EQ(rights.size(), 49);
    EXPECT_EQ(rights.first(), u"采购订单管理"_s);
    EXPECT_EQ(rights.at(36), u"系统设置"_s);
    EXPECT_EQ(rights.last(), u"自定义3"_s);

    const qm::TableDef* t = qm::findTable(u"管理员"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns.at(0).name, u"用户名"_s);
    EXPECT_EQ(t->columns.at(1).name, u"密码"_s);
    // The 49 rights occupy indexes 2 to 50, after user name and password, so 销售仓库 at 51 brings the
    // table to the 52 columns listed in kTables.
    for (int i = 0; i < rights.size(); ++i) {
        EXPECT_EQ(t->columns.at(2 + i).name, rights.at(i));
        EXPECT_EQ(t->columns.at(2 + i).kind, ColumnKind::YesNo);
    }
    EXPECT_EQ(t->columns.at(51).name, u"销售仓库"_s);
}

TEST(SchemaModel, PostgresNamesLowerLatinLettersOnly)
{
    // Only ASCII Latin letters are lowered: full-width letters, digits, Chinese text and
    // underscores pass through unchanged.
    const std::pair<QString, QString> cases[] = {
        {u"gdId"_s, u"gdid"_s},       {u"ID"_s, u"id"_s},         {u"前台POS"_s, u"前台pos"_s},
        {u"尺码12"_s, u"尺码12"_s},   {u"ＡＢ"_s, u"ＡＢ"_s},     {u"qm_key"_s, u"qm_key"_s},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(qm::pgIdentifier(in), expected) << in.toStdString();
}

} // namespace
