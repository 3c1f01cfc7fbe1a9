#include "core/platform/Report.h"
#include "core/platform/ReportPreview.h"
#include "core/ui/designer/ReportDesigner.h"
#include "core/ui/dialogs/yulandlg.h"
#include "stock/Barcode.h"
#include "stock/ui/EditSellCunDlg.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "stock/ui/StockColourRowsModel.h"
#include "stock/ui/prtCodeDlg.h"
#include "tests/stock/SellCunFixture.h"
#include "tests/stock/TillSale.h"
#include "ui_TfrmprtCode.h"
#include "ui_TfrmYulan.h"
#include "ui_TfrmSellCun.h"
#include "ui_TfrmEditSellCun.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class EditSellCunTest : public qm::test::SellCunFixture {
protected:
    // 单个修改 on the list's row, with `person` in the editor.
    void editRow(TfrmSellCun* w, int row, const std::function<void(TfrmEditSellCun*)>& person)
    {
        w->ADOQuery1->setRecNo(row);
        ui.onModal([person](QObject* o) {
            auto* d = qobject_cast<TfrmEditSellCun*>(o);
            person(d);
            return d->result();
        });
        w->ui->ToolButton3->click();
    }
    // A choice in a box, as a click in its list makes it.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        Q_EMIT box->activated(i);
    }
    static void setCell(TfrmEditSellCun* d, int row, int column, const QString& text)
    {
        QAbstractItemModel* m = d->ui->DBGridEh2->model();
        ASSERT_TRUE(m->setData(m->index(row, column), text));
    }
    QString column(qint64 id, const QString& name)
    {
        return qm::db().scalar(u"select ["_s + name + u"] from [销售库存] where [ID]=?"_s, {id}).toString();
    }
};

TEST_P(EditSellCunTest, MatrixSaveSumsTheLabelledSlotsAndKeepsOneRow)
{
    openList([&](TfrmSellCun* w) {
        editRow(w, 0, [&](TfrmEditSellCun* d) {
            EXPECT_EQ(d->windowTitle(), u"修改库存商品"_s);
            EXPECT_EQ(d->ui->DBEdit1->text(), u"J01"_s);
            EXPECT_EQ(d->ui->DBComboBox1->currentText(), u"颜色尺码都需要"_s);
            EXPECT_FALSE(d->ui->DBComboBox1->isEnabled());
            EXPECT_FALSE(d->ui->DBGridEh2->isHidden());
            EXPECT_TRUE(d->ui->Panel1->isHidden());
            EXPECT_TRUE(d->ui->DBEdit6->isReadOnly());
            EXPECT_FALSE(d->ui->DBGridEh2->isColumnHidden(0));
            EXPECT_TRUE(d->ui->DBGridEh2->isColumnHidden(3));   // no label in slot 3
            EXPECT_EQ(d->ui->DBGridEh2->model()->headerData(4, Qt::Horizontal).toString(), u"140"_s);
            EXPECT_FALSE(d->ui->Image1->isHidden());
            EXPECT_LE(d->minimumSizeHint().width(), 1024);
            EXPECT_LE(d->minimumSizeHint().height(), 700);
            qm::test::saveScreenshot(d);

            setCell(d, 0, 1, u"4"_s);
            setCell(d, 0, 3, u"9"_s);   // kept, never counted
            EXPECT_FALSE(d->ui->DBGridEh2->model()->setData(d->ui->DBGridEh2->model()->index(0, 2), u"两"_s));
            // 删除数据: the blue row on a Yes; the last row stays
            d->ui->DBGridEh2->setCurrentIndex(d->ui->DBGridEh2->model()->index(1, 1));
            ui.answerNext(qm::MsgAnswer::Yes);
            d->ui->SpeedButton6->click();
            d->ui->SpeedButton6->click();
            EXPECT_EQ(ui.shown().last().caption, u"警告"_s);
            EXPECT_EQ(qm::test::colourRowCount(qm::db(), jacket, u"蓝"_s), 1);   // not before the save
            d->SaveAction->trigger();   // F3
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(w->ADOQuery1->fieldByName(u"库存总量"_s).asFloat(), 8);
        EXPECT_EQ(w->statusTexts().first(), u"库存总量：11"_s);
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"是否确定删除当前颜色、尺码数据？"_s,
                                          u"还有一条颜色尺码数据，不能删除，只能修改数量！"_s, u"修改成功！"_s}));
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), jacket), 8);
    EXPECT_EQ(qm::test::slotValue(qm::db(), jacket, u"红"_s, 3), 9.0);
    EXPECT_EQ(qm::test::colourRowCount(qm::db(), jacket, u"蓝"_s), 0);
}

