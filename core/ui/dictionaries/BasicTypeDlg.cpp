/*
 * Sets up the season dictionary on the shared DictionaryForm: the [季节] table in a two-column grid,
 * with two edits bound to the name and the code, and a name that must not be empty when saving.
 */
#include "core/ui/dictionaries/BasicTypeDlg.h"

#include "ui_TfrmBasicType.h"

using namespace Qt::StringLiterals;

TfrmBasicType* frmBasicType = nullptr;

TfrmBasicType::TfrmBasicType(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmBasicType>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [季节]"_s, ui->DBGrid1, {{u"季节名称"_s}, {u"代码"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"季节名称"_s);
    bindControl(ui->DBEdit2, u"代码"_s);
    requireText(ui->DBEdit1, u"请输入季节名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前季节？"_s;
}

TfrmBasicType::~TfrmBasicType() = default;
