#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/dialogs/yulandlg.h"
#include "tests/core/ListGridSample.h"
#include "tests/core/ReportSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestHome.h"
#include "ui_TfrmYulan.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::ScopedServices;

namespace {

QString goldenTemplate(const QString& name)
{
    return QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR)).filePath(u"core/golden/report/"_s + name + u"/template.frf"_s);
}

// A list of 30 rows: several pages.
qm::ReportRows manyRows()
{
    qm::ReportRows rows{{u"服装编码"_s, u"服装名称"_s, u"库存总量"_s}, {}};
    for (int i = 1; i <= 30; ++i)
        rows.rows << QVariantList{u"A%1"_s.arg(i, 3, 10, QChar(u'0')), u"商品%1"_s.arg(i), double(i)};
    return rows;
}

class PreviewTest : public ::testing::Test {
protected:
    ScopedServices ui;
    qm::test::TestHome home;
};

// The preview is made for one showing and freed after; its buttons turn the pages and
// zoom as their captions say.
TEST_F(PreviewTest, TurnsPagesZoomsAndIsFreedAfterUse)
{
    qm::Report report;
    ASSERT_TRUE(report.loadFromFile(goldenTemplate(u"list"_s)));
    report.setRows(manyRows());
    QPointer<TfrmYulan> shown;
    ui.onModal([this, &shown](QObject* o) {
        auto* d = qobject_cast<TfrmYulan*>(o);
        shown = d;
        EXPECT_EQ(frmYulan, d);
        EXPECT_EQ(d->windowTitle(), u"打印预览"_s);
        EXPECT_EQ(d->ui->PgSetupBtn->toolTip(), u"设置打印机"_s);
        EXPECT_EQ(d->ui->PrintBtn->toolTip(), u"开始打印"_s);
        for (QPushButton* hidden : {d->ui->OpenBtn, d->ui->SaveBtn, d->ui->FindBtn})
            EXPECT_FALSE(hidden->isVisible()) << hidden->text().toStdString();
        EXPECT_EQ(d->ui->SaveBtn->toolTip(), u"保存报表到文本文件｜网页文件｜ＥＸＣＥＬ"_s);

        QPrintPreviewWidget* view = d->ui->frPreview1->view();
        const int pages = view->pageCount();
        EXPECT_EQ(pages, d->ui->frPreview1->report().pages.size());
        EXPECT_GE(pages, 3);
        d->ui->LastBtn->click();
        EXPECT_EQ(view->currentPage(), pages);
        d->ui->NextBtn->click();
        EXPECT_EQ(view->currentPage(), pages);   // no page after the last
        d->ui->PrevBtn->click();
        EXPECT_EQ(view->currentPage(), pages - 1);
        d->ui->FirstBtn->click();
        EXPECT_EQ(view->currentPage(), 1);
        d->ui->PrevBtn->click();
        EXPECT_EQ(view->currentPage(), 1);

        // "100%" drops the zoom menu down under itself.
        d->ui->ZoomBtn->click();
        EXPECT_TRUE(d->ZoomMenu->isVisible());
        d->ZoomMenu->hide();
        QStringList captions;
        for (QAction* a : d->ZoomMenu->actions())
            captions << (a->isSeparator() ? u"-"_s : a->text());
        EXPECT_EQ(captions.join(u' '), u"200% 150% 100% 75% 50% 25% 10% - 一页 双页"_s);
        const QList<int> percents{200, 150, 100, 75, 50, 25, 10};
        EXPECT_EQ(d->ZoomActions.size(), percents.size());
        for (int i = 0; i < percents.size() && i < d->ZoomActions.size(); ++i) {
            d->ZoomActions[i]->trigger();
            EXPECT_NEAR(d->zoomPercent(), percents[i], 0.01);
        }
        d->TwoPagesAction->trigger();
        EXPECT_EQ(view->viewMode(), QPrintPreviewWidget::FacingPagesView);
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitInView);
        d->OnePageAction->trigger();
        EXPECT_EQ(view->viewMode(), QPrintPreviewWidget::SinglePageView);
        d->ui->PageWidthBtn->click();
        EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitToWidth);

        // 设置: the page set-up of the preview's printer.
        ui.onModal([](QObject* dialog) {
            EXPECT_NE(qobject_cast<QPageSetupDialog*>(dialog), nullptr);
            return 0;
        });
        d->ui->PgSetupBtn->click();
        EXPECT_EQ(ui.shown().last().text, u"QPageSetupDialog"_s);

        d->ui->ExitBtn->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    EXPECT_TRUE(showReportPreview(report));
    EXPECT_EQ(frmYulan, nullptr);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// 打印 asks the print dialog first and prints the prepared pages when it is accepted.
TEST_F(PreviewTest, PrintButtonPrintsThroughThePrintDialog)
{
    qm::Report report;
    ASSERT_TRUE(report.loadFromFile(goldenTemplate(u"list"_s)));
    report.setRows(manyRows());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"preview.pdf"_s);
    ui.onModal([this, &pdf](QObject* o) {
        auto* d = qobject_cast<TfrmYulan*>(o);
        QPrinter* printer = d->ui->frPreview1->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        ui.onModal([](QObject* dialog) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
            return 0;   // cancelled: nothing printed
        });
        d->ui->PrintBtn->click();
        EXPECT_FALSE(QFile::exists(pdf));
        ui.onModal([](QObject*) { return int(QDialog::Accepted); });
        d->ui->PrintBtn->click();
        d->ui->ExitBtn->click();
        return d->result();
    });
    ASSERT_TRUE(showReportPreview(report));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains(u"/Count %1"_s.arg(report.prepared().pages.size()).toLatin1()));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A label whose barcode the printer chosen in the print dialog cannot print (its dots too
// coarse for the code's bars) is refused there, before anything is printed.
TEST_F(PreviewTest, PrintingRefusesABarcodeTooFineForThePrinterChosen)
{
    qm::Report report;
    ASSERT_TRUE(report.loadTemplate(u"new_code.frf"_s));
    report.setRows({{u"产品编码"_s, u"产品名称"_s, u"单位"_s, u"单价"_s, u"颜色"_s, u"尺码"_s},
                    {{u"JK2026SPRING-RED-XL-01"_s, u"夹克"_s, u"童趣"_s, 150.0, u"01"_s, u"11"_s}}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"labels.pdf"_s);
    ui.onModal([this, &pdf](QObject* o) {
        auto* d = qobject_cast<TfrmYulan*>(o);
        QPrinter* printer = d->ui->frPreview1->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        for (const int dpi : {203, 300}) {
            ui.onModal([dpi](QObject* dialog) {
                qobject_cast<QPrintDialog*>(dialog)->printer()->setResolution(dpi);
                return int(QDialog::Accepted);
            });
            d->ui->PrintBtn->click();
            EXPECT_EQ(QFile::exists(pdf), dpi == 300) << dpi;
        }
        d->ui->ExitBtn->click();
        return d->result();
    });
    ASSERT_TRUE(showReportPreview(report));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(u"条码“JK2026SPRING-RED-XL-01”在 203 dpi 的打印机上，宽 35.0 毫米"_s))
        << ui.messages().first().toStdString();
}

// A template that cannot be prepared shows its message; no preview opens.
TEST_F(PreviewTest, UnpreparedReportShowsTheMessageInstead)
{
    qm::Report report;
    ASSERT_TRUE(report.loadFromText(R"({"bands": [{"type": "title", "height": 5, "items": [
        {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "[店名]"}]}]})",
                                    u"chkreport.frf"_s));
    EXPECT_FALSE(showReportPreview(report));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(u"没有名为“店名”的字段或变量"_s));
    EXPECT_EQ(ui.shown().first().icon, qm::MsgIcon::Error);
    for (const auto& s : ui.shown())
        EXPECT_NE(s.kind, u"modal"_s);
}

// The retail receipt as the POS previews it (saved as TfrmYulan.png when asked).
TEST_F(PreviewTest, ShowsTheShippedReceipt)
{
    qm::Report report;
    ASSERT_TRUE(report.loadTemplate(u"chkreport.frf"_s));
    report.setRows(qm::test::sampleReceiptRows());
    for (const auto& [n, v] : qm::test::sampleReceiptVariables())
        report.setVariable(n, v);
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<TfrmYulan*>(o);
        d->resize(760, 720);
        QApplication::processEvents();
        d->ZoomActions[1]->trigger();   // 150%
        d->ui->FirstBtn->click();
        QApplication::processEvents();
        EXPECT_EQ(d->ui->frPreview1->view()->pageCount(), 1);
        qm::test::expectFitsSmallScreen(d);
        qm::test::saveScreenshot(d, u"TfrmYulan"_s);
        d->ui->ExitBtn->click();
        return d->result();
    });
    EXPECT_TRUE(showReportPreview(report)) << ui.messages().join(u'\n').toStdString();
}

} // namespace
