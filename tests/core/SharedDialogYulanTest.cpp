/*
 * Tests the print preview dialog TfrmYulan as opened by showReportPreview. Each test loads a
 * qm::Report, gives it rows, scripts the modal preview through the ScopedServices onModal handler,
 * and then checks the dialog's state or the messages that were recorded. An onModal call nested
 * inside a handler answers the dialogs the preview itself opens, such as page set-up or the print
 * dialog. Tests that print send the preview's printer to a PDF in a temporary directory, so the
 * result can be read back from that file. A report that cannot be prepared must show exactly one
 * error message and open no modal at all.
 */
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
    // Codes are padded to three digits: i=7 gives "A007" and i=30 gives "A030". The third column
    // is a double, so the stock column holds numbers rather than text.
    qm::ReportRows rows{{u"服装编码"_s, u"服装名称"_s, u"库存总量"_s}, {}};
    for (int i = 1; i <= 30; ++i)
        rows.rows << QVariantList{u"A%1"_s.arg(i, 3, 10, QChar(u'0')), u"商品%1"_s.arg(i), double(i)};
    return rows;
}

// Every modal is answered and every message recorded through ui; home is built fresh for each test
// along with it.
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
    // A QPointer clears itself when the dialog is deleted, so the check after showReportPreview
    // can prove the preview was freed.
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
        // Preview pages are numbered from 1, so after LastBtn the current page equals pageCount.
        // At least three pages are needed to tell First, Prev, Next and Last apart.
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
        // The menu is hidden again so that the actions below are triggered without the open popup
        // in the way.
        EXPECT_TRUE(d->ZoomMenu->isVisible());
        d->ZoomMenu->hide();
        QStringList captions;
        for (QAction* a : d->ZoomMenu->actions())
            captions << (a->isSeparator() ? u"-"_s : a->text());
        EXPECT_EQ(captions.join(u' '), u"200% 150% 100% 75% 50% 25% 10% - 一页 双页"_s);
        const QList<int> percents{200, 150, 100, 75, 50, 25, 10};
        EXPECT_EQ(d->ZoomActions.size(), percents.size());
        // Bounding the index by both sizes keeps the loop inside ZoomActions even if the size
        // check above has already failed.
        for (int i = 0; i < percents.size() && i < d->ZoomActions.size(); ++i) {
            d->ZoomActions[i]->trigger();
            EXPECT_NEAR(d->zoomPercent(), percents[i], 0.01);
        }
        // Two pages switches the view to facing pages and fits them into the view; the zoom mode
        // is checked with it.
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
        // The last thing recorded is the page set-up dialog, recorded under its class name.
        EXPECT_EQ(ui.shown().last().text, u"QPageSetupDialog"_s);

        d->ui->ExitBtn->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    // True from showReportPreview plus a null frmYulan means the global form pointer was reset
    // after this one showing.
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
        // The preview's own printer is redirected to a PDF file, so whatever it prints can be read
        // back here.
        QPrinter* printer = d->ui->frPreview1->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        ui.onModal([](QObject* dialog) {
            EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
            return 0;   // cancelled: nothing printed
        });
        d->ui->PrintBtn->click();
        // After a cancelled print dialog no PDF may exist.
        EXPECT_FALSE(QFile::exists(pdf));
        // This answer accepts the print dialog, so the second click prints to the PDF.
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
    // The PDF page tree's /Count must equal the number of prepared pages, e.g. "/Count 3" for
    // three pages.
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
        // The 203 dpi try runs first and must leave no file. If the 300 dpi print came first, the
        // file would already exist and the refusal could not be seen.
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
    // Only the refusal at 203 dpi produces a message; the print at 300 dpi adds none.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(u"条码“JK2026SPRING-RED-XL-01”在 203 dpi 的打印机上，宽 35.0 毫米"_s))
        << ui.messages().first().toStdString();
}

