#include "core/data/DataSet.h"
#include "core/platform/SkinEngine.h"
#include "core/ui/dialogs/selCmDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "stock/PurchaseSave.h"
#include "stock/SizeEntry.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "stock/ui/PurchaseOpeners.h"
#include "stock/ui/SelectBasicDlg.h"
#include "tests/stock/PurchaseWindowFixture.h"
#include "tests/support/AnotherDeskAtTheQuestion.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/StockItem.h"
#include "tests/support/TableRow.h"
#include "tests/support/ModelChecker.h"
#include "ui_TfrmSelectBasic.h"
#include "ui_TfrmSelCm.h"
#include "ui_TfrmAddEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using qm::test::expectFitsSmallScreen;
using qm::MatrixMode;
using qm::MsgAnswer;
using qm::MsgIcon;

namespace {

const QString kBoth = qm::matrixModeText(MatrixMode::ColourAndSize);
const QString kColours = qm::matrixModeText(MatrixMode::ColourOnly);
const QString kSizes = qm::matrixModeText(MatrixMode::SizeOnly);
const QString kNone = qm::matrixModeText(MatrixMode::NoMatrix);

class AddEditDlgTest : public qm::test::PurchaseWindowTest {
protected:
    // The entry shown as the main menu shows it, but left open for the test to play.
    TfrmAddEdit* entry()
    {
        TfrmAddEdit* dlg = qm::ensureForm(frmAddEdit);
        dlg->hide();   // every show is a fresh entry
        dlg->show();
        return dlg;
    }

    // The person fills in a new goods: code, name, type, department, brand, supplier,
    // unit, season, a sale price and the mode.
    void fillGoods(TfrmAddEdit* dlg, const QString& mode, const QString& code = u"J0001"_s)
    {
        dlg->ui->DBEdit1->setText(code);
        dlg->ui->DBEdit2->setText(u"童装夹克"_s);
        choose(dlg->ui->DBComboBox10, u"外套"_s);
        choose(dlg->ui->DBComboBox2, u"总店"_s);
        choose(dlg->ui->DBComboBox7, u"小鹿"_s);
        choose(dlg->ui->DBComboBox11, u"件"_s);
        choose(dlg->ui->DBComboBox13, u"冬季"_s);
        dlg->ui->DBEdit8->setText(u"100"_s);
        choose(dlg->ui->DBComboBox5, u"华南制衣"_s);   // discount 0.6: price 60.00
        choose(dlg->ui->DBComboBox1, mode);
    }

    void type(TfrmAddEdit* dlg, int row, int column, const QString& text)
    {
        qm::PurchaseEntryModel* m = dlg->entryModel();
        ASSERT_TRUE(m->setData(m->index(row, column), text)) << text.toStdString();
    }

    QStringList visibleSizeTitles(TfrmAddEdit* dlg)
    {
        QStringList out;
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            if (!dlg->ui->DBGridEh2->isColumnHidden(slot))
                out << dlg->entryModel()->headerData(slot, Qt::Horizontal).toString();
        return out;
    }
};

TEST_F(AddEditDlgTest, TheMenuOpensAFreshEntryOnTheDefaultSizeSet)
{
    qm::registerPurchaseOpeners();
    // work rows left from before: the clerk's go, another user's stay
    qm::BuildSizeTitleRow(db(), qm::test::kClerk, {});
    qm::ColourRow old;
    old.colour = u"红"_s;
    qm::writeEntryRows(db(), qm::test::kClerk, {old});
    qm::writeEntryRows(db(), u"别人"_s, {old});

    for (const bool isReturn : {false, true}) {
        ui.onModal([&](QObject* o) {
            auto* dlg = qobject_cast<TfrmAddEdit*>(o);
            EXPECT_EQ(dlg->ui->Panel2->isVisible(), !isReturn);
            EXPECT_EQ(dlg->ui->Panel3->isVisible(), isReturn);
            EXPECT_EQ(dlg->ui->dxDBDateEdit1->date(), QDate(2026, 12, 14));
            const QList<QPair<QLineEdit*, QString>> defaults = {
                {dlg->ui->DBEdit6, u"0"_s}, {dlg->ui->DBEdit7, u"0"_s}, {dlg->ui->DBEdit5, u"1"_s}, {dlg->ui->DBEdit8, u"0"_s},
                {dlg->ui->DBEdit9, u"1"_s}, {dlg->ui->DBEdit10, u"1"_s}, {dlg->ui->DBEdit4, u"0"_s}, {dlg->ui->DBEdit11, u"0"_s}};
            for (const auto& [box, text] : defaults)
                EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
            EXPECT_EQ(dlg->ui->DBComboBox1->currentText(), QString());
            EXPECT_EQ(dlg->ui->DBComboBox6->currentText(), u"正常"_s);
            EXPECT_TRUE(dlg->ui->DBEdit6->isReadOnly());
            EXPECT_FALSE(dlg->ui->Panel1->isVisible());
            EXPECT_FALSE(dlg->ui->DBEdit3->isVisible());
            EXPECT_EQ(dlg->ui->DBComboBox2->count(), 2);
            EXPECT_EQ(dlg->ui->DBComboBox8->count(), 3);
            EXPECT_EQ(dlg->currentSizeSetName(), u"童装"_s);
            EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"110"_s, u"120"_s, u"130"_s, u"140"_s}));
            EXPECT_EQ(dlg->entryModel()->rowCount(), 0);
            expectFitsSmallScreen(dlg);
            if (!isReturn)
                saveScreenshot(dlg, u"TfrmAddEdit"_s);
            return 0;
        });
        ASSERT_TRUE(qm::runOpener(isReturn ? u"N66"_s : u"N80"_s));
        EXPECT_EQ(frmAddEdit->windowTitle(), isReturn ? u"采购退货登记"_s : u"采购进货登记"_s);
        EXPECT_EQ(count(u"尺码录入"_s, u"[操作员]=?"_s, {qm::test::kClerk}), 1);
        EXPECT_EQ(count(u"尺码录入详细"_s, u"[操作员]=?"_s, {qm::test::kClerk}), 0);
        EXPECT_EQ(count(u"尺码录入详细"_s, u"[操作员]='别人'"_s), 1);
    }
    // the register exists for the entry, unseen, with an empty list
    ASSERT_NE(frmBasciMan, nullptr);
    EXPECT_FALSE(frmBasciMan->isVisible());
    EXPECT_TRUE(frmBasciMan->ADOQuery1->isActive());
    EXPECT_TRUE(qm::SkinEngine::instance().isRegistered(frmAddEdit));
    EXPECT_EQ(ui.pendingAnswers(), 0);
    // closing without a save writes no purchase
    EXPECT_EQ(count(u"商品资料"_s), 0);
}

