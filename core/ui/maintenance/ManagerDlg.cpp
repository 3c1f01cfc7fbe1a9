/*
 * Edits the [管理员] users: a grid of user names over a query of the table, a name box and a password
 * box, 49 right check boxes and the 销售仓库 chosen from the department names. In the browse state,
 * the grid moves the current row and showRow copies it into the editors. In the edit state, the
 * grid is locked and only save and cancel work. ButtonCheckBox switches between the two states,
 * and m_adding tells an added user from a changed one. Saving gathers the editors into an
 * AdminUserChange and leaves the checks and the writing to saveAdminUser.
 */
#include "core/ui/maintenance/ManagerDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/base/TypedName.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/maintenance/AdminUsers.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dictionaries/DictionaryGridModel.h"
#include "ui_TfrmManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

TfrmManager* frmManager = nullptr;

namespace {

// The column of each check box, DBCheckBox1..49 in the window's order; captions that
// differ from their column are the window's own names for older columns.
const char16_t* const kBoxColumns[] = {
    u"采购订单管理", u"商品进货管理", u"商品进货查询", u"退回厂家管理", u"退回厂家查询", u"自定义1",
    u"库存资料管理", u"库存明细查询", u"库存积压查询", u"库存报警查询", u"库存调拨管理", u"库存调拨查询",
    u"兑换商品管理", u"库存变动管理", u"库龄时间统计", u"自定义2", u"自定义3",
    u"当前账目", u"收银查询", u"销售查询", u"退货查询", u"全部明细", u"赠送查询", u"欠账结帐", u"顾客预定",
    u"会员资料管理", u"会员生日提醒", u"会员充值管理", u"会员资料查询", u"会员充值查询", u"会员兑换查询",
    u"畅销商品排行", u"畅销分类排行", u"未卖商品排行", u"库存商品排行", u"会员消费排行", u"推销员推销汇总明细",
    u"利润分析", u"财务管理", u"系统设置", u"分类统计", u"前台POS", u"旧数据清理", u"数据初始化",
    u"自定义4", u"自定义5", u"允许打折", u"允许抹零", u"尺码横向显示",
};
// Keeps the list in step with the constructor's loop over 49 boxes. The order here is the window's
// and differs from rightsTable()'s, so boxes are matched to rights by column name, not by index.
static_assert(std::size(kBoxColumns) == 49);

// What the password box shows for a stored password: never the hash itself.
const QString kMask = u"********"_s;

const char* const kColumnProperty = "rightColumn";

} // namespace

TfrmManager::TfrmManager(QWidget* parent) : FormWindow(parent)
{
    // Box i+1 gets column kBoxColumns[i] as a property, and RightBoxes keeps the window's order.
    for (int i = 0; i < 49; ++i) {
        auto* box = findChild<QCheckBox*>(u"DBCheckBox%1"_s.arg(i + 1));
        Q_ASSERT(box);
        box->setProperty(kColumnProperty, QString::fromUtf16(kBoxColumns[i]));
        RightBoxes.append(box);
    }
    // A stored password never reaches this box, only kMask, so echo mode only hides what is typed.
    ui->DBEdit2->setEchoMode(QLineEdit::Password);

    ADOQuery1 = new qm::DataSet(this);
    m_model = new qm::DictionaryGridModel(ADOQuery1, {{u"用户名"_s}}, this);
    ui->DBGrid1->setModel(m_model);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The grid is followed only while browsing and only when the row really differs.
                // reopen's own setCurrentIndex lands on the query's current row and so does
                // nothing here.
                if (current.isValid() && m_browsing && ADOQuery1->isActive() && current.row() != ADOQuery1->recNo()) {
                    ADOQuery1->setRecNo(current.row());
                    showRow();
                }
            });

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmManager::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmManager::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TfrmManager::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TfrmManager::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TfrmManager::BitBtn5Click);
    connect(ui->BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    ButtonCheckBox(true);
}

TfrmManager::~TfrmManager() = default;

QString TfrmManager::rightColumn(const QCheckBox* box)
{
    return box->property(kColumnProperty).toString();
}

QCheckBox* TfrmManager::boxFor(const QString& column) const
{
    for (QCheckBox* box : RightBoxes) {
        if (rightColumn(box) == column)
            return box;
    }
    // BitBtn4Click uses the result directly, so each name adminRightColumns() yields must be one
    // of kBoxColumns.
    return nullptr;
}

