/*
 * Sets up the unit dictionary on DictionaryForm: [计量单位] in a one-column grid, with one edit bound
 * to the unit name, which may not be left empty on save.
 */
#include "core/ui/dictionaries/DanWeiDlg.h"

#include "ui_TfrmDanwei.h"

using namespace Qt::StringLiterals;

TfrmDanwei* frmDanwei = nullptr;

TfrmDanwei::TfrmDanwei(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmDanwei>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [计量单位]"_s, ui->DBGrid1, {{u"计量单位名称"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"计量单位名称"_s);
    requireText(ui->DBEdit1, u"请输入计量单位名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前计量单位？"_s;
}

TfrmDanwei::~TfrmDanwei() = default;
