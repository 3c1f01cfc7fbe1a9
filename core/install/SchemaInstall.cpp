#include "core/install/SchemaInstall.h"

#include "core/base/Paths.h"
#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/install/SchemaDdl.h"
#include "core/schema/SchemaModel.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>
#include <iterator>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

struct LayoutRow {
    const char16_t* title;
    int width;
    bool visible;
};

// The purchase register's grid, column by column: the title the register shows, so that
// the layout window names each column as the user sees it. The member price starts hidden
// as in the register itself.
constexpr LayoutRow kPurchaseGrid[] = {
    {u"产品货号", 80, true},  {u"条形码", 130, true},   {u"产品名称", 120, true},
    {u"产品类型", 70, true},  {u"计量单位", 70, true},  {u"进货数量", 70, true},
    {u"进货价格", 70, true},  {u"进货折扣", 70, true},  {u"进货金额", 80, true},
    {u"品牌", 70, true},      {u"季节", 70, true},      {u"颜色", 80, true},
    {u"尺码", 80, true},      {u"所属部门", 80, true},  {u"销售价格", 70, true},
    {u"会员价格", 70, false}, {u"库存上限", 70, true},  {u"库存下限", 70, true},
    {u"进货日期", 90, true},  {u"厂家", 100, true},     {u"颜色尺码设置", 100, true},
};

// The stock-age grid: 库存总量, 服装编码, 条形码, 服装名称, 商品类型, 所属部门, 计量单位, 品牌,
// 季节, 颜色名, 尺码名, 厂家, 进货价格, 进货折扣, 销售价格, 会员价格, 库存上限, 库存下限,
// 进货日期, 颜色尺码设置, 提成金额; every column shown.
constexpr int kStockAgeWidths[] = {70, 80, 130, 120, 70, 80, 70, 70, 70, 80, 80,
                                   100, 70, 70, 70, 70, 70, 70, 90, 100, 70};

static_assert(std::size(kPurchaseGrid) == 21);
static_assert(std::size(kStockAgeWidths) == 21);

QString bracketList(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << u'[' + n + u']';
    return out.join(u',');
}

void insertRow(Database& db, const QString& table, const QStringList& cols,
               const QVariantList& values)
{
    Q_ASSERT(cols.size() == values.size());
    db.exec(u"insert into ["_s + table + u"] ("_s + bracketList(cols) + u") values ("_s
                + placeholders(cols.size()) + u')',
            values);
}

void insertShippedRows(Database& db, const InstallOptions& opt)
{
    insertRow(db, u"系统信息"_s,
              {u"店铺名称"_s, u"消费金额"_s, u"积分数"_s, u"打印票据"_s, u"四舍五入"_s,
               u"打印票据次数"_s, u"默认折扣"_s},
              {u"岚禾服装店"_s, 10.0, 1.0, u"否"_s, u"否"_s, 1, 1.0});

    // Any day before the first day of use: the first bill restarts the counter at 1000.
    insertRow(db, u"单据号"_s, {u"日期"_s, u"号码"_s}, {QDate(2000, 1, 1), 1000});

    // The colour-only size set: one slot, which the colour x size picker shows as "无".
    {
        QStringList cols{u"尺码名称"_s, sizeSlotColumn(1), u"默认"_s};
        insertRow(db, u"服装尺码"_s, cols, {u"无"_s, u"数量"_s, false});
    }

    for (const LayoutRow& r : kPurchaseGrid) {
        insertRow(db, u"商品资料_界面"_s, {u"列名"_s, u"宽度"_s, u"显示"_s},
                  {QString::fromUtf16(r.title), r.width, r.visible});
    }
    for (int width : kStockAgeWidths)
        insertRow(db, u"库存资料_界面"_s, {u"显示"_s, u"宽度"_s}, {true, width});

    QStringList cols{u"用户名"_s, u"密码"_s};
    QVariantList values{opt.adminName, opt.adminPasswordHash};
    for (const QString& right : adminRightColumns()) {
        cols << right;
        values << true;
    }
    cols << u"销售仓库"_s;
    values << u"全部"_s;
    insertRow(db, u"管理员"_s, cols, values);
}

// A path as one word of a shell command: as it stands when it holds nothing the shell
// reads, else in single quotes.
QString shellWord(const QString& text)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9_./:@%+=,-]+$"_s);
    if (plain.match(text).hasMatch())
        return text;
    return u"'"_s + QString(text).replace(u"'"_s, u"'\\''"_s) + u"'"_s;
}

// A table's trigram index is made in one transaction: its first part stands for the rest.
bool hasTrigramIndex(Database& db, const TableDef& t)
{
    if (db.engine() == Engine::Sqlite)
        return db.scalar(u"select 1 from sqlite_master where name=?"_s, {trigramTableName(t.name)}).isValid();
    return db
        .scalar(u"select 1 from pg_indexes where schemaname=current_schema() and indexname=?"_s,
                {pgIdentifier(u"tg_"_s + t.name + u'_' + t.trigramColumns.first())})
        .isValid();
}

} // namespace

