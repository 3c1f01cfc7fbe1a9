#include "core/ui/dictionaries/DepSetDlg.h"

#include "ui_TfrmSetDep.h"

using namespace Qt::StringLiterals;

TfrmSetDep* frmSetDep = nullptr;

TfrmSetDep::TfrmSetDep(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSetDep>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [部门设置]"_s, ui->DBGrid1, {{u"部门名称"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"部门名称"_s);
    requireText(ui->DBEdit1, u"请输入部门名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    // Only the department row goes: stock items and purchases keep the name they were
    // given, as every copy of a dictionary name does.
    m_deleteQuestion = u"是否确定删除当前部门？"_s;
}

TfrmSetDep::~TfrmSetDep() = default;
