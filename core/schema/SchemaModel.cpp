/*
 * Builds the fixed database description once, from compact groups of blank-separated column names.
 * keys() turns each string into one list of key columns. table() expands each group into ColumnDef
 * entries in the order given, spreading the "尺码1..25" placeholder over the 25 slot columns. It
 * takes the AutoKey group's column as the key, or appends kHiddenKey when there is none.
 * buildTables() stacks the tables in the order schemaTables() returns them and caches them in a
 * function-local static. Every later lookup is a linear, case-insensitive scan over those cached
 * definitions.
 */
#include "core/schema/SchemaModel.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

using K = ColumnKind;

// A run of columns of one kind, names separated by blanks as they stand in the table.
// "尺码1..25" stands for the 25 size-slot columns.
struct Group {
    // Copied unchanged into the kind of every ColumnDef this group yields.
    ColumnKind kind;
    // Blank-separated; a name is the whole slot placeholder only when it equals "尺码1..25" exactly,
    // with nothing attached.
    QStringView names;
    // Copied into every column of the group; only slotQuantities() turns it off.
    bool defaultZero = true;
};

// Size-slot quantities: NULL until a slot is first booked.
Group slotQuantities() { return Group{K::Number, u"尺码1..25", false}; }
// The same 25 slot columns as text, for tables that hold size names per slot rather than
// quantities.
Group slotLabels() { return Group{K::Text, u"尺码1..25"}; }

// Each string becomes one key, and blanks split it into that key's columns. keys({u"编号 颜色"})
// yields one key of two columns, while keys({u"服装编码", u"所属部门"}) yields two keys of one column
// each. A blank-only string yields an empty column list.
QList<QStringList> keys(std::initializer_list<QStringView> lists)
{
    QList<QStringList> out;
    for (QStringView s : lists) {
        QStringList cols;
        for (QStringView part : s.split(u' ', Qt::SkipEmptyParts))
            cols << part.toString();
        out << cols;
    }
    return out;
}

// Columns keep the order of the groups and of the names inside each group. The hidden key, when
// one is added, always comes last.
TableDef table(QStringView name, std::initializer_list<Group> groups,
               QList<QStringList> uniques = {}, QList<QStringList> indexes = {})
{
    TableDef t;
    t.name = name.toString();
    for (const Group& g : groups) {
        for (QStringView n : g.names.split(u' ', Qt::SkipEmptyParts)) {
            // For example, {K::Number, u"尺码1..25", false} adds 尺码1 through 尺码25 via
            // sizeSlotColumn, each Number with defaultZero false.
            if (n == u"尺码1..25") {
                for (int slot = 1; slot <= kSizeSlots; ++slot)
                    t.columns << ColumnDef{sizeSlotColumn(slot), g.kind, g.defaultZero};
            } else {
                t.columns << ColumnDef{n.toString(), g.kind, g.defaultZero};
            }
        }
        // The key is the last column the AutoKey group added. The assert stops a second AutoKey
        // group in debug builds.
        if (g.kind == K::AutoKey) {
            Q_ASSERT(t.key.isEmpty());
            t.key = t.columns.last().name;
        }
    }
    // With no AutoKey group, a qm_key column is appended. For 系统信息, whose seven named columns
    // include no AutoKey, qm_key becomes the eighth column and the key, and hiddenKey is true.
    if (t.key.isEmpty()) {
        t.columns << ColumnDef{kHiddenKey, K::AutoKey};
        t.key = kHiddenKey;
        t.hiddenKey = true;
    }
    t.uniques = std::move(uniques);
    t.indexes = std::move(indexes);
    return t;
}

