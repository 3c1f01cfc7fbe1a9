/*
 * A window for entering stock transfers. Goods are found by part of their code, quantities are
 * gathered per goods through TfrmDiaoNum, and the resulting lines are kept in m_lines. The tree
 * shows the same lines in the same order. 确定调拨 hands every line, the memo and the operator to
 * saveTransfer in one call, and clears the list only when the transfer is booked.
 */
#include "stock/ui/adddoDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "stock/ui/SelectBasicDlg.h"
#include "stock/ui/diaoNumDlg.h"
#include "ui_TfrmAddDo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

TfrmAddDo* frmAddDo = nullptr;

namespace {

// The list's columns; the last five are kept at zero width, as the booking once read them.
const QStringList kColumns{u"条形码"_s, u"货号"_s,   u"产品名称"_s,     u"商品类型"_s, u"商品价格"_s,
                           u"调拨数量"_s, u"调拨金额"_s, u"调出部门"_s,     u"调入部门"_s, u"颜色"_s,
                           u"尺码"_s,   u"id"_s,     u"颜色尺码设置"_s, u"所属尺码名称"_s, u"color"_s,
                           u"备注"_s};
// Index of "id" in kColumns: columns 0 to 10 are shown, 11 to 15 hidden.
constexpr int kFirstHidden = 11;

// Produces exactly one text per kColumns entry, in the same order, so each value lands under its
// header. 备注 is always empty.
QStringList lineTexts(const qm::TransferLine& l)
{
    return {l.barcode,
            l.goodsCode,
            l.goodsName,
            l.goodsType,
            l.price.toString(),
            qm::shortestText(l.quantity),
            l.amount().toString(),
            l.fromDepartment,
            l.toDepartment,
            l.colour,
            l.size,
            QString::number(l.sourceId),
            l.matrixMode,
            l.sizeSetName,
            QString::number(l.slot),
            QString()};
}

} // namespace

TfrmAddDo::TfrmAddDo(QWidget* parent) : FormWindow(parent)
{
    // A plain dialog with a title and a close box only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->ListView1->setColumnCount(int(kColumns.size()));
    ui->ListView1->setHeaderLabels(kColumns);
    for (int c = 0; c < kFirstHidden; ++c)
        ui->ListView1->setColumnWidth(c, c == 0 || c == 2 ? 110 : 70);
    for (int c = kFirstHidden; c < kColumns.size(); ++c)
        ui->ListView1->setColumnHidden(c, true);
    ui->ListView1->setSelectionMode(QAbstractItemView::SingleSelection);

    // The filter consumes Enter in the search box so that it runs the search instead of reaching
    // the dialog.
    ui->Edit4->installEventFilter(this);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TfrmAddDo::SpeedButton1Click);
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ListView1DblClick(item); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmAddDo::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmAddDo::BitBtn2Click);
}

TfrmAddDo::~TfrmAddDo() = default;

bool TfrmAddDo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Edit4 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SpeedButton1Click();
            return true;
        }
    }
    // Every other event keeps its normal handling.
    return QDialog::eventFilter(watched, event);
}

void TfrmAddDo::FormShow()
{
    // Each showing starts from an empty list, search text and memo.
    clearLines();
    ui->Edit4->clear();
    ui->Memo1->clear();
    ui->Edit4->setFocus();
}

void TfrmAddDo::clearLines()
{
    m_lines.clear();
    ui->ListView1->clear();
}

void TfrmAddDo::AddLines(const QList<qm::TransferLine>& lines)
{
    // m_lines and the tree grow together, so tree row i is always m_lines[i]; RemoveLine depends
    // on this pairing.
    for (const qm::TransferLine& l : lines) {
        m_lines << l;
        new QTreeWidgetItem(ui->ListView1, lineTexts(l));
    }
}

void TfrmAddDo::RemoveLine(int row)
{
    // A row of -1, as indexOfTopLevelItem gives for an unknown item, is ignored.
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    // takeTopLevelItem only detaches the item, so it is deleted here.
    delete ui->ListView1->takeTopLevelItem(row);
}

// The goods whose code holds the typed text, in any department, with or without stock;
// several go through the goods picker.
void TfrmAddDo::SpeedButton1Click()
{
    qm::guarded([&] {
        qm::Database& db = qm::db();
        qm::SqlCondition where;
        where.andContains(u"[服装编码]", ui->Edit4->text(), db.textIndex(u"销售库存"_s));
        // Two rows are enough to tell none, one and several matches apart.
        QSqlQuery found = db.select(u"select top 2 [ID] from [销售库存]"_s + where.whereClause()
                                        + u" order by [ID]"_s,
                                    where.values());
        QList<qint64> ids;
        while (found.next())
            ids << found.value(0).toLongLong();
        if (ids.isEmpty()) {
            qm::services().messageBox(u"没有找到匹配记录！"_s, u"提示"_s, qm::MsgIcon::Warning,
                                      qm::MsgButtons::Ok);
            ui->Edit4->selectAll();
            ui->Edit4->setFocus();
            return;
        }
        // A single match is used directly; with two, the picker is given the same condition and
        // chooses among all matches.
        qint64 id = ids.first();
        if (ids.size() > 1) {
            TfrmSelectBasic* picker = qm::ensureForm(frmSelectBasic);
            picker->SqlText = where;
            qm::services().showModal(picker);
            // A cancelled pick leaves the search text in place.
            if (!picker->Accepted)
                return;
            id = picker->GoodsId;
        }
        QSqlQuery item = db.select(
            u"select [服装编码],[服装名称],[商品类型],[销售价格] from [销售库存] where [ID]=?"_s, {id});
        // An item that has vanished since the search ends the search without a message.
        if (!item.next())
            return;
        TfrmDiaoNum* dialog = qm::ensureForm(frmDiaoNum);
        dialog->PrepareGoods(item.value(0).toString(), item.value(1).toString(),
                             item.value(2).toString(),
                             qm::Money::fromVariant(item.value(3)).toString());
        qm::services().showModal(dialog);
        // Only an accepted quantity dialog adds lines; the search box is cleared either way, ready
        // for the next code.
        if (dialog->Accepted)
            AddLines(dialog->Lines);
        ui->Edit4->clear();
        ui->Edit4->setFocus();
    });
}

void TfrmAddDo::ListView1DblClick(QTreeWidgetItem* item)
{
    if (item)
        RemoveLine(ui->ListView1->indexOfTopLevelItem(item));
}

// 确定调拨【F5】: every line at once; the list is emptied only once the transfer is in.
void TfrmAddDo::BitBtn1Click()
{
    if (m_lines.isEmpty()) {
        qm::services().messageBox(u"请先查找要调拨的商品！"_s, u"提示"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::Ok);
        ui->Edit4->setFocus();
        return;
    }
    if (qm::services().messageBox(u"是否确定调拨当前商品？"_s, u"提示"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    qm::guarded([&] {
        // The whole list goes in one call with the memo and the logged-in operator's name.
        const qm::TransferResult r = qm::saveTransfer(qm::db(), m_lines, ui->Memo1->toPlainText(),
                                                      qm::loginSession().OperatorName);
        // A refused transfer shows saveTransfer's own message and keeps every line for another
        // try.
        if (!r.booked) {
            qm::services().messageBox(r.message, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
            return;
        }
        qm::services().messageBox(u"商品调拨成功！"_s, u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        // The memo is not cleared after a booking; only FormShow empties it.
        clearLines();
        ui->Edit4->clear();
        ui->Edit4->setFocus();
    });
}

// 关闭返回
void TfrmAddDo::BitBtn2Click()
{
    reject();
}
