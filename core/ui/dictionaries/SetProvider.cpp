/*
 * Sets up the bank-account dictionary over 账号管理, with a grid and edit boxes for bank and account
 * number. A save needs the bank filled in, and success and delete use the messages set here.
 */
#include "core/ui/dictionaries/SetProvider.h"

#include "ui_TfrmSetZh.h"

using namespace Qt::StringLiterals;

TfrmSetZh* frmSetZh = nullptr;

TfrmSetZh::TfrmSetZh(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSetZh>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [账号管理]"_s, ui->DBGrid1, {{u"开户行"_s}, {u"账号"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"开户行"_s);
    bindControl(ui->DBEdit2, u"账号"_s);
    requireText(ui->DBEdit1, u"请输入开户行！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前记录？！"_s;
}

TfrmSetZh::~TfrmSetZh() = default;