TEST_F(AddEditDlgTest, TheChecksComeInOrderAndStopTheSave)
{
    TfrmAddEdit* dlg = entry();
    struct Case {
        const char* name;
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    const QList<Case> cases = {
        {"no code", [&] { dlg->ui->DBEdit1->setText(u"  "_s); }, u"产品编码不能为空！"_s, dlg->ui->DBEdit1},
        {"no name", [&] { dlg->ui->DBEdit2->clear(); }, u"产品名称不能为空！"_s, dlg->ui->DBEdit2},
        {"no mode", [&] { dlg->ui->DBComboBox1->setCurrentIndex(-1); }, u"选择颜色尺码设置！"_s, dlg->ui->DBComboBox1},
        {"price not a number", [&] { dlg->ui->DBEdit7->setText(u"12元"_s); }, u"进货价格必须是数字！"_s, dlg->ui->DBEdit7},
        {"empty stock limit", [&] { dlg->ui->DBEdit9->clear(); }, u"库存上限必须是数字！"_s, dlg->ui->DBEdit9},
        {"quantity with an exponent", [&] { dlg->ui->DBEdit6->setText(u"1e308"_s); }, u"进货数量必须是数字！"_s, dlg->ui->DBEdit6},
        {"quantity beyond a line", [&] { dlg->ui->DBEdit6->setText(u"1000000"_s); },
         u"进货数量超出允许的范围，大小不能超过 999999！"_s, dlg->ui->DBEdit6},
        {"price beyond an amount box", [&] { dlg->ui->DBEdit8->setText(u"100000000"_s); },
         u"销售价格超出允许的范围，大小不能超过 99999999.99！"_s, dlg->ui->DBEdit8},
        // the purchase price is figured from the discount: below 0 it would be negative
        {"a discount below 0", [&] { dlg->ui->DBEdit5->setText(u"-0.5"_s); }, u"进货折扣不能小于0！"_s, dlg->ui->DBEdit5},
        {"a discount of -0", [&] { dlg->ui->DBEdit5->setText(u"-0"_s); }, u"进货折扣不能小于0！"_s, dlg->ui->DBEdit5},
        {"a supplier's discount below 0",
         [&] {
             db().exec(u"update [供应商] set [进货折扣]=-5 where [供应商名称]='北方服饰'"_s);
             choose(dlg->ui->DBComboBox5, u"北方服饰"_s);
         },
         u"进货折扣不能小于0！"_s, dlg->ui->DBEdit5},
    };
    for (const Case& c : cases) {
        fillGoods(dlg, kNone);
        dlg->ui->DBEdit6->setText(u"5"_s);
        c.change();
        ui.clear();
        dlg->ui->SpeedButton1->click();
        ASSERT_EQ(ui.shown().size(), 1) << c.name;
        EXPECT_EQ(ui.shown().first().kind, u"messageDlg"_s) << c.name;
        EXPECT_EQ(ui.shown().first().icon, MsgIcon::Warning) << c.name;
        EXPECT_EQ(ui.shown().first().text, c.message) << c.name;
        EXPECT_EQ(dlg->focusWidget(), c.focus) << c.name;
    }

    // a quantity of 0 asks first; No stops, and so does No to the last question
    fillGoods(dlg, kNone);
    dlg->ui->DBEdit9->setText(u"1"_s);
    dlg->ui->DBEdit6->setText(u"0"_s);
    ui.clear();
    ui.answerNext(MsgAnswer::No);
    dlg->ui->SpeedButton1->click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().kind, u"messageBox"_s);
    EXPECT_EQ(ui.shown().first().caption, u"提示"_s);
    EXPECT_TRUE(ui.shown().first().text.startsWith(u"进货数量为0！"_s));
    ui.clear();
    dlg->ui->DBEdit6->setText(u"5"_s);
    ui.answerNext(MsgAnswer::No);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(messages(), (QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s}));
    EXPECT_EQ(count(u"商品资料"_s), 0);
    EXPECT_EQ(count(u"销售库存"_s), 0);
    EXPECT_EQ(dlg->ui->DBEdit1->text(), u"J0001"_s);   // the entry stays as typed
}