bool installSchema(Database& db, const InstallOptions& opt)
{
    Transaction tx(db);
    for (const QString& statement : schemaDdl(db.engine()))
        db.execNative(statement);
    const bool searchIndexes = installTrigramIndexes(db);
    insertShippedRows(db, opt);
    tx.commit();
    db.analyze();
    return searchIndexes;
}

bool hasTrigramIndexes(Database& db)
{
    // A database made before a table's searches had an index has the others only.
    for (const TableDef& t : schemaTables()) {
        if (!t.trigramColumns.isEmpty() && !hasTrigramIndex(db, t))
            return false;
    }
    return true;
}

bool hasTrigramSupport(Database& db)
{
    return db.engine() == Engine::Sqlite || db.scalar(pgTrigramInstalledQuery()).isValid();
}

bool installTrigramIndexes(Database& db)
{
    // Without pg_trgm in the catalog the substring searches still work, by scanning.
    if (!hasTrigramSupport(db))
        return false;
    if (hasTrigramIndexes(db))
        return true;   // made already
    Transaction tx(db);
    for (const TableDef& t : schemaTables()) {
        if (t.trigramColumns.isEmpty() || hasTrigramIndex(db, t))
            continue;
        for (const QString& statement : trigramDdl(db.engine(), t))
            db.execNative(statement);
    }
    tx.commit();
    db.forgetTextIndexes();
    return true;
}

TrigramExtension trigramExtension(Database& db)
{
    if (hasTrigramSupport(db))
        return TrigramExtension::Installed;
    // pg_trgm is a trusted extension: CREATE on the catalog is all it takes.
    return db.scalar(u"select 1 where has_database_privilege(current_database(), 'CREATE')"_s).isValid()
               ? TrigramExtension::RoleMayInstall
               : TrigramExtension::OthersMustInstall;
}

QString searchIndexesMissingText(const ConnectionParams& database, TrigramExtension extension, const QString& tool)
{
    const QString slow = u"数据库缺少商品编码、条形码、会员卡号或批发商名称的快速查找索引，按编码或条码查找商品、"
                         "输入会员卡号或批发商名称时会逐条查找，数据越多越慢。\n"_s;
    // The tool by its path: it is on no PATH, and the command is typed in whatever folder
    // the shell happens to be in. The database is named as well: without it the tool looks
    // for the file in the data folder it was started with, or for its default server.
    QString command = shellWord(tool);
    if (database.engine == Engine::Sqlite) {
        command += u" --add-search-indexes"_s;
        if (!database.sqlitePath.isEmpty())
            command += u" --file "_s + shellWord(database.sqlitePath);
        return slow + u"请在命令行运行：\n"_s + command;
    }
    command += u" --engine postgres --add-search-indexes"_s;
    if (!database.host.isEmpty())
        command += u" --host "_s + shellWord(database.host);
    command += u" --port "_s + QString::number(database.port) + u" --user "_s + shellWord(database.user)
               + u" --database "_s + shellWord(database.database);
    // The password stays out of the command, which a shop copies and keeps.
    const QString password = u"数据库密码按 PostgreSQL 客户端的方式读取：密码文件 ~/.pgpass 或环境变量 PGPASSWORD；"
                             "也可以在命令末尾加上 --password-file 和存放密码的文件"_s;
    switch (extension) {
    case TrigramExtension::Installed:
        break;
    case TrigramExtension::RoleMayInstall:
        return slow + u"请在命令行运行下面的命令，它先在数据库中安装 pg_trgm 扩展，再建立索引（"_s + password + u"）：\n"_s
               + command;
    case TrigramExtension::OthersMustInstall:
        return slow + u"数据库中还没有 pg_trgm 扩展，本店的数据库用户 "_s + database.user
               + u" 无权安装。请数据库的所有者或在该数据库上有 CREATE 权限的用户（没有这样的用户时请超级用户）"
                 "先在数据库中执行：\n"_s
               + pgTrigramCreateStatement() + u"\n然后在命令行运行（"_s + password + u"）：\n"_s + command;
    }
    return slow + u"请在命令行运行（"_s + password + u"）：\n"_s + command;
}

QString searchIndexesMissingText(Database& db)
{
    ConnectionParams database = db.params();
    if (database.engine == Engine::Sqlite)
        database.sqlitePath = QFileInfo(database.sqlitePath).absoluteFilePath();
    return searchIndexesMissingText(database, trigramExtension(db), programPath(u"quillmart-dbinit"_s));
}

} // namespace qm
