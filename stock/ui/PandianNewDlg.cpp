/*
 * Sets up the stocktaking task dictionary over [库存盘点任务]. The DictionaryForm base drives the grid,
 * the six buttons and the two bound boxes, and this class adds only the task's rules. A new row
 * starts with an empty name, which requireText then refuses to save. Deleting a task goes through
 * deleteStocktakingTask, which also removes the task's count lines, and the list is then read
 * again.
 */
#include "stock/ui/PandianNewDlg.h"

#include "core/data/DataSet.h"
#include "core/schema/SchemaModel.h"
#include "stock/Stocktaking.h"
#include "ui_TfrmPandianNew.h"

using namespace Qt::StringLiterals;

TfrmPandianNew* frmPandianNew = nullptr;

TfrmPandianNew::TfrmPandianNew(QWidget* parent)
    : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmPandianNew>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [库存盘点任务]"_s, ui->DBGrid1,
                    {{u"盘点任务"_s, {}, 150}, {u"说明"_s, {}, 300}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"盘点任务"_s);
    bindControl(ui->DBMemo1, u"说明"_s);
    requireText(ui->DBEdit1, u"请输入任务名称！"_s);
    m_savedMessage = u"保存成功！"_s;
    m_deleteQuestion = u"是否确定删除当前盘点任务？盘点管理中相应的盘点明细也将删除！"_s;
}

TfrmPandianNew::~TfrmPandianNew() = default;

void TfrmPandianNew::rowAppended()
{
    ADOQuery1->setFieldValue(u"盘点任务"_s, u""_s);
}

void TfrmPandianNew::removeCurrentRow()
{
    // The row is identified by its hidden key, not its name, and the delete runs on the same
    // database connection as the list.
    qm::deleteStocktakingTask(ADOQuery1->database(), ADOQuery1->fieldByName(qm::kHiddenKey).value());
    // The list is reopened because the rows were deleted outside the data set.
    reopen();
}