TEST_P(EditSellCunTest, RefusedSavesAndTheCloseBoxWriteNothing)
{
    openList([&](TfrmSellCun* w) {
        editRow(w, 0, [&](TfrmEditSellCun* d) {
            d->ui->DBEdit2->setText(u"改名"_s);
            setCell(d, 1, 0, u"红"_s);
            d->ui->SpeedButton2->click();
            EXPECT_TRUE(d->isVisible());
            d->ui->DBEdit2->setText(u" "_s);
            d->ui->SpeedButton2->click();
            d->ui->DBEdit2->setText(u"改名"_s);
            d->ui->dxDBDateEdit1->setDate(d->ui->dxDBDateEdit1->minimumDate());
            d->ui->SpeedButton2->click();
            d->ui->DBEdit7->setText(u"1元"_s);
            d->ui->SpeedButton2->click();
            d->ui->DBEdit7->setText(u"100000000"_s);
            d->ui->SpeedButton2->click();
            EXPECT_TRUE(d->isVisible());
            d->reject();   // the close box
        });
        // the next editing starts from what is stored
        editRow(w, 0, [&](TfrmEditSellCun* d) {
            EXPECT_EQ(d->ui->DBEdit2->text(), u"童装夹克"_s);
            EXPECT_EQ(d->colourRows()->rows().at(1).colour, u"蓝"_s);
            d->ui->SpeedButton3->click();
        });
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"颜色【红】重复，每种颜色只能有一行数据！"_s, u"产品名称不能为空！"_s,
                                          u"进货日期不能为空！"_s, u"【1元】不是正确的数字！"_s,
                                          u"【100000000】超出允许的范围，大小不能超过 99999999.99！"_s}));
    EXPECT_EQ(column(jacket, u"服装名称"_s), u"童装夹克"_s);
    EXPECT_EQ(qm::test::colourRowCount(qm::db(), jacket, u"蓝"_s), 1);
}

// The till sells while the editor is open: the editor's save keeps the sale, whether the
// person changed a price, another size of the sold colour, or the total of goods without
// a matrix. A matrix item's total is summed again from its labelled slots on every save,
// so a total that had drifted from its rows is put right by a save of a price alone.
TEST_P(EditSellCunTest, SaleWhileTheEditorIsOpenStaysBooked)
{
    struct Case {
        const char* name;
        bool jacket;      // the jacket (红 5,1,-,3 and 蓝 2,-,-,1), else the trousers (-2)
        QString colour;   // sold at the till, one piece of the slot
        int slot;
        std::function<void(TfrmEditSellCun*)> person;
        double total;
        std::optional<double> red1, red2;
        double jacketStored = 12;   // the jacket's total as stored when the editor opens
    };
    const Case cases[] = {
        {"matrix, a price alone", true, u"红"_s, 2, [](TfrmEditSellCun* d) { d->ui->DBEdit8->setText(u"160"_s); }, 11, 5, 0},
        {"matrix, a price alone, the stored total drifted", true, u"红"_s, 2,
         [](TfrmEditSellCun* d) { d->ui->DBEdit8->setText(u"160"_s); }, 11, 5, 0, 40},
        {"matrix, another size of the sold colour", true, u"红"_s, 2,
         [this](TfrmEditSellCun* d) { setCell(d, 0, 1, u"4"_s); }, 10, 4, 0},
        {"no matrix, a price alone", false, {}, 0, [](TfrmEditSellCun* d) { d->ui->DBEdit8->setText(u"130"_s); }, -3, {}, {}},
        {"no matrix, the total typed", false, {}, 0, [](TfrmEditSellCun* d) { d->ui->DBEdit6->setText(u"6"_s); }, 5, {}, {}},
    };
    const std::unique_ptr<qm::Database> till = database->openAnother();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm::db().exec(u"update [尺码汇总] set [尺码1]=5,[尺码2]=1 where [编号]=? and [颜色]='红'"_s, {jacket});
        qm::db().exec(u"update [销售库存] set [库存总量]=? where [ID]=?"_s, {c.jacketStored, jacket});
        qm::db().exec(u"update [销售库存] set [库存总量]=-2 where [ID]=?"_s, {trousers});
        const qint64 id = c.jacket ? jacket : trousers;
        openList([&](TfrmSellCun* w) {
            // PostgreSQL lists the rows just reset last
            ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, id));
            editRow(w, w->ADOQuery1->recNo(), [&](TfrmEditSellCun* d) {
                qm::test::sellAtTill(*till, id, c.colour, c.slot, 1);
                c.person(d);
                d->ui->SpeedButton2->click();
                EXPECT_FALSE(d->isVisible());
            });
        });
        EXPECT_EQ(ui.messages().last(), u"修改成功！"_s);
        EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), id), c.total);
        if (c.red1) {
            EXPECT_EQ(qm::test::slotValue(qm::db(), id, u"红"_s, 1), c.red1);
            EXPECT_EQ(qm::test::slotValue(qm::db(), id, u"红"_s, 2), c.red2);
        }
    }
}

