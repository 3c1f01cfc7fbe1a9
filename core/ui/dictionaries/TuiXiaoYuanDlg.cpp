/*
 * Sets up the salesman dictionary over 推销员, with a single name column and one bound edit box. A
 * save is refused until the name is filled in. The base form does the rest.
 */
#include "core/ui/dictionaries/TuiXiaoYuanDlg.h"

#include "ui_TfrTuixiaoyuan.h"

using namespace Qt::StringLiterals;

TfrTuixiaoyuan* frTuixiaoyuan = nullptr;

TfrTuixiaoyuan::TfrTuixiaoyuan(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrTuixiaoyuan>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [推销员]"_s, ui->DBGrid1, {{u"姓名"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"姓名"_s);
    requireText(ui->DBEdit1, u"请输入姓名！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前推销员？"_s;
}

TfrTuixiaoyuan::~TfrTuixiaoyuan() = default;
