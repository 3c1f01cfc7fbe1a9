#include "sales/ui/CusTypeDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/Database.h"
#include "core/schema/SchemaModel.h"
#include "sales/MemberCard.h"
#include "ui_TfrmCusType.h"

using namespace Qt::StringLiterals;

TfrmCusType* frmCusType = nullptr;

TfrmCusType::TfrmCusType(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmCusType>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [会员类型]"_s, ui->DBGrid1, {{u"类型名称"_s}, {u"会员折扣"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"类型名称"_s);
    // the till multiplies every price by the discount: a factor a shop can use
    bindControl(ui->DBEdit2, u"会员折扣"_s, qm::FieldKind::Number, qm::limits::kDiscount);
    bindControl(ui->DBEdit3, u"租借期限"_s, qm::FieldKind::Number, qm::limits::kQuantityPerLine);
    bindControl(ui->DBEdit4, u"限借数量"_s, qm::FieldKind::Number, qm::limits::kQuantityPerLine);
    requireText(ui->DBEdit1, u"请输入类型名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前会员类型？"_s;
}

TfrmCusType::~TfrmCusType() = default;

// The till multiplies every price of a member by the factor: below 0 every sale would come
// out negative. Above 1 is a markup the shop may mean, held to the box's size alone.
bool TfrmCusType::validate()
{
    return DictionaryForm::validate() && checkDiscount(ui->DBEdit2, {}, u"会员折扣不能小于0！"_s);
}

namespace {

QString renamedMeanwhileMessage(const QString& shown, const QString& stored)
{
    return u"会员类型“%1”已经改名为“%2”，请核对后重新修改！"_s.arg(qm::typedEcho(shown), qm::typedEcho(stored));
}

void refuseTypeInUse()
{
    qm::services().messageBox(u"会员资料中已经用到当前类型，不能删除！"_s, u"警告"_s, qm::MsgIcon::Warning,
                              qm::MsgButtons::Ok);
}

} // namespace

bool TfrmCusType::mayDelete()
{
    const QString name = ADOQuery1->fieldByName(u"类型名称"_s).displayText();
    if (!qm::memberTypeInUse(qm::db(), name))
        return true;
    refuseTypeInUse();
    return false;
}

void TfrmCusType::removeCurrentRow()
{
    qm::Database& db = ADOQuery1->database();
    qm::Transaction tx(db);
    // Another desk may have saved a card of this type while the question was answered.
    // A card save locks the type row it writes (lockMemberType): with the row locked here,
    // every card that took the type is seen, and a card saved from now on waits for the
    // delete and then finds its type gone.
    const std::optional<QString> name = qm::memberTypeNameForUpdate(
        db, ADOQuery1->currentValue(ADOQuery1->fieldIndex(qm::kHiddenKey)).toLongLong());
    if (name && qm::memberTypeInUse(db, *name)) {
        tx.rollback();
        refuseTypeInUse();
        return;
    }
    ADOQuery1->remove();
    tx.commit();
}

void TfrmCusType::postCurrentRow()
{
    qm::Database& db = ADOQuery1->database();
    qm::Transaction tx(db);
    // The post writes only the boxes changed here: a name left as the list showed it is no
    // rename, though another desk may have renamed the type since, and its members stay.
    if (ADOQuery1->state() == qm::DataSet::State::Edit && ADOQuery1->isModified(u"类型名称"_s)) {
        const std::optional<QString> before = qm::memberTypeNameForUpdate(
            db, ADOQuery1->currentValue(ADOQuery1->fieldIndex(qm::kHiddenKey)).toLongLong());
        // A rename typed over a name another desk has changed since would undo that desk's
        // rename unseen: the person sees the type as it is now and decides again.
        const QVariant shown = ADOQuery1->shownValue(ADOQuery1->fieldIndex(u"类型名称"_s));
        const QString shownName = shown.isNull() ? QString() : shown.toString();
        if (before && *before != shownName) {
            tx.rollback();
            ADOQuery1->cancel();
            qm::quietly([&] { ADOQuery1->requery(); });
            throw qm::DbError(renamedMeanwhileMessage(shownName, *before));
        }
        // the pending name; the members go first so that a refused post leaves them too
        const QString after = qm::textOr(*ADOQuery1, u"类型名称"_s);
        if (before && *before != after)
            qm::renameMembersType(db, *before, after);
    }
    ADOQuery1->post();
    tx.commit();
}