// Figures stored beyond what a box takes (data carried over) do not stop a save that
// leaves them alone; a box the person changes is still held to its limit.
TEST_P(EditSellCunTest, BoxesLeftAsShownAreNotHeldToTheirLimits)
{
    qm::db().exec(u"update [销售库存] set [库存上限]=1000000,[库存下限]=-1000000,[进货折扣]=12 where [ID]=?"_s,
                  {jacket});
    qm::db().exec(u"update [销售库存] set [库存总量]=1000000 where [ID]=?"_s, {trousers});
    const auto edit = [this](TfrmSellCun* w, qint64 id, const std::function<void(TfrmEditSellCun*)>& person) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, id));
        editRow(w, w->ADOQuery1->recNo(), person);
    };
    openList([&](TfrmSellCun* w) {
        for (const qint64 id : {jacket, trousers}) {
            edit(w, id, [](TfrmEditSellCun* d) {
                d->ui->DBEdit8->setText(u"160"_s);
                d->ui->SpeedButton2->click();
                EXPECT_FALSE(d->isVisible());
            });
        }
        edit(w, jacket, [](TfrmEditSellCun* d) {
            d->ui->DBEdit8->setText(u"170"_s);
            choose(d->ui->DBComboBox5, u"无折扣厂"_s);   // the price from the stored discount of 12
            EXPECT_EQ(d->ui->DBEdit7->text(), u"2040.00"_s);
            d->ui->DBEdit9->setText(u"1000001"_s);
            d->ui->SpeedButton2->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), d->ui->DBEdit9);
            d->ui->SpeedButton3->click();
        });
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"修改成功！"_s, u"修改成功！"_s,
                                          u"【1000001】超出允许的范围，大小不能超过 999999！"_s}));
    for (const auto& [id, name, value] : {std::tuple{jacket, u"销售价格"_s, 160.0}, std::tuple{jacket, u"库存上限"_s, 1e6},
                                          std::tuple{jacket, u"库存下限"_s, -1e6}, std::tuple{jacket, u"进货折扣"_s, 12.0},
                                          std::tuple{trousers, u"销售价格"_s, 160.0}, std::tuple{trousers, u"库存总量"_s, 1e6}})
        EXPECT_DOUBLE_EQ(column(id, name).toDouble(), value) << name.toStdString();
}

// The purchase price is figured from the discount: one typed below 0 is refused and
// nothing is written; 0 (all off) is a discount.
TEST_P(EditSellCunTest, ADiscountBelowZeroIsRefused)
{
    openList([&](TfrmSellCun* w) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, jacket));
        const QString price = column(jacket, u"销售价格"_s);
        editRow(w, w->ADOQuery1->recNo(), [&](TfrmEditSellCun* d) {
            d->ui->DBEdit8->setText(u"160"_s);
            for (const QString& typed : {u"-0.5"_s, u"-5"_s, u"-0"_s}) {
                d->ui->DBEdit5->setText(typed);
                d->ui->SpeedButton2->click();
                EXPECT_TRUE(d->isVisible()) << typed.toStdString();
                EXPECT_EQ(d->focusWidget(), d->ui->DBEdit5);
                EXPECT_EQ(column(jacket, u"销售价格"_s), price);
            }
            d->ui->DBEdit5->setText(u"0"_s);
            d->ui->SpeedButton2->click();
            EXPECT_FALSE(d->isVisible());
        });
    });
    const QString refused = u"进货折扣不能小于0！"_s;
    EXPECT_EQ(ui.messages(), (QStringList{refused, refused, refused, u"修改成功！"_s}));
    EXPECT_DOUBLE_EQ(column(jacket, u"进货折扣"_s).toDouble(), 0);
    EXPECT_DOUBLE_EQ(column(jacket, u"销售价格"_s).toDouble(), 160);
}