TEST_F(AddEditDlgTest, NameCodesPricesAndTheBarcodeFillInWhileTyping)
{
    TfrmAddEdit* dlg = entry();
    dlg->ui->DBEdit2->setText(u"童装夹克"_s);
    EXPECT_EQ(dlg->ui->DBEdit3->text(), u"tzjk"_s);
    dlg->ui->DBEdit2->setText(u"A款童装"_s);
    EXPECT_EQ(dlg->ui->DBEdit3->text(), u"ktz"_s);

    // a name chosen gives its code, a code chosen gives its name
    choose(dlg->ui->DBComboBox10, u"外套"_s);
    EXPECT_EQ(dlg->ui->DBComboBox12->currentText(), u"W"_s);
    choose(dlg->ui->DBComboBox7, u"小鹿"_s);
    EXPECT_EQ(dlg->ui->DBComboBox14->currentText(), u"XL"_s);
    choose(dlg->ui->DBComboBox13, u"冬季"_s);
    EXPECT_EQ(dlg->ui->DBComboBox15->currentText(), u"4"_s);
    choose(dlg->ui->DBComboBox3, u"蓝"_s);
    EXPECT_EQ(dlg->ui->DBComboBox8->currentText(), u"02"_s);
    choose(dlg->ui->DBComboBox9, u"12"_s);
    EXPECT_EQ(dlg->ui->DBComboBox4->currentText(), u"M"_s);
    // a supplier gives its discount and so the purchase price
    dlg->ui->DBEdit8->setText(u"100"_s);
    choose(dlg->ui->DBComboBox5, u"北方服饰"_s);
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"0.75"_s);
    EXPECT_EQ(dlg->ui->DBEdit7->text(), u"75.00"_s);

    // the barcode: goods code, colour code, size code in layout order; F5 does the same
    dlg->ui->DBEdit1->setText(u"J0001"_s);
    dlg->Action2->trigger();
    EXPECT_EQ(dlg->ui->DBEdit13->text(), u"J00010212"_s);
    dlg->ui->DBEdit13->clear();
    dlg->ui->Button1->click();
    EXPECT_EQ(dlg->ui->DBEdit13->text(), u"J00010212"_s);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddEditDlgTest, DiscountAndPriceFollowEachOtherAndADiscountAboveOneIsRefused)
{
    TfrmAddEdit* dlg = entry();
    dlg->ui->DBEdit8->setText(u"100"_s);
    dlg->ui->DBEdit5->clear();
    QTest::keyClicks(dlg->ui->DBEdit5, u"0.9"_s);
    dlg->DBEdit5Exit();
    EXPECT_EQ(dlg->ui->DBEdit7->text(), u"90.00"_s);
    dlg->ui->DBEdit7->setText(u"80"_s);
    dlg->DBEdit7Exit();
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"0.80"_s);
    EXPECT_TRUE(messages().isEmpty());

    // numbers that are not: "0" in the computed box
    struct Case {
        QString sale, discount, price;
        QString priceFromDiscount, discountFromPrice;
    };
    const QList<Case> cases = {
        {u"abc"_s, u"0.5"_s, u"10"_s, u"0"_s, u"0"_s},
        {u"100"_s, u"x"_s, u"10"_s, u"0"_s, u"0.10"_s},
        {u"0"_s, u"0.5"_s, u"10"_s, u"0.00"_s, u"0"_s},   // no division by a sale price of 0
        // read as the save reads them: no exponents
        {u"1e3"_s, u"0.5"_s, u"10"_s, u"0"_s, u"0"_s},
        {u"100"_s, u"5e-1"_s, u"10"_s, u"0"_s, u"0.10"_s},
    };
    for (const Case& c : cases) {
        dlg->ui->DBEdit8->setText(c.sale);
        dlg->ui->DBEdit5->setText(c.discount);
        dlg->DBEdit5Exit();
        EXPECT_EQ(dlg->ui->DBEdit7->text(), c.priceFromDiscount) << c.sale.toStdString();
        dlg->ui->DBEdit7->setText(c.price);
        dlg->DBEdit7Exit();
        EXPECT_EQ(dlg->ui->DBEdit5->text(), c.discountFromPrice) << c.sale.toStdString();
    }

    // above 1 while typing: refused, back to 1; a text that is no number is let through
    dlg->ui->DBEdit5->clear();
    QTest::keyClicks(dlg->ui->DBEdit5, u"1.5"_s);
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"1"_s);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().text, u"进货折扣不能大于1"_s);
    EXPECT_EQ(ui.shown().first().caption, u"警告"_s);
    dlg->ui->DBEdit5->clear();
    QTest::keyClicks(dlg->ui->DBEdit5, u"abc"_s);
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"abc"_s);
    EXPECT_EQ(ui.shown().size(), 1);
}

TEST_F(AddEditDlgTest, AMatrixPurchaseIsSavedWithItsPendingGridEditsAndTheNextEntryStarts)
{
    TfrmAddEdit* dlg = entry();
    fillGoods(dlg, kBoth);
    dlg->ui->DBEdit13->setText(u"J0001"_s);
    dlg->ui->DBMemo1->setPlainText(u"首批"_s);
    ASSERT_EQ(dlg->entryModel()->rowCount(), 1);   // 插入新行 ran
    type(dlg, 0, 0, u"红"_s);
    type(dlg, 0, 1, u"2"_s);
    type(dlg, 0, 3, u"3"_s);
    dlg->ui->BitBtn1->click();   // 保存数据
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"5"_s);

    // a second colour, typed into a cell whose editor is still open when F3 is pressed
    dlg->ui->SpeedButton5->click();
    type(dlg, 1, 0, u"蓝"_s);
    const QModelIndex cell = dlg->entryModel()->index(1, 2);
    dlg->ui->DBGridEh2->setCurrentIndex(cell);
    dlg->ui->DBGridEh2->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(dlg->ui->DBGridEh2->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(u"4"_s);
    dlg->ui->CheckBox1->setChecked(true);
    ui.answerNext(MsgAnswer::Yes);
    dlg->Action1->trigger();
    EXPECT_EQ(messages(), (QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s}));

    const QVariant item = db().scalar(u"select [ID] from [销售库存] where [服装编码]='J0001'"_s);
    ASSERT_TRUE(item.isValid());
    EXPECT_EQ(qm::test::stockTotal(db(), item.toLongLong()), 9);
    EXPECT_EQ(qm::test::slotValue(db(), item.toLongLong(), u"蓝"_s, 2), 4);
    EXPECT_EQ(db().scalar(u"select [所属尺码名称] from [销售库存]"_s).toString(), u"童装"_s);
    EXPECT_EQ(db().scalar(u"select [助记符] from [商品资料]"_s).toString(), u"tzjk"_s);
    EXPECT_EQ(db().scalar(u"select [进货价格] from [商品资料]"_s).toDouble(), 60);
    EXPECT_EQ(db().scalar(u"select [进货金额] from [商品资料]"_s).toDouble(), 540);
    EXPECT_EQ(db().scalar(u"select [备注] from [商品资料]"_s).toString(), u"首批"_s);
    EXPECT_EQ(count(u"进货尺码明细"_s), 2);

    // the next entry: kept goods information, empty code and barcode, default prices,
    // the same mode and size set, one new row
    EXPECT_EQ(dlg->ui->DBEdit1->text(), QString());
    EXPECT_EQ(dlg->ui->DBEdit13->text(), QString());
    EXPECT_EQ(dlg->ui->DBEdit2->text(), u"童装夹克"_s);
    EXPECT_EQ(dlg->ui->DBComboBox5->currentText(), u"华南制衣"_s);
    EXPECT_EQ(dlg->ui->DBComboBox12->currentText(), u"W"_s);
    EXPECT_EQ(dlg->ui->DBEdit7->text(), u"0"_s);
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"1"_s);
    EXPECT_EQ(dlg->ui->DBMemo1->toPlainText(), QString());
    EXPECT_EQ(dlg->ui->DBComboBox1->currentText(), kBoth);
    EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"110"_s, u"120"_s, u"130"_s, u"140"_s}));
    EXPECT_EQ(dlg->entryModel()->rowCount(), 1);
    EXPECT_EQ(count(u"尺码录入详细"_s), 0);

    // the same goods again books onto the same stock item
    dlg->ui->DBEdit1->setText(u"J0001"_s);
    dlg->ui->DBEdit13->setText(u"J0001"_s);
    dlg->ui->DBEdit8->setText(u"100"_s);
    dlg->ui->DBEdit7->setText(u"60"_s);
    dlg->ui->DBEdit5->setText(u"0.6"_s);
    type(dlg, 0, 0, u"黑"_s);
    type(dlg, 0, 4, u"1"_s);
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(count(u"销售库存"_s), 1);
    EXPECT_EQ(qm::test::stockTotal(db(), item.toLongLong()), 10);
    EXPECT_EQ(count(u"商品资料"_s), 2);
}

