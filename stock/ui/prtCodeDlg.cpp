#include "stock/ui/prtCodeDlg.h"

#include "core/base/FailureText.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/base/ShownNumber.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
#include "core/data/OpenList.h"
#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/dialogs/yulandlg.h"
#include "stock/Barcode.h"
#include "stock/BarcodeLabels.h"
#include "ui_TfrmprtCode.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

TfrmprtCode* frmprtCode = nullptr;

namespace {

// The list is refilled; the box keeps the text it had.
void refill(QComboBox* box, const QString& table, const QString& column)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(qm::dictionaryNames(table, column));
    box->setCurrentIndex(box->findText(text));
    box->setCurrentText(text);
}

void setText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
    box->setCurrentText(text);
}

} // namespace

TfrmprtCode::TfrmprtCode(QWidget* parent) : FormWindow(parent)
{
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmprtCode::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmprtCode::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmprtCode::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmprtCode::~TfrmprtCode() = default;

void TfrmprtCode::setItem(const QString& goodsCode, const QString& name, const QString& price,
                          const QString& typeCode, const QString& seasonCode, const QString& brand,
                          const QString& brandCode)
{
    ui->Edit1->setText(goodsCode);
    ui->Edit2->setText(name);
    ui->Edit3->setText(price);
    m_shownPrice = price;
    setText(ui->ComboBox1, typeCode);
    setText(ui->ComboBox2, seasonCode);
    setText(ui->ComboBox5, brand);
    m_brandCode = brandCode;
}

void TfrmprtCode::FormShow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui->Edit4->clear();
    ui->Edit5->setText(u"1"_s);
    qm::guarded([&] {
        refill(ui->ComboBox2, u"季节"_s, u"代码"_s);
        refill(ui->ComboBox4, u"尺码"_s, u"代码"_s);
        refill(ui->ComboBox3, u"服装颜色"_s, u"代码"_s);
        refill(ui->ComboBox5, u"品牌"_s, u"品牌名称"_s);
        refill(ui->ComboBox1, u"商品类型"_s, u"代码"_s);
    });
}

// 生成条码=>
void TfrmprtCode::Button1Click()
{
    qm::BarcodeCodes codes;
    codes.goodsCode = ui->Edit1->text();
    codes.typeCode = ui->ComboBox1->currentText();
    codes.colourCode = ui->ComboBox3->currentText();
    codes.sizeCode = ui->ComboBox4->currentText();
    codes.seasonCode = ui->ComboBox2->currentText();
    codes.brandCode = m_brandCode;
    qm::guarded([&] {
        if (const std::optional<QString> barcode = qm::ComposeBarcode(qm::db(), codes))
            ui->Edit4->setText(*barcode);
    });
}

// 打印条码(&E): one row of [销售单] per copy, then the labels' print preview of this desk's rows.
void TfrmprtCode::BitBtn1Click()
{
    if (ui->Edit4->text().isEmpty()) {
        qm::services().messageBox(u"请先生成条码！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    const std::optional<int> copies = qm::labelCopies(ui->Edit5->text());
    if (!copies) {
        qm::services().messageBox(u"打印数量输入错误！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    // A price typed here is held to an amount box's size, and to 0 or more however large:
    // a label is the price the goods sell for. The one the goods list put in is the item's
    // own and prints as it is stored.
    if (!qm::leftAsShown(m_shownPrice, ui->Edit3->text())) {
        const double amount = qm::limits::kAmountPerBox.toDouble();
        const QString refusal = qm::isBelowZero(ui->Edit3->text())            ? qm::belowZeroMessage(u"产品价格"_s)
                                : qm::isTooLarge(ui->Edit3->text(), amount) ? qm::limitMessage(u"产品价格"_s, amount)
                                                                            : QString();
        if (!refusal.isEmpty()) {
            qm::services().messageBox(refusal, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
            ui->Edit3->setFocus();
            return;
        }
    }
    qm::LabelRow label;
    label.barcode = ui->Edit4->text();
    label.name = ui->Edit2->text();
    label.brand = ui->ComboBox5->currentText();
    label.price = ui->Edit3->text();
    label.colour = ui->ComboBox3->currentText();
    label.size = ui->ComboBox4->currentText();
    const double dpi = qm::newPreviewPrinter()->resolution();
    if (!labelPrints(label, dpi))
        return;
    const bool written = qm::guarded([&] {
        qm::writeLabelRows(qm::db(), label, *copies);
        ADOQuery1->close();
        ADOQuery1->setSql(qm::labelRowsStatement(qm::db()));
        ADOQuery1->open();
    });
    if (!written)
        return;
    qm::Report report;
    report.loadTemplate(u"new_code.frf"_s);
    report.setDataSet(ADOQuery1);
    report.setResolution(dpi);
    showReportPreview(report);
}

// The label laid out on the printer's dots before [销售单] is touched: a barcode that
// cannot be encoded, or not scanned at that resolution, stops the print with the last
// labels still in the table.
bool TfrmprtCode::labelPrints(const qm::LabelRow& label, double dpi)
{
    qm::Report check;
    // a template that cannot be read is the preview's to report, as it always was
    if (!check.loadTemplate(u"new_code.frf"_s))
        return true;
    check.setRows({qm::labelFields(), {qm::labelValues(label)}});
    check.setResolution(dpi);
    if (check.prepare())
        return true;
    // The template's own words say where in it the fault lies: the details, for whoever
    // designs the labels; the sentence says what the shop can do.
    const QString details = check.failureText().details;
    // Windows are named as their title bars show them: "设计条码" opens the designer on the
    // label template, and the goods list prints the listed items' labels through "打印条码".
    const QString designer = u"点“设计条码”，在“报表设计 - report/new_code.frf”中"_s;
    const std::optional<qm::Report::BarcodeFailure>& f = check.barcodeFailure();
    if (!f) {
        qm::showFailure(u"标签模板 new_code.frf 有错误，没有打印。请"_s + designer + u"改正它。"_s, details);
        return false;
    }
    const QString which = u"货号“"_s + qm::typedEcho(ui->Edit1->text()) + u"”的条码“"_s + qm::typedEcho(f->content)
                        + u"”"_s;
    if (f->tooWide) {
        const QString remedy = u"请换用更宽的标签（"_s + designer + u"把标签和条码放宽），"_s
                             + u"或到“库存管理表”用“打印条码”打印。"_s;
        qm::services().messageDlgWithDetails(which + u"太长，这台打印机在标签上印不下，没有打印。"_s + remedy, details,
                                             qm::MsgIcon::Warning, qm::MsgButtons::Ok);
    } else {
        qm::services().messageBox(which + u"不能打印成标签："_s + f->reason + u"。"_s, u"提示"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::Ok);
    }
    return false;
}

// 设计条码
void TfrmprtCode::BitBtn2Click()
{
    qm::openList(ADOQuery1, qm::SqlStatement{u"select * from [销售单]"_s, {}});
    qm::designReport(u"new_code.frf"_s, ADOQuery1);
}
