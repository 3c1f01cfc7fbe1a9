/*
 * Sets up the stock-change-type dictionary, listed by name then direction, with warning icons on
 * both the save and delete messages and m_focusOnEdit turned off.
 */
#include "core/ui/dictionaries/bdTypeDlg.h"

#include "ui_TfrmbdType.h"

using namespace Qt::StringLiterals;

TfrmbdType* frmbdType = nullptr;

TfrmbdType::TfrmbdType(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmbdType>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [变动类型] order by [名称],[出入库]"_s, ui->DBGrid1, {{u"名称"_s}, {u"出入库"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"名称"_s);
    bindControl(ui->DBComboBox1, u"出入库"_s);
    m_savedMessage = u"操作成功！"_s;
    m_savedIcon = qm::MsgIcon::Warning;
    m_deleteQuestion = u"确定要删除当前记录吗？"_s;
    m_deleteIcon = qm::MsgIcon::Warning;
    m_focusOnEdit = false;
}

TfrmbdType::~TfrmbdType() = default;

bool TfrmbdType::validate()
{
    // Does not call the base validate. requireBoth on the name box and the direction combo is the
    // whole check, with one shared message.
    return requireBoth(ui->DBEdit1, ui->DBComboBox1, u"名称和出入库类型必须填写！"_s);
}
