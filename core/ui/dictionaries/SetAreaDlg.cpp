/*
 * Edits the size sets straight in the grid, whose query leaves out the set named 无, with Enter
 * moving across cells. Every refused save, whether the name is blank, already taken or the post
 * fails, ends in the same warning from refuseSave. A set is deleted only when no stock row names
 * it in 所属尺码名称.
 */
#include "core/ui/dictionaries/SetAreaDlg.h"

#include "core/data/DataSet.h"
#include "core/schema/SchemaModel.h"

#include "ui_TfrmSetArea.h"

#include <QTableView>

using namespace Qt::StringLiterals;

TfrmSetArea* frmSetArea = nullptr;

namespace {

// Builds one name column at width 90, then one column per slot from 1 through kSizeSlots at width
// 48, then the default column at 40. Only that last entry passes true as a fourth member.
QList<qm::DictionaryColumn> sizeSetColumns()
{
    QList<qm::DictionaryColumn> columns{{u"尺码名称"_s, {}, 90}};
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        columns.append({qm::sizeSlotColumn(slot), {}, 48});
    columns.append({u"默认"_s, {}, 40, true});
    return columns;
}

} // namespace

TfrmSetArea::TfrmSetArea(QWidget* parent) : DictionaryForm(parent), ui(std::make_unique<Ui::TfrmSetArea>())
{
    ui->setupUi(this);
    setUpDictionary(u"select * from [服装尺码] where [尺码名称]<>'无'"_s, ui->DBGrid1, sizeSetColumns(),
                    {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4, ui->BitBtn5, ui->BitBtn6});
    m_enterMovesAcross = true;
    m_deleteQuestion = u"是否确定删除当前尺码？"_s;
}

TfrmSetArea::~TfrmSetArea() = default;

QWidget* TfrmSetArea::firstEntryControl() const
{
    return ui->DBGrid1;
}

void TfrmSetArea::buttonFlagChanged(bool browse)
{
    // Browsing locks both the model and the view. Editing lets a double click, the edit key, any
    // typed key or a click on the selected cell open the cell editor.
    gridModel()->setEditable(!browse);
    ui->DBGrid1->setEditTriggers(browse ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              | QAbstractItemView::AnyKeyPressed
                                              | QAbstractItemView::SelectedClicked);
}

void TfrmSetArea::refuseSave()
{
    qm::services().messageBox(u"请输入尺码信息,或者已经存在相同的尺码名称！"_s, u"警告"_s,
                              qm::MsgIcon::Warning, qm::MsgButtons::Ok);
}

// A set without a name is refused like any other post the database would not take.
bool TfrmSetArea::validate()
{
    const qm::Field name = ADOQuery1->fieldByName(u"尺码名称"_s);
    // A name made only of spaces counts as blank.
    if (name.isNull() || name.asString().trimmed().isEmpty()) {
        refuseSave();
        return false;
    }
    return true;
}

void TfrmSetArea::reportDuplicate(const QString&, const QString&)
{
    refuseSave();
}

void TfrmSetArea::reportPostFailure(const qm::DbError&)
{
    refuseSave();
}

// Stock items of any department label their colour rows with the set's slots.
bool TfrmSetArea::mayDelete()
{
    const QString name = ADOQuery1->fieldByName(u"尺码名称"_s).displayText();
    ADOQuery2->close();
    // One row is enough to block the delete, so top 1 is used. The set's name goes in as a
    // parameter.
    ADOQuery2->setSql(u"select top 1 * from [销售库存] where [所属尺码名称]=?"_s, {name});
    ADOQuery2->open();
    if (ADOQuery2->isEmpty())
        return true;
    qm::services().messageBox(u"库存商品中已经用到当前尺码，不能删除！"_s, u"警告"_s, qm::MsgIcon::Warning,
                              qm::MsgButtons::Ok);
    return false;
}