// A price, cost or commission typed below 0 would pay money out for goods: refused in the
// box's name, however large the figure, with nothing written. 销售价格 and the discount come
// before the cost figured from them, so that the refusal names the box the person typed.
// A price stored below 0 and left as shown is not written and stops nothing; 0 is a price.
TEST_P(EditSellCunTest, APriceTypedBelowZeroIsRefusedInTheNameOfItsBox)
{
    using Box = QLineEdit* Ui::TfrmEditSellCun::*;
    const struct {
        Box box;
        QString caption;
    } boxes[] = {{&Ui::TfrmEditSellCun::DBEdit8, u"销售价格"_s},
                 {&Ui::TfrmEditSellCun::DBEdit7, u"进货价格"_s},
                 {&Ui::TfrmEditSellCun::DBEdit11, u"提成金额"_s}};
    const struct {
        const char* name;
        std::function<void(TfrmEditSellCun*)> person;
        Box box;
        QString message;
    } figured[] = {
        {"a sale price below 0, then a supplier's discount",
         [](TfrmEditSellCun* d) {
             d->ui->DBEdit8->setText(u"-50"_s);
             choose(d->ui->DBComboBox5, u"华南服装厂"_s);
             EXPECT_EQ(d->ui->DBEdit7->text(), u"-42.50"_s);
         },
         &Ui::TfrmEditSellCun::DBEdit8, u"销售价格不能小于0！"_s},
        {"a discount below 0 typed and left",
         [](TfrmEditSellCun* d) {
             d->ui->DBEdit5->setText(u"-0.5"_s);
             d->DBEdit5Exit();
             EXPECT_EQ(d->ui->DBEdit7->text(), u"-75.00"_s);
         },
         &Ui::TfrmEditSellCun::DBEdit5, u"进货折扣不能小于0！"_s},
    };
    QStringList refusals;
    openList([&](TfrmSellCun* w) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, jacket));
        editRow(w, w->ADOQuery1->recNo(), [&](TfrmEditSellCun* d) {
            d->ui->DBEdit2->setText(u"改名"_s);
            const auto expectRefused = [&](Box box, const QString& message) {
                refusals << message;
                d->ui->SpeedButton2->click();
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->focusWidget(), d->ui.get()->*box);
                // back as shown, for the next case
                d->ui->DBEdit8->setText(u"150"_s);
                d->ui->DBEdit7->setText(u"100"_s);
                d->ui->DBEdit11->clear();
                d->ui->DBEdit5->clear();
            };
            for (const auto& b : boxes) {
                for (const QString& typed : {u"-50"_s, u" -0.01"_s, u"-99999999999999999999"_s}) {
                    SCOPED_TRACE((b.caption + u' ' + typed).toStdString());
                    (d->ui.get()->*b.box)->setText(typed);
                    expectRefused(b.box, b.caption + u"不能小于0！"_s);
                }
            }
            for (const auto& c : figured) {
                SCOPED_TRACE(c.name);
                c.person(d);
                expectRefused(c.box, c.message);
            }
            d->ui->SpeedButton3->click();
        });
    });
    EXPECT_EQ(ui.messages(), refusals);
    EXPECT_EQ(column(jacket, u"服装名称"_s), u"童装夹克"_s);

    // stored below 0 (data carried over) and left as shown; 0 typed, "-0" being 0
    qm::db().exec(u"update [销售库存] set [销售价格]=-5,[提成金额]=-1 where [ID]=?"_s, {trousers});
    ui.clear();
    openList([&](TfrmSellCun* w) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, trousers));
        editRow(w, w->ADOQuery1->recNo(), [&](TfrmEditSellCun* d) {
            d->ui->DBEdit2->setText(u"改名"_s);
            d->ui->DBEdit7->setText(u"-0"_s);
            d->ui->SpeedButton2->click();
            EXPECT_FALSE(d->isVisible());
        });
    });
    EXPECT_EQ(ui.messages(), QStringList{u"修改成功！"_s});
    EXPECT_EQ(column(trousers, u"服装名称"_s), u"改名"_s);
    EXPECT_DOUBLE_EQ(column(trousers, u"进货价格"_s).toDouble(), 0);
    EXPECT_DOUBLE_EQ(column(trousers, u"销售价格"_s).toDouble(), -5);
}

