/*
 * Receipt template window shared by the retail and wholesale variants, which differ only in the
 * template name and captions given to the protected constructor. On show it opens a few rows of
 * the print work table as the report's data and previews the template. 设计 opens the report
 * designer on the same template and rows. 打印 prepares the report afresh and prints it after the
 * print dialog.
 */
#include "sales/ui/setprtDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "ui_TfrmSetPrt.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmSetPrt* frmSetPrt = nullptr;

TfrmSetPrt::TfrmSetPrt(QWidget* parent)
    : TfrmSetPrt(u"chkreport.frf"_s, u"设置零售结账票据"_s, u"零售"_s, parent)
{
}

TfrmSetPrt::TfrmSetPrt(const QString& templateName, const QString& caption, const QString& kind,
                       QWidget* parent)
    : FormWindow(parent), m_template(templateName)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // %1 is the kind, so the retail button reads 设计零售结账票据.
    ui->Button2->setText(u"设计%1结账票据"_s.arg(kind));
    ui->Button4->setText(u"打印%1结账票据"_s.arg(kind));
    ADOQuery4 = new qm::DataSet(this);
    ADOQuery4->setObjectName(u"ADOQuery4"_s);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmSetPrt::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmSetPrt::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmSetPrt::Button4Click);
}

TfrmSetPrt::~TfrmSetPrt() = default;

void TfrmSetPrt::FormShow()
{
    // Whatever the last receipt left in the work table, of any operator: enough rows to
    // see the layout.
    const bool opened = qm::guarded([this] {
        ADOQuery4->setDatabase(&qm::db());
        ADOQuery4->setSql(u"select top 5 * from [打印表]"_s);
        ADOQuery4->open();
    });
    // Only a data set that opened is handed to the report; the preview below runs either way.
    if (opened)
        frReport1.setDataSet(ADOQuery4);
    Button1Click();
}

bool TfrmSetPrt::loadAndPrepare()
{
    // The window fills none of the receipt's variables: they show their defaults.
    if (!frReport1.loadTemplate(m_template) || !frReport1.prepare()) {
        qm::showReportFailure(frReport1);
        return false;
    }
    return true;
}

bool TfrmSetPrt::Button1Click()
{
    // A failure has already been reported, and it leaves the pane on what it showed before.
    if (!loadAndPrepare())
        return false;
    ui->frPreview1->setReport(frReport1.prepared());
    return true;
}

void TfrmSetPrt::Button2Click()
{
    qm::designReport(m_template, ADOQuery4);
}

void TfrmSetPrt::Button3Click()
{
    reject();
}

void TfrmSetPrt::Button4Click()
{
    if (!loadAndPrepare())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"打印"_s);
    // Cancelling the print dialog prints nothing and shows no message.
    if (qm::services().showModal(&dialog) != QDialog::Accepted)
        return;
    if (!frReport1.print(printer))
        qm::showReportFailure(frReport1);
}