void TfrmManager::ButtonCheckBox(bool browse)
{
    m_browsing = browse;
    // Browse turns add, modify and delete on, turns save and cancel off, and makes the editors
    // read-only; editing is the exact opposite.
    ui->BitBtn1->setEnabled(browse);
    ui->BitBtn2->setEnabled(browse);
    ui->BitBtn3->setEnabled(browse);
    ui->BitBtn4->setEnabled(!browse);
    ui->BitBtn5->setEnabled(!browse);
    ui->DBEdit1->setReadOnly(browse);
    ui->DBEdit2->setReadOnly(browse);
    for (QCheckBox* box : RightBoxes)
        box->setEnabled(!browse);
    ui->DBComboBox1->setEnabled(!browse);
    // the row being edited stays the current one
    ui->DBGrid1->setEnabled(browse);
}

void TfrmManager::FormShow()
{
    ButtonCheckBox(true);
    m_adding = false;
    qm::guarded([this] {
        // The combo always starts with 全部, then one entry per department in the query's order.
        // showRow and save go by its text and index.
        ui->DBComboBox1->clear();
        ui->DBComboBox1->addItem(u"全部"_s);
        qm::DataSet departments;
        departments.setSql(u"select * from [部门设置]"_s);
        departments.open();
        for (departments.first(); !departments.eof(); departments.next())
            ui->DBComboBox1->addItem(departments.fieldByName(u"部门名称"_s).displayText());
        // This runs inside guarded, so a failing query is reported and the form stays in the
        // browse state.
        reopen({});
    });
}

void TfrmManager::reopen(const QString& currentName)
{
    ADOQuery1->close();
    // The order is the table's key column, taken from the schema model.
    ADOQuery1->setSql(u"select * from [管理员] order by ["_s + qm::findTable(u"管理员"_s)->key + u']');
    ADOQuery1->open();
    // An empty name keeps the query's first record; otherwise locate moves to that user, so after
    // a save the saved user stays selected.
    if (!currentName.isEmpty())
        ADOQuery1->locate(u"用户名"_s, currentName);
    if (ADOQuery1->recNo() >= 0)
        ui->DBGrid1->setCurrentIndex(m_model->index(ADOQuery1->recNo(), 0));
    showRow();
}

qint64 TfrmManager::currentKey() const
{
    // 0 stands for no current user. Modify and delete do nothing on it, and save treats key 0 as a
    // new user.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty())
        return 0;
    return ADOQuery1->fieldByName(qm::findTable(u"管理员"_s)->key).value().toLongLong();
}

void TfrmManager::showRow()
{
    const bool row = ADOQuery1->isActive() && !ADOQuery1->isEmpty();
    ui->DBEdit1->setText(row ? ADOQuery1->fieldByName(u"用户名"_s).displayText() : QString());
    // The mask shows only when a password is stored, so an empty box means the user has none.
    ui->DBEdit2->setText(row && !ADOQuery1->fieldByName(u"密码"_s).displayText().isEmpty() ? kMask : QString());
    for (QCheckBox* box : RightBoxes) {
        if (!row) {
            box->setChecked(false);
            continue;
        }
        const qm::Field f = ADOQuery1->fieldByName(rightColumn(box));
        // A NULL right counts as not granted.
        box->setChecked(!f.isNull() && f.asBoolean());
    }
    // findText gives -1 when the stored value is not in the list. That leaves nothing selected,
    // and save refuses until a value is chosen.
    ui->DBComboBox1->setCurrentIndex(row ? ui->DBComboBox1->findText(ADOQuery1->fieldByName(u"销售仓库"_s).displayText()) : -1);
}

// 添加: an empty user in the edit state.
void TfrmManager::BitBtn1Click()
{
    m_adding = true;
    ui->DBEdit1->clear();
    ui->DBEdit2->clear();
    for (QCheckBox* box : RightBoxes)
        box->setChecked(false);
    ui->DBComboBox1->setCurrentIndex(-1);
    ButtonCheckBox(false);
    ui->DBEdit1->setFocus();
}

// 修改: the current user in the edit state.
void TfrmManager::BitBtn2Click()
{
    if (currentKey() == 0)
        return;
    m_adding = false;
    ButtonCheckBox(false);
    ui->DBEdit1->setFocus();
}