TEST_P(EditSellCunTest, LookupsDiscountAndBarcodeOfAnItemWithoutMatrix)
{
    openList([&](TfrmSellCun* w) {
        editRow(w, 2, [&](TfrmEditSellCun* d) {
            EXPECT_EQ(d->ui->DBEdit1->text(), u"P01"_s);
            EXPECT_TRUE(d->ui->DBGridEh2->isHidden());
            EXPECT_FALSE(d->ui->Panel1->isHidden());
            EXPECT_FALSE(d->ui->DBEdit6->isReadOnly());

            // the supplier's discount of the sale price
            d->ui->DBEdit8->setText(u"100"_s);
            choose(d->ui->DBComboBox5, u"华南服装厂"_s);
            EXPECT_EQ(d->ui->DBEdit5->text(), u"0.85"_s);
            EXPECT_EQ(d->ui->DBEdit7->text(), u"85.00"_s);
            choose(d->ui->DBComboBox5, u"无折扣厂"_s);   // no discount of its own: kept
            EXPECT_EQ(d->ui->DBEdit5->text(), u"0.85"_s);
            for (const QString& notANumber : {u"x"_s, u"9e-1"_s}) {
                d->ui->DBEdit5->setText(notANumber);
                d->DBEdit5Exit();
                EXPECT_EQ(d->ui->DBEdit7->text(), u"0"_s) << notANumber.toStdString();
            }
            d->ui->DBEdit5->setText(u"0.9"_s);
            d->DBEdit5Exit();
            EXPECT_EQ(d->ui->DBEdit7->text(), u"90.00"_s);

            // the code lookups, both ways for colours and sizes
            const struct {
                QComboBox* box;
                QString chosen;
                QComboBox* other;
                QString expected;
            } lookups[] = {
                {d->ui->DBComboBox10, u"夹克"_s, d->ui->DBComboBox12, u"01"_s},
                {d->ui->DBComboBox7, u"雅风"_s, d->ui->DBComboBox14, u"06"_s},
                {d->ui->DBComboBox13, u"冬"_s, d->ui->DBComboBox15, u"4"_s},
                {d->ui->DBComboBox3, u"蓝"_s, d->ui->DBComboBox8, u"02"_s},
                {d->ui->DBComboBox8, u"03"_s, d->ui->DBComboBox3, u"黑"_s},
                {d->ui->DBComboBox4, u"M"_s, d->ui->DBComboBox9, u"22"_s},
                {d->ui->DBComboBox9, u"11"_s, d->ui->DBComboBox4, u"110"_s},
            };
            for (const auto& l : lookups) {
                choose(l.box, l.chosen);
                EXPECT_EQ(l.other->currentText(), l.expected) << l.chosen.toStdString();
            }
            // a name not in the dictionary leaves the code alone
            d->ui->DBComboBox10->setCurrentText(u"无此类"_s);
            d->DBComboBox10Click();
            EXPECT_EQ(d->ui->DBComboBox12->currentText(), u"01"_s);

            d->BarcodeAction->trigger();   // F5: goods code, brand, colour, size
            EXPECT_EQ(d->ui->DBEdit13->text(), u"P01060311"_s);
            d->ui->DBEdit6->setText(u"7"_s);
            choose(d->ui->DBComboBox2, u"二店"_s);
            d->ui->SpeedButton2->click();
            EXPECT_FALSE(d->isVisible());
        });
    });
    EXPECT_EQ(column(trousers, u"条形码"_s), u"P01060311"_s);
    EXPECT_DOUBLE_EQ(qm::test::stockTotal(qm::db(), trousers), 7);
    EXPECT_DOUBLE_EQ(column(trousers, u"进货价格"_s).toDouble(), 90);
    EXPECT_EQ(column(trousers, u"颜色名"_s), u"黑"_s);
    EXPECT_EQ(column(trousers, u"尺码代码"_s), u"11"_s);
    EXPECT_EQ(column(trousers, u"类型代码"_s), u"01"_s);
    EXPECT_EQ(column(trousers, u"所属部门"_s), u"二店"_s);
    EXPECT_EQ(column(trousers, u"所属尺码名称"_s), u"不需要"_s);
}