// The order of the t << lines is the order schemaTables() and findTable() see. Every
// trigramColumns assignment goes through t.last(), so it must stay directly after the table it
// belongs to.
QList<TableDef> buildTables()
{
    // The rights are joined with blanks so that table() splits them back into one YesNo column per
    // right, in adminRightColumns() order.
    const QString rights = adminRightColumns().join(u' ');
    QList<TableDef> t;

    // Settings and users
    t << table(u"系统信息", {{K::Text, u"店铺名称"}, {K::Number, u"消费金额 积分数"},
                            {K::Text, u"打印票据 四舍五入"}, {K::Integer, u"打印票据次数"},
                            {K::Number, u"默认折扣"}});
    // 管理员 gets 用户名, 密码, every right column, 销售仓库, then qm_key. 用户名 is declared unique.
    t << table(u"管理员", {{K::Text, u"用户名 密码"}, {K::YesNo, rights}, {K::Text, u"销售仓库"}},
               keys({u"用户名"}));
    t << table(u"商品资料_界面", {{K::Text, u"列名"}, {K::Integer, u"宽度"}, {K::YesNo, u"显示"}});
    t << table(u"库存资料_界面", {{K::YesNo, u"显示"}, {K::Integer, u"宽度"}});

    // Reference dictionaries
    t << table(u"部门设置", {{K::Text, u"部门名称 密码"}}, keys({u"部门名称"}));
    t << table(u"商品类型", {{K::Text, u"类别名称 代码"}}, keys({u"类别名称"}));
    t << table(u"品牌", {{K::Text, u"品牌名称 代码"}}, keys({u"品牌名称"}));
    t << table(u"季节", {{K::Text, u"季节名称 代码"}}, keys({u"季节名称"}));
    t << table(u"服装颜色", {{K::Text, u"颜色名称 代码"}}, keys({u"颜色名称"}));
    t << table(u"尺码", {{K::Text, u"尺码名称 代码"}}, keys({u"尺码名称"}));
    t << table(u"计量单位", {{K::Text, u"计量单位名称"}});
    t << table(u"供应商", {{K::Text, u"编号 供应商名称 联系人 电话 地址"}, {K::LongText, u"备注"},
                          {K::Text, u"简拼 开户行 账号"}, {K::Number, u"进货折扣"}},
               keys({u"供应商名称"}));
    t << table(u"批发商", {{K::Text, u"编号 批发商名称 联系人 电话 地址"}, {K::LongText, u"备注"},
                          {K::Text, u"简拼 开户行 账号"}, {K::Number, u"发货折扣"}},
               keys({u"批发商名称"}));
    // the look-alikes of a typed name (namesWithBlanksAround), on every keystroke of a box
    t.last().trigramColumns = {u"批发商名称"_s};
    t << table(u"推销员", {{K::Text, u"姓名"}}, keys({u"姓名"}));
    t << table(u"会员类型", {{K::Text, u"类型名称"}, {K::Number, u"会员折扣 租借期限 限借数量"}},
               keys({u"类型名称"}));
    t << table(u"收支类型", {{K::Text, u"类型名称 所属项目"}});
    t << table(u"变动类型", {{K::Text, u"名称 出入库"}}, keys({u"名称"}));
    t << table(u"账号管理", {{K::Text, u"开户行 账号"}});
    t << table(u"条码规则", {{K::Integer, u"顺序号"}, {K::Text, u"项目名"},
                            {K::Integer, u"位置号 宽度"}, {K::Text, u"自定义"}});
    // The slot columns here are Text and hold the size names of one size set, such as the labels a
    // slot stands for.
    t << table(u"服装尺码", {{K::Text, u"尺码名称"}, slotLabels(), {K::YesNo, u"默认"}},
               keys({u"尺码名称"}));

    // Goods and stock
    t << table(u"销售库存",
               {{K::AutoKey, u"ID"}, {K::Text, u"服装编码 服装名称 助记符 所属部门 厂家"},
                {K::Date, u"进货日期"}, {K::Money, u"进货价格 销售价格"}, {K::Number, u"库存总量"},
                {K::LongText, u"备注"}, {K::Text, u"状态 品牌 商品类型 计量单位 季节 所属尺码名称"},
                {K::Number, u"库存上限 库存下限"}, {K::Money, u"会员价格"},
                {K::Text, u"颜色尺码设置"}, {K::Number, u"进货折扣"}, {K::Money, u"提成金额"},
                {K::Text, u"图片 类型代码 品牌代码 季节代码 颜色名 颜色代码 尺码名 尺码代码 条形码"}},
               {}, keys({u"服装编码", u"所属部门", u"条形码"}));
    // Both the goods code and the barcode of stock rows are searched by any part of their value.
    t.last().trigramColumns = {u"服装编码"_s, u"条形码"_s};
    // 尺码汇总 has 编号, 颜色, 尺码1..尺码25 as Numbers left NULL until booked, then qm_key. It is indexed on
    // the two-column key 编号+颜色.
    t << table(u"尺码汇总", {{K::Integer, u"编号"}, {K::Text, u"颜色"}, slotQuantities()},
               {}, keys({u"编号 颜色"}));
    t << table(u"商品调拨",
               {{K::AutoKey, u"mainkey"}, {K::Text, u"调拨部门 所属部门 条形码 服装编码 服装名称"},
                {K::Number, u"调拨数量"}, {K::Money, u"调拨金额"}, {K::Text, u"服装尺码 服装颜色 厂家"},
                {K::Money, u"进货价格 销售价格"}, {K::Integer, u"ID"}, {K::Date, u"调拨时间"},
                {K::Text, u"提货人 操作员 品牌 商品类型 计量单位 季节"}, {K::LongText, u"备注"}},
               {}, keys({u"调拨时间"}));
    t << table(u"库存变动",
               {{K::Text, u"服装编码 服装名称 条形码"}, {K::Number, u"变动数量"},
                {K::Text, u"服装尺码 服装颜色 所属部门 厂家"}, {K::Money, u"进货价格 销售价格"},
                {K::LongText, u"备注"}, {K::Integer, u"ID"}, {K::Date, u"变动时间"},
                {K::Text, u"操作员 品牌 商品类型 计量单位 变动类型 出入库"}},
               {}, keys({u"变动时间"}));
    t << table(u"库存盘点任务", {{K::Text, u"盘点任务"}, {K::LongText, u"说明"}}, keys({u"盘点任务"}));
    t << table(u"库存盘点",
               {{K::Text, u"盘点任务 服装编码 服装名称 助记符 商品类型 计量单位 所属部门 品牌 季节 厂家"},
                {K::Money, u"销售价格"}, {K::Text, u"所属尺码名称 颜色尺码设置 图片"},
                {K::Number, u"库存总量 盘点数量"}, {K::Date, u"盘点日期"}},
               {}, keys({u"盘点任务"}));

    // Purchases
    t << table(u"商品资料",
               {{K::AutoKey, u"id"}, {K::Text, u"服装编码 服装名称 助记符 所属部门 厂家"},
                {K::Date, u"进货日期"},
                {K::Text, u"品牌 商品类型 计量单位 季节 颜色尺码设置 所属尺码名称 条形码"},
                {K::Number, u"进货数量"}, {K::Money, u"进货价格"}, {K::Number, u"进货折扣"},
                {K::Money, u"进货金额 销售价格 会员价格"}, {K::Number, u"库存上限 库存下限"},
                {K::Money, u"提成金额"}, {K::Text, u"状态"}, {K::LongText, u"备注"},
                {K::Text, u"图片 颜色名 颜色代码 尺码名 尺码代码 类型代码 品牌代码 季节代码"}},
               {}, keys({u"服装编码", u"进货日期"}));
    t << table(u"进货尺码明细", {{K::Integer, u"编号"}, {K::Text, u"颜色"}, slotQuantities()},
               {}, keys({u"编号"}));

    // Sales
    t << table(u"单据号", {{K::Date, u"日期"}, {K::Integer, u"号码"}});
    // A table may carry both: 单号 is unique, and 销售时间 and 顾客姓名 are separate daily indexes.
    t << table(u"销售汇总",
               {{K::Text, u"单号"}, {K::Money, u"应收金额 卡内扣除 刷银联卡 挂帐 优惠券 现金"},
                {K::Text, u"操作员 顾客姓名"}, {K::Date, u"销售时间"}, {K::TimeText, u"时间"},
                {K::Text, u"结帐状态"}, {K::LongText, u"备注"}},
               keys({u"单号"}), keys({u"销售时间", u"顾客姓名"}));
    t << table(u"销售管理",
               {{K::Text, u"单据号"}, {K::Integer, u"ID"}, {K::Text, u"服装编码 条形码 服装名称 颜色 尺码"},
                {K::Integer, u"尺码号"}, {K::Money, u"定价"}, {K::Number, u"数量 折扣"},
                {K::Money, u"合计 进货价格"}, {K::Text, u"营业员 推销员 会员卡号"},
                {K::Date, u"销售日期"}, {K::TimeText, u"时间"},
                {K::Text, u"商品类型 所属部门 计量单位 品牌 季节 厂家"}},
               {}, keys({u"销售日期", u"单据号", u"服装编码", u"会员卡号", u"ID"}));
    // Here the AutoKey group is named 编号, so 编号 is the key and no qm_key is added.
    t << table(u"挂单汇总",
               {{K::AutoKey, u"编号"}, {K::Number, u"数量"}, {K::Money, u"金额"},
                {K::DateTime, u"时间"}, {K::Text, u"卡号 姓名 类型"}, {K::Money, u"押金"},
                {K::Number, u"积分"}});
    t << table(u"挂单明细",
               {{K::Integer, u"gdId"}, {K::Text, u"条形码 产品编码 产品名称 颜色 尺码 单位"},
                {K::Money, u"定价"}, {K::Number, u"数量 折扣"}, {K::Money, u"合计"},
                {K::Number, u"库存量"}, {K::Text, u"营业员"}, {K::Integer, u"ID"}, {K::Text, u"部门"},
                {K::Integer, u"ydId 尺码号"}, {K::Text, u"颜色尺码 推销员 类型 品牌 季节 厂家"},
                {K::Money, u"进货价格"}},
               {}, keys({u"gdId"}));
    t << table(u"顾客订货",
               {{K::AutoKey, u"ID"}, {K::Text, u"产品编码 产品颜色 产品尺码"}, {K::Number, u"数量"},
                {K::Money, u"定金"}, {K::Text, u"顾客姓名 联系电话"}, {K::Date, u"订货日期"},
                {K::Text, u"操作员"}});
    // A single date column. The hidden key is appended, as for any table without an AutoKey group.
    t << table(u"赠品库", {{K::Date, u"赠送日期"}});

    // Members
    t << table(u"会员资料",
               {{K::Text, u"卡号 姓名 性别 类型"}, {K::Money, u"押金"}, {K::Number, u"积分"},
                {K::Money, u"累计消费"}, {K::Integer, u"消费次数"},
                {K::Text, u"证件类型 证件号码 联系电话"}, {K::Date, u"生日 办卡日期"},
                {K::Text, u"状态"}, {K::LongText, u"备注"}, {K::Text, u"qm_pwhash"}},
               keys({u"卡号"}));
    t.last().trigramColumns = {u"卡号"_s};   // the look-alikes of a typed card, as for wholesalers
    t << table(u"会员充值",
               {{K::AutoKey, u"ID"}, {K::Text, u"会员卡号"}, {K::Money, u"充值金额 奖励金额"},
                {K::Number, u"奖励积分"}, {K::Date, u"充值日期"}, {K::Text, u"操作员"}},
               {}, keys({u"会员卡号", u"充值日期"}));
    t << table(u"会员消费",
               {{K::Text, u"卡号"}, {K::Money, u"消费金额"}, {K::Number, u"所得积分"},
                {K::Date, u"消费时间"}},
               {}, keys({u"卡号", u"消费时间"}));
    t << table(u"兑换商品",
               {{K::AutoKey, u"id"}, {K::Text, u"商品编号 商品名称"}, {K::Number, u"库存总量 兑换积分"},
                {K::Money, u"兑换金额"}});
    t << table(u"会员兑换",
               {{K::Text, u"会员卡号 会员姓名 商品编号 商品名称"}, {K::Number, u"兑换数量 兑换积分"},
                {K::Money, u"兑换金额"}, {K::Integer, u"spid"}, {K::Date, u"兑换日期"},
                {K::Text, u"操作员"}},
               {}, keys({u"兑换日期"}));

    // Finance registers
    t << table(u"收支管理",
               {{K::Text, u"收支项目 收支类型"}, {K::Money, u"收支金额"}, {K::Date, u"日期"},
                {K::Text, u"操作员"}, {K::LongText, u"备注"}},
               {}, keys({u"日期"}));
    t << table(u"存款管理",
               {{K::Money, u"金额"}, {K::Text, u"存入账号 存款人"}, {K::Date, u"日期"},
                {K::LongText, u"备注"}},
               {}, keys({u"日期"}));
    t << table(u"取款管理",
               {{K::Money, u"金额"}, {K::Text, u"取款账号 取款人"}, {K::Date, u"日期"},
                {K::LongText, u"备注"}},
               {}, keys({u"日期"}));
    t << table(u"付款管理",
               {{K::Text, u"供应商"}, {K::Money, u"金额"}, {K::Text, u"付款账号 支票号"},
                {K::Date, u"日期"}, {K::Text, u"操作员"}, {K::LongText, u"备注"}},
               {}, keys({u"日期"}));
    t << table(u"收款管理",
               {{K::Text, u"客户"}, {K::Money, u"金额"}, {K::Text, u"收款账号 支票号"},
                {K::Date, u"日期"}, {K::Text, u"操作员"}, {K::LongText, u"备注"}},
               {}, keys({u"日期"}));

    // Work tables
    t << table(u"尺码录入", {{K::Text, u"操作员 颜色"}, slotLabels()}, {}, keys({u"操作员"}));
    t << table(u"尺码录入详细", {{K::Text, u"操作员 颜色"}, slotQuantities()}, {}, keys({u"操作员"}));
    t << table(u"打印表",
               {{K::Text, u"操作员 条形码 产品货号 产品名称 颜色 尺码 单位"}, {K::Money, u"单价"},
                {K::Number, u"数量 折扣"}, {K::Money, u"合计 打折价"}},
               {}, keys({u"操作员"}));
    t << table(u"销售单",
               {{K::Text, u"产品编码 产品名称 单位"}, {K::Money, u"单价"}, {K::Text, u"颜色 尺码"}});
    t << table(u"临时兑换",
               {{K::Text, u"商品编号 商品名称"}, {K::Number, u"兑换数量 兑换积分"},
                {K::Money, u"兑换金额"}, {K::Integer, u"spid"}, {K::Text, u"操作员"}},
               {}, keys({u"操作员"}));
    t << table(u"毛利表", {{K::Text, u"项目类型 金额"}});

    // Returned once into the static in schemaTables(), so these definitions live for the whole
    // program.
    return t;
}

} // namespace

