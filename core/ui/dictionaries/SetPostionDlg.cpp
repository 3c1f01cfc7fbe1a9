/*
 * Sets up the colour dictionary over 服装颜色: a grid of name and code, two bound edit boxes, a
 * required name, and the save and delete messages. The seventh button prints the list through
 * printDictionary.
 */
#include "core/ui/dictionaries/SetPostionDlg.h"

#include "ui_TfrmSetPostion.h"

using namespace Qt::StringLiterals;

TfrmSetPostion* frmSetPostion = nullptr;

TfrmSetPostion::TfrmSetPostion(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSetPostion>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [服装颜色]"_s, ui->DBGrid1, {{u"颜色名称"_s}, {u"代码"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"颜色名称"_s);
    bindControl(ui->DBEdit2, u"代码"_s);
    requireText(ui->DBEdit1, u"请输入颜色名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前颜色？"_s;
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmSetPostion::BitBtn7Click);
}

TfrmSetPostion::~TfrmSetPostion() = default;

void TfrmSetPostion::BitBtn7Click()
{
    printDictionary();
}
