#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/platform/Forms.h"
#include "core/platform/ListGrid.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/SelectBasicDlg.h"
#include "stock/ui/SellCunIfDlg.h"
#include "tests/stock/StockSamples.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestHome.h"
#include "tests/support/Screenshot.h"
#include "ui_TfrmSelectBasic.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::MatrixMode;
using qm::test::ScopedServices;

namespace {

// Two goods types; three stock items: a jacket with colours and sizes and a picture, a
// shirt whose picture file is missing, trousers without a matrix.
class GoodsPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto t = std::make_unique<qm::test::TestDatabase>(qm::Engine::Sqlite);
        dm = std::make_unique<TDataModule1>();
        dm->useConnection(t->release());
        ui.clear();
        qm::loginSession().OperatorName = u"店员甲"_s;

        qm::Database& db = qm::db();
        db.exec(u"insert into [商品类型] ([类别名称],[代码]) values ('上衣','01'),('裤子','02')"_s);
        qm::test::addSizeSet(db, u"童装"_s, {u"110"_s, u"120"_s});
        jacket = qm::test::addStockItem(db, u"A01"_s, MatrixMode::ColourAndSize, u"童装"_s, 8);
        shirt = qm::test::addStockItem(db, u"A02"_s, MatrixMode::SizeOnly, u"童装"_s, 2);
        trousers = qm::test::addStockItem(db, u"B01"_s, MatrixMode::NoMatrix, QString(), 5);
        qm::test::addColourRow(db, jacket, u"红"_s, {{1, 5}, {2, 1}});
        qm::test::addColourRow(db, jacket, u"蓝"_s, {{2, 2}});
        qm::test::addColourRow(db, shirt, u"无"_s, {{1, 2}});
        db.exec(u"update [销售库存] set [商品类型]='上衣',[图片]='a01.png' where [ID]=?"_s, {jacket});
        db.exec(u"update [销售库存] set [商品类型]='上衣',[图片]='gone.png' where [ID]=?"_s, {shirt});
        db.exec(u"update [销售库存] set [商品类型]='裤子' where [ID]=?"_s, {trousers});

        QDir().mkpath(home.file(u"photo"_s));
        QImage picture(40, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(home.file(u"photo/a01.png"_s)));
    }
    void TearDown() override
    {
        qm::destroyAllForms();
    }

    // The picker as the purchase entry shows it for a typed code.
    bool pick(const QString& typed, std::function<void(TfrmSelectBasic*)> person)
    {
        TfrmSelectBasic* d = qm::ensureForm(frmSelectBasic);
        d->SqlText = qm::SqlCondition().andContains(u"[服装编码]", typed);
        ui.onModal([person](QObject* o) {
            auto* w = qobject_cast<TfrmSelectBasic*>(o);
            person(w);
            return w->result();
        });
        qm::services().showModal(d);
        return d->Accepted;
    }

    static QStringList codes(const TfrmSelectBasic* d)
    {
        QStringList out;
        const int column = d->ui->DBGridEh1->snapshot().titles.indexOf(u"产品编码"_s);
        for (const QStringList& row : d->ui->DBGridEh1->snapshot().rows)
            out << row.value(column);
        return out;
    }

    qm::test::TestHome home;
    std::unique_ptr<TDataModule1> dm;
    ScopedServices ui;
    qint64 jacket = 0, shirt = 0, trousers = 0;
};

