#include "core/data/DataSet.h"
#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesignView.h"
#include "core/ui/designer/ReportDesigner.h"
#include "tests/core/ListGridSample.h"
#include "tests/core/ReportSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestHome.h"
#include "ui_ReportDesigner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::MsgAnswer;
using qm::ReportDesigner;
using qm::test::ScopedServices;

namespace {

QStringList itemsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class DesignerTest : public ::testing::Test {
protected:
    DesignerTest()
    {
        designer.setRows(qm::test::sampleReceiptRows());
        for (const auto& [n, v] : qm::test::sampleReceiptVariables())
            designer.setVariable(n, v);
        designer.openTemplate(u"chkreport.frf"_s);
    }

    // What the preview shows: the texts of its first page.
    QStringList previewTexts() const
    {
        QStringList out;
        const auto& pages = designer.ui->PreviewPane->report().pages;
        if (!pages.isEmpty()) {
            for (const qm::PreparedItem& item : pages.first().items)
                out << item.text;
        }
        return out;
    }

    qm::test::TestHome home;
    ScopedServices ui;
    ReportDesigner designer;
};

// The designer opens the shipped receipt (the shop has none of its own yet), previews it
// over the window's rows, and lists the fields and variables a text can use.
TEST_F(DesignerTest, ShowsSourcePreviewFieldsAndVariables)
{
    EXPECT_EQ(designer.windowTitle(), u"报表设计 - report/chkreport.frf"_s);
    EXPECT_EQ(designer.source().toUtf8(), qm::readReportSource(u"chkreport.frf"_s));
    EXPECT_FALSE(designer.isModified());
    EXPECT_TRUE(designer.ui->MessageLabel->text().isEmpty());
    EXPECT_EQ(itemsOf(designer.ui->FieldList), qm::test::sampleReceiptRows().fields);
    const QStringList variables = itemsOf(designer.ui->VariableList);
    EXPECT_TRUE(variables.contains(u"dyDh"_s) && variables.contains(u"dyZl"_s) && variables.contains(u"PAGE#"_s));
    EXPECT_EQ(variables.count(u"dyDh"_s), 1);
    EXPECT_TRUE(previewTexts().contains(u"单号：20260501007"_s));
    EXPECT_TRUE(previewTexts().contains(u"修身牛仔裤"_s));
    EXPECT_EQ(designer.ui->PreviewPane->view()->pageCount(), 1);

    // On the source tab a double click puts the name at the cursor, in brackets.
    designer.ui->DesignTabs->setCurrentIndex(1);
    QTextCursor cursor = designer.ui->SourceEdit->textCursor();
    cursor.setPosition(designer.source().indexOf(u"欢迎光临"_s));
    designer.ui->SourceEdit->setTextCursor(cursor);
    QListWidgetItem* shopField = designer.ui->FieldList->findItems(u"操作员"_s, Qt::MatchExactly).first();
    Q_EMIT designer.ui->FieldList->itemDoubleClicked(shopField);
    EXPECT_TRUE(designer.source().contains(u"[操作员]欢迎光临"_s));
    EXPECT_TRUE(designer.isModified());
    EXPECT_TRUE(designer.windowTitle().endsWith(ReportDesigner::unsavedMark()));
    EXPECT_TRUE(designer.refreshPreview());
    EXPECT_TRUE(previewTexts().contains(u"店员甲欢迎光临"_s));
}

// An edit that breaks the template shows where in the message line and keeps the last
// good pages; saving it needs the person's yes. A good edit is saved under report/ in the
// data folder, where the program then reads it from.
TEST_F(DesignerTest, BrokenEditIsReportedAndAGoodOneIsSavedForTheProgram)
{
    const QString shipped = designer.source();
    const QStringList before = previewTexts();
    designer.ui->SourceEdit->setPlainText(QString(shipped).replace(u"\"title\": \"零售小票\","_s, u"\"title\": \"零售小票\""_s));
    EXPECT_FALSE(designer.refreshPreview());
    EXPECT_TRUE(designer.ui->MessageLabel->text().contains(u"chkreport.frf 第 3 行"_s))
        << designer.ui->MessageLabel->text().toStdString();
    EXPECT_TRUE(designer.ui->MessageLabel->text().contains(u"缺少逗号"_s));
    EXPECT_EQ(previewTexts(), before);

    ui.answerNext(MsgAnswer::No);
    EXPECT_FALSE(designer.save());
    EXPECT_FALSE(QFile::exists(home.file(u"report/chkreport.frf"_s)));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().endsWith(u"模板有错误，仍然保存吗？"_s));

