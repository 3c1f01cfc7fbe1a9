#include "core/ui/dictionaries/GhsDlg.h"

#include "core/base/Gbk.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"
#include "spellkey/SpellKeyQt.h"

#include "ui_TfrmGhs.h"

using namespace Qt::StringLiterals;

TfrmGhs* frmGhs = nullptr;

TfrmGhs::TfrmGhs(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmGhs>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [供应商]"_s, ui->DBGrid1,
                    {{u"编号"_s}, {u"供应商名称"_s}, {u"进货折扣"_s}, {u"电话"_s}, {u"地址"_s}, {u"联系人"_s},
                     {u"开户行"_s}, {u"账号"_s}, {u"备注"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"编号"_s);
    bindControl(ui->DBEdit2, u"供应商名称"_s);
    bindControl(ui->DBEdit3, u"联系人"_s);
    bindControl(ui->DBEdit4, u"电话"_s);
    bindControl(ui->DBEdit5, u"地址"_s);
    bindControl(ui->DBEdit6, u"开户行"_s);
    bindControl(ui->DBEdit7, u"账号"_s);
    bindControl(ui->DBEdit8, u"进货折扣"_s, qm::FieldKind::Number, qm::limits::kDiscount);
    bindControl(ui->DBMemo1, u"备注"_s);
    // Loaded after the name, so that a row shows (and keeps) its stored code.
    bindControl(ui->DBEdit9, u"简拼"_s);
    requireText(ui->DBEdit1, u"请输入供应商编号！"_s);
    requireText(ui->DBEdit2, u"请输入供应商名称！"_s);
    m_readOnlyWhileBrowsing = true;
    m_deleteQuestion = u"是否确定删除当前记录？"_s;

    connect(ui->DBEdit2, &QLineEdit::textChanged, this, &TfrmGhs::DBEdit2Change);
    // Enter walks the boxes in the order a supplier's card is filled in.
    const QList<std::pair<QLineEdit*, QWidget*>> enterOrder{
        {ui->DBEdit1, ui->DBEdit2}, {ui->DBEdit2, ui->DBEdit3}, {ui->DBEdit3, ui->DBEdit4},
        {ui->DBEdit4, ui->DBEdit5}, {ui->DBEdit5, ui->DBEdit6}, {ui->DBEdit6, ui->DBEdit7},
        {ui->DBEdit7, ui->DBMemo1}, {ui->DBEdit8, ui->DBEdit4}};
    for (const auto& [from, to] : enterOrder)
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
}

TfrmGhs::~TfrmGhs() = default;

// The code goes into the hidden box; the row takes it when it is saved, so a code only
// changes with a name changed while the row is being entered.
void TfrmGhs::DBEdit2Change()
{
    const QString name = ui->DBEdit2->text();
    if (const std::optional<QString> codes = qm::spellCodes(name, 3)) {
        ui->DBEdit9->setText(*codes);
        return;
    }
    // A failed call leaves the buffer as it was given: the name, cut to 255 bytes.
    const QByteArray bytes = qm::Gbk::encode(name);
    int length = 0;
    while (length < bytes.size()) {
        const int step = qm::Gbk::isLeadByte(uchar(bytes[length])) && length + 1 < bytes.size() ? 2 : 1;
        if (length + step > 255)
            break;
        length += step;
    }
    ui->DBEdit9->setText(qm::Gbk::decode(bytes.left(length)));
}

bool TfrmGhs::validate()
{
    return DictionaryForm::validate()
           && checkDiscount(ui->DBEdit8, u"进货折扣不能大于1！"_s, u"进货折扣不能小于0！"_s);
}

void TfrmGhs::rowAppended()
{
    ADOQuery1->setFieldValue(u"进货折扣"_s, 1.0);
}
