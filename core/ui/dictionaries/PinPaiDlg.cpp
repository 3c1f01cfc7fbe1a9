/*
 * Sets up the brand window: its statement, two grid columns, two bound boxes, a required name, its
 * messages and a print button.
 */
#include "core/ui/dictionaries/PinPaiDlg.h"

#include "ui_TfrmPinpai.h"

using namespace Qt::StringLiterals;

TfrmPinpai* frmPinpai = nullptr;

TfrmPinpai::TfrmPinpai(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmPinpai>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [品牌]"_s, ui->DBGrid1, {{u"品牌名称"_s}, {u"代码"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"品牌名称"_s);
    bindControl(ui->DBEdit2, u"代码"_s);
    requireText(ui->DBEdit1, u"请输入品牌名称！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前服装品牌？"_s;
    // BitBtn7 is not part of ToolBar, so its click is connected here, to the base class's print
    // preview.
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmPinpai::BitBtn7Click);
}

TfrmPinpai::~TfrmPinpai() = default;

void TfrmPinpai::BitBtn7Click()
{
    printDictionary();
}