TEST_F(AddEditDlgTest, APurchaseWithoutAMatrixTakesTheTypedQuantity)
{
    TfrmAddEdit* dlg = entry();
    fillGoods(dlg, kNone);
    EXPECT_TRUE(dlg->ui->Panel1->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->ui->Panel5->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->ui->DBEdit6->isReadOnly());
    choose(dlg->ui->DBComboBox3, u"红"_s);
    dlg->ui->DBEdit6->setText(u"-3"_s);   // a return
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(db().scalar(u"select [库存总量] from [销售库存]"_s).toDouble(), -3);
    EXPECT_EQ(db().scalar(u"select [所属尺码名称] from [商品资料]"_s).toString(), u"不需要"_s);
    EXPECT_EQ(db().scalar(u"select [颜色名] from [商品资料]"_s).toString(), u"红"_s);
    EXPECT_EQ(count(u"进货尺码明细"_s), 0);
    // not kept: the next entry starts empty, in the same mode
    EXPECT_EQ(dlg->ui->DBEdit2->text(), QString());
    EXPECT_EQ(dlg->ui->DBComboBox3->currentText(), QString());
    EXPECT_EQ(dlg->ui->DBComboBox1->currentText(), kNone);
    EXPECT_FALSE(dlg->ui->DBEdit6->isReadOnly());
}

TEST_F(AddEditDlgTest, TheModesSetUpTheGrid)
{
    TfrmAddEdit* dlg = entry();
    qm::PurchaseEntryModel* m = dlg->entryModel();
    qm::test::ModelChecker tester(m);

    choose(dlg->ui->DBComboBox1, kColours);
    EXPECT_EQ(dlg->currentSizeSetName(), u"无"_s);
    EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"数量"_s}));
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->rows().first().colour, QString());
    EXPECT_FALSE(dlg->ui->DBGridEh2->isColumnHidden(0));

    choose(dlg->ui->DBComboBox1, kSizes);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->rows().first().colour, u"无"_s);
    EXPECT_TRUE(dlg->ui->DBGridEh2->isColumnHidden(0));
    EXPECT_TRUE(dlg->ui->DBEdit6->isReadOnly());

    choose(dlg->ui->DBComboBox1, kNone);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_FALSE(dlg->ui->Panel5->isVisibleTo(dlg));
    EXPECT_EQ(count(u"尺码录入"_s), 0);

    // back to colours and sizes: titled by the entry's size set again
    choose(dlg->ui->DBComboBox1, kBoth);
    EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"数量"_s}));   // still the set "无"
    EXPECT_TRUE(dlg->ui->Panel5->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->ui->DBGridEh2->isColumnHidden(0));
}

TEST_F(AddEditDlgTest, EnterWalksTheLabelledSizesThenOpensANewRow)
{
    TfrmAddEdit* dlg = entry();
    choose(dlg->ui->DBComboBox1, kBoth);   // 童装: slots 1 to 4
    EXPECT_EQ(dlg->getfCount(), 5);
    ASSERT_EQ(dlg->ui->DBGridEh2->currentIndex(), dlg->entryModel()->index(0, 0));
    QList<int> columns;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(dlg->ui->DBGridEh2, Qt::Key_Return);
        columns << dlg->ui->DBGridEh2->currentIndex().column();
    }
    EXPECT_EQ(columns, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(dlg->entryModel()->rowCount(), 1);
    QTest::keyClick(dlg->ui->DBGridEh2, Qt::Key_Return);
    EXPECT_EQ(dlg->entryModel()->rowCount(), 2);
    EXPECT_EQ(dlg->ui->DBGridEh2->currentIndex(), dlg->entryModel()->index(1, 0));

    // Enter in an open editor writes the cell and moves on
    const QModelIndex cell = dlg->entryModel()->index(1, 1);
    dlg->ui->DBGridEh2->setCurrentIndex(cell);
    dlg->ui->DBGridEh2->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(dlg->ui->DBGridEh2->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(u"7"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(dlg->entryModel()->rows().at(1).quantity(1), 7);
    EXPECT_EQ(dlg->ui->DBGridEh2->currentIndex().column(), 2);
}

TEST_F(AddEditDlgTest, TheGridRefusesWhatCannotBeBooked)
{
    TfrmAddEdit* dlg = entry();
    choose(dlg->ui->DBComboBox1, kBoth);
    qm::PurchaseEntryModel* m = dlg->entryModel();
    EXPECT_FALSE(m->setData(m->index(0, 1), u"两件"_s));
    EXPECT_FALSE(m->setData(m->index(0, 1), u"1,5"_s));
    EXPECT_TRUE(m->setData(m->index(0, 1), u"-1.5"_s));
    EXPECT_EQ(m->rows().first().quantity(1), -1.5);

    // quantities without a colour: refused when written, nothing else changes
    ui.clear();
    dlg->ui->BitBtn1->click();
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().text, u"请输入颜色！"_s);
    EXPECT_EQ(ui.shown().first().caption, u"警告"_s);
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"0"_s);
    EXPECT_EQ(count(u"尺码录入详细"_s), 0);

    // a new row left untouched is not a row to write
    type(dlg, 0, 0, u"红"_s);
    dlg->ui->SpeedButton5->click();
    ui.clear();
    dlg->ui->BitBtn1->click();
    EXPECT_TRUE(ui.shown().isEmpty());
    EXPECT_EQ(count(u"尺码录入详细"_s), 1);
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"-1.5"_s);

    // 删除数据 removes the current row and writes what is left
    dlg->ui->DBGridEh2->setCurrentIndex(m->index(0, 1));
    dlg->ui->SpeedButton6->click();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(count(u"尺码录入详细"_s), 0);
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"0"_s);
}

