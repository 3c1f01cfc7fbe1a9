#include "stock/ui/prtCodeDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/DictionaryNames.h"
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
    Edit1 = ui->Edit1;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    ComboBox3 = ui->ComboBox3;
    ComboBox4 = ui->ComboBox4;
    Edit2 = ui->Edit2;
    ComboBox5 = ui->ComboBox5;
    Edit3 = ui->Edit3;
    Button1 = ui->Button1;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);

    connect(Button1, &QPushButton::clicked, this, &TfrmprtCode::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmprtCode::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmprtCode::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmprtCode::~TfrmprtCode() = default;

void TfrmprtCode::setItem(const QString& goodsCode, const QString& name, const QString& price,
                          const QString& typeCode, const QString& seasonCode, const QString& brand,
                          const QString& brandCode)
{
    Edit1->setText(goodsCode);
    Edit2->setText(name);
    Edit3->setText(price);
    setText(ComboBox1, typeCode);
    setText(ComboBox2, seasonCode);
    setText(ComboBox5, brand);
    m_brandCode = brandCode;
}

void TfrmprtCode::FormShow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Edit4->clear();
    Edit5->setText(u"1"_s);
    qm::guarded([&] {
        refill(ComboBox2, u"季节"_s, u"代码"_s);
        refill(ComboBox4, u"尺码"_s, u"代码"_s);
        refill(ComboBox3, u"服装颜色"_s, u"代码"_s);
        refill(ComboBox5, u"品牌"_s, u"品牌名称"_s);
        refill(ComboBox1, u"商品类型"_s, u"代码"_s);
    });
}

// 生成条码=>
void TfrmprtCode::Button1Click()
{
    qm::BarcodeCodes codes;
    codes.goodsCode = Edit1->text();
    codes.typeCode = ComboBox1->currentText();
    codes.colourCode = ComboBox3->currentText();
    codes.sizeCode = ComboBox4->currentText();
    codes.seasonCode = ComboBox2->currentText();
    codes.brandCode = m_brandCode;
    qm::guarded([&] {
        if (const std::optional<QString> barcode = qm::ComposeBarcode(qm::db(), codes))
            Edit4->setText(*barcode);
    });
}

// 打印条码(&E): one row of [销售单] per copy, then the labels' print preview.
void TfrmprtCode::BitBtn1Click()
{
    if (Edit4->text().isEmpty()) {
        qm::services().messageBox(u"请先生成条码！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    const std::optional<int> copies = qm::labelCopies(Edit5->text());
    if (!copies) {
        qm::services().messageBox(u"打印数量输入错误！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    qm::LabelRow label;
    label.barcode = Edit4->text();
    label.name = Edit2->text();
    label.brand = ComboBox5->currentText();
    label.price = Edit3->text();
    label.colour = ComboBox3->currentText();
    label.size = ComboBox4->currentText();
    const double dpi = qm::newPreviewPrinter()->resolution();
    if (!labelPrints(label, dpi))
        return;
    const bool written = qm::guarded([&] {
        qm::writeLabelRows(qm::db(), label, *copies);
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [销售单]"_s);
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
    if (const std::optional<qm::Report::BarcodeFailure>& f = check.barcodeFailure())
        qm::services().messageBox(u"货号“"_s + Edit1->text() + u"”的条码“"_s + f->content + u"”不能打印成标签："_s
                                      + f->reason + u"。"_s,
                                  u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
    else
        qm::showError(check.errorString());
    return false;
}

// 设计条码
void TfrmprtCode::BitBtn2Click()
{
    qm::guarded([&] {
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [销售单]"_s);
        ADOQuery1->open();
    });
    qm::designReport(u"new_code.frf"_s, ADOQuery1);
}