// A report that cannot be prepared says so in the shop's words: what did not print and
// what to do; the template engine's account of where the fault lies goes to the details.
// A template that is not there is told as such. No preview opens.
TEST_F(PreviewTest, UnpreparedReportShowsTheMessageInstead)
{
    // Builds a template with one data band holding one barcode item that prints the field 名称. The
    // width w is passed as text, so "40" and "5" give a wide box and a narrow one.
    const auto barcode = [](const char* symbology, const char* w) {
        return QByteArray(R"({"bands": [{"type": "data", "height": 20, "items": [
            {"type": "barcode", "x": 0, "y": 0, "w": )") + w + R"(, "h": 20, "text": "[名称]", "symbology": ")"
               + symbology + R"("}]}]})";
    };
    const struct {
        const char* what;
        QByteArray source;   // empty: no template of that name anywhere
        QString name;
        QString value;       // of the field 名称
        double dpi;
        QString message;
        QString detail;      // a part of the details
    } cases[] = {
        {"a text names what the data does not hold",
         R"({"bands": [{"type": "title", "height": 5, "items": [
            {"type": "text", "x": 0, "y": 0, "w": 20, "h": 5, "text": "[店名]"}]}]})",
         u"chkreport.frf"_s, u"衬衫"_s, 0, u"报表模板 chkreport.frf 有错误，没有打印。请用“报表设计”改正它。"_s,
         u"报表模板 chkreport.frf，第1个区段（title）的第1个项目：没有名为“店名”的字段或变量"_s},
        {"a text that is no template", R"({"bands": [)", u"cusmanrep.frf"_s, u"衬衫"_s, 0,
         u"报表模板 cusmanrep.frf 有错误，没有打印。请用“报表设计”改正它。"_s, u"cusmanrep.frf"_s},
        {"a barcode that cannot be encoded", barcode("ean13", "40"), u"code.frf"_s, u"衬衫"_s, 0,
         u"条码“衬衫”不能打印：EAN-13 条码只能是数字。报表 code.frf 没有打印。"_s, u"第1个区段（data）"_s},
        {"a barcode too long for its box on this printer", barcode("code128", "5"), u"code.frf"_s,
         u"JK2026SPRING-RED-XL-01"_s, 203,
         u"条码“JK2026SPRING-RED-XL-01”太长，这台打印机印不下，报表 code.frf 没有打印。请用“报表设计”把条码放宽。"_s,
         u"宽 5.0 毫米的位置放不下这么长的条码"_s},
        {"no template of that name", {}, u"nosuch.frf"_s, u"衬衫"_s, 0, u"找不到报表模板 report/nosuch.frf"_s, {}},
    };
    // SCOPED_TRACE labels failures with the case, and ui.clear() makes each case start with no
    // recorded messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        qm::Report report;
        // An empty source loads the template by name; this is how the missing-template case
        // reaches its "找不到" message.
        if (c.source.isEmpty())
            report.loadTemplate(c.name);
        else
            report.loadFromText(c.source, c.name);
        report.setRows({{u"名称"_s}, {{c.value}}});
        report.setResolution(c.dpi);
        EXPECT_FALSE(showReportPreview(report));
        ASSERT_EQ(ui.messages().size(), 1);
        // With exactly one message recorded, the first shown entry is that message, and its text,
        // icon and details are checked.
        const auto& shown = ui.shown().first();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.icon, qm::MsgIcon::Error);
        EXPECT_TRUE(shown.detail.contains(c.detail)) << shown.detail.toStdString();
        // Every string contains the empty string, so an empty expected detail needs this extra
        // check that the details really are empty.
        if (c.detail.isEmpty()) {
            EXPECT_TRUE(shown.detail.isEmpty()) << shown.detail.toStdString();
        }
        // No modal of any kind may appear, which shows that the preview never opened.
        for (const auto& s : ui.shown())
            EXPECT_NE(s.kind, u"modal"_s);
    }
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
        // Resizing and processing events lets the layout settle before the zoom, the page check
        // and the screenshot.
        d->resize(760, 720);
        QApplication::processEvents();
        // Index 1 is 150% by the menu order checked in the first test: 200, 150, 100 and so on.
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
