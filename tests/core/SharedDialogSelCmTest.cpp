#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dictionaries/SetAreaDlg.h"
#include "core/ui/dialogs/selCmDlg.h"
#include "tests/core/ListGridSample.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmSelCm.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::ScopedServices;

namespace {

class SizeSetPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto t = std::make_unique<qm::test::TestDatabase>(qm::Engine::Sqlite);
        dm = std::make_unique<TDataModule1>();
        dm->useConnection(t->release());
        ui.clear();
    }
    void TearDown() override { qm::destroyAllForms(); }

    static void addSet(const QString& name, const QStringList& labels)
    {
        QString cols = u"[尺码名称]"_s;
        QVariantList values{name};
        for (int i = 0; i < labels.size(); ++i) {
            cols += u",["_s + qm::sizeSlotColumn(i + 1) + u']';
            values << labels.at(i);
        }
        qm::db().exec(u"insert into [服装尺码] ("_s + cols + u") values ("_s + qm::placeholders(values.size()) + u')',
                      values);
    }

    // The picker shown as the purchase entry's "更换尺码" shows it.
    bool pick(std::function<void(TfrmSelCm*)> person)
    {
        qm::ensureForm(frmSelCm);
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmSelCm*>(o);
            person(d);
            return d->result();
        });
        qm::services().showModal(frmSelCm);
        return frmSelCm->Accepted;
    }

    static QStringList names(const TfrmSelCm* d)
    {
        QStringList out;
        for (const QStringList& row : d->ui->DBGrid1->snapshot().rows)
            out << row.first();
        return out;
    }

    std::unique_ptr<TDataModule1> dm;
    ScopedServices ui;
};

TEST_F(SizeSetPickerTest, ListsTheSetsButTheColourOnlyOneAndHandsBackTheChosenRow)
{
    // The database ships with the colour-only set "无".
    addSet(u"童装"_s, {u"110"_s, u"120"_s});
    addSet(u"成人"_s, {u"S"_s, u"M"_s, u"L"_s});
    const bool accepted = pick([](TfrmSelCm* d) {
        EXPECT_EQ(d->windowTitle(), u"选择尺码"_s);
        EXPECT_EQ(names(d), (QStringList{u"童装"_s, u"成人"_s}));
        EXPECT_EQ(d->ui->DBGrid1->snapshot().titles.mid(0, 4),
                  (QStringList{u"尺码名称"_s, u"尺码1"_s, u"尺码2"_s, u"尺码3"_s}));
        EXPECT_EQ(d->ui->DBGrid1->snapshot().rows.at(1).mid(1, 3), (QStringList{u"S"_s, u"M"_s, u"L"_s}));
        d->query()->setRecNo(1);
        qm::test::expectFitsSmallScreen(d);
        qm::test::saveScreenshot(d, u"TfrmSelCm"_s);
        d->ui->BitBtn1->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(frmSelCm->SizeSetName(), u"成人"_s);
    EXPECT_EQ(frmSelCm->query()->fieldByName(qm::sizeSlotColumn(3)).asString(), u"L"_s);

    // A double click chooses too; 取消 and the close box after it return false.
    EXPECT_TRUE(pick([](TfrmSelCm* d) {
        const QRect cell = d->ui->DBGrid1->view()->visualRect(d->ui->DBGrid1->view()->model()->index(0, 0));
        QTest::mouseClick(d->ui->DBGrid1->view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->ui->DBGrid1->view()->viewport(), Qt::LeftButton, {}, cell.center());
    }));
    EXPECT_EQ(frmSelCm->SizeSetName(), u"童装"_s);
    EXPECT_FALSE(pick([](TfrmSelCm* d) { d->ui->BitBtn2->click(); }));
    EXPECT_FALSE(pick([](TfrmSelCm* d) { d->close(); }));
}

// With no size set there is nothing to take: 选中 does nothing and the caller is not
// told a set was chosen (it would read the labels of a row that is not there).
TEST_F(SizeSetPickerTest, EmptyListIsNotAccepted)
{
    const bool accepted = pick([](TfrmSelCm* d) {
        EXPECT_TRUE(names(d).isEmpty());
        d->ui->BitBtn1->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->Accepted);
        d->ui->BitBtn2->click();
    });
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(frmSelCm->SizeSetName().isEmpty());
}

// 添加尺码: a set added in the size-set dictionary is listed at once, and the current
// row goes back to the first set. The caller's own query is the one shown and reopened.
TEST_F(SizeSetPickerTest, AddSizeShowsANewSetAtOnceInTheCallersQuery)
{
    addSet(u"童装"_s, {u"110"_s});
    addSet(u"成人"_s, {u"S"_s});
    qm::DataSet callers;
    callers.setSql(TfrmSelCm::sizeSetSql());
    callers.open();
    qm::ensureForm(frmSelCm)->SizeSets = &callers;

    const bool accepted = pick([this](TfrmSelCm* d) {
        EXPECT_EQ(d->query(), d->SizeSets.data());
        EXPECT_EQ(d->ui->DBGrid1->dataSet(), d->SizeSets.data());
        d->query()->setRecNo(1);
        ui.onModal([](QObject* o) {
            EXPECT_NE(qobject_cast<TfrmSetArea*>(o), nullptr);
            addSet(u"鞋码"_s, {u"38"_s, u"39"_s});   // what the person adds there
            return 0;
        });
        d->ui->BitBtn3->click();
        EXPECT_EQ(names(d), (QStringList{u"童装"_s, u"成人"_s, u"鞋码"_s}));
        EXPECT_EQ(d->query()->recNo(), 0);
        d->query()->setRecNo(2);
        d->ui->BitBtn1->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(callers.fieldByName(u"尺码名称"_s).asString(), u"鞋码"_s);
    QStringList modals;
    for (const auto& shown : ui.shown())
        modals << shown.kind + u' ' + shown.text;
    EXPECT_EQ(modals, (QStringList{u"modal TfrmSelCm"_s, u"modal TfrmSetArea"_s})) << modals.join(u", "_s).toStdString();
}

} // namespace