// Returns a pointer into `columns` for the first name equal without case. The pointer stays valid
// as long as the TableDef does, which for schemaTables() entries is the program's run.
const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// The prefix test ignores case, so "QM_KEY" counts as hidden just like "qm_key".
bool isHiddenColumn(QStringView name)
{
    return name.startsWith(u"qm_", Qt::CaseInsensitive);
}

// Returns copies in `columns` order, with every qm_-prefixed column, the hidden key included, left
// out.
QList<ColumnDef> TableDef::visibleColumns() const
{
    QList<ColumnDef> out;
    for (const ColumnDef& c : columns) {
        if (!isHiddenColumn(c.name))
            out << c;
    }
    return out;
}

// The C++ static initialisation runs buildTables() on the first call only, even with concurrent
// first calls. That is why the pointers from findTable() and column() stay valid.
const QList<TableDef>& schemaTables()
{
    static const QList<TableDef> tables = buildTables();
    return tables;
}

// The first table whose name matches without case wins; the result points into the static list.
const TableDef* findTable(const QString& name)
{
    for (const TableDef& t : schemaTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// This order fixes the order of the right columns in 管理员, because buildTables() joins this list as
// it stands.
const QStringList& adminRightColumns()
{
    static const QStringList rights = {
        u"采购订单管理"_s, u"商品进货管理"_s, u"商品进货查询"_s, u"退回厂家管理"_s, u"退回厂家查询"_s,
        u"库存资料管理"_s, u"库存变动管理"_s, u"库龄时间统计"_s, u"库存明细查询"_s, u"库存积压查询"_s,
        u"库存报警查询"_s, u"库存调拨管理"_s, u"库存调拨查询"_s, u"兑换商品管理"_s, u"当前账目"_s,
        u"收银查询"_s, u"销售查询"_s, u"退货查询"_s, u"全部明细"_s, u"赠送查询"_s,
        u"欠账结帐"_s, u"会员资料管理"_s, u"会员生日提醒"_s, u"会员充值管理"_s, u"会员资料查询"_s,
        u"会员充值查询"_s, u"会员兑换查询"_s, u"利润分析"_s, u"畅销商品排行"_s, u"畅销分类排行"_s,
        u"未卖商品排行"_s, u"库存商品排行"_s, u"会员消费排行"_s, u"推销员推销汇总明细"_s, u"财务管理"_s,
        u"分类统计"_s, u"系统设置"_s, u"前台POS"_s, u"旧数据清理"_s, u"数据初始化"_s,
        u"顾客预定"_s, u"允许打折"_s, u"允许抹零"_s, u"自定义4"_s, u"自定义5"_s,
        u"尺码横向显示"_s, u"自定义1"_s, u"自定义2"_s, u"自定义3"_s,
    };
    return rights;
}

// No range check on slot: sizeSlotColumn(3) gives "尺码3", and any other integer is appended the
// same way.
QString sizeSlotColumn(int slot)
{
    return u"尺码"_s + QString::number(slot);
}

} // namespace qm