TEST_F(AddEditDlgTest, TheSizeSetPickerChangesTheSetAndACancelKeepsIt)
{
    TfrmAddEdit* dlg = entry();
    choose(dlg->ui->DBComboBox1, kBoth);
    type(dlg, 0, 0, u"红"_s);
    type(dlg, 0, 1, u"2"_s);

    QStringList listed;
    ui.onModal([&](QObject* o) {
        auto* picker = qobject_cast<TfrmSelCm*>(o);
        for (int r = 0; r < picker->query()->recordCount(); ++r)
            listed << picker->query()->value(r, picker->query()->fieldIndex(u"尺码名称"_s)).toString();
        picker->ui->BitBtn2->click();
        return picker->result();
    });
    dlg->ui->SpeedButton4->click();
    EXPECT_EQ(listed, (QStringList{u"童装"_s, u"成人"_s}));   // never "无"
    EXPECT_EQ(dlg->currentSizeSetName(), u"童装"_s);
    EXPECT_EQ(dlg->entryModel()->rowCount(), 1);

    ui.onModal([&](QObject* o) {
        auto* picker = qobject_cast<TfrmSelCm*>(o);
        picker->query()->locate(u"尺码名称"_s, u"成人"_s);
        picker->ui->BitBtn1->click();
        return picker->result();
    });
    dlg->ui->SpeedButton4->click();
    EXPECT_EQ(dlg->currentSizeSetName(), u"成人"_s);
    EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"S"_s, u"M"_s, u"L"_s}));
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"0"_s);
    ASSERT_EQ(dlg->entryModel()->rowCount(), 1);
    EXPECT_EQ(dlg->entryModel()->rows().first().colour, QString());
    EXPECT_EQ(qm::readSizeTitleRow(db(), qm::test::kClerk).value()[1], u"M"_s);
}

TEST_F(AddEditDlgTest, AnExistingGoodsIsLoadedByCodeOrBarcode)
{
    const qint64 jacket = qm::test::addStockItem(db(), u"J0001"_s, MatrixMode::ColourAndSize, u"成人"_s, 5);
    db().exec(u"update [销售库存] set [条形码]='J00010111',[进货价格]=60,[销售价格]=100,[进货折扣]=0.6,"
              "[厂家]='华南制衣',[类型代码]='W' where [ID]=?"_s,
              {jacket});
    qm::test::addColourRow(db(), jacket, u"红"_s, {{1, 2}});
    qm::test::addColourRow(db(), jacket, u"黑"_s, {{2, 3}});

    TfrmAddEdit* dlg = entry();
    dlg->ui->DBEdit1->setText(u"0001"_s);
    dlg->ui->Button2->click();   // 查库存
    EXPECT_EQ(dlg->ui->DBEdit1->text(), u"J0001"_s);
    EXPECT_EQ(dlg->ui->DBEdit2->text(), u"样品"_s);
    EXPECT_EQ(dlg->ui->DBEdit13->text(), u"J00010111"_s);
    EXPECT_EQ(dlg->ui->DBEdit7->text(), u"60"_s);
    EXPECT_EQ(dlg->ui->DBEdit5->text(), u"0.6"_s);
    EXPECT_EQ(dlg->ui->DBComboBox5->currentText(), u"华南制衣"_s);
    EXPECT_EQ(dlg->ui->DBComboBox12->currentText(), u"W"_s);
    EXPECT_EQ(dlg->ui->DBComboBox1->currentText(), kBoth);
    EXPECT_EQ(dlg->currentSizeSetName(), u"成人"_s);
    EXPECT_EQ(visibleSizeTitles(dlg), (QStringList{u"S"_s, u"M"_s, u"L"_s}));
    ASSERT_EQ(dlg->entryModel()->rowCount(), 2);
    EXPECT_EQ(dlg->entryModel()->rows().at(1).colour, u"黑"_s);
    EXPECT_EQ(dlg->entryModel()->rows().at(1).total(), 0);

    // by barcode: the same goods, the barcode as typed
    dlg = entry();   // a fresh entry
    dlg->ui->DBEdit13->setText(u"J00010111"_s);
    dlg->DBEdit13Exit();
    EXPECT_EQ(dlg->ui->DBEdit1->text(), u"J0001"_s);
    EXPECT_EQ(dlg->entryModel()->rowCount(), 2);

    // three matches: the goods picker; cancelled, nothing loads and the name is next
    for (int i = 0; i < 2; ++i)
        qm::test::addStockItem(db(), u"J0001"_s, MatrixMode::NoMatrix, u"不需要"_s, 1);
    dlg = entry();
    int pickerShown = 0;
    ui.onModal([&](QObject* o) {
        auto* picker = qobject_cast<TfrmSelectBasic*>(o);
        ++pickerShown;
        EXPECT_EQ(picker->ADOQuery1->recordCount(), 3);
        picker->ui->BitBtn2->click();
        return picker->result();
    });
    dlg->ui->DBEdit1->setText(u"J0001"_s);
    QTest::keyClick(dlg->ui->DBEdit1, Qt::Key_Return);
    EXPECT_EQ(pickerShown, 1);
    EXPECT_EQ(dlg->ui->DBEdit2->text(), QString());
    EXPECT_EQ(dlg->focusWidget(), dlg->ui->DBEdit2);
}

