#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesignDocument.h"
#include "core/ui/designer/ReportDesignView.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/designer/ReportPageDlg.h"
#include "core/ui/designer/ReportPropertyPanel.h"
#include "tests/core/ListGridSample.h"
#include "tests/core/ReportSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestHome.h"
#include "ui_ReportPageDlg.h"
#include "ui_ReportDesigner.h"
#include "tests/support/GoldenFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::BandKind;
using qm::ReportDesigner;
using qm::ReportItemKind;
using qm::ReportTemplate;
using qm::test::ScopedServices;

namespace {

ReportTemplate parsedFile(const QString& path)
{
    QString error;
    const auto t = qm::parseReportTemplate(qm::test::readFile(path), path, &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    return t.value_or(ReportTemplate{});
}

// The pages as paper at 4 dots a millimetre.
QList<QImage> paintedPages(const qm::PreparedReport& report)
{
    QList<QImage> out;
    for (const qm::PreparedPage& page : report.pages) {
        QImage image(QSize(qRound(page.size.width() * 4), qRound(page.size.height() * 4)), QImage::Format_RGB32);
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        image.fill(Qt::white);
        QPainter painter(&image);
        qm::paintReportPage(painter, page);
        painter.end();
        out << image;
    }
    return out;
}

class DesignViewTest : public ::testing::Test {
protected:
    void open(const QString& name)
    {
        designer.setRows(qm::test::sampleReceiptRows());
        for (const auto& [n, v] : qm::test::sampleReceiptVariables())
            designer.setVariable(n, v);
        designer.openTemplate(name);
        designer.resize(1000, 700);
        designer.show();
        QApplication::processEvents();
        view = designer.ui->DesignView;
        scroll = designer.findChild<QScrollArea*>(u"DesignScroll"_s);
        start = doc().reportTemplate();
    }

    const qm::ReportDesignDocument& doc() const { return *designer.document(); }
    const qm::ReportItem& item(int band, int i) const { return doc().reportTemplate().bands.at(band).items.at(i); }

    // A place on the page (mm) in the view's pixels, scrolled into sight first.
    QPoint at(const QPointF& mm)
    {
        const QPointF p = view->toPixels(mm);
        scroll->ensureVisible(int(p.x()), int(p.y()), 80, 80);
        QApplication::processEvents();
        return p.toPoint();
    }
    QPoint centre(int band, int i) { return at(doc().itemRect(band, i).center()); }
    QPoint by(const QPoint& from, double dxMm, double dyMm) const
    {
        return from + QPointF(dxMm * view->scale(), dyMm * view->scale()).toPoint();
    }
    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    void click(const QPoint& p) { QTest::mouseClick(view, Qt::LeftButton, {}, p); }
    // The band's lower edge, grabbed left of the page where no item and no band name is.
    QPoint bandEdge(int band)
    {
        for (const qm::DesignBandPlace& place : doc().bandPlaces()) {
            if (place.band == band)
                return QPoint(int(view->toPixels(QPointF(0, 0)).x()) - 3, at(QPointF(0, place.rect.bottom())).y());
        }
        return {};
    }

    // Saves and reads the file back: what the program will print from.
    ReportTemplate saved()
    {
        EXPECT_TRUE(designer.save());
        return parsedFile(home.file(u"report/"_s + designer.templateName()));
    }

    qm::test::TestHome home;
    ScopedServices ui;
    ReportDesigner designer;
    qm::ReportDesignView* view = nullptr;
    QScrollArea* scroll = nullptr;
    ReportTemplate start;
};

// The mouse moves an item by its body, sizes it by its grip and sets a band's height by
// its lower edge, each on whole millimetres; a click without moving changes nothing.
TEST_F(DesignViewTest, MouseMovesSizesAndSetsBandHeights)
{
    open(u"chkreport.frf"_s);
    const int title = 0, data = 1;
    ReportTemplate expected = start;

    // "收银：[dySy]" at 0,15 27x4: right 5 mm and down 2 mm
    drag(centre(title, 3), by(centre(title, 3), 5.3, 2.3));
    EXPECT_EQ(view->selection(), (qm::DesignSelection{title, 3}));
    expected.bands[title].items[3].x = 5;
    expected.bands[title].items[3].y = 17;
    EXPECT_EQ(doc().reportTemplate(), expected);

    // "[打折价:0.00]" at 41,4.5 13x4 in the data band: picked, then narrowed by its grip
    click(centre(data, 4));
    const QPoint grip = view->sizeGrip().center().toPoint();
    drag(grip, by(grip, -3.2, 1.2));
    expected.bands[data].items[4].w = 10;
    expected.bands[data].items[4].h = 5;
    EXPECT_EQ(doc().reportTemplate(), expected);

    // the title band 4 mm taller
    drag(bandEdge(title), by(bandEdge(title), 0, 4.2));
    EXPECT_EQ(view->selection(), (qm::DesignSelection{title, -1}));
    expected.bands[title].height = 30;
    EXPECT_EQ(doc().reportTemplate(), expected);

    click(centre(data, 0));   // picked, not moved
    EXPECT_EQ(view->selection(), (qm::DesignSelection{data, 0}));
    EXPECT_EQ(doc().reportTemplate(), expected);
    EXPECT_EQ(designer.document()->undoStack()->count(), 3);

    // the keys of the design view: Del, then Ctrl+Z brings the item back, Ctrl+Y takes it again
    designer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&designer));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc().reportTemplate().bands.at(data).items.size(), start.bands.at(data).items.size() - 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().reportTemplate(), expected);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc().reportTemplate().bands.at(data).items.size(), start.bands.at(data).items.size() - 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(qm::test::readFile(home.file(u"report/chkreport.frf"_s)), qm::writeReportTemplate(expected));
}

