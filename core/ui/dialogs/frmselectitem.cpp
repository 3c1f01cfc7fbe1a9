/*
 * Fills a checkable two-column list from the grid's column collection, in the grid's display
 * order, with one item per column showing its caption and width. m_columnOf records which column
 * each item stands for. The check-all, uncheck-all and invert buttons only flip item check states,
 * and a double click on the list edits the width text of the current item. Only OK writes back:
 * unchecked columns are hidden, and checked ones are shown and given the parsed width, stopping at
 * the first width that does not parse. Columns must be set before each show, because FormShow
 * reads it.
 */
#include "core/ui/dialogs/frmselectitem.h"

#include "ui_Tfmselectitem.h"

#include "core/base/Format.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/platform/GridColumns.h"
#include "core/platform/ListGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

Tfmselectitem* fmselectitem = nullptr;

namespace {

// These are the tree list's columns: the caption with its check box, and the width as typed text.
constexpr int kCaptionColumn = 0;
constexpr int kWidthColumn = 1;

// Applies change to the check state of every top-level item; the three mass-check buttons differ
// only in the lambda they pass.
void setAllChecks(QTreeWidget* list, const std::function<Qt::CheckState(Qt::CheckState)>& change)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        item->setCheckState(kCaptionColumn, change(item->checkState(kCaptionColumn)));
    }
}

} // namespace

Tfmselectitem::Tfmselectitem(QWidget* parent) : FormWindow(parent)
{
    ui->LV->header()->setSectionResizeMode(kCaptionColumn, QHeaderView::Stretch);
    ui->LV->header()->setSectionResizeMode(kWidthColumn, QHeaderView::Interactive);
    ui->LV->header()->resizeSection(kWidthColumn, 80);

    connect(ui->Button1, &QPushButton::clicked, this, &Tfmselectitem::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfmselectitem::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tfmselectitem::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &Tfmselectitem::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &Tfmselectitem::Button5Click);
    // A double click anywhere on the list edits the selected item's width.
    ui->LV->viewport()->installEventFilter(this);
}

Tfmselectitem::~Tfmselectitem() = default;

bool Tfmselectitem::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the double click from reaching the list itself; other events and other
    // watched objects go to the normal handling.
    if (watched == ui->LV->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        LVDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tfmselectitem::FormShow()
{
    Accepted = false;
    ui->LV->clear();
    m_columnOf.clear();
    // With no columns the list stays empty and Accepted stays false.
    if (!Columns) {
        qm::services().messageDlg(u"列表出错可能是没有项目！"_s, qm::MsgIcon::None, qm::MsgButtons::Ok);
        return;
    }
    for (const int column : Columns->order()) {
        auto* item = new QTreeWidgetItem(ui->LV);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        item->setText(kCaptionColumn, Columns->caption(column));
        item->setText(kWidthColumn, QString::number(Columns->width(column)));
        item->setCheckState(kCaptionColumn, Columns->isVisible(column) ? Qt::Checked : Qt::Unchecked);
        // Kept parallel to the items: item i edits column m_columnOf[i], the i-th entry of the
        // display order, which is not necessarily column i.
        m_columnOf.append(column);
    }
    if (ui->LV->topLevelItemCount() > 0)
        ui->LV->setCurrentItem(ui->LV->topLevelItem(0));
}

void Tfmselectitem::Button3Click()
{
    setAllChecks(ui->LV, [](Qt::CheckState) { return Qt::Checked; });
}

void Tfmselectitem::Button4Click()
{
    setAllChecks(ui->LV, [](Qt::CheckState) { return Qt::Unchecked; });
}

void Tfmselectitem::Button5Click()
{
    setAllChecks(ui->LV, [](Qt::CheckState s) { return s == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
}

void Tfmselectitem::LVDblClick()
{
    QTreeWidgetItem* item = ui->LV->currentItem();
    // Does nothing on an empty list or when no item is current.
    if (ui->LV->topLevelItemCount() == 0 || !item)
        return;
    // A cancelled box gives no value and an empty answer is ignored, so in both cases the old
    // width stays.
    const std::optional<QString> width =
        qm::services().inputBox(u"修改宽度"_s, u"输入列宽度：     "_s, item->text(kWidthColumn));
    // Taken as typed: "确定" checks it.
    if (width && !width->isEmpty())
        item->setText(kWidthColumn, *width);
}

void Tfmselectitem::Button1Click()
{
    if (Columns) {
        // Walks the items and m_columnOf together, bounded by both sizes so a mismatch in length
        // cannot index past either.
        for (int i = 0; i < ui->LV->topLevelItemCount() && i < m_columnOf.size(); ++i) {
            const QTreeWidgetItem* item = ui->LV->topLevelItem(i);
            const int column = m_columnOf.at(i);
            // An unchecked column is hidden, but its width is left as it was, whatever was typed
            // for it.
            if (item->checkState(kCaptionColumn) != Qt::Checked) {
                Columns->setVisible(column, false);
                continue;
            }
            Columns->setVisible(column, true);
            const QString text = item->text(kWidthColumn);
            // Checked in order: with widths 80, abc, 60, the first column is written, abc is
            // reported, and the third column keeps its old visibility and width.
            const std::optional<int> width = qm::parseInteger(text, qm::limits::kColumnWidth);
            if (!width) {
                // The columns before this one keep what they were given; the window stays.
                const QString quoted = u"“"_s + qm::typedEcho(text.trimmed()) + u"”"_s;
                qm::showError(qm::isTooLarge(text, qm::limits::kColumnWidth)
                                  ? qm::limitMessage(quoted, qm::limits::kColumnWidth)
                                  : u"“%1”不是有效的整数值"_s.arg(qm::typedEcho(text)));
                return;
            }
            Columns->setWidth(column, *width);
        }
    }
    // Reached only when every checked width parsed, or when there were no columns.
    Accepted = true;
    accept();
}

void Tfmselectitem::Button2Click()
{
    Accepted = false;
    reject();
}

bool chooseGridColumns(qm::ListGrid& grid)
{
    // Reuses one window across calls; Columns is the grid's live collection, so OK's writes reach
    // the grid without any copy-back.
    qm::ensureForm(fmselectitem);
    fmselectitem->Columns = grid.columns();
    qm::services().showModal(fmselectitem);
    return fmselectitem->Accepted;
}