TEST_P(EditSellCunTest, LabelWindowChecksAndWritesOneRowPerCopy)
{
    openList([&](TfrmSellCun* w) {
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmprtCode*>(o);
            EXPECT_EQ(d->windowTitle(), u"打印条码"_s);
            EXPECT_EQ(d->ui->Edit1->text(), u"J01"_s);
            EXPECT_EQ(d->ui->Edit2->text(), u"童装夹克"_s);
            EXPECT_EQ(d->ui->Edit3->text(), u"150"_s);
            EXPECT_EQ(d->ui->ComboBox5->currentText(), u"童趣"_s);
            EXPECT_EQ(d->ui->ComboBox3->findText(u"02"_s), 1);
            EXPECT_EQ(d->ui->Edit5->text(), u"1"_s);
            d->ui->BitBtn1->click();
            d->ui->ComboBox3->setCurrentText(u"01"_s);
            d->ui->ComboBox4->setCurrentText(u"12"_s);
            d->ui->Button1->click();
            EXPECT_EQ(d->ui->Edit4->text(), u"J01050112"_s);
            for (const QString& bad : {u"0"_s, u"-1"_s, u"abc"_s}) {
                d->ui->Edit5->setText(bad);
                d->ui->BitBtn1->click();
            }
            d->ui->Edit5->setText(u"3"_s);
            ui.onModal([](QObject* o) {
                auto* preview = qobject_cast<TfrmYulan*>(o);
                EXPECT_NE(preview, nullptr);
                return 0;
            });
            d->ui->BitBtn1->click();
            // 设计条码: the designer on the label template over the label rows
            ui.onModal([](QObject* o) {
                auto* designer = qobject_cast<qm::ReportDesigner*>(o);
                EXPECT_NE(designer, nullptr);
                if (designer) {
                    EXPECT_EQ(designer->templateName(), u"new_code.frf"_s);
                }
                return 0;
            });
            d->ui->BitBtn2->click();
            EXPECT_EQ(d->ADOQuery1->recordCount(), 3);
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    EXPECT_EQ(ui.messages(), (QStringList{u"请先生成条码！"_s, u"打印数量输入错误！"_s, u"打印数量输入错误！"_s,
                                          u"打印数量输入错误！"_s}));
    EXPECT_EQ(ui.shown().at(2).caption, u"提示"_s);   // after the list and the label window
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售单] where [产品编码]='J01050112' and [颜色]='01' and [尺码]='12'"_s)
                  .toInt(),
              3);
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售单]"_s).toInt(), 3);
}

// A price typed into the label window is held to an amount box's size; the item's own
// price, as the list put it in, prints as it is stored whatever its size (data carried over).
TEST_P(EditSellCunTest, LabelPriceTypedIsHeldToAnAmountBoxTheStoredOnePrintsAsItIs)
{
    qm::db().exec(u"update [销售库存] set [销售价格]=150000000 where [ID]=?"_s, {jacket});
    openList([&](TfrmSellCun* w) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, jacket));
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmprtCode*>(o);
            EXPECT_EQ(d->ui->Edit3->text(), u"150000000"_s);
            d->ui->Edit4->setText(u"J01050112"_s);
            ui.onModal([](QObject*) { return 0; });   // the preview
            d->ui->BitBtn1->click();
            d->ui->Edit3->setText(u"100000000"_s);
            d->ui->BitBtn1->click();
            EXPECT_EQ(d->focusWidget(), d->ui->Edit3);
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    EXPECT_EQ(ui.messages(), QStringList{u"产品价格超出允许的范围，大小不能超过 99999999.99！"_s});
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售单]"_s).toInt(), 1);
    EXPECT_EQ(qm::db().scalar(u"select [单价] from [销售单]"_s).toDouble(), 1.5e8);
}