// The tool bar adds each kind to the picked band, copies, re-stacks and deletes; undo
// takes every step back to the opened template and redo brings them all again.
TEST_F(DesignViewTest, ToolBarAddsCopiesRestacksDeletesUndoesAndRedoes)
{
    open(u"chkreport.frf"_s);
    const int summary = 2;
    QTemporaryDir outside;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(outside.filePath(u"logo.png"_s)));

    click(QPoint(10, at(QPointF(0, doc().bandPlaces().at(2).rect.center().y())).y()));
    ASSERT_EQ(view->selection(), (qm::DesignSelection{summary, -1}));
    const int before = int(start.bands.at(summary).items.size());
    designer.AddTextAct->trigger();
    EXPECT_EQ(view->selection(), (qm::DesignSelection{summary, before}));
    view->setSelection({summary, -1});
    designer.AddLineAct->trigger();
    view->setSelection({summary, -1});
    designer.AddRectAct->trigger();
    view->setSelection({summary, -1});
    designer.ui->FieldList->setCurrentRow(1);   // 产品货号
    designer.AddBarcodeAct->trigger();
    view->setSelection({summary, -1});
    ui.answerFile(outside.filePath(u"logo.png"_s));
    designer.AddPictureAct->trigger();
    view->setSelection({summary, -1});
    designer.ui->VariableList->setCurrentItem(designer.ui->VariableList->findItems(u"dyZl"_s, Qt::MatchExactly).first());
    designer.AddVariableAct->trigger();

    const QList<ReportItemKind> kinds{ReportItemKind::Text, ReportItemKind::Line, ReportItemKind::Frame,
                                      ReportItemKind::Barcode, ReportItemKind::Picture, ReportItemKind::Text};
    ASSERT_EQ(doc().reportTemplate().bands.at(summary).items.size(), before + kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(item(summary, before + i).kind, kinds.at(i)) << i;
    EXPECT_EQ(item(summary, before).text, u"文字"_s);
    EXPECT_EQ(item(summary, before + 3).text, u"[产品货号]"_s);
    EXPECT_EQ(item(summary, before + 4).text, u"logo.png"_s);   // copied into the data folder
    EXPECT_EQ(qm::test::readFile(home.file(u"logo.png"_s)), qm::test::readFile(outside.filePath(u"logo.png"_s)));
    EXPECT_EQ(item(summary, before + 5).text, u"[dyZl]"_s);

    // copy the text, send the copy down under the line, delete the rectangle
    view->setSelection({summary, before});
    designer.CopyAct->trigger();
    const int copy = before + int(kinds.size());
    EXPECT_EQ(view->selection(), (qm::DesignSelection{summary, copy}));
    EXPECT_EQ(item(summary, copy).x, item(summary, before).x + 2);
    for (int i = 0; i < 6; ++i)
        designer.LowerAct->trigger();
    EXPECT_EQ(view->selection(), (qm::DesignSelection{summary, before}));
    designer.RaiseAct->trigger();
    EXPECT_EQ(view->selection(), (qm::DesignSelection{summary, before + 1}));
    view->setSelection({summary, before + 3});
    EXPECT_EQ(item(summary, before + 3).kind, ReportItemKind::Frame);
    designer.DeleteAct->trigger();
    EXPECT_FALSE(designer.DeleteAct->isEnabled());

    // another logo of the same name: copied beside the first, which stays as it was
    view->setSelection({summary, before + 4});
    QImage other(20, 20, QImage::Format_RGB32);
    other.fill(Qt::blue);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(other.save(elsewhere.filePath(u"logo.png"_s)));
    ui.answerFile(elsewhere.filePath(u"logo.png"_s));
    designer.ui->PropertyPanel->FileBtn->click();
    designer.ui->PropertyPanel->KeepAspectCheck->setChecked(false);
    EXPECT_EQ(item(summary, before + 4).text, u"logo(2).png"_s);
    EXPECT_FALSE(item(summary, before + 4).keepAspect);
    EXPECT_EQ(designer.ui->PropertyPanel->FileEdit->text(), u"logo(2).png"_s);
    EXPECT_EQ(qm::test::readFile(home.file(u"logo.png"_s)), qm::test::readFile(outside.filePath(u"logo.png"_s)));
    EXPECT_EQ(qm::test::readFile(home.file(u"logo(2).png"_s)), qm::test::readFile(elsewhere.filePath(u"logo.png"_s)));

    const ReportTemplate end = doc().reportTemplate();
    const QList<ReportItemKind> stacked{ReportItemKind::Text, ReportItemKind::Text, ReportItemKind::Line,
                                        ReportItemKind::Barcode, ReportItemKind::Picture, ReportItemKind::Text};
    for (int i = 0; i < stacked.size(); ++i)
        EXPECT_EQ(end.bands.at(summary).items.at(before + i).kind, stacked.at(i)) << i;
    EXPECT_EQ(end.bands.at(summary).items.at(before + 1).x, 2);   // the copy, raised over the original

    while (designer.UndoAct->isEnabled())
        designer.UndoAct->trigger();
    EXPECT_EQ(doc().reportTemplate(), start);
    EXPECT_EQ(designer.source().toUtf8(), qm::readReportSource(u"chkreport.frf"_s));
    while (designer.RedoAct->isEnabled())
        designer.RedoAct->trigger();
    EXPECT_EQ(doc().reportTemplate(), end);
    EXPECT_EQ(saved(), end);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

// The property panel edits the picked item or band; a font property set there becomes
// the item's own, so it is written and kept when the default font changes.
TEST_F(DesignViewTest, PropertyPanelEditsItemsAndBands)
{
    open(u"chkreport.frf"_s);
    const int title = 0, summary = 2;
    qm::ReportPropertyPanel* panel = designer.ui->PropertyPanel;
    ReportTemplate expected = start;

    click(centre(title, 1));   // 单号：[dyDh]
    EXPECT_TRUE(panel->TextEdit->isVisible());
    EXPECT_FALSE(panel->StyleCombo->isVisible());
    EXPECT_FALSE(panel->BandHeightEdit->isVisible());
    EXPECT_EQ(panel->TextEdit->text(), u"单号：[dyDh]"_s);
    panel->XEdit->setValue(2.5);
    panel->WEdit->setValue(40);
    panel->TextEdit->setText(u"小票号：[dyDh]"_s);
    Q_EMIT panel->TextEdit->editingFinished();
    panel->FontEdit->setText(u"黑体"_s);
    Q_EMIT panel->FontEdit->editingFinished();
    panel->SizeEdit->setValue(10);
    panel->BoldCheck->setChecked(true);
    panel->AlignCombo->setCurrentIndex(2);
    panel->VAlignCombo->setCurrentIndex(1);
    panel->WrapCheck->setChecked(true);
    panel->BorderCheck->setChecked(true);
    panel->LineWidthEdit->setValue(0.5);
    qm::ReportItem& number = expected.bands[title].items[1];
    number.x = 2.5;
    number.w = 40;
    number.text = u"小票号：[dyDh]"_s;
    number.font = {u"黑体"_s, 10, true, false};
    number.ownFont = qm::FontFamily | qm::FontSize | qm::FontBold;
    number.align = qm::ReportAlign::Right;
    number.valign = qm::ReportVAlign::Middle;
    number.wrap = number.border = true;
    number.penWidth = 0.5;
    EXPECT_EQ(doc().reportTemplate(), expected);

    click(centre(title, 5));   // the dashed line
    EXPECT_TRUE(panel->StyleCombo->isVisible());
    EXPECT_FALSE(panel->TextEdit->isVisible());
    panel->StyleCombo->setCurrentIndex(2);
    expected.bands[title].items[5].penStyle = qm::ReportPenStyle::Dot;
    panel->WEdit->setValue(0);   // a line of no length: refused, the panel shows what is kept
    EXPECT_EQ(panel->WEdit->value(), 54);
    EXPECT_TRUE(designer.ui->MessageLabel->text().contains(u"要大于 0"_s)) << designer.ui->MessageLabel->text().toStdString();

    const int barcode = int(start.bands.at(summary).items.size()) - 1;
    click(centre(summary, barcode));
    EXPECT_TRUE(panel->SymbologyCombo->isVisible());
    panel->SymbologyCombo->setCurrentIndex(3);
    panel->ShowTextCheck->setChecked(true);
    expected.bands[summary].items[barcode].symbology = qm::BarcodeSymbology::QrCode;
    expected.bands[summary].items[barcode].showText = true;

    // a band: its height, and a kind the template already has is refused
    click(QPoint(10, at(QPointF(0, doc().bandPlaces().at(2).rect.center().y())).y()));
    EXPECT_TRUE(panel->BandHeightEdit->isVisible());
    EXPECT_FALSE(panel->XEdit->isVisible());
    panel->BandHeightEdit->setValue(55);
    expected.bands[summary].height = 55;
    panel->BandKindCombo->setCurrentIndex(int(BandKind::Title));
    EXPECT_EQ(ui.messages(), QStringList{u"报表里已经有一个“标题”区段，每种区段只能有一个"_s});
    EXPECT_EQ(panel->BandKindCombo->currentIndex(), int(BandKind::Summary));
    panel->BandKindCombo->setCurrentIndex(int(BandKind::PageFooter));
    expected.bands[summary].kind = BandKind::PageFooter;
    EXPECT_EQ(doc().reportTemplate(), expected);

    const ReportTemplate back = saved();
    EXPECT_EQ(back, expected);
    // the receipt's default font grows; the number keeps its own size and face
    ReportTemplate grown = back;
    grown.font.size = 12;
    grown.inheritFont();
    EXPECT_EQ(grown.bands.at(title).items.at(1).font, (qm::ReportFontSpec{u"黑体"_s, 10, true, false}));
    EXPECT_EQ(grown.bands.at(title).items.at(2).font.size, 12);
}

// Page settings: the label width shown follows the paper, margins, labels across and gap;
// the label height is the data band's. Cancel changes nothing; a roll drops the paper.
TEST_F(DesignViewTest, PageDialogSetsPaperMarginsLabelsAndRoll)
{
    open(u"code.frf"_s);
    ReportTemplate expected = start;

    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<qm::ReportPageDlg*>(o);
        EXPECT_NE(d, nullptr);
        if (!d)
            return 0;
        EXPECT_EQ(d->ui->PaperCombo->currentText(), u"A4"_s);
        EXPECT_FALSE(d->ui->WidthEdit->isEnabled());
        EXPECT_EQ(d->ui->LabelSizeLabel->text(), u"每张标签宽 64.00 毫米，高 34.5 毫米（数据区段的高度）"_s);
        d->ui->ColumnsEdit->setValue(4);
        d->ui->GapEdit->setValue(3);
        d->ui->MarginLeftEdit->setValue(5);
        d->ui->MarginRightEdit->setValue(5);
        EXPECT_EQ(d->ui->LabelSizeLabel->text(), u"每张标签宽 47.75 毫米，高 34.5 毫米（数据区段的高度）"_s);
        return int(QDialog::Rejected);
    });
    designer.PageAct->trigger();
    EXPECT_EQ(doc().reportTemplate(), start);

    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<qm::ReportPageDlg*>(o);
        d->ui->PaperCombo->setCurrentText(u"A5"_s);
        d->ui->LandscapeCheck->setChecked(true);
        EXPECT_EQ(d->ui->WidthEdit->value(), 210);
        EXPECT_EQ(d->ui->HeightEdit->value(), 148);
        d->ui->ColumnsEdit->setValue(4);
        d->ui->GapEdit->setValue(3);
        d->ui->MarginLeftEdit->setValue(5);
        d->ui->MarginRightEdit->setValue(5);
        d->ui->OkBtn->click();
        return d->result();
    });
    designer.PageAct->trigger();
    expected.page.paper = u"A5"_s;
    expected.page.landscape = true;
    expected.page.width = 210;
    expected.page.height = 148;
    expected.page.columns = 4;
    expected.page.columnGap = 3;
    expected.page.margins = QMarginsF(5, 10, 5, 10);
    EXPECT_EQ(doc().reportTemplate(), expected);
    EXPECT_EQ(saved(), expected);

    // A page the labels do not fit is refused in the reader's words.
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<qm::ReportPageDlg*>(o);
        d->ui->MarginLeftEdit->setValue(110);
        d->ui->MarginRightEdit->setValue(110);
        EXPECT_EQ(d->ui->LabelSizeLabel->text(), u"页边距和间隔太大，标签已没有宽度"_s);
        return int(QDialog::Accepted);
    });
    designer.PageAct->trigger();
    EXPECT_EQ(doc().reportTemplate(), expected);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(u"页边距"_s)) << ui.messages().first().toStdString();

    // a 60 mm roll: no paper, height 0
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<qm::ReportPageDlg*>(o);
        d->ui->RollCheck->setChecked(true);
        EXPECT_EQ(d->ui->PaperCombo->currentText(), u"自定义"_s);
        EXPECT_FALSE(d->ui->HeightEdit->isEnabled());
        d->ui->WidthEdit->setValue(60);
        d->ui->ColumnsEdit->setValue(1);
        d->ui->GapEdit->setValue(0);
        d->ui->MarginLeftEdit->setValue(2);
        d->ui->MarginRightEdit->setValue(2);
        return int(QDialog::Accepted);
    });
    designer.PageAct->trigger();
    const ReportTemplate roll = saved();
    EXPECT_EQ(roll.page.paper, QString());
    EXPECT_TRUE(roll.page.isRoll());
    EXPECT_EQ(roll.page.width, 60);
    EXPECT_EQ(roll.page.columns, 1);
    EXPECT_EQ(roll, doc().reportTemplate());
}

