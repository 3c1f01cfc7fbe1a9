/*
 * Sets up the goods-type dictionary over 商品类型, with a grid and edit boxes for the type name and
 * its code. A save needs the name. The seventh button prints the list through printDictionary.
 */
#include "core/ui/dictionaries/TypeDlg.h"

#include "ui_TfrmType.h"

using namespace Qt::StringLiterals;

TfrmType* frmType = nullptr;

TfrmType::TfrmType(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmType>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [商品类型]"_s, ui->DBGrid1, {{u"类别名称"_s, u"商品类型"_s}, {u"代码"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"类别名称"_s);
    bindControl(ui->DBEdit2, u"代码"_s);
    requireText(ui->DBEdit1, u"请输入商品类型名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前商品类型？"_s;
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmType::BitBtn7Click);
}

TfrmType::~TfrmType() = default;

void TfrmType::BitBtn7Click()
{
    printDictionary();
}