TEST_F(GoodsPickerTest, ListsTheMatchesAndHandsBackTheChosenItem)
{
    const bool accepted = pick(u"A0"_s, [&](TfrmSelectBasic* d) {
        EXPECT_EQ(d->windowTitle(), u"选择商品"_s);
        EXPECT_EQ(codes(d), (QStringList{u"A01"_s, u"A02"_s}));
        EXPECT_EQ(d->ui->DBGridEh1->snapshot().titles.mid(0, 6),
                  (QStringList{u"所属部门"_s, u"库存总量"_s, u"产品编码"_s, u"条形码"_s, u"产品名称"_s, u"产品类型"_s}));
        EXPECT_EQ(d->ui->DBGridEh1->footerText(1), u"10"_s);   // stock summed
        EXPECT_EQ(d->ui->DBGridEh1->footerText(2), u"2"_s);    // rows counted

        // The tree: every goods type under the root, expanded.
        ASSERT_EQ(d->ui->TreeView1->topLevelItemCount(), 1);
        QTreeWidgetItem* root = d->ui->TreeView1->topLevelItem(0);
        EXPECT_EQ(root->text(0), u"产品类型"_s);
        EXPECT_TRUE(root->isExpanded());
        ASSERT_EQ(root->childCount(), 2);
        EXPECT_EQ(root->child(1)->text(0), u"裤子"_s);

        // The jacket: its picture and its colours under the labels of its size set.
        EXPECT_FALSE(d->ui->Image1->isHidden());
        EXPECT_FALSE(d->ui->Panel5->isHidden());
        EXPECT_EQ(d->ui->Panel5->model()->rowCount(), 2);
        EXPECT_FALSE(d->ui->Panel5->grid()->isColumnHidden(0));

        // The shirt: its picture file is gone, so "此处为图片" shows; no colour column.
        expectFitsSmallScreen(d);
        qm::test::saveScreenshot(d, u"TfrmSelectBasic"_s);
        // the size the person gave the picker stays from row to row
        d->resize(1200, 690);
        d->ADOQuery1->setRecNo(1);
        EXPECT_EQ(d->size(), QSize(1200, 690));
        EXPECT_TRUE(d->ui->Image1->isHidden());
        EXPECT_TRUE(d->ui->Panel5->grid()->isColumnHidden(0));
        d->ui->BitBtn1->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(frmSelectBasic->GoodsId, shirt);

    // A double click on a row chooses it too.
    EXPECT_TRUE(pick(u"A0"_s, [](TfrmSelectBasic* d) {
        const QRect cell = d->ui->DBGridEh1->view()->visualRect(d->ui->DBGridEh1->model()->index(0, 0));
        QTest::mouseClick(d->ui->DBGridEh1->view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->ui->DBGridEh1->view()->viewport(), Qt::LeftButton, {}, cell.center());
    }));
    EXPECT_EQ(frmSelectBasic->GoodsId, jacket);

    // 取消 after that pick returns false.
    EXPECT_FALSE(pick(u"A0"_s, [](TfrmSelectBasic* d) { d->ui->BitBtn2->click(); }));
}

// Nothing matches: 选中 does nothing; the matrix is empty. What was typed is matched as
// the characters it is.
TEST_F(GoodsPickerTest, EmptyListGivesNothingAndTypedTextIsOnlyEverAValue)
{
    for (const QString& typed : {u"Z9"_s, u"A0' or '1'='1"_s, u"%"_s, u"_01"_s}) {
        const bool accepted = pick(typed, [&](TfrmSelectBasic* d) {
            EXPECT_TRUE(codes(d).isEmpty()) << typed.toStdString();
            EXPECT_EQ(d->ui->Panel5->model()->rowCount(), 0);
            d->ui->BitBtn1->click();
            EXPECT_TRUE(d->isVisible());
            d->ui->BitBtn2->click();
        });
        EXPECT_FALSE(accepted) << typed.toStdString();
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

// A goods type clicked in the tree lists that type's items; goods without a matrix
// show no matrix panel.
TEST_F(GoodsPickerTest, TreeClickListsAGoodsType)
{
    pick(u"A01"_s, [](TfrmSelectBasic* d) {
        QTreeWidgetItem* trousers = d->ui->TreeView1->topLevelItem(0)->child(1);
        d->ui->TreeView1->setCurrentItem(trousers);
        Q_EMIT d->ui->TreeView1->itemClicked(trousers, 0);
        EXPECT_EQ(codes(d), QStringList{u"B01"_s});
        EXPECT_TRUE(d->ui->Panel5->isHidden());

        QTreeWidgetItem* tops = d->ui->TreeView1->topLevelItem(0)->child(0);
        Q_EMIT d->ui->TreeView1->itemClicked(tops, 0);
        EXPECT_EQ(codes(d), (QStringList{u"A01"_s, u"A02"_s}));
        EXPECT_FALSE(d->ui->Panel5->isHidden());

        Q_EMIT d->ui->TreeView1->itemClicked(d->ui->TreeView1->topLevelItem(0), 0);
        EXPECT_TRUE(codes(d).isEmpty());   // the root's own caption is no type
        d->ui->BitBtn2->click();
    });
}

// 高级查询: the stock query dialog's statement replaces the list when it is accepted;
// turned back, the list stays.
TEST_F(GoodsPickerTest, AdvancedQueryReplacesTheList)
{
    const bool accepted = pick(u"A0"_s, [this](TfrmSelectBasic* d) {
        ui.onModal([](QObject* o) {
            auto* q = qobject_cast<TfrmSellCunIf*>(o);
            EXPECT_NE(q, nullptr);
            q->Accepted = false;
            return 0;
        });
        d->ui->BitBtn3->click();
        EXPECT_EQ(codes(d), (QStringList{u"A01"_s, u"A02"_s}));

        ui.onModal([](QObject* o) {
            auto* q = qobject_cast<TfrmSellCunIf*>(o);
            q->WhereText = qm::SqlCondition().andEquals(u"[商品类型]", u"裤子"_s);
            q->SqlText = {u"select * from [销售库存]"_s + q->WhereText.whereClause(), q->WhereText.values()};
            q->Accepted = true;
            return int(QDialog::Accepted);
        });
        d->ui->BitBtn3->click();
        EXPECT_EQ(codes(d), QStringList{u"B01"_s});
        d->ui->BitBtn1->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(frmSelectBasic->GoodsId, trousers);
}

} // namespace