// Names from the lists dropped on a band become "[名称]" texts where they fell; a variable
// the window fills that the template lacks is declared with an empty default, a field or
// a built-in value is not.
TEST_F(DesignViewTest, DroppedNamesBecomeTextsAndNewVariablesAreDeclared)
{
    designer.setVariable(u"dyShop"_s, u"岚禾服饰"_s);
    open(u"chkreport.frf"_s);
    const int summary = 2;
    const QRectF band = doc().bandPlaces().at(2).rect;
    const auto drop = [&](const QString& text, const QPointF& mm) {
        QMimeData mime;
        mime.setText(text);
        const QPoint p = at(mm);
        QDragEnterEvent enter(p, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(view, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(p), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(view, &event);
    };
    const int before = int(start.bands.at(summary).items.size());
    drop(u"[dyShop]"_s, band.topLeft() + QPointF(10.2, 44.1));
    drop(u"[操作员]"_s, band.topLeft() + QPointF(3, 2));
    drop(u"[PAGE#]"_s, band.topLeft() + QPointF(30, 2));

    const ReportTemplate t = saved();
    ASSERT_EQ(t.bands.at(summary).items.size(), before + 3);
    const qm::ReportItem& shop = t.bands.at(summary).items.at(before);
    EXPECT_EQ(shop.text, u"[dyShop]"_s);
    EXPECT_EQ(QPointF(shop.x, shop.y), QPointF(10, 44));
    EXPECT_EQ(shop.font, t.font);
    EXPECT_EQ(t.bands.at(summary).items.at(before + 1).text, u"[操作员]"_s);
    EXPECT_EQ(t.variables.size(), start.variables.size() + 1);
    EXPECT_EQ(t.variables.last(), (QPair<QString, QString>{u"dyShop"_s, {}}));

    // the preview fills it from the window
    designer.ui->RefreshBtn->click();
    bool shown = false;
    for (const qm::PreparedItem& p : designer.ui->PreviewPane->report().pages.first().items)
        shown = shown || p.text == u"岚禾服饰"_s;
    EXPECT_TRUE(shown);
}

// Text typed on the source tab reaches the design once it reads; a fault is shown and the
// design stays on the last good text; undo then rewrites the text in the written form.
TEST_F(DesignViewTest, SourceEditsReachTheDesignOnlyWhenTheyRead)
{
    open(u"chkreport.frf"_s);
    designer.ui->DesignTabs->setCurrentIndex(1);
    const QString shipped = designer.source();
    designer.ui->SourceEdit->setPlainText(QString(shipped).replace(u"\"height\": 26"_s, u"\"height\": x26"_s));
    EXPECT_FALSE(designer.refreshPreview());
    EXPECT_FALSE(designer.ui->MessageLabel->text().isEmpty());
    EXPECT_EQ(doc().reportTemplate(), start);
    // the design only shows until the text reads, so no step can write over the typing
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(designer.ToolBar->isEnabled());

    // typed and straight away back to the design: the text is read first
    designer.ui->SourceEdit->setPlainText(QString(shipped).replace(u"\"height\": 26"_s, u"\"height\": 27"_s));
    designer.ui->DesignTabs->setCurrentIndex(0);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(doc().reportTemplate().bands.at(0).height, 27);
    designer.ui->DesignTabs->setCurrentIndex(1);

    designer.ui->SourceEdit->setPlainText(QString(shipped).replace(u"\"height\": 26"_s, u"\"height\":   28"_s));
    EXPECT_TRUE(designer.refreshPreview());
    EXPECT_EQ(doc().reportTemplate().bands.at(0).height, 28);
    EXPECT_TRUE(designer.source().contains(u"\"height\":   28"_s));   // the text stays as typed
    designer.UndoAct->trigger();
    EXPECT_EQ(doc().reportTemplate().bands.at(0).height, 27);
    designer.UndoAct->trigger();
    EXPECT_EQ(doc().reportTemplate(), start);
    EXPECT_EQ(designer.source(), shipped);
}

// The golden round trip: every shipped template opened, changed, changed back and saved
// is the same bytes; one edited in the design view saves a text that reads as the design,
// and its pages paint as the designer's preview painted them.
TEST_F(DesignViewTest, RoundTripKeepsBytesAndPaintsAsThePreview)
{
    for (const QString& name : {u"chkreport.frf"_s, u"chkreportpf.frf"_s, u"code.frf"_s, u"new_code.frf"_s,
                                u"cusmanrep.frf"_s, u"cuschongrep.frf"_s, u"sellcunrep.frf"_s}) {
        SCOPED_TRACE(name.toStdString());
        ReportDesigner d;
        d.openTemplate(name);
        const ReportTemplate t = d.document()->reportTemplate();
        ASSERT_FALSE(t.bands.isEmpty());
        d.document()->setBandHeight(0, t.bands.first().height - 1);
        d.UndoAct->trigger();
        EXPECT_TRUE(d.isModified());
        ASSERT_TRUE(d.save());
        EXPECT_EQ(qm::test::readFile(home.file(u"report/"_s + name)), qm::readReportSource(name));
        EXPECT_EQ(qm::test::readFile(home.file(u"report/"_s + name)), qm::test::readFile(qm::shippedReportPath(name)));
    }

    open(u"chkreport.frf"_s);
    drag(centre(0, 0), by(centre(0, 0), 0, 1.3));   // the shop line down 1 mm
    click(centre(1, 0));
    designer.ui->PropertyPanel->BoldCheck->setChecked(true);
    designer.ui->RefreshBtn->click();
    const ReportTemplate design = doc().reportTemplate();
    const ReportTemplate back = saved();
    EXPECT_EQ(back, design);

    qm::Report printed;
    ASSERT_TRUE(printed.loadTemplate(u"chkreport.frf"_s));
    printed.setRows(qm::test::sampleReceiptRows());
    for (const auto& [n, v] : qm::test::sampleReceiptVariables())
        printed.setVariable(n, v);
    ASSERT_TRUE(printed.prepare()) << printed.errorString().toStdString();
    const QList<QImage> pages = paintedPages(printed.prepared());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages, paintedPages(designer.ui->PreviewPane->report()));
    EXPECT_NE(pages, [&] {
        qm::Report original;
        original.loadFromText(qm::writeReportTemplate(start));
        original.setRows(qm::test::sampleReceiptRows());
        for (const auto& [n, v] : qm::test::sampleReceiptVariables())
            original.setVariable(n, v);
        original.prepare();
        return paintedPages(original.prepared());
    }());
}

// The designer on the receipt and on the label sheet over a few goods
// (ReportDesigner.png and ReportDesigner-code.png when asked); it fits the small screen.
TEST_F(DesignViewTest, ShowsTheReceiptAndTheLabelSheet)
{
    open(u"chkreport.frf"_s);
    click(centre(0, 0));
    EXPECT_TRUE(designer.ui->MessageLabel->text().isEmpty());
    qm::test::expectFitsSmallScreen(&designer);
    qm::test::saveScreenshot(&designer, u"ReportDesigner"_s);

    ReportDesigner labels;
    qm::ReportRows goods;
    goods.fields = {u"服装编码"_s, u"服装名称"_s, u"销售价格"_s, u"颜色名"_s, u"尺码名"_s, u"品牌"_s};
    goods.rows = {{u"A1001"_s, u"纯棉圆领T恤"_s, 89.0, u"白"_s, u"L"_s, u"岚禾"_s},
                  {u"B2002"_s, u"修身牛仔裤"_s, 199.0, u"蓝"_s, u"30"_s, u"岚禾"_s},
                  {u"C3003"_s, u"运动袜"_s, 15.0, u"黑"_s, u"均码"_s, u"岚禾"_s}};
    labels.setRows(goods);
    labels.openTemplate(u"code.frf"_s);
    labels.resize(1000, 700);
    labels.show();
    QApplication::processEvents();
    labels.ui->DesignView->setSelection({0, 5});   // the barcode
    EXPECT_TRUE(labels.ui->PropertyPanel->SymbologyCombo->isVisible());
    EXPECT_TRUE(labels.ui->MessageLabel->text().isEmpty()) << labels.ui->MessageLabel->text().toStdString();
    EXPECT_EQ(labels.ui->PreviewPane->report().pages.first().items.size(), 3 * 6);
    qm::test::expectFitsSmallScreen(&labels);
    qm::test::saveScreenshot(&labels, u"ReportDesigner-code"_s);
}

// Bands lower than a line of text (the member list's page header, data, summary and
// footer at the scale of an A4 page) keep their names apart; a name pushed below the one
// before still picks its own band.
TEST_F(DesignViewTest, BandNamesNeverCoverEachOther)
{
    open(u"cusmanrep.frf"_s);
    const QList<qm::DesignBandPlace> places = doc().bandPlaces();
    const QList<QRectF> names = view->bandCaptionRects();
    ASSERT_EQ(names.size(), places.size());
    ASSERT_GE(names.size(), 5);
    int pushed = -1;
    for (int p = 0; p < names.size(); ++p) {
        SCOPED_TRACE(p);
        const QRectF band = view->toPixels(places.at(p).rect);
        EXPECT_GE(names.at(p).top(), band.top());
        EXPECT_GE(names.at(p).height(), view->fontMetrics().height());
        if (p > 0) {
            EXPECT_GE(names.at(p).top(), names.at(p - 1).bottom());
        }
        if (names.at(p).top() > band.top())
            pushed = p;
    }
    ASSERT_GE(pushed, 0) << "no band of this template is lower than its name";
    click(names.at(pushed).center().toPoint());
    EXPECT_EQ(view->selection(), (qm::DesignSelection{places.at(pushed).band, -1}));
}

// The page settings window on its own: it fits the small screen (ReportPageDlg.png).
TEST(ReportPageDlg, ShowsTheLabelSheetsPage)
{
    qm::test::TestHome home;
    qm::ReportDesignDocument doc;
    doc.reset(*qm::parseReportTemplate(qm::readReportSource(u"code.frf"_s), {}, nullptr));
    qm::ReportPageDlg dlg;
    dlg.setPage(doc.reportTemplate().page, 34.5);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.page(), doc.reportTemplate().page);
    qm::test::expectFitsSmallScreen(&dlg);
    qm::test::saveScreenshot(&dlg, u"ReportPageDlg"_s);
}

} // namespace