TEST_F(AddEditDlgTest, APictureIsCopiedIntoThePhotoFolderAndShown)
{
    const QString source = home.file(u"相机/夹克.png"_s);
    QDir().mkpath(home.file(u"相机"_s));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source));

    TfrmAddEdit* dlg = entry();
    EXPECT_FALSE(dlg->ui->Image1->isVisible());
    ui.answerFile(source);
    dlg->ui->SpeedButton7->click();   // 选择图片
    EXPECT_EQ(ui.shown().first().kind, u"openFileName"_s);
    EXPECT_EQ(ui.shown().first().text, home.file(u"photo"_s));
    EXPECT_TRUE(QFile::exists(home.file(u"photo/夹克.png"_s)));
    EXPECT_EQ(dlg->ui->DBEdit12->text(), u"夹克.png"_s);
    EXPECT_TRUE(dlg->ui->Image1->isVisible());

    QStringList enlarged;
    TfrmAddEdit::ShowPicture = [&](const QString& picture) { enlarged << picture; };
    dlg->ui->SpeedButton9->click();   // 放大图片
    dlg->ui->SpeedButton8->click();   // 取消图片
    EXPECT_EQ(dlg->ui->DBEdit12->text(), QString());
    EXPECT_FALSE(dlg->ui->Image1->isVisible());
    dlg->ui->SpeedButton9->click();   // nothing to enlarge
    TfrmAddEdit::ShowPicture = {};
    EXPECT_EQ(enlarged, (QStringList{u"夹克.png"_s}));

    // a cancelled dialog changes nothing
    ui.clear();
    dlg->ui->DBEdit12->setText(u"旧.png"_s);
    dlg->ui->SpeedButton7->click();
    EXPECT_EQ(dlg->ui->DBEdit12->text(), u"旧.png"_s);
}

TEST_F(AddEditDlgTest, AFailedSaveKeepsTheEntryAndWritesNothing)
{
    TfrmAddEdit* dlg = entry();
    fillGoods(dlg, kBoth);
    type(dlg, 0, 0, u"红"_s);
    type(dlg, 0, 2, u"6"_s);
    db().execNative(u"ALTER TABLE [进货尺码明细] RENAME TO broken"_s);
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    db().execNative(u"ALTER TABLE broken RENAME TO [进货尺码明细]"_s);
    ASSERT_EQ(ui.shown().size(), 2);
    EXPECT_EQ(ui.shown().last().icon, MsgIcon::Error);
    EXPECT_EQ(count(u"销售库存"_s), 0);
    EXPECT_EQ(count(u"尺码汇总"_s), 0);
    EXPECT_EQ(count(u"商品资料"_s), 0);
    EXPECT_EQ(dlg->ui->DBEdit1->text(), u"J0001"_s);
    EXPECT_EQ(dlg->ui->DBEdit6->text(), u"6"_s);
    EXPECT_EQ(dlg->entryModel()->rows().first().quantity(2), 6);

    // saved again once the database is back
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(count(u"商品资料"_s), 1);
    EXPECT_EQ(count(u"进货尺码明细"_s), 1);
}

// The entry on each engine, for what a purchase carries into the database.
class AddEditDlgEngineTest : public AddEditDlgTest, public ::testing::WithParamInterface<qm::Engine> {
protected:
    qm::Engine engine() const override { return GetParam(); }
};

// Restocking goods whose stored figures lie beyond what a box takes (data carried over):
// the boxes left as the goods filled them carry the stored values unchecked, exactly, so
// the purchase books onto that same item; a box the person changes is held to its limit.
TEST_P(AddEditDlgEngineTest, BoxesLeftAsALoadedGoodsFilledThemCarryTheStoredValues)
{
    const qint64 item = qm::test::addStockItem(db(), u"K0001"_s, MatrixMode::NoMatrix, u"不需要"_s, 2);
    // a discount with more digits than a box shows
    db().exec(u"update [销售库存] set [库存上限]=1000000,[库存下限]=-1000000,[进货折扣]=?,[进货价格]=60,"
              "[销售价格]=180 where [ID]=?"_s,
              {1.0 / 3, item});
    TfrmAddEdit* dlg = entry();
    const auto restock = [&](const QString& quantity) {
        dlg->ui->DBEdit1->setText(u"K0001"_s);
        dlg->ui->Button2->click();   // 查库存
        dlg->ui->DBEdit6->setText(quantity);
    };
    restock(u"5"_s);
    EXPECT_EQ(dlg->ui->DBEdit9->text(), u"1000000"_s);
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(messages(), QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s});
    EXPECT_EQ(count(u"销售库存"_s), 1);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(db(), item), 7);
    QSqlQuery logged = db().select(u"select [库存上限],[库存下限],[进货折扣] from [商品资料]"_s);
    ASSERT_TRUE(logged.next());
    EXPECT_DOUBLE_EQ(logged.value(0).toDouble(), 1e6);
    EXPECT_DOUBLE_EQ(logged.value(1).toDouble(), -1e6);
    EXPECT_EQ(logged.value(2).toDouble(), 1.0 / 3);

    struct Case {
        const char* name;
        QLineEdit* box;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {"a stock limit changed", dlg->ui->DBEdit9, u"1000001"_s, u"库存上限超出允许的范围，大小不能超过 999999！"_s},
        {"a discount changed", dlg->ui->DBEdit5, u"1e-1"_s, u"进货折扣必须是数字！"_s},
        {"the quantity", dlg->ui->DBEdit6, u"1000000"_s, u"进货数量超出允许的范围，大小不能超过 999999！"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restock(u"5"_s);
        c.box->setText(c.text);
        ui.clear();
        dlg->ui->SpeedButton1->click();
        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(dlg->focusWidget(), c.box);
    }
    EXPECT_EQ(count(u"商品资料"_s), 1);
}