    designer.ui->SourceEdit->setPlainText(QString(shipped).replace(u"欢迎光临"_s, u"岚禾服饰"_s));
    EXPECT_TRUE(designer.refreshPreview());
    EXPECT_TRUE(designer.ui->MessageLabel->text().isEmpty());
    EXPECT_TRUE(previewTexts().contains(u"岚禾服饰"_s));
    EXPECT_TRUE(designer.save());
    EXPECT_FALSE(designer.isModified());
    EXPECT_EQ(readFile(home.file(u"report/chkreport.frf"_s)), designer.source());

    qm::Report report;
    ASSERT_TRUE(report.loadTemplate(u"chkreport.frf"_s));
    EXPECT_EQ(report.fileName(), home.file(u"report/chkreport.frf"_s));
    report.setRows(qm::test::sampleReceiptRows());
    ASSERT_TRUE(report.prepare());
    bool found = false;
    for (const qm::PreparedItem& item : report.prepared().pages.first().items)
        found = found || item.text == u"岚禾服饰"_s;
    EXPECT_TRUE(found);
}

// Closing with unsaved changes asks first: cancel stays, no closes without writing.
TEST_F(DesignerTest, ClosingWithChangesAsksToSave)
{
    designer.show();
    designer.ui->SourceEdit->appendPlainText(u" "_s);
    ui.answerNext(MsgAnswer::Cancel);
    designer.ui->CloseBtn->click();
    EXPECT_TRUE(designer.isVisible());
    EXPECT_EQ(ui.messages(), QStringList{u"报表模板已修改，是否保存？"_s});
    EXPECT_EQ(ui.shown().last().buttons, qm::MsgButtons::YesNoCancel);

    ui.answerNext(MsgAnswer::No);
    designer.close();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_FALSE(QFile::exists(home.file(u"report/chkreport.frf"_s)));

    // Unchanged, it closes without a question.
    ui.clear();
    designer.openTemplate(u"chkreport.frf"_s);
    designer.show();
    designer.ui->CloseBtn->click();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The receipt in the designer, on a wide screen.
TEST_F(DesignerTest, ShowsTheReceiptBesideItsSource)
{
    designer.resize(1280, 760);
    designer.show();
    QApplication::processEvents();
    designer.ui->PreviewPane->view()->setZoomMode(QPrintPreviewWidget::FitToWidth);
    QApplication::processEvents();
    EXPECT_TRUE(designer.ui->MessageLabel->text().isEmpty());
    qm::test::expectFitsSmallScreen(&designer);
}

// The design buttons show the designer modally on the named template.
TEST_F(DesignerTest, DesignButtonShowsTheDesignerModally)
{
    ui.onModal([](QObject* o) {
        auto* d = qobject_cast<ReportDesigner*>(o);
        EXPECT_NE(d, nullptr);
        EXPECT_EQ(d->templateName(), u"sellcunrep.frf"_s);
        EXPECT_EQ(d->source().toUtf8(), qm::readReportSource(u"sellcunrep.frf"_s));
        EXPECT_TRUE(itemsOf(d->ui->VariableList).contains(u"dyDh"_s));
        return 0;
    });
    qm::designReport(u"sellcunrep.frf"_s, nullptr, {{u"dyDh"_s, u"1"_s}});
    EXPECT_EQ(ui.shown().first().text, u"qm::ReportDesigner"_s);
}

// Every shipped template opens without a fault, also when the window hands its data over
// after the template (the member lists do) and when its list has not been queried yet
// (the member and recharge queries at their first showing): the template's own names
// stand for the fields then, and rows that come later fill the preview.
TEST(DesignerOnShippedTemplates, OpensWithoutAFaultWhateverTheDataHasDone)
{
    qm::test::TestHome home;
    ScopedServices ui;
    const QStringList names = QDir(u":/report"_s).entryList({u"*.frf"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 7);
    qm::DataSet notQueried;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ReportDesigner designer;
        designer.openTemplate(name);
        designer.setDataSet(&notQueried);
        EXPECT_EQ(designer.ui->MessageLabel->text(), QString());
        EXPECT_EQ(designer.ui->PreviewPane->report().pages.size(), 1);
        EXPECT_TRUE(designer.ui->DesignView->isEnabled());

        // a row of the fields the template takes from the data
        qm::ReportRows rows;
        rows.fields = itemsOf(designer.ui->FieldList);
        EXPECT_FALSE(rows.fields.isEmpty());
        rows.rows = {QVariantList(rows.fields.size(), QVariant(u"8"_s))};
        designer.setRows(rows);
        EXPECT_EQ(designer.ui->MessageLabel->text(), QString());
        ASSERT_FALSE(designer.ui->PreviewPane->report().pages.isEmpty());
        EXPECT_FALSE(designer.ui->PreviewPane->report().pages.first().items.isEmpty());
    }

    // what is listed to be dragged: the fields, not the built-in values or the sums
    ReportDesigner members;
    members.openTemplate(u"cusmanrep.frf"_s);
    members.setDataSet(&notQueried);
    const QStringList fields = itemsOf(members.ui->FieldList);
    EXPECT_TRUE(fields.contains(u"卡号"_s) && fields.contains(u"押金"_s)) << fields.join(u' ').toStdString();
    EXPECT_FALSE(fields.contains(u"PAGE#"_s) || fields.contains(u"SUM(押金)"_s));
}

// Data handed over after the template fills the preview with its rows.
TEST(DesignerOnShippedTemplates, DataHandedOverLateFillsThePreview)
{
    qm::test::TestHome home;
    ScopedServices ui;
    qm::test::ListGridSample sample;
    const auto goods = sample.open(u"select [服装编码],[服装名称],[库存总量],[销售价格],[所属部门],"
                                   "'岚禾' as [品牌],'上衣' as [商品类型] from [货品] order by [qm_key]"_s);
    ReportDesigner designer;
    designer.openTemplate(u"sellcunrep.frf"_s);
    designer.setDataSet(goods.get());
    EXPECT_EQ(designer.ui->MessageLabel->text(), QString());
    QStringList texts;
    for (const qm::PreparedItem& item : designer.ui->PreviewPane->report().pages.value(0).items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(u"羊毛衫"_s)) << texts.join(u' ').toStdString();
}

// A save says where it wrote; the title marks changes not saved until then.
TEST_F(DesignerTest, SaveSaysWhereAndTheTitleMarksUnsavedChanges)
{
    designer.ui->SourceEdit->setPlainText(designer.source().replace(u"欢迎光临"_s, u"岚禾服饰"_s));
    EXPECT_EQ(designer.windowTitle(), u"报表设计 - report/chkreport.frf"_s + ReportDesigner::unsavedMark());
    EXPECT_TRUE(designer.save());
    EXPECT_EQ(designer.windowTitle(), u"报表设计 - report/chkreport.frf"_s);
    EXPECT_EQ(designer.ui->MessageLabel->text(), u"已保存："_s + QDir::toNativeSeparators(home.file(u"report/chkreport.frf"_s)));
    EXPECT_TRUE(ui.messages().isEmpty());

    // a step in the design marks the title again and the note goes
    designer.ui->DesignView->setSelection({0, 0});
    designer.DeleteAct->trigger();
    EXPECT_TRUE(designer.windowTitle().endsWith(ReportDesigner::unsavedMark()));
    EXPECT_EQ(designer.ui->MessageLabel->text(), QString());
}

} // namespace
