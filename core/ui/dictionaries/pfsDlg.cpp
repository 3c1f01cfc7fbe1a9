/*
 * Sets up the wholesaler dictionary: nine grid columns and ten bound controls, including 简拼, which
 * has no grid column. Number and name are required, and the controls are read-only while browsing.
 * Validation adds a discount check.
 */
#include "core/ui/dictionaries/pfsDlg.h"

#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"

#include "ui_Tfrmpfs.h"

using namespace Qt::StringLiterals;

Tfrmpfs* frmpfs = nullptr;

Tfrmpfs::Tfrmpfs(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::Tfrmpfs>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [批发商]"_s, ui->DBGrid1,
                    {{u"编号"_s}, {u"批发商名称"_s}, {u"发货折扣"_s}, {u"电话"_s}, {u"地址"_s}, {u"联系人"_s},
                     {u"开户行"_s}, {u"账号"_s}, {u"备注"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"编号"_s);
    bindControl(ui->DBEdit2, u"批发商名称"_s);
    bindControl(ui->DBEdit3, u"联系人"_s);
    bindControl(ui->DBEdit4, u"电话"_s);
    bindControl(ui->DBEdit5, u"地址"_s);
    bindControl(ui->DBEdit6, u"开户行"_s);
    bindControl(ui->DBEdit7, u"账号"_s);
    bindControl(ui->DBEdit8, u"发货折扣"_s, qm::FieldKind::Number, qm::limits::kDiscount);
    bindControl(ui->DBMemo1, u"备注"_s);
    bindControl(ui->DBEdit9, u"简拼"_s);
    requireText(ui->DBEdit1, u"请输入批发商编号！"_s);
    requireText(ui->DBEdit2, u"请输入批发商名称！"_s);
    m_readOnlyWhileBrowsing = true;
    m_deleteQuestion = u"是否确定删除当前记录？"_s;
}

Tfrmpfs::~Tfrmpfs() = default;

bool Tfrmpfs::validate()
{
    // The && stops at the first failure, so the discount is checked only after the base validate
    // passes, and at most one warning shows.
    return DictionaryForm::validate()
           && checkDiscount(ui->DBEdit8, u"发货折扣不能大于1！"_s, u"发货折扣不能小于0！"_s);
}

void Tfrmpfs::rowAppended()
{
    // A new wholesaler starts at a delivery discount of 1.0.
    ADOQuery1->setFieldValue(u"发货折扣"_s, 1.0);
}