// A price, cost, member price or commission below 0 would pay money out for goods bought:
// refused before the question, in the box's name, its text selected to type again, with
// nothing written; told by its sign however large the figure. A return (negative
// quantities) at prices of 0 or more is saved, and so is a price of 0.
TEST_P(AddEditDlgEngineTest, APriceBelowZeroIsRefusedInTheNameOfItsBox)
{
    qm::test::TableRow(u"供应商"_s).set(u"供应商名称"_s, u"原价厂"_s).set(u"进货折扣"_s, 1).insert(db());
    ui.setDefaultAnswer(MsgAnswer::Yes);   // a price let through is asked about and saved
    TfrmAddEdit* dlg = entry();
    const auto save = [&](const std::function<void()>& change) {
        fillGoods(dlg, kNone);
        dlg->ui->DBEdit6->setText(u"2"_s);
        change();
        ui.clear();
        dlg->ui->SpeedButton1->click();
    };
    const auto expectRefused = [&](QLineEdit* box, const QString& message) {
        EXPECT_EQ(messages(), QStringList{message});
        ASSERT_FALSE(ui.shown().isEmpty());
        EXPECT_EQ(ui.shown().first().icon, MsgIcon::Warning);
        if (box->isVisibleTo(dlg)) {   // 会员价格 is filled in by the entry, never shown
            EXPECT_EQ(dlg->focusWidget(), box);
            EXPECT_EQ(box->selectedText(), box->text());
        }
        EXPECT_EQ(count(u"商品资料"_s), 0);
        EXPECT_EQ(count(u"销售库存"_s), 0);
    };
    const struct {
        QLineEdit* box;
        QString caption;
    } boxes[] = {{dlg->ui->DBEdit8, u"销售价格"_s},
                 {dlg->ui->DBEdit7, u"进货价格"_s},
                 {dlg->ui->DBEdit4, u"会员价格"_s},
                 {dlg->ui->DBEdit11, u"提成金额"_s}};
    for (const auto& b : boxes) {
        for (const QString& typed : {u"-50"_s, u" -0.01"_s, u"-99999999999999999999"_s}) {
            SCOPED_TRACE((b.caption + u' ' + typed).toStdString());
            save([&] { b.box->setText(typed); });
            expectRefused(b.box, b.caption + u"不能小于0！"_s);
        }
    }

    // Leaving one of 进货折扣 and 进货价格 figures the other: the refusal names the box typed.
    const struct {
        const char* name;
        std::function<void()> person;
        QLineEdit* box;
        QString message;
    } figured[] = {
        {"a sale price below 0, the supplier's discount of 1",
         [&] {
             dlg->ui->DBEdit8->setText(u"-50"_s);
             choose(dlg->ui->DBComboBox5, u"原价厂"_s);
             EXPECT_EQ(dlg->ui->DBEdit7->text(), u"-50.00"_s);
         },
         dlg->ui->DBEdit8, u"销售价格不能小于0！"_s},
        {"a cost below 0 typed and left",
         [&] {
             dlg->ui->DBEdit8->setText(u"25"_s);
             dlg->ui->DBEdit7->setText(u"-10"_s);
             dlg->DBEdit7Exit();
             EXPECT_EQ(dlg->ui->DBEdit5->text(), u"-0.40"_s);
         },
         dlg->ui->DBEdit7, u"进货价格不能小于0！"_s},
        {"a discount below 0 typed and left",
         [&] {
             dlg->ui->DBEdit5->setText(u"-0.4"_s);
             dlg->DBEdit5Exit();
             EXPECT_EQ(dlg->ui->DBEdit7->text(), u"-40.00"_s);
         },
         dlg->ui->DBEdit5, u"进货折扣不能小于0！"_s},
    };
    for (const auto& c : figured) {
        SCOPED_TRACE(c.name);
        save(c.person);
        expectRefused(c.box, c.message);
    }

    // a stored price below 0 (data carried over) goes into the purchase as it stands:
    // refused though the box is left as the loaded goods filled it; the member price, which
    // no window shows or changes, goes in as 0
    const QString filled[] = {u"销售价格"_s, u"进货价格"_s, u"会员价格"_s, u"提成金额"_s};
    for (const QString& column : filled) {
        SCOPED_TRACE(column.toStdString());
        db().exec(u"delete from [销售库存]"_s);
        qm::test::StockItem(u"K0001"_s)
            .name(u"样品"_s)
            .matrix(MatrixMode::NoMatrix)
            .sizeSet(u"不需要"_s)
            .price(80)
            .cost(50)
            .memberPrice(70)
            .commission(5)
            .set(u"进货折扣"_s, 1)
            .set(column, -5)
            .insert(db());
        dlg->ui->DBEdit1->setText(u"K0001"_s);
        dlg->ui->Button2->click();   // 查库存
        dlg->ui->DBEdit6->setText(u"2"_s);
        ui.clear();
        dlg->ui->SpeedButton1->click();
        if (column == u"会员价格"_s) {
            EXPECT_EQ(messages(), QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s});
            EXPECT_EQ(db().scalar(u"select [会员价格] from [商品资料]"_s).toDouble(), 0.0);
            EXPECT_EQ(db().scalar(u"select [库存总量] from [销售库存] where [服装编码]='K0001'"_s).toDouble(), 2.0);
            db().exec(u"delete from [商品资料]"_s);
            continue;
        }
        EXPECT_EQ(messages(), QStringList{column + u"不能小于0！"_s});
        EXPECT_EQ(count(u"商品资料"_s), 0);
    }
    db().exec(u"delete from [销售库存]"_s);

    // taken: prices of 0 ("-0" is 0), a return at prices above 0
    save([&] {
        for (const auto& b : boxes)
            b.box->setText(u"0"_s);
        dlg->ui->DBEdit8->setText(u"-0"_s);
    });
    EXPECT_EQ(messages(), QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s});
    save([&] {
        dlg->ui->DBEdit6->setText(u"-2"_s);
        dlg->ui->DBEdit7->setText(u"60"_s);
    });
    EXPECT_EQ(messages(), QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s});
    QSqlQuery saved = db().select(u"select [进货数量],[进货价格],[进货金额],[销售价格] from [商品资料] order by [id]"_s);
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toDouble(), 2);
    EXPECT_EQ(saved.value(2).toDouble(), 0);
    EXPECT_EQ(saved.value(3).toDouble(), 0);
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toDouble(), -2);
    EXPECT_EQ(saved.value(1).toDouble(), 60);
    EXPECT_EQ(saved.value(2).toDouble(), -120);
    EXPECT_EQ(saved.value(3).toDouble(), 100);
}

