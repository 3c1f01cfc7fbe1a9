/*
 * Edits the barcode rules, each a piece of the code given by position and width, and tests them.
 * Enter in the test box reads every rule in 顺序号 order and lists each item name with the piece it
 * cuts from the typed code. The box for fixed text follows the item 自定义, both when the combo
 * changes and when a row is shown.
 */
#include "core/ui/dictionaries/settxmDlg.h"

#include "core/base/Gbk.h"
#include "core/base/NumberLimits.h"
#include "core/data/DataSet.h"

#include "ui_TfrmSettxm.h"

using namespace Qt::StringLiterals;

TfrmSettxm* frmSettxm = nullptr;

namespace {

const QString kCustom = u"自定义"_s;

// The piece of a code that starts at byte `start` (1-based) and is `width` bytes long in
// GBK, as scanners count: empty past the end, shorter where the code ends.
QString rulePiece(const QString& code, int start, int width)
{
    const QByteArray bytes = qm::Gbk::encode(code);
    // Works in GBK bytes, so a Chinese character counts as two. For "A中12", start 2 and width 2
    // give "中". A start of 0 or less counts as 1. A width of 0 or less, or a start past the end,
    // gives empty. mid clips a width that runs past the end.
    const int from = qMax(start, 1) - 1;
    if (width <= 0 || from >= bytes.size())
        return {};
    return qm::Gbk::decode(bytes.mid(from, width));
}

} // namespace

TfrmSettxm::TfrmSettxm(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSettxm>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [条码规则] order by [顺序号]"_s, ui->DBGrid1,
                    {{u"顺序号"_s}, {u"项目名"_s}, {u"位置号"_s}, {u"宽度"_s}, {u"自定义"_s, u"自定义内容"_s}},
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    bindControl(ui->DBEdit1, u"顺序号"_s, qm::FieldKind::Integer, qm::limits::kBarcodePlace);
    bindControl(ui->DBComboBox1, u"项目名"_s);
    bindControl(ui->DBEdit2, u"位置号"_s, qm::FieldKind::Integer, qm::limits::kBarcodePlace);
    bindControl(ui->DBEdit3, u"宽度"_s, qm::FieldKind::Integer, qm::limits::kBarcodePlace);
    bindControl(ui->DBEdit4, u"自定义"_s);
    requireText(ui->DBEdit1, u"请输入顺序号！"_s);
    requireText(ui->DBComboBox1, u"请选择项目名称！"_s);
    requireText(ui->DBEdit2, u"请输入位置号！"_s);
    requireText(ui->DBEdit3, u"请输入宽度！"_s);
    m_savedMessage = u"执行当前操作成功！"_s;
    m_deleteQuestion = u"是否确定删除当前记录？"_s;

    connect(ui->BitBtn7, &QPushButton::clicked, this, &TfrmSettxm::BitBtn7Click);
    connect(ui->Edit1, &QLineEdit::returnPressed, this, &TfrmSettxm::Edit1KeyPress);
    // Picking (or typing) the item shows the box for the fixed text exactly when it is needed.
    connect(ui->DBComboBox1, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { showCustomBox(text.trimmed() == kCustom); });
}

TfrmSettxm::~TfrmSettxm() = default;

void TfrmSettxm::showCustomBox(bool visible)
{
    ui->DBEdit4->setVisible(visible);
    ui->Label5->setVisible(visible);
}

void TfrmSettxm::beforeShow()
{
    ui->Edit1->clear();
    ui->Memo1->clear();
}

void TfrmSettxm::rowShown()
{
    // The active and recNo checks keep an empty or closed set from reading the field. In those
    // cases the box is hidden.
    const bool custom = ADOQuery1->isActive() && ADOQuery1->recNo() >= 0
                     && ADOQuery1->fieldByName(u"项目名"_s).displayText().trimmed() == kCustom;
    showCustomBox(custom);
}

void TfrmSettxm::rowAppended()
{
    // A new row starts with an empty item name, so no item is preset.
    ADOQuery1->setFieldValue(u"项目名"_s, u""_s);
}

bool TfrmSettxm::validate()
{
    if (!DictionaryForm::validate())
        return false;
    // Reads the combo's current text rather than the field, so the item chosen before posting is
    // the one checked.
    if (ui->DBComboBox1->currentText().trimmed() == kCustom && ui->DBEdit4->text().trimmed().isEmpty()) {
        qm::showWarning(u"您选择了自定义项目，请输入自定义内容！"_s);
        return false;
    }
    return true;
}

void TfrmSettxm::BitBtn7Click()
{
    // Reading the rules again drops a pending row, so the window browses again too.
    ButtonFlag(true);
    reopen();
}

void TfrmSettxm::Edit1KeyPress()
{
    const QString code = ui->Edit1->text().trimmed();
    // With no rules or an empty code, nothing happens and the earlier output stays.
    if (!ADOQuery1->isActive() || ADOQuery1->isEmpty() || code.isEmpty())
        return;
    ui->Memo1->clear();
    guarded([&] {
        ADOQuery2->close();
        // The rules are read through the second query, so the test uses the stored rules in 顺序号
        // order and the grid's current row does not move.
        ADOQuery2->setSql(u"select * from [条码规则] order by [顺序号]"_s);
        ADOQuery2->open();
        for (ADOQuery2->first(); !ADOQuery2->eof(); ADOQuery2->next()) {
            const QString piece = rulePiece(code, ADOQuery2->fieldByName(u"位置号"_s).asInteger(),
                                            ADOQuery2->fieldByName(u"宽度"_s).asInteger());
            ui->Memo1->appendPlainText(ADOQuery2->fieldByName(u"项目名"_s).displayText() + u':' + piece);
        }
    });
}