// A label shows what the goods sell for: a price typed below 0 is refused in the box's name
// however large the figure, with no label written, and 0 prints. The item's own price, as
// the list put it in, prints as it is stored, below 0 too (data carried over).
TEST_P(EditSellCunTest, LabelPriceTypedBelowZeroIsRefused)
{
    qm::db().exec(u"update [销售库存] set [销售价格]=-5 where [ID]=?"_s, {jacket});
    QList<double> printed;
    openList([&](TfrmSellCun* w) {
        ASSERT_TRUE(w->ADOQuery1->locate(u"ID"_s, jacket));
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmprtCode*>(o);
            d->ui->Edit4->setText(u"J01050112"_s);
            for (const QString& typed : {u"-50"_s, u" -0.01"_s, u"-99999999999999999999"_s}) {
                SCOPED_TRACE(typed.toStdString());
                d->ui->Edit3->setText(typed);
                d->ui->Edit5->setFocus();
                d->ui->BitBtn1->click();
                EXPECT_EQ(ui.shown().last().caption, u"提示"_s);
                EXPECT_EQ(d->focusWidget(), d->ui->Edit3);
                EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售单]"_s).toInt(), 0);
            }
            for (const QString& price : {u"-5"_s, u"0"_s}) {
                d->ui->Edit3->setText(price);
                ui.onModal([](QObject*) { return 0; });   // the preview
                d->ui->BitBtn1->click();
                printed << qm::db().scalar(u"select [单价] from [销售单]"_s).toDouble();
            }
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    EXPECT_EQ(ui.messages(), QStringList(3, u"产品价格不能小于0！"_s));
    EXPECT_EQ(printed, (QList<double>{-5, 0}));
}

// A barcode the label cannot carry (a goods code in Chinese) is named in the shop's words
// before the label table is touched: the last labels stay and no preview opens.
TEST_P(EditSellCunTest, LabelWindowRefusesABarcodeItCannotPrintBeforeTouchingTheLabels)
{
    qm::db().exec(u"insert into [销售单] ([产品编码]) values ('上次的标签')"_s);
    openList([&](TfrmSellCun* w) {
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmprtCode*>(o);
            d->ui->Edit1->setText(u"夹克J01"_s);
            d->ui->Edit4->setText(u"夹克J010112"_s);
            d->ui->BitBtn1->click();
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    EXPECT_EQ(ui.messages(), QStringList{u"货号“夹克J01”的条码“夹克J010112”不能打印成标签：里面有汉字或其它条码不能"
                                         "表示的字符（Code 128 条码只能用字母、数字和常用符号）。"_s});
    for (const auto& shown : ui.shown())
        EXPECT_NE(shown.text, u"TfrmYulan"_s);
    EXPECT_EQ(qm::db().scalar(u"select count(*) from [销售单]"_s).toInt(), 1);
    EXPECT_EQ(qm::db().scalar(u"select [产品编码] from [销售单]"_s).toString(), u"上次的标签"_s);
}

// A label the shop's template cannot print is refused in the shop's words: which goods
// code and barcode, and what to do about it in windows named as their title bars show them;
// the template's own words (where in it, how wide) only in the details; the last labels
// stay and no preview opens.
TEST_P(EditSellCunTest, LabelRefusalsNameTheGoodsAndTheRemedy)
{
    struct Case {
        const char* name;
        QString from, to;   // the shop's template: the shipped one with this change
        QString text;
        qm::MsgIcon icon;
        QString detail;
    };
    const Case cases[] = {
        {"a barcode too long for its box on this printer", u"\"w\": 35,"_s, u"\"w\": 1,"_s,
         u"货号“J01”的条码“J01050112”太长，这台打印机在标签上印不下，没有打印。请换用更宽的标签（点“设计条码”，"
         "在“报表设计 - report/new_code.frf”中把标签和条码放宽），或到“库存管理表”用“打印条码”打印。"_s,
         qm::MsgIcon::Warning, u"宽 1.0 毫米的位置放不下这么长的条码"_s},
        {"a field the label rows do not have", u"[产品名称]"_s, u"[货品名称]"_s,
         u"标签模板 new_code.frf 有错误，没有打印。请点“设计条码”，在“报表设计 - report/new_code.frf”中改正它。"_s,
         qm::MsgIcon::Error, u"没有名为“货品名称”的字段或变量"_s},
    };
    // the windows the remedies send the person to, as their title bars show them
    QString listTitle, designerTitle;
    openList([&](TfrmSellCun* w) {
        listTitle = w->windowTitle();
        ui.onModal([&](QObject* o) {
            ui.onModal([&](QObject* designer) {
                designerTitle = qobject_cast<QWidget*>(designer)->windowTitle();
                return 0;
            });
            qobject_cast<TfrmprtCode*>(o)->ui->BitBtn2->click();
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    for (const QString& title : {listTitle, designerTitle})
        EXPECT_TRUE(cases[0].text.contains(u"“"_s + title + u"”"_s)) << title.toStdString();
    EXPECT_TRUE(cases[1].text.contains(u"“"_s + designerTitle + u"”"_s));
    const QString shipped = QString::fromUtf8(qm::readReportSource(u"new_code.frf"_s));
    ASSERT_TRUE(shipped.contains(u"\"w\": 35,"_s));
    qm::db().exec(u"insert into [销售单] ([产品编码]) values ('上次的标签')"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(home.file(u"report"_s));
        QFile shop(home.file(u"report/new_code.frf"_s));
        ASSERT_TRUE(shop.open(QIODevice::WriteOnly | QIODevice::Truncate));
        shop.write(QString(shipped).replace(c.from, c.to).toUtf8());
        shop.close();
        ui.clear();
        openList([&](TfrmSellCun* w) {
            ui.onModal([&](QObject* o) {
                auto* d = qobject_cast<TfrmprtCode*>(o);
                d->ui->Edit4->setText(u"J01050112"_s);
                d->ui->BitBtn1->click();
                return 0;
            });
            w->ui->ToolButton17->click();
        });
        ASSERT_EQ(ui.messages().size(), 1);
        const auto& shown = ui.shown().last();
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_TRUE(shown.detail.startsWith(u"报表模板 new_code.frf，第1个区段"_s)) << shown.detail.toStdString();
        EXPECT_TRUE(shown.detail.contains(c.detail)) << shown.detail.toStdString();
        for (const auto& s : ui.shown())
            EXPECT_NE(s.text, u"TfrmYulan"_s);
        EXPECT_EQ(qm::db().scalar(u"select [产品编码] from [销售单]"_s).toString(), u"上次的标签"_s);
    }
}

// The label as it prints, read by a real scanner, carries the item's own barcode and
// cuts back into its codes.
TEST_P(EditSellCunTest, PrintedLabelScansBackToTheItem)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is installed by scripts/setup";
    QTemporaryDir out;
    const QString png = out.filePath(u"label.png"_s);
    QString stored;
    openList([&](TfrmSellCun* w) {
        editRow(w, 2, [&](TfrmEditSellCun* d) {
            choose(d->ui->DBComboBox8, u"01"_s);
            choose(d->ui->DBComboBox4, u"110"_s);
            d->ui->Button1->click();
            d->ui->SpeedButton2->click();
        });
        stored = column(trousers, u"条形码"_s);
        ui.onModal([&](QObject* o) {
            auto* d = qobject_cast<TfrmprtCode*>(o);
            d->ui->ComboBox3->setCurrentText(u"01"_s);
            d->ui->ComboBox4->setCurrentText(u"11"_s);
            d->ui->Button1->click();
            EXPECT_EQ(d->ui->Edit4->text(), stored);
            ui.onModal([&](QObject* o) {
                auto* preview = qobject_cast<TfrmYulan*>(o);
                const qm::PreparedReport& report = preview->ui->frPreview1->report();
                EXPECT_EQ(report.pages.size(), 1);
                const qm::PreparedPage& page = report.pages.first();
                const double dpi = 600;
                QImage image(qRound(page.size.width() / 25.4 * dpi), qRound(page.size.height() / 25.4 * dpi),
                             QImage::Format_RGB32);
                image.setDotsPerMeterX(qRound(dpi / 0.0254));
                image.setDotsPerMeterY(qRound(dpi / 0.0254));
                image.fill(Qt::white);
                QPainter painter(&image);
                qm::paintReportPage(painter, page);
                painter.end();
                EXPECT_TRUE(image.save(png));
                return 0;
            });
            d->ui->BitBtn1->click();
            return 0;
        });
        w->ui->ToolButton17->click();
    });
    EXPECT_EQ(stored, u"P01050111"_s);

    QProcess scan;
    scan.start(zbarimg, {u"--raw"_s, u"-q"_s, png});
    ASSERT_TRUE(scan.waitForFinished(60000));
    const QString scanned = QString::fromUtf8(scan.readAllStandardOutput()).trimmed();
    EXPECT_EQ(scanned, stored);
    const qm::SplitBarcodeResult split = qm::SplitBarcode(qm::db(), scanned);
    ASSERT_TRUE(split.ok());
    EXPECT_EQ(split.codes, (qm::BarcodeParts{u"P01"_s, u"01"_s, u"11"_s}));
    EXPECT_EQ(split.colourName, u"红"_s);
    EXPECT_EQ(split.sizeName, u"110"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, EditSellCunTest, ::testing::ValuesIn(qm::test::testEngines()),
                         qm::test::engineParamName);

} // namespace
