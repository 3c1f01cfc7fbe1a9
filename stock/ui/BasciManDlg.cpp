/*
 * The purchase list window. ADOQuery1 holds rows of 商品资料 with 进货数量 at least 0, shown in DBGridEh1.
 * A tree of goods types and brands narrows the list. Each row move, open or close redraws the
 * colour-size panel and the picture. The buttons open the purchase entry, delete one row or clear
 * them all, query, print and export. A layout saved in the layout window is read into ADOQuery2
 * and applied to the grid. PurchaseSaved requeries an open list.
 */
#include "stock/ui/BasciManDlg.h"

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/OpenList.h"
#include "core/platform/Forms.h"
#include "core/platform/GridExport.h"
#include "core/platform/GridPrint.h"
#include "core/platform/ListGrid.h"
#include "core/platform/WindowTie.h"
#include "core/ui/dialogs/InputPsDlg.h"
#include "core/ui/dialogs/frmselectitem.h"
#include "core/ui/login/MainDlg.h"
#include "stock/ui/AddEditDlg.h"
#include "stock/ui/GridLayout.h"
#include "stock/ui/MatrixPanel.h"
#include "stock/ui/PurchaseListWindow.h"
#include "stock/ui/jm_jhDlg.h"
#include "ui_TfrmBasciMan.h"
#include "ui_TfrmAddEdit.h"

#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmBasciMan* frmBasciMan = nullptr;
std::function<void(const QString&)> TfrmBasciMan::ShowPicture;

namespace {

// Every list statement in this window carries this filter, so rows with a negative 进货数量 never
// appear, even though 清空数据 deletes them too.
const QString kOwnRows = u"[进货数量]>=0"_s;

} // namespace

TfrmBasciMan::TfrmBasciMan(QWidget* parent) : FormWindow(parent)
{
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 1);
    // The window stays above others and opens maximised.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    qm::tieShownWindowsTo(this);
    ui->ToolButton11->hide();
    ui->ToolButton12->hide();
    // Image1 stays hidden until showPicture finds a loadable file.
    ui->Image1->setAutoFillBackground(true);
    ui->Image1->hide();

    ADOQuery1 = new qm::DataSet(this);
    ADOQuery1->setObjectName(u"ADOQuery1"_s);
    ADOQuery2 = new qm::DataSet(this);
    ADOQuery2->setObjectName(u"ADOQuery2"_s);
    ui->DBGridEh1->setColumns(qm::purchaseGridColumns(qm::PurchaseListKind::Register));
    ui->DBGridEh1->setDataSet(ADOQuery1);
    ui->Panel6->setMatrixTable(qm::MatrixTable::Purchase);
    ui->Panel6->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    qm::addExportActions(PopupMenu1, ui->DBGridEh1);
    ui->ToolButton7->setMenu(PopupMenu1);

    connect(ui->TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TreeView1Click(node); });
    connect(ui->ToolButton1, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton1Click);
    connect(ui->ToolButton2, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton2Click);
    connect(ui->ToolButton3, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton3Click);
    connect(ui->ToolButton4, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton4Click);
    connect(ui->ToolButton5, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton5Click);
    connect(ui->ToolButton6, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton6Click);
    connect(ui->ToolButton8, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton8Click);
    connect(ui->ToolButton9, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton9Click);
    connect(ui->ToolButton10, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton10Click);
    connect(ui->ToolButton12, &QToolButton::clicked, this, &TfrmBasciMan::ToolButton12Click);
    // These three connections refresh the matrix panel and the picture on every row move, open and
    // close of the list.
    connect(ADOQuery1, &qm::DataSet::currentRowChanged, this, &TfrmBasciMan::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::opened, this, &TfrmBasciMan::DataSource1DataChange);
    connect(ADOQuery1, &qm::DataSet::closed, this, &TfrmBasciMan::DataSource1DataChange);
}

TfrmBasciMan::~TfrmBasciMan() = default;

bool TfrmBasciMan::OpenList(const QString& sql, const QVariantList& values)
{
    return qm::openList(ADOQuery1, {sql, values});
}

void TfrmBasciMan::FormShow()
{
    ui->TreeView1->clear();
    // Each root, 产品类型 and 产品品牌, gets one child per row of its table, taken from the named column.
    // The list below is still opened if this filling fails.
    qm::guarded([&] {
        const auto root = [this](const QString& caption, const QString& sql, const QString& column) {
            auto* node = new QTreeWidgetItem(ui->TreeView1, QStringList{caption});
            QSqlQuery q = qm::db().select(sql);
            while (q.next())
                new QTreeWidgetItem(node, QStringList{q.value(column).toString()});
            node->setExpanded(true);
        };
        root(u"产品类型"_s, u"select * from [商品类型]"_s, u"类别名称"_s);
        root(u"产品品牌"_s, u"select * from [品牌]"_s, u"品牌名称"_s);
    });
    // On first show, only the first 50 rows by 服装编码 are listed.
    OpenList(u"select top 50 * from [商品资料] where [进货数量]>=0 order by [服装编码]"_s);
}