// A supplier typed without the blanks its listed name keeps goes under that name, on a
// return entered here as on a purchase; one that two listed names stand for is refused
// before the question, for the person to pick.
TEST_P(AddEditDlgEngineTest, TheSupplierTypedGoesUnderTheOneListedNameItStandsFor)
{
    for (const QString& name : {u"一厂 "_s, u"南山 "_s, u" 南山"_s})
        qm::test::TableRow(u"供应商"_s).set(u"供应商名称"_s, name).insert(db());
    TfrmAddEdit* dlg = entry();
    fillGoods(dlg, kNone);
    dlg->ui->DBComboBox5->setEditText(u"南山"_s);
    dlg->ui->DBEdit6->setText(u"-3"_s);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(messages(), QStringList{u"供应商列表中有多个名称与“南山”只差前后的空格，请从列表中选择供应商！"_s});
    EXPECT_EQ(dlg->focusWidget(), dlg->ui->DBComboBox5);
    EXPECT_EQ(count(u"商品资料"_s), 0);

    dlg->ui->DBComboBox5->setEditText(u"一厂"_s);
    ui.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(db().scalar(u"select [厂家] from [商品资料]"_s).toString(), u"一厂 "_s);
    EXPECT_EQ(db().scalar(u"select [厂家] from [销售库存]"_s).toString(), u"一厂 "_s);
}

// Two desks on one login (a small shop runs every PC as one user): while this desk's save
// question is open, the other desk titles its grid by another size set and types its own
// quantities. Each purchase books the grid its own desk showed, and neither desk's title
// row or entry rows are read, replaced or deleted by the other.
TEST_P(AddEditDlgEngineTest, TwoDesksOnOneLoginEachBookTheirOwnGrid)
{
    const std::unique_ptr<qm::Database> otherDesk = database->openAnother();
    qm::SizeLabels adult{};
    adult[0] = u"S"_s;
    adult[1] = u"M"_s;
    adult[2] = u"L"_s;
    qm::ColourRow blue{u"蓝"_s, {}};
    blue.setQuantity(1, 7);

    TfrmAddEdit* dlg = entry();
    fillGoods(dlg, kBoth, u"A0100"_s);
    type(dlg, 0, 0, u"红"_s);
    type(dlg, 0, 1, u"2"_s);
    const qm::SizeLabels shown = dlg->titleLabels();
    qm::test::AnotherDeskAtTheQuestion desk;
    desk.meanwhile = [&] {
        qm::BuildSizeTitleRow(*otherDesk, qm::test::kClerk, adult);
        qm::writeEntryRows(*otherDesk, qm::test::kClerk, {blue});
    };
    desk.answerNext(MsgAnswer::Yes);
    dlg->ui->SpeedButton1->click();
    EXPECT_EQ(desk.messages(), QStringList{u"是否确定保存？一经保存数据信息将不能修改！"_s});

    const qint64 item = db().scalar(u"select [ID] from [销售库存] where [服装编码]='A0100'"_s).toLongLong();
    EXPECT_EQ(qm::test::stockTotal(db(), item), 2);
    EXPECT_EQ(qm::test::slotValue(db(), item, u"红"_s, 1), 2);
    EXPECT_EQ(qm::test::colourRowCount(db(), item, u"蓝"_s), 0);
    EXPECT_EQ(db().scalar(u"select [进货数量] from [商品资料] where [服装编码]='A0100'"_s).toDouble(), 2);
    EXPECT_EQ(db().scalar(u"select [进货金额] from [商品资料] where [服装编码]='A0100'"_s).toDouble(), 120);
    EXPECT_EQ(qm::readSizeTitleRow(db(), qm::test::kClerk), shown);   // titling this desk's next entry

    // the other desk's rows are as it wrote them, and its purchase books them
    EXPECT_EQ(qm::readSizeTitleRow(*otherDesk, qm::test::kClerk), adult);
    const QList<qm::ColourRow> typed = qm::readEntryRows(*otherDesk, qm::test::kClerk);
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed[0].colour, blue.colour);
    EXPECT_EQ(typed[0].quantities, blue.quantities);
    qm::PurchaseEntry other;
    other.goodsCode = u"B0200"_s;
    other.goodsName = u"成人夹克"_s;
    other.purchaseDate = QDate(2026, 12, 14);
    other.matrixMode = kBoth;
    other.sizeSetName = u"成人"_s;
    other.purchasePrice = *qm::Money::parse(u"50"_s);
    const qm::PurchaseResult saved = qm::savePurchase(*otherDesk, other, typed);
    EXPECT_EQ(saved.quantity, 7);
    EXPECT_EQ(qm::test::slotValue(db(), saved.stockItemId, u"蓝"_s, 1), 7);
}

INSTANTIATE_TEST_SUITE_P(Engines, AddEditDlgEngineTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