void TfrmManager::BitBtn3Click()
{
    const qint64 key = currentKey();
    // Nothing happens without a current user or without a yes.
    if (key == 0 || !qm::askYesNo(u"是否确定删除当前用户？"_s))
        return;
    qm::guarded([&] {
        // The logged-in operator's key is passed along with the row's key. A refusal is shown and
        // the list is left as it is; otherwise the list is read again from its first row.
        const qm::AdminRefusal refusal = qm::deleteAdminUser(qm::db(), key, qm::loginSession().OperatorKey);
        if (refusal != qm::AdminRefusal::None) {
            qm::showWarning(qm::adminRefusalMessage(refusal));
            return;
        }
        reopen({});
    });
}

// 保存: name, password and department in this order, then the lockout checks of the save.
void TfrmManager::BitBtn4Click()
{
    // typedName decides what counts as a name, and its result is also the name used after the
    // save.
    if (qm::typedName(ui->DBEdit1->text()).isEmpty()) {
        qm::showError(u"用户名不能为空！"_s);
        ui->DBEdit1->setFocus();
        return;
    }
    // A password counts as typed for a new user, after any edit of the box, or when the box does
    // not hold the mask. Example: a user with a stored password left untouched shows kMask
    // unmodified, so no newPassword is sent and the stored one stays. A user without a password
    // shows an empty box, which counts as typed and is refused as empty.
    const bool passwordTyped = m_adding || ui->DBEdit2->isModified() || ui->DBEdit2->text() != kMask;
    if (passwordTyped && ui->DBEdit2->text().trimmed().isEmpty()) {
        qm::showError(u"密码不能为空！"_s);
        ui->DBEdit2->setFocus();
        return;
    }
    if (ui->DBComboBox1->currentIndex() < 0) {
        qm::services().messageBox(u"请选择下允许销售的仓库！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }

    qm::AdminUserChange change;
    // Key 0 asks for a new row; any other key changes the current row.
    change.key = m_adding ? 0 : currentKey();
    change.user.name = ui->DBEdit1->text();
    change.user.saleStore = ui->DBComboBox1->currentText();
    // Rights are appended in adminRightColumns() order, whatever the order of the boxes on the
    // window.
    for (const QString& column : qm::adminRightColumns())
        change.user.rights.append(boxFor(column)->isChecked());
    // Left unset when not typed, so the stored password is kept.
    if (passwordTyped)
        change.newPassword = ui->DBEdit2->text();

    qm::AdminRefusal refusal = qm::AdminRefusal::None;
    if (!qm::guarded([&] { refusal = qm::saveAdminUser(qm::db(), change); }))
        return;
    switch (refusal) {
    case qm::AdminRefusal::None:
        break;
    case qm::AdminRefusal::NoName:
    case qm::AdminRefusal::DuplicateName:
        qm::showError(qm::adminRefusalMessage(refusal));
        ui->DBEdit1->setFocus();
        return;
    case qm::AdminRefusal::NoPassword:
        qm::showError(qm::adminRefusalMessage(refusal));
        ui->DBEdit2->setFocus();
        return;
    case qm::AdminRefusal::RowGone:
        // Nothing is left to save: the list is read again, without the row.
        qm::showError(qm::adminRefusalMessage(refusal));
        m_adding = false;
        ButtonCheckBox(true);
        qm::guarded([&] { reopen({}); });
        return;
    // Other refusals are warnings, and the form stays in the edit state so the input can be
    // corrected.
    default:
        qm::showWarning(qm::adminRefusalMessage(refusal));
        return;
    }
    // The logged-in user renamed: every later bill, and the own password change, go by
    // the name the row has now.
    const QString stored = qm::typedName(change.user.name);
    qm::LoginSession& session = qm::loginSession();
    // Key 0 is a new user and so never the operator.
    if (change.key != 0 && change.key == session.OperatorKey)
        session.OperatorName = stored;
    qm::showWarning(u"操作成功！"_s);
    m_adding = false;
    ButtonCheckBox(true);
    qm::guarded([&] { reopen(stored); });
}

void TfrmManager::BitBtn5Click()
{
    // Cancel drops the edits by showing the current row again; after an add, that is the row that
    // was current before it.
    m_adding = false;
    ButtonCheckBox(true);
    showRow();
}