// A goods type, else a brand of that name. A failure leaves the list closed, silently.
void TfrmBasciMan::TreeView1Click(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // A root node's caption is searched like any other text.
    const QString text = node->text(0);
    qm::quietly([&] {
        ADOQuery1->close();
        ADOQuery1->setSql(u"select * from [商品资料] where [商品类型]=? and [进货数量]>=0 order by [服装编码]"_s,
                          {text});
        ADOQuery1->open();
        // Brand is tried only when the type search returns no rows, so a name used both as a type
        // and as a brand lists the type's rows alone.
        if (ADOQuery1->isEmpty()) {
            ADOQuery1->close();
            ADOQuery1->setSql(u"select * from [商品资料] where [品牌]=? and [进货数量]>=0 order by [服装编码]"_s,
                              {text});
            ADOQuery1->open();
        }
    });
}

// 进货登记: new purchases appear in this list as they are saved.
void TfrmBasciMan::ToolButton1Click()
{
    // frmAddEdit is one window created once, so its panels and title are set again at every
    // opening.
    qm::ensureForm(frmAddEdit);
    frmAddEdit->ui->Panel2->show();
    frmAddEdit->ui->Panel3->hide();
    frmAddEdit->setWindowTitle(u"采购进货登记"_s);
    qm::services().showModal(frmAddEdit);
}

void TfrmBasciMan::PurchaseSaved(qint64)
{
    // A closed list is left closed; the saved row appears whenever it is next opened.
    if (!ADOQuery1->isActive())
        return;
    qm::guarded([&] {
        ADOQuery1->requery();
    });
}

// 商品删除: the purchase row only; its stock stays booked and its colour rows stay.
void TfrmBasciMan::ToolButton2Click()
{
    // There must be an open list with a current row.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0)
        return;
    if (!qm::askYesNo(u"是否确定删除当前记录？"_s))
        return;
    qm::guarded([&] {
        ADOQuery1->remove();
    });
}

// 查询商品
void TfrmBasciMan::ToolButton3Click()
{
    // nullopt means no condition was given, and the list is left as it was.
    if (const std::optional<qm::SqlCondition> where = qm::askPurchaseCondition()) {
        const qm::SqlStatement s = qm::purchaseListStatement(kOwnRows, *where);
        OpenList(s.text, s.values);
    }
}

// 显示全部
void TfrmBasciMan::ToolButton4Click()
{
    OpenList(qm::purchaseListStatement(kOwnRows).text);
}

// 显示图片
void TfrmBasciMan::ToolButton5Click()
{
    // ShowPicture stays unset until the viewer is built; until then the button does nothing.
    if (!ADOQuery1->isActive() || ADOQuery1->recNo() < 0 || !ShowPicture)
        return;
    ShowPicture(qm::currentText(*ADOQuery1, u"图片"_s));
}

// 选择输出列
void TfrmBasciMan::ToolButton6Click()
{
    chooseGridColumns(*ui->DBGridEh1);
}

// 报表打印
void TfrmBasciMan::ToolButton8Click()
{
    qm::showGridPrintPreview(*ui->DBGridEh1);
}

// 清空数据: every purchase row, behind the operation password; the stock and the
// purchases' colour rows stay. The list shows what is left either way.
void TfrmBasciMan::ToolButton9Click()
{
    if (!askOperationPassword())
        return;
    // Answering No at this warning still reloads the list below; refusing the password returns
    // without reloading.
    if (qm::services().messageDlg(u"警告：是否确定清空进货表！"_s, qm::MsgIcon::Error, qm::MsgButtons::YesNo)
        == qm::MsgAnswer::Yes) {
        qm::guarded([&] {
            // This deletes every row of the table, including those with a negative 进货数量 that the
            // list never shows.
            qm::db().exec(u"delete from [商品资料]"_s);
        });
    }
    ToolButton4Click();
}

// 关闭返回
void TfrmBasciMan::ToolButton10Click()
{
    reject();
}

// 界面控制 (hidden): the layout window, and its layout applied to the grid after 保存.
void TfrmBasciMan::ToolButton12Click()
{
    qm::ensureForm(frmJm_jh);
    frmJm_jh->ReloadLayout();
    qm::services().showModal(frmJm_jh);
    // If the layout window was not accepted, the grid keeps its current layout.
    if (!frmJm_jh->Accepted)
        return;
    qm::guarded([&] {
        ADOQuery2->close();
        // The layout rows are read in qm_key order before they are applied to the grid.
        ADOQuery2->setSql(u"select * from [商品资料_界面] order by [qm_key]"_s);
        ADOQuery2->open();
        qm::applyGridLayout(*ADOQuery2, *ui->DBGridEh1);
    });
}

void TfrmBasciMan::DataSource1DataChange()
{
    // the purchase entry appends nothing to this query, so a change is always a browse
    qm::guarded([&] {
        // The matrix is drawn inside guarded so that a fault there does not stop the picture from
        // updating.
        qm::showPurchaseMatrix(*ui->Panel6, *ADOQuery1);
    });
    showPicture(qm::currentText(*ADOQuery1, u"图片"_s));
}

void TfrmBasciMan::showPicture(const QString& fileName)
{
    // An empty name and a file that does not load as an image both end in a hidden, cleared
    // Image1.
    const QPixmap picture = fileName.isEmpty() ? QPixmap() : QPixmap(qm::homePath(u"photo/"_s + fileName));
    if (picture.isNull()) {
        ui->Image1->clear();
        ui->Image1->hide();
        return;
    }
    // The target is Panel5's content size capped at the picture's own size, so the picture is
    // never enlarged. For example, a 400x300 picture in a 200x600 area is bounded to 200x300, and
    // keeping the aspect ratio gives 200x150.
    ui->Image1->setPixmap(picture.scaled(ui->Panel5->contentsRect().size().boundedTo(picture.size()),
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->Image1->show();
}
