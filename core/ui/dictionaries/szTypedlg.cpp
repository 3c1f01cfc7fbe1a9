#include "core/ui/dictionaries/szTypedlg.h"

#include "ui_TfrmSztype.h"

using namespace Qt::StringLiterals;

TfrmSztype* frmSztype = nullptr;

TfrmSztype::TfrmSztype(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSztype>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [收支类型] order by [所属项目],[类型名称]"_s, ui->DBGrid1, {{u"类型名称"_s, u"收支项目"_s}, {u"所属项目"_s, u"收支类型"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"类型名称"_s);
    bindControl(ui->DBComboBox1, u"所属项目"_s);
    m_savedMessage = u"操作成功！"_s;
    m_savedIcon = qm::MsgIcon::Warning;
    m_deleteQuestion = u"确定要删除当前记录吗？"_s;
    m_deleteIcon = qm::MsgIcon::Warning;
    m_focusOnEdit = false;
}

TfrmSztype::~TfrmSztype() = default;

bool TfrmSztype::validate()
{
    return requireBoth(ui->DBEdit1, ui->DBComboBox1, u"收支项目和收支类型必须填写！"_s);
}
