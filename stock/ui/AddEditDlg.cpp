/*
 * A purchase entry dialog: the person types a goods record or loads one from stock by code or
 * barcode, and the purchase price and the discount are kept in step with the sale price. Goods
 * with a colour/size matrix get their quantities typed into a grid backed by the operator's rows
 * in the database. ADOQuery5 holds the current size set, whose labels become m_title; m_title
 * titles the entry grid, the hidden title grid and the footer of sums, and hides every unlabelled
 * slot column. saveGrid writes the grid back when the focus leaves it or reaches the quantity box,
 * and 保存继续 checks every box, saves, and starts the next entry on the same mode and size set.
 * m_filled pairs each number shown from a loaded goods with its stored value, which is used while
 * the box still shows that text.
 */
#include "stock/ui/AddEditDlg.h"

#include "core/base/Clock.h"
#include "core/base/DbError.h"
#include "core/base/FileSave.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/data/DataModule.h"
#include "core/data/DataSet.h"
#include "core/data/SqlText.h"
#include "core/platform/Forms.h"
#include "core/schema/SchemaModel.h"
#include "core/ui/dialogs/selCmDlg.h"
#include "spellkey/SpellKeyQt.h"
#include "stock/GoodsPicture.h"
#include "stock/GoodsLookup.h"
#include "stock/PurchaseSave.h"
#include "stock/SizeEntry.h"
#include "stock/SupplierNames.h"
#include "stock/ui/BarcodeBoxes.h"
#include "stock/ui/BasciManDlg.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "stock/ui/SelectBasicDlg.h"
#include "ui_TfrmAddEdit.h"

#include <tuple>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

TfrmAddEdit* frmAddEdit = nullptr;
// Empty unless assigned from outside; SpeedButton9Click calls it only when it is set.
std::function<void(const QString&)> TfrmAddEdit::ShowPicture;

namespace {

// Pixel widths shared by all three grids, so the entry grid, its titles and its footer line up
// column for column.
constexpr int kColourWidth = 60;
constexpr int kSlotWidth = 50;

// Gives an empty string when the data set is closed, has no such field, has no current record, or
// holds null. A size set read before one is open therefore yields all-empty labels, which hides
// every slot column.
QString fieldText(const qm::DataSet& data, const QString& field)
{
    const int f = data.fieldIndex(field);
    if (!data.isActive() || f < 0 || data.recNo() < 0)
        return {};
    const QVariant v = data.currentValue(f);
    return v.isNull() ? QString() : v.toString();
}

// Null becomes an empty string, so a missing value leaves a box blank rather than showing text for
// null.
QString recordText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : v.toString();
}

// Numbers are shown in their shortest form through shortestText; null stays blank instead of
// becoming 0.
QString numberText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : qm::shortestText(v.toDouble());
}

// Money fields go through qm::Money for display; null stays blank.
QString moneyText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : qm::Money::fromVariant(v).toString();
}

// The lists of the combo boxes hold the dictionary names in the order the query gives.
QStringList dictionary(const QString& sql, const QString& column, bool skipEmpty = false)
{
    // With skipEmpty set, rows whose value is empty are dropped, so a code column with gaps adds
    // no blank choice to its box.
    QStringList out;
    QSqlQuery q = qm::db().select(sql);
    while (q.next()) {
        const QString v = recordText(q, column);
        if (!(skipEmpty && v.isEmpty()))
            out << v;
    }
    return out;
}

// Any earlier list is cleared first, because FormShow refills the boxes on every show, and no
// choice is left selected; emptying the current text also blanks an editable box.
void fill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setCurrentText(QString());
}

// A text that is not in the list gives index -1. An editable box still shows the text, so a stored
// value missing from the dictionary stays visible; a non-editable box shows nothing.
void setCombo(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
    if (box->isEditable())
        box->setCurrentText(text);
}

// Picture names are relative to photo/ under the home path.
QString photoPath(const QString& fileName)
{
    return qm::homePath(u"photo/"_s + fileName);
}

// Maps a slot column name to its number, for example "尺码3" to 3, by skipping the two characters of
// the prefix. Any name without the prefix, or with no number after it, gives 0.
int slotOfColumn(const QString& column)
{
    if (!column.startsWith(u"尺码"))
        return 0;
    return column.mid(2).toInt();
}

// A read-only grid with the colour in column 0 and the size slots in columns 1 to kSizeSlots.
QTableView* prepareTitleGrid(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setColumnWidth(0, kColourWidth);
    for (int c = 1; c <= qm::kSizeSlots; ++c)
        view->setColumnWidth(c, kSlotWidth);
    return view;
}

} // namespace

TfrmAddEdit::TfrmAddEdit(QWidget* parent) : FormWindow(parent)
{
    // The boxes the entry fills in by itself, kept out of sight.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->DBEdit3, ui->DBEdit4, ui->Label17, ui->DBComboBox6,
                                                           ui->DBEdit12, ui->DBComboBox12, ui->DBComboBox14,
                                                           ui->DBComboBox15, ui->DBGridEh1})
        hidden->hide();
    // Both panels stay hidden until a mode is chosen; setModeControls shows Panel1 only for goods
    // without a matrix.
    ui->Panel1->hide();
    ui->Panel3->hide();
    // No mode is chosen at first, so mode() returns an empty string until the person picks one.
    ui->DBComboBox1->addItems(qm::matrixModeTexts());
    ui->DBComboBox1->setCurrentIndex(-1);
    // The only status offered; startEntry selects it again for every entry.
    ui->DBComboBox6->addItem(u"正常"_s);
    ui->dxDBDateEdit1->setDate(qm::Clock::today());
    ui->Image1->setAutoFillBackground(true);

    // The size-set data set belongs to the dialog and is reopened by openSizeSets whenever the set
    // changes.
    ADOQuery5 = new qm::DataSet(this);
    ADOQuery5->setObjectName(u"ADOQuery5"_s);

    m_entry = new qm::PurchaseEntryModel(this);
    m_titleModel = new qm::ColourRowsModel(this);
    m_footerModel = new qm::ColourRowsModel(this);
    ui->DBGridEh2->setModel(m_entry);
    prepareTitleGrid(ui->DBGridEh1, m_titleModel);
    prepareTitleGrid(ui->DBGridEh2Footer, m_footerModel);
    ui->DBGridEh2->setColumnWidth(0, kColourWidth);
    for (int c = 1; c <= qm::kSizeSlots; ++c)
        ui->DBGridEh2->setColumnWidth(c, kSlotWidth);
    ui->DBGridEh2Footer->horizontalHeader()->hide();
    ui->DBGridEh2Footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh2Footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh2Footer->setFocusPolicy(Qt::NoFocus);
    ui->DBGridEh2Footer->setSelectionMode(QAbstractItemView::NoSelection);
    // The footer is exactly one row tall: the default row height plus the frame on both sides.
    ui->DBGridEh2Footer->setFixedHeight(ui->DBGridEh2Footer->verticalHeader()->defaultSectionSize()
                                    + 2 * ui->DBGridEh2Footer->frameWidth());
    // The footer has no header of its own, so it copies the grid's column widths and horizontal
    // scroll position to stay under the right columns.
    connect(ui->DBGridEh2->horizontalHeader(), &QHeaderView::sectionResized, ui->DBGridEh2Footer,
            [this](int section, int, int size) { ui->DBGridEh2Footer->setColumnWidth(section, size); });
    connect(ui->DBGridEh2->horizontalScrollBar(), &QScrollBar::valueChanged,
            ui->DBGridEh2Footer->horizontalScrollBar(), &QScrollBar::setValue);
    // The 合计 row is rebuilt whenever quantities change or the rows are replaced.
    connect(m_entry, &qm::PurchaseEntryModel::quantitiesChanged, this, &TfrmAddEdit::updateFooter);
    connect(m_entry, &QAbstractItemModel::modelReset, this, &TfrmAddEdit::updateFooter);
    connect(ui->DBGridEh2, &qm::PurchaseEntryView::enterPressed, this, &TfrmAddEdit::DBGridEh2Enter);
    updateFooter();

    // Enter moves on as the shop types: every push button is clicked, never defaulted.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The tool buttons take no focus, so that pressing one (删除数据 on the current row)
    // does not first leave the grid.
    for (QPushButton* b : {ui->SpeedButton1, ui->SpeedButton3, ui->SpeedButton4, ui->SpeedButton5, ui->SpeedButton6,
                           ui->SpeedButton7, ui->SpeedButton8, ui->SpeedButton9})
        b->setFocusPolicy(Qt::NoFocus);

    // F3 saves and continues, and F5 builds the barcode; both work anywhere in the window.
    Action1 = new QAction(this);
    Action1->setObjectName(u"Action1"_s);
    Action1->setShortcut(QKeySequence(Qt::Key_F3));
    Action1->setShortcutContext(Qt::WindowShortcut);
    connect(Action1, &QAction::triggered, this, &TfrmAddEdit::SpeedButton1Click);
    Action2 = new QAction(this);
    Action2->setObjectName(u"Action2"_s);
    Action2->setShortcut(QKeySequence(Qt::Key_F5));
    Action2->setShortcutContext(Qt::WindowShortcut);
    connect(Action2, &QAction::triggered, this, &TfrmAddEdit::Button1Click);
    addAction(Action1);
    addAction(Action2);

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton1Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton4Click);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton6Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmAddEdit::BitBtn1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmAddEdit::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmAddEdit::Button2Click);
    connect(ui->SpeedButton7, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton7Click);
    connect(ui->SpeedButton8, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton8Click);
    connect(ui->SpeedButton9, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton9Click);
    // activated fires only on the person's own choice. When loadGoods sets the mode by index,
    // DBComboBox1Change does not run, and loadGoods prepares the grid itself.
    connect(ui->DBComboBox1, &QComboBox::activated, this, &TfrmAddEdit::DBComboBox1Change);
    // textChanged also fires on setText, so loading goods or starting an entry recomputes the
    // mnemonic as well.
    connect(ui->DBEdit2, &QLineEdit::textChanged, this, &TfrmAddEdit::DBEdit2Change);
    // textEdited fires only on typing, so the defaults and the loaded discounts set in code never
    // raise the warning about a discount above 1.
    connect(ui->DBEdit5, &QLineEdit::textEdited, this, &TfrmAddEdit::DBEdit5Change);
    for (QComboBox* box : {ui->DBComboBox10, ui->DBComboBox7, ui->DBComboBox13, ui->DBComboBox3, ui->DBComboBox8,
                           ui->DBComboBox4, ui->DBComboBox9, ui->DBComboBox5, ui->DBComboBox2, ui->DBComboBox11}) {
        // Each box passes itself, and ComboSelect picks the lookup and the next focus from that.
        connect(box, &QComboBox::activated, this, [this, box] { ComboSelect(box); });
    }
    // The filter handles Enter in these boxes; see eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->DBEdit1, ui->DBEdit13, ui->DBEdit6, ui->DBEdit8, ui->DBEdit5,
                                                      ui->DBEdit7, ui->DBEdit11, ui->DBEdit9, ui->DBEdit10,
                                                      ui->DBEdit12, ui->DBEdit4})
        w->installEventFilter(this);
    // The application-wide focus signal stands in for exit events: onFocusChanged runs each box's
    // exit handler and saves the grid.
    connect(qApp, &QApplication::focusChanged, this, &TfrmAddEdit::onFocusChanged);
}

TfrmAddEdit::~TfrmAddEdit()
{
    // A window destroyed while shown is hidden by QDialog's destructor, which moves the
    // focus: by then this part of it is gone and must hear nothing of it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QString TfrmAddEdit::mode() const
{
    // Returns an empty string while no item is chosen, even if the box shows text.
    return ui->DBComboBox1->currentIndex() < 0 ? QString() : ui->DBComboBox1->currentText();
}

void TfrmAddEdit::fillLists()
{
    // Each list is filled in the order its query returns. Names and codes of the same table come
    // from separate queries, so they are not paired by position.
    fill(ui->DBComboBox13, dictionary(u"select * from [季节]"_s, u"季节名称"_s));
    fill(ui->DBComboBox4, dictionary(u"select * from [尺码]"_s, u"尺码名称"_s));
    fill(ui->DBComboBox9, dictionary(u"select * from [尺码]"_s, u"代码"_s, true));
    fill(ui->DBComboBox2, dictionary(u"select * from [部门设置]"_s, u"部门名称"_s));
    // The colour names feed both the grid's colour column and the colour combo.
    const QStringList colours = dictionary(u"select * from [服装颜色]"_s, u"颜色名称"_s);
    ui->DBGridEh2->setColourChoices(colours);
    fill(ui->DBComboBox3, colours);
    fill(ui->DBComboBox8, dictionary(u"select * from [服装颜色]"_s, u"代码"_s, true));
    fill(ui->DBComboBox5, dictionary(u"select * from [供应商]"_s, u"供应商名称"_s));
    fill(ui->DBComboBox7, dictionary(u"select * from [品牌]"_s, u"品牌名称"_s));
    fill(ui->DBComboBox10, dictionary(u"select * from [商品类型]"_s, u"类别名称"_s));
    fill(ui->DBComboBox11, dictionary(u"select * from [计量单位]"_s, u"计量单位名称"_s));
}

// Every show starts a fresh entry on the default size set, with the operator's work rows
// emptied.
void TfrmAddEdit::FormShow()
{
    // Cleared on each show, so the mnemonic warning can appear once again after the window is
    // reopened.
    m_mnemonicFailed = false;
    // Whatever guarded returns, the entry below is still reset and focused.
    qm::guarded([&] {
        // The grid's colour choices are emptied before fillLists supplies new ones.
        ui->DBGridEh2->setColourChoices({});
        hidePicture();
        fillLists();
        qm::clearSizeEntry(qm::db(), qm::loginSession().OperatorName);
        // The order matters: the work rows are emptied, the default set is opened, its labels are
        // written as the title row, and the now empty rows are read back into the grid.
        openSizeSets(u"select * from [服装尺码] where [默认]=true"_s);
        writeTitleRow(currentSizeSetLabels());
        reloadEntryRows();
    });
    startEntry(QString(), nullptr);
    setModeControls(QString(), false);
    ui->DBEdit1->setFocus();
}

void TfrmAddEdit::openSizeSets(const QString& sql, const QVariantList& values)
{
    // The data set is closed before its SQL changes, then opened on the new statement.
    ADOQuery5->close();
    ADOQuery5->setSql(sql, values);
    ADOQuery5->open();
}

QString TfrmAddEdit::currentSizeSetName() const
{
    return fieldText(*ADOQuery5, u"尺码名称"_s);
}

qm::SizeLabels TfrmAddEdit::currentSizeSetLabels() const
{
    qm::SizeLabels labels;
    // Slot n's label goes to index n-1. Slots missing from the record stay empty, which hides
    // their columns.
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        labels[slot - 1] = fieldText(*ADOQuery5, qm::sizeSlotColumn(slot));
    return labels;
}

void TfrmAddEdit::writeTitleRow(const qm::SizeLabels& labels)
{
    // The labels are written to the operator's title row in the database before m_title is set, so
    // reloadTitle later reads back the same labels.
    qm::BuildSizeTitleRow(qm::db(), qm::loginSession().OperatorName, labels);
    m_title = labels;
    showGrid();
}

void TfrmAddEdit::reloadTitle()
{
    // With no title row stored, every label is empty and every slot column is hidden.
    m_title = qm::readSizeTitleRow(qm::db(), qm::loginSession().OperatorName).value_or(qm::SizeLabels{});
    showGrid();
}

void TfrmAddEdit::reloadEntryRows()
{
    // The grid model is replaced by the operator's rows as stored, so it shows what the database
    // holds.
    m_entry->setRows(qm::readEntryRows(qm::db(), qm::loginSession().OperatorName));
}

void TfrmAddEdit::showGrid()
{
    m_entry->setLabels(m_title);
    m_titleModel->setLabels(m_title);
    m_footerModel->setLabels(m_title);
    // A slot column is shown only when its label is non-empty, and the same in all three views, so
    // they stay aligned.
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh2), ui->DBGridEh1, ui->DBGridEh2Footer}) {
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            view->setColumnHidden(slot, m_title[slot - 1].isEmpty());
    }
}

void TfrmAddEdit::updateFooter()
{
    // A single footer row labelled 合计 that holds each slot's sum over the grid rows.
    qm::ColourRow sums;
    sums.colour = u"合计"_s;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        sums.setQuantity(slot, m_entry->slotSum(slot));
    m_footerModel->setRows({sums});
}

void TfrmAddEdit::startEntry(const QString& modeText, const qm::PurchaseEntry* keep)
{
    // The stored numbers of any goods loaded before are forgotten, so nothing left over from them
    // reaches the next entry as if unchanged.
    m_filled.clear();
    m_figured = nullptr;
    ui->DBEdit1->clear();
    ui->DBEdit13->clear();
    // Setting the name fires DBEdit2Change, which refills the mnemonic. The mnemonic is cleared
    // only when nothing is kept.
    ui->DBEdit2->setText(keep ? keep->goodsName : QString());
    if (!keep)
        ui->DBEdit3->clear();
    // With keep set (CheckBox1 checked after a save), the name and every classification and code
    // combo carry over to the next entry; otherwise they are blanked.
    setCombo(ui->DBComboBox2, keep ? keep->department : QString());
    setCombo(ui->DBComboBox7, keep ? keep->brand : QString());
    setCombo(ui->DBComboBox10, keep ? keep->goodsType : QString());
    setCombo(ui->DBComboBox11, keep ? keep->unit : QString());
    setCombo(ui->DBComboBox5, keep ? keep->supplier : QString());
    setCombo(ui->DBComboBox13, keep ? keep->season : QString());
    setCombo(ui->DBComboBox12, keep ? keep->typeCode : QString());
    setCombo(ui->DBComboBox14, keep ? keep->brandCode : QString());
    setCombo(ui->DBComboBox15, keep ? keep->seasonCode : QString());
    setCombo(ui->DBComboBox3, keep ? keep->colourName : QString());
    setCombo(ui->DBComboBox8, keep ? keep->colourCode : QString());
    setCombo(ui->DBComboBox4, keep ? keep->sizeName : QString());
    setCombo(ui->DBComboBox9, keep ? keep->sizeCode : QString());
    ui->DBComboBox1->setCurrentIndex(ui->DBComboBox1->findText(modeText));
    ui->DBMemo1->clear();
    ui->DBEdit12->clear();
    ui->dxDBDateEdit1->setDate(qm::Clock::today());
    setCombo(ui->DBComboBox6, u"正常"_s);
    // The defaults are: purchase price 0, discount 1, sale price 0, quantity 0, stock maximum and
    // minimum 1, member price 0 and commission 0.
    ui->DBEdit7->setText(u"0"_s);
    ui->DBEdit5->setText(u"1"_s);
    ui->DBEdit8->setText(u"0"_s);
    ui->DBEdit6->setText(u"0"_s);
    ui->DBEdit9->setText(u"1"_s);
    ui->DBEdit10->setText(u"1"_s);
    ui->DBEdit4->setText(u"0"_s);
    ui->DBEdit11->setText(u"0"_s);
}

void TfrmAddEdit::setModeControls(const QString& modeText, bool focusGrid)
{
    // Goods without a matrix show Panel1 and let the quantity be typed. Any other mode shows the
    // grid panel and makes the quantity read-only, because saveGrid fills it in.
    const bool noMatrix = modeText == qm::matrixModeText(qm::MatrixMode::NoMatrix);
    ui->Panel5->setVisible(!noMatrix);
    ui->DBGridEh2->setEnabled(true);
    ui->Panel1->setVisible(noMatrix);
    ui->DBEdit6->setReadOnly(!noMatrix);
    // Without a matrix, the colour column's visibility is left as it was.
    if (noMatrix)
        return;
    // Modes that carry no colour hide column 0 in all three views.
    const bool colours = qm::showsColourColumn(modeText);
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh2), ui->DBGridEh1, ui->DBGridEh2Footer})
        view->setColumnHidden(0, !colours);
    if (focusGrid)
        ui->DBGridEh2->setFocus();
}

// 颜色尺码 chosen: the grid follows the mode and starts with one new row. Goods with
// colours and sizes (or sizes only) are titled by the entry's size set, which is the set
// the save will keep them under.
void TfrmAddEdit::DBComboBox1Change()
{
    const QString m = mode();
    const std::optional<qm::MatrixMode> matrix = qm::matrixModeFromText(m);
    // A text that names no mode does nothing.
    if (!matrix)
        return;
    const QString op = qm::loginSession().OperatorName;
    qm::guarded([&] {
        switch (*matrix) {
        // Both of these keep the size set already in ADOQuery5. Only the entry rows are cleared,
        // the title is rewritten from that set, and one empty row is opened for typing.
        case qm::MatrixMode::ColourAndSize:
        case qm::MatrixMode::SizeOnly:
            qm::clearEntryRows(qm::db(), op);
            writeTitleRow(currentSizeSetLabels());
            reloadEntryRows();
            setModeControls(m, false);
            SpeedButton5Click();
            break;
        case qm::MatrixMode::ColourOnly:
            // Colour-only goods are titled by the size set named kNoneName instead of the current
            // one.
            openSizeSets(u"select * from [服装尺码] where [尺码名称]=?"_s, {qm::kNoneName});
            qm::clearSizeEntry(qm::db(), op);
            writeTitleRow(currentSizeSetLabels());
            reloadEntryRows();
            setModeControls(m, false);
            SpeedButton5Click();
            break;
        case qm::MatrixMode::NoMatrix:
            // No grid is used: the work rows are emptied, and the title and rows are read back so
            // the hidden grid matches the database.
            setModeControls(m, false);
            qm::clearSizeEntry(qm::db(), op);
            reloadTitle();
            reloadEntryRows();
            break;
        }
    });
}

// 更换尺码: the size-set picker over every set but "无". A cancelled picker leaves the
// entry on the set it had, so the grid's titles and the set the save keeps agree.
void TfrmAddEdit::SpeedButton4Click()
{
    // The set's name is kept so it can be reopened by name if the picker is cancelled.
    const QString before = currentSizeSetName();
    qm::guarded([&] {
        openSizeSets(TfrmSelCm::sizeSetSql());
        qm::ensureForm(frmSelCm);
        // The picker is handed ADOQuery5 itself, so the record it leaves current is the set whose
        // labels are read below.
        frmSelCm->SizeSets = ADOQuery5;
        qm::services().showModal(frmSelCm);
        if (!frmSelCm->Accepted) {
            openSizeSets(u"select * from [服装尺码] where [尺码名称]=?"_s, {before});
            return;
        }
        // The quantity returns to 0 because the grid rows are emptied for the new set.
        ui->DBEdit6->setText(u"0"_s);
        qm::clearSizeEntry(qm::db(), qm::loginSession().OperatorName);
        writeTitleRow(currentSizeSetLabels());
        reloadEntryRows();
        SpeedButton5Click();
    });
}

// 插入新行
void TfrmAddEdit::SpeedButton5Click()
{
    const bool sizesOnly = mode() == qm::matrixModeText(qm::MatrixMode::SizeOnly);
    // Size-only rows take the colour kNoneName, since they are entered without a colour; other
    // modes start with a blank colour for the person to fill in.
    m_entry->appendRow(sizesOnly ? qm::kNoneName : QString());
    const int row = m_entry->rowCount() - 1;
    // The cursor goes to the first visible column of the new last row.
    ui->DBGridEh2->setCurrentIndex(m_entry->index(row, ui->DBGridEh2->firstVisibleColumn()));
}

// 删除数据
void TfrmAddEdit::SpeedButton6Click()
{
    // An edit still open in a cell is committed before the row is found, so it is not lost.
    ui->DBGridEh2->commitPending();
    const QModelIndex current = ui->DBGridEh2->currentIndex();
    if (!current.isValid() || current.row() >= m_entry->rowCount())
        return;
    // The remaining rows are written back at once, which also recomputes the quantity.
    m_entry->removeRowAt(current.row());
    saveGrid();
}

// 保存数据
void TfrmAddEdit::BitBtn1Click()
{
    saveGrid();
}

// Enter in the grid walks the labelled size columns of the row and then opens a new row.
void TfrmAddEdit::DBGridEh2Enter()
{
    const QModelIndex current = ui->DBGridEh2->currentIndex();
    // With no current cell or no rows, Enter simply opens a row.
    if (!current.isValid() || m_entry->rowCount() == 0) {
        SpeedButton5Click();
        return;
    }
    // Columns below getfCount()-1 step right; from that column on, a new row opens. With
    // getfCount() of 4, columns 0 to 2 step right and column 3 opens a row.
    if (current.column() < getfCount() - 1)
        ui->DBGridEh2->setCurrentIndex(m_entry->index(current.row(), current.column() + 1));
    else
        SpeedButton5Click();
}

bool TfrmAddEdit::saveGrid()
{
    // Goods without a matrix have no grid to write. A call made while a save is already running
    // returns true at once, so the focus handler cannot nest a second save.
    if (mode() == qm::matrixModeText(qm::MatrixMode::NoMatrix) || m_inSaveGrid)
        return true;
    m_inSaveGrid = true;
    ui->DBGridEh2->commitPending();
    const QModelIndex current = ui->DBGridEh2->currentIndex();
    const QString op = qm::loginSession().OperatorName;
    // quietly reports failure as false. Any failure to write or read back the rows is shown to the
    // person as a missing colour.
    const bool written = qm::quietly([&] {
        qm::writeEntryRows(qm::db(), op, m_entry->typedRows());
        reloadEntryRows();
        // the cursor stays where it was, as far as the rows read back reach
        if (current.isValid() && m_entry->rowCount() > 0)
            ui->DBGridEh2->setCurrentIndex(
                m_entry->index(qMin(current.row(), m_entry->rowCount() - 1), current.column()));
    });
    // The flag is cleared before the message box, so later saves run even after a refusal.
    m_inSaveGrid = false;
    if (!written) {
        qm::services().messageBox(u"请输入颜色！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return false;
    }
    // The quantity is the sum over the labelled slots as stored. With slots 1 and 2 labelled and
    // holding 3 and 2, DBEdit6 becomes "5".
    double total = 0;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot) {
        if (!m_title[slot - 1].isEmpty())
            total += getFieldCount(qm::sizeSlotColumn(slot));
    }
    ui->DBEdit6->setText(qm::shortestText(total));
    return true;
}

double TfrmAddEdit::getFieldCount(const QString& column) const
{
    double sum = 0;
    // A failed read leaves the sum at 0. A column name without the 尺码 prefix maps to slot 0.
    qm::quietly([&] { sum = qm::entrySlotSum(qm::db(), qm::loginSession().OperatorName, slotOfColumn(column)); });
    return sum;
}

int TfrmAddEdit::getfCount() const
{
    // The grid's Enter handling uses this as the end of the labelled columns.
    return qm::firstUnlabelledSlot(m_title);
}

void TfrmAddEdit::DBEdit2Change()
{
    // The mnemonic DBEdit3 is generated from the name on every change, typed or set in code.
    const std::optional<QString> codes = qm::spellCodes(ui->DBEdit2->text(), 3);
    if (codes) {
        ui->DBEdit3->setText(*codes);
        return;
    }
    // Once per entry: the person cannot fix the code tables while typing.
    if (!m_mnemonicFailed) {
        m_mnemonicFailed = true;
        qm::showError(u"助记符生成失败：拼音码表不能使用！"_s);
    }
}

void TfrmAddEdit::DBEdit5Change()
{
    // A discount above 1 is put back to 1, and the focus returns so the person can type it again.
    if (qm::isDiscountAboveOne(ui->DBEdit5->text())) {
        qm::services().messageBox(u"进货折扣不能大于1"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        ui->DBEdit5->setText(u"1"_s);
        ui->DBEdit5->setFocus();
    }
}

// The purchase price from the sale price and the discount.
void TfrmAddEdit::DBEdit5Exit()
{
    // The sale price and the discount are read through m_filled, so a box still showing a loaded
    // value uses the stored value.
    const double amounts = qm::limits::kAmountPerBox.toDouble();
    const std::optional<double> sale = boxNumber(ui->DBEdit8, amounts);
    const std::optional<double> discount = boxNumber(ui->DBEdit5, qm::limits::kDiscount);
    // For example, a sale price of 100 and a discount of 0.85 give "85.00". If either value is
    // missing or invalid, the result is "0".
    ui->DBEdit7->setText(sale && discount ? qm::formatFixed(*sale * *discount, 2) : u"0"_s);
    // The figured box and its text are remembered, so SpeedButton1Click can tell whether the
    // person left the figure as it was shown.
    m_figured = ui->DBEdit7;
    m_figuredText = ui->DBEdit7->text();
}

// The discount from the purchase price and the sale price.
void TfrmAddEdit::DBEdit7Exit()
{
    const double amounts = qm::limits::kAmountPerBox.toDouble();
    const std::optional<double> price = boxNumber(ui->DBEdit7, amounts);
    const std::optional<double> sale = boxNumber(ui->DBEdit8, amounts);
    // For example, 85 over 100 gives "0.85". A zero or unreadable sale price gives "0" rather than
    // a division.
    ui->DBEdit5->setText(price && sale && *sale != 0 ? qm::formatFixed(*price / *sale, 2) : u"0"_s);
    m_figured = ui->DBEdit5;
    m_figuredText = ui->DBEdit5->text();
}

void TfrmAddEdit::ComboSelect(QComboBox* box)
{
    // a name and its code: the dictionary row gives the other one; a name or code no row
    // has leaves it as it was
    struct Lookup {
        QComboBox* from;
        QString table;
        QString key;
        QString result;
        QComboBox* to;
    };
    const QList<Lookup> lookups = {
        {ui->DBComboBox10, u"商品类型"_s, u"类别名称"_s, u"代码"_s, ui->DBComboBox12},
        {ui->DBComboBox7, u"品牌"_s, u"品牌名称"_s, u"代码"_s, ui->DBComboBox14},
        {ui->DBComboBox13, u"季节"_s, u"季节名称"_s, u"代码"_s, ui->DBComboBox15},
        {ui->DBComboBox3, u"服装颜色"_s, u"颜色名称"_s, u"代码"_s, ui->DBComboBox8},
        {ui->DBComboBox8, u"服装颜色"_s, u"代码"_s, u"颜色名称"_s, ui->DBComboBox3},
        {ui->DBComboBox4, u"尺码"_s, u"尺码名称"_s, u"代码"_s, ui->DBComboBox9},
        {ui->DBComboBox9, u"尺码"_s, u"代码"_s, u"尺码名称"_s, ui->DBComboBox4},
    };
    qm::guarded([&] {
        for (const Lookup& l : lookups) {
            if (l.from != box)
                continue;
            // Table and column names come only from the fixed list above, and only the chosen text
            // is bound. The first matching row gives the value.
            const QVariant v = qm::db().scalar(u"select top 1 ["_s + l.result + u"] from ["_s + l.table
                                                   + u"] where ["_s + l.key + u"]=?"_s,
                                               {box->currentText()});
            // A name or code with no matching row, or one whose row holds null, leaves the other
            // box unchanged.
            if (v.isValid() && !v.isNull())
                setCombo(l.to, v.toString());
        }
        if (box == ui->DBComboBox5) {
            // Choosing a supplier takes its stored purchase discount, when it has one.
            const QVariant d = qm::db().scalar(
                u"select top 1 [进货折扣] from [供应商] where [供应商名称]=?"_s, {box->currentText()});
            if (d.isValid() && !d.isNull())
                ui->DBEdit5->setText(qm::shortestText(d.toDouble()));
            // The purchase price is refigured even when the supplier has no discount, using
            // whatever discount the box holds.
            DBEdit5Exit();
        }
    });

    // choosing moves on: 商品类型 → 所属部门 → 品牌 → 供应商 → 计量单位 → 季节
    const QList<QPair<QComboBox*, QComboBox*>> next = {
        {ui->DBComboBox10, ui->DBComboBox2}, {ui->DBComboBox2, ui->DBComboBox7}, {ui->DBComboBox7, ui->DBComboBox5},
        {ui->DBComboBox5, ui->DBComboBox11}, {ui->DBComboBox11, ui->DBComboBox13}};
    // Only the boxes in this chain move the focus on; choosing from any other box leaves the focus
    // where it is.
    for (const auto& [from, to] : next) {
        if (from == box)
            to->setFocus();
    }
}

// 生成条码【F5】
void TfrmAddEdit::Button1Click()
{
    // The barcode is built from the goods code and the code combos that ComboSelect and loadGoods
    // fill, together with the barcode box DBEdit13.
    qm::composeBarcodeInto({ui->DBEdit1, ui->DBComboBox12, ui->DBComboBox8, ui->DBComboBox9, ui->DBComboBox15,
                            ui->DBComboBox14, ui->DBEdit13});
}

std::optional<qint64> TfrmAddEdit::pickGoods(const qm::SqlCondition& where)
{
    QList<qint64> ids;
    {
        // Two rows are enough to tell apart none, exactly one and many. The condition's values are
        // bound, not pasted into the text.
        QSqlQuery q = qm::db().select(u"select top 2 [ID] from [销售库存]"_s + where.whereClause()
                                          + u" order by [ID]"_s,
                                      where.values());
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    // With no match the result is nullopt; with one match it is that ID, without asking the
    // person.
    if (ids.size() < 2)
        return ids.isEmpty() ? std::nullopt : std::optional<qint64>(ids.first());
    // With several matches, the picker is shown over the same condition; cancelling it gives
    // nullopt.
    qm::ensureForm(frmSelectBasic);
    frmSelectBasic->SqlText = where;
    qm::services().showModal(frmSelectBasic);
    if (!frmSelectBasic->Accepted)
        return std::nullopt;
    return frmSelectBasic->GoodsId;
}

// 查库存 (and Enter in 产品货号): the goods whose code holds what was typed.
void TfrmAddEdit::Button2Click()
{
    // The match is on the code containing the typed text, so a partial code can open the picker.
    const qm::SqlCondition where = qm::goodsCondition(qm::GoodsMatch::CodeContains, ui->DBEdit1->text());
    qm::guarded([&] {
        const std::optional<qint64> id = pickGoods(where);
        // When nothing is found or the picker is cancelled, the focus moves to the name box to
        // enter new goods.
        if (!id) {
            ui->DBEdit2->setFocus();
            return;
        }
        loadGoods(*id, true);
    });
}

// 条形码 left: the goods of exactly that barcode; nothing found says nothing.
void TfrmAddEdit::DBEdit13Exit()
{
    const QString barcode = ui->DBEdit13->text();
    // An empty barcode runs no query.
    if (barcode.isEmpty())
        return;
    const qm::SqlCondition where = qm::goodsCondition(qm::GoodsMatch::BarcodeIs, barcode);
    qm::guarded([&] {
        if (const std::optional<qint64> id = pickGoods(where))
            loadGoods(*id, false);
    });
}

void TfrmAddEdit::loadGoods(qint64 stockItemId, bool copyBarcode)
{
    QSqlQuery q = qm::db().select(u"select * from [销售库存] where [ID]=?"_s, {stockItemId});
    // An ID with no stock row changes nothing.
    if (!q.next())
        return;
    if (copyBarcode)
        ui->DBEdit13->setText(recordText(q, u"条形码"_s));
    ui->DBEdit1->setText(recordText(q, u"服装编码"_s));
    ui->DBEdit2->setText(recordText(q, u"服装名称"_s));
    setCombo(ui->DBComboBox2, recordText(q, u"所属部门"_s));
    setCombo(ui->DBComboBox7, recordText(q, u"品牌"_s));
    setCombo(ui->DBComboBox10, recordText(q, u"商品类型"_s));
    setCombo(ui->DBComboBox11, recordText(q, u"计量单位"_s));
    setCombo(ui->DBComboBox5, recordText(q, u"厂家"_s));
    setCombo(ui->DBComboBox13, recordText(q, u"季节"_s));
    ui->DBEdit7->setText(moneyText(q, u"进货价格"_s));
    ui->DBEdit8->setText(moneyText(q, u"销售价格"_s));
    ui->DBEdit9->setText(numberText(q, u"库存上限"_s));
    ui->DBEdit10->setText(numberText(q, u"库存下限"_s));
    ui->DBEdit4->setText(moneyText(q, u"会员价格"_s));
    // The discount is set in code, which does not fire textEdited, so a stored discount above 1
    // raises no warning here.
    ui->DBEdit5->setText(numberText(q, u"进货折扣"_s));
    const QString modeText = recordText(q, u"颜色尺码设置"_s);
    // Setting the index does not fire activated, so DBComboBox1Change does not run; the size set
    // and rows are prepared below instead.
    ui->DBComboBox1->setCurrentIndex(ui->DBComboBox1->findText(modeText));
    ui->DBEdit11->setText(moneyText(q, u"提成金额"_s));
    // m_filled is rebuilt only after every number box holds its shown text, so each entry pairs
    // that text with the stored value. Fields stored as null get no entry and are read from their
    // text.
    m_filled.clear();
    m_figured = nullptr;
    const std::pair<QLineEdit*, QString> numbers[] = {
        {ui->DBEdit7, u"进货价格"_s}, {ui->DBEdit8, u"销售价格"_s}, {ui->DBEdit9, u"库存上限"_s}, {ui->DBEdit10, u"库存下限"_s},
        {ui->DBEdit4, u"会员价格"_s}, {ui->DBEdit5, u"进货折扣"_s}, {ui->DBEdit11, u"提成金额"_s}};
    for (const auto& [box, field] : numbers) {
        const QVariant stored = q.value(field);
        if (!stored.isNull())
            m_filled.insert(box, qm::ShownNumber{box->text(), stored});
    }
    // The member price has no box the person sees and no window that changes it, so a figure
    // stored below 0 (older data) could not be put right here: the new purchase takes 0 for
    // it rather than being refused for good.
    if (const std::optional<QVariant> member = filledValue(ui->DBEdit4);
        member && qm::Money::fromVariant(*member) < qm::Money()) {
        m_filled.remove(ui->DBEdit4);
        ui->DBEdit4->setText(u"0"_s);
    }
    setCombo(ui->DBComboBox12, recordText(q, u"类型代码"_s));
    setCombo(ui->DBComboBox14, recordText(q, u"品牌代码"_s));
    setCombo(ui->DBComboBox15, recordText(q, u"季节代码"_s));
    setCombo(ui->DBComboBox3, recordText(q, u"颜色名"_s));
    setCombo(ui->DBComboBox8, recordText(q, u"颜色代码"_s));
    setCombo(ui->DBComboBox4, recordText(q, u"尺码名"_s));
    setCombo(ui->DBComboBox9, recordText(q, u"尺码代码"_s));
    const QString picture = recordText(q, u"图片"_s);
    ui->DBEdit12->setText(picture);
    showPicture(picture);

    const QString op = qm::loginSession().OperatorName;
    // The goods' own size set is opened by name. When no such set exists, the title row is left as
    // it was.
    openSizeSets(u"select * from [服装尺码] where [尺码名称]=?"_s, {recordText(q, u"所属尺码名称"_s)});
    if (ADOQuery5->recordCount() > 0) {
        qm::clearSizeEntry(qm::db(), op);
        writeTitleRow(currentSizeSetLabels());
    }
    // one row to type into per colour the goods has, quantities empty
    QList<qm::ColourRow> rows = qm::readEntryRows(qm::db(), op);
    for (const qm::ColourRow& colour : qm::loadColourRows(qm::db(), qm::MatrixTable::Stock, stockItemId)) {
        qm::ColourRow row;
        row.colour = colour.colour;
        rows << row;
    }
    m_entry->setRows(rows);

    const bool bothNeeded = modeText == qm::matrixModeText(qm::MatrixMode::ColourAndSize);
    // The focus moves into the grid only for goods with both colours and sizes.
    setModeControls(modeText, bothNeeded);
}

void TfrmAddEdit::showPicture(const QString& fileName)
{
    // A missing name or a file that cannot be read hides the picture and shows the placeholder
    // label.
    const QPixmap picture = fileName.isEmpty() ? QPixmap() : QPixmap(photoPath(fileName));
    if (picture.isNull()) {
        hidePicture();
        return;
    }
    // The picture is scaled down to fit Panel4, keeping its aspect ratio, but never scaled up
    // beyond its own size.
    ui->Image1->setPixmap(picture.scaled(ui->Panel4->contentsRect().size().boundedTo(picture.size()),
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->Image1->show();
    ui->Label21->hide();
}

void TfrmAddEdit::hidePicture()
{
    ui->Image1->clear();
    ui->Image1->hide();
    ui->Label21->show();
}

// 选择图片: the picture is copied into photo/ (under a new name when another goods'
// picture already has its name) and the goods keep that name.
void TfrmAddEdit::SpeedButton7Click()
{
    const QString photoDir = qm::photoDir();
    const QString chosen = qm::services().openFileName(
        u"选择图片"_s, photoDir, u"图片文件 (*.jpg *.jpeg *.bmp *.png)"_s);
    // Cancelling the file dialog changes nothing.
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    const QString target = QDir(photoDir).filePath(name);
    QDir().mkpath(photoDir);
    // A file already in the picture folder under the same path is not copied onto itself.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // A picture of that name is replaced, but only by a whole copy.
        QFile in(chosen);
        // If the copy fails, the picture box keeps its old name and the error names the target
        // path.
        if (!in.open(QIODevice::ReadOnly) || !qm::saveFileWhole(target, in.readAll())) {
            qm::showError(u"图片不能保存到【"_s + target + u"】！"_s);
            return;
        }
    }
    // The goods keep only the file name; the picture is always looked up under photo/.
    ui->DBEdit12->setText(name);
    showPicture(name);
}

// 取消图片
void TfrmAddEdit::SpeedButton8Click()
{
    ui->DBEdit12->clear();
    hidePicture();
}

// 放大图片
void TfrmAddEdit::SpeedButton9Click()
{
    // Does nothing when there is no picture or no hook has been assigned.
    if (!ui->DBEdit12->text().isEmpty() && ShowPicture)
        ShowPicture(ui->DBEdit12->text());
}

std::optional<double> TfrmAddEdit::numberIn(QLineEdit* box, const QString& caption, double limit,
                                            bool emptyIsZero)
{
    const QString text = box->text().trimmed();
    // An empty box counts as 0 only when emptyIsZero is set; otherwise it is refused as not a
    // number.
    if (text.isEmpty() && emptyIsZero)
        return 0.0;
    if (const std::optional<double> v = qm::parseQuantity(text, limit))
        return v;
    // A number over the limit gets the limit message; any other bad text gets "must be a number".
    // The box is then focused and its text selected for retyping.
    qm::showWarning(qm::isTooLarge(text, limit) ? qm::limitMessage(caption, limit) : caption + u"必须是数字！"_s);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

std::optional<QVariant> TfrmAddEdit::filledValue(const QLineEdit* box) const
{
    // Gives the stored value only while the box still shows the text it was loaded with. A box
    // that was edited, or never loaded, gives nullopt.
    return m_filled.value(box).storedIfLeft(box->text());
}

std::optional<double> TfrmAddEdit::boxNumber(const QLineEdit* box, double limit) const
{
    // Reads the box through its m_filled entry, so a box left as loaded yields its stored number.
    return m_filled.value(box).value(box->text(), limit);
}

qm::PurchaseEntry TfrmAddEdit::currentEntry() const
{
    const double quantities = qm::limits::kQuantityPerLine;
    // An unreadable number becomes 0. Money takes the stored value while the box is left as
    // loaded, otherwise the parsed text, and a zero amount when the text cannot be parsed.
    const auto number = [this](const QLineEdit* box, double limit) { return boxNumber(box, limit).value_or(0.0); };
    const auto money = [this](const QLineEdit* box) {
        if (const std::optional<QVariant> stored = filledValue(box))
            return qm::Money::fromVariant(*stored);
        return qm::Money::parse(box->text(), qm::limits::kAmountPerBox).value_or(qm::Money());
    };
    qm::PurchaseEntry e;
    e.goodsCode = ui->DBEdit1->text();
    e.goodsName = ui->DBEdit2->text();
    e.mnemonic = ui->DBEdit3->text();
    e.department = ui->DBComboBox2->currentText();
    e.supplier = ui->DBComboBox5->currentText();
    e.purchaseDate = ui->dxDBDateEdit1->date();
    e.brand = ui->DBComboBox7->currentText();
    e.goodsType = ui->DBComboBox10->currentText();
    e.unit = ui->DBComboBox11->currentText();
    e.season = ui->DBComboBox13->currentText();
    e.matrixMode = mode();
    // The size set is whichever record ADOQuery5 holds when the entry is taken.
    e.sizeSetName = currentSizeSetName();
    e.barcode = ui->DBEdit13->text();
    e.quantity = number(ui->DBEdit6, quantities);
    e.purchasePrice = money(ui->DBEdit7);
    e.discount = number(ui->DBEdit5, qm::limits::kDiscount);
    e.salePrice = money(ui->DBEdit8);
    e.memberPrice = money(ui->DBEdit4);
    e.stockMax = number(ui->DBEdit9, quantities);
    e.stockMin = number(ui->DBEdit10, quantities);
    e.commission = money(ui->DBEdit11);
    e.status = ui->DBComboBox6->currentText();
    e.remark = ui->DBMemo1->toPlainText();
    e.picture = ui->DBEdit12->text();
    e.colourName = ui->DBComboBox3->currentText();
    e.colourCode = ui->DBComboBox8->currentText();
    e.sizeName = ui->DBComboBox4->currentText();
    e.sizeCode = ui->DBComboBox9->currentText();
    e.typeCode = ui->DBComboBox12->currentText();
    e.brandCode = ui->DBComboBox14->currentText();
    e.seasonCode = ui->DBComboBox15->currentText();
    return e;
}

// 保存继续【F3】: the checks, the save, and the next entry in the same window.
void TfrmAddEdit::SpeedButton1Click()
{
    // refuse and refuseBox return void, so "return refuse(...)" warns, moves the focus and stops
    // the save in one statement.
    const auto refuse = [](const QString& text, QWidget* focus) {
        qm::showWarning(text);
        focus->setFocus();
    };
    if (ui->DBEdit1->text().trimmed().isEmpty())
        return refuse(u"产品编码不能为空！"_s, ui->DBEdit1);
    if (ui->DBEdit2->text().trimmed().isEmpty())
        return refuse(u"产品名称不能为空！"_s, ui->DBEdit2);
    if (!ui->dxDBDateEdit1->date().isValid() || ui->dxDBDateEdit1->text().trimmed().isEmpty())
        return refuse(u"进货日期不能为空！"_s, ui->dxDBDateEdit1);
    if (mode().isEmpty())
        return refuse(u"选择颜色尺码设置！"_s, ui->DBComboBox1);

    // Quantities still open in the grid count: they are written before anything is asked.
    const bool matrix = mode() != qm::matrixModeText(qm::MatrixMode::NoMatrix);
    // saveGrid has already shown its own message when it returns false.
    if (matrix && !saveGrid())
        return;
    // Every number is checked here, before the question, so that a save that was
    // confirmed is not refused afterwards. A box left as a loaded goods filled it carries
    // the stored value unchecked for size: a figure stored beyond a box's limit (data
    // carried over) must not stop restocking the goods.
    const double amounts = qm::limits::kAmountPerBox.toDouble();
    const double quantities = qm::limits::kQuantityPerLine;
    const auto refuseBox = [](const QString& text, QLineEdit* box) {
        qm::showWarning(text);
        box->setFocus();
        box->selectAll();
    };
    const std::tuple<QLineEdit*, QString, double> numbers[] = {
        {ui->DBEdit7, u"进货价格"_s, amounts}, {ui->DBEdit8, u"销售价格"_s, amounts}, {ui->DBEdit5, u"进货折扣"_s, qm::limits::kDiscount},
        {ui->DBEdit11, u"提成金额"_s, amounts}, {ui->DBEdit9, u"库存上限"_s, quantities}, {ui->DBEdit10, u"库存下限"_s, quantities},
        {ui->DBEdit4, u"会员价格"_s, amounts}};
    // The quantity box may be left empty, which counts as 0.
    if (!numberIn(ui->DBEdit6, u"进货数量"_s, quantities, true))
        return;
    // A price, cost or commission below 0 would pay money out for goods bought (a payable
    // below 0); a return is negative quantities at such prices. It is told by its sign
    // however large, and a stored figure left as filled counts too: it goes into the new
    // purchase as it stands.
    const auto belowZero = [this](const QLineEdit* box) {
        if (const std::optional<QVariant> stored = filledValue(box))
            return qm::Money::fromVariant(*stored) < qm::Money();
        return qm::isBelowZero(box->text());
    };
    // The signs come first, each box before those figured from it, so that the refusal
    // names the box the person typed wrong: 销售价格, then 进货折扣 and 进货价格 (leaving one
    // of these two figures the other, which then comes second).
    const bool discountFigured = m_figured == ui->DBEdit5 && qm::leftAsShown(m_figuredText, ui->DBEdit5->text());
    const std::pair<QLineEdit*, QString> discount{ui->DBEdit5, u"进货折扣"_s};
    const std::pair<QLineEdit*, QString> cost{ui->DBEdit7, u"进货价格"_s};
    const std::pair<QLineEdit*, QString> signs[] = {{ui->DBEdit8, u"销售价格"_s},
                                                    discountFigured ? cost : discount,
                                                    discountFigured ? discount : cost,
                                                    {ui->DBEdit11, u"提成金额"_s},
                                                    {ui->DBEdit4, u"会员价格"_s}};
    for (const auto& [box, caption] : signs) {
        // The discount may come from the supplier chosen as well as from typing; below 0 the
        // purchase price figured from it would be negative.
        const bool below =
            box == ui->DBEdit5 ? !filledValue(box) && qm::isDiscountBelowZero(box->text()) : belowZero(box);
        if (below)
            return refuseBox(qm::belowZeroMessage(caption), box);
    }
    for (const auto& [box, caption, limit] : numbers) {
        // Boxes that still hold their stored value skip the limit check, as the comment above
        // requires.
        if (!filledValue(box) && !numberIn(box, caption, limit))
            return;
    }

    // The purchase goes under one listed supplier, never one picked for the person.
    bool unclearSupplier = false;
    // A failed supplier lookup stops the save with nothing written.
    if (!qm::guarded([&] {
            unclearSupplier =
                qm::listedSupplier(qm::db(), ui->DBComboBox5->currentText()).match == qm::NameMatch::Ambiguous;
        }))
        return;
    if (unclearSupplier)
        return refuse(qm::ambiguousSupplierMessage(ui->DBComboBox5->currentText()), ui->DBComboBox5);

    const QString quantity = ui->DBEdit6->text();
    // Only an empty box or the exact text "0" asks whether to go on without quantities.
    if (quantity.isEmpty() || quantity == u"0") {
        if (qm::services().messageBox(u"进货数量为0！如果已经输入了颜色、尺码的数量请返回点击[保存数据]按钮。是否继续录入？"_s,
                                      u"提示"_s, qm::MsgIcon::Warning, qm::MsgButtons::YesNo)
            != qm::MsgAnswer::Yes)
            return;
    }
    if (qm::services().messageDlg(u"是否确定保存？一经保存数据信息将不能修改！"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;

    // The entry is taken before the form is reset, and startEntry reads the kept fields from this
    // copy.
    const qm::PurchaseEntry entry = currentEntry();
    const QString op = qm::loginSession().OperatorName;
    qm::PurchaseResult saved;
    // on failure nothing was written: the entry stays as it is, to be saved again
    if (!qm::guarded([&] {
            // Matrix rows are read back from the database, so the save takes exactly what saveGrid
            // wrote.
            const QList<qm::ColourRow> rows = matrix ? qm::readEntryRows(qm::db(), op) : QList<qm::ColourRow>{};
            saved = qm::savePurchase(qm::db(), entry, rows);
        }))
        return;

    // After a successful save, the work rows are emptied and a fresh entry begins with the same
    // mode; the name and classification are kept only when CheckBox1 is checked.
    qm::guarded([&] {
        qm::clearSizeEntry(qm::db(), op);
        hidePicture();
        startEntry(entry.matrixMode, ui->CheckBox1->isChecked() ? &entry : nullptr);
        if (matrix) {
            // the next entry goes on with the same size set
            writeTitleRow(m_title);
            reloadEntryRows();
            SpeedButton5Click();
        } else {
            setModeControls(entry.matrixMode, false);
            reloadTitle();
            reloadEntryRows();
        }
    });
    ui->DBEdit1->setFocus();
    // When the manager window exists, it is told the new purchase ID.
    if (frmBasciMan)
        frmBasciMan->PurchaseSaved(saved.purchaseId);
}

void TfrmAddEdit::onFocusChanged(QWidget* old, QWidget* now)
{
    // Focus moving to another window, such as a message box, or into a hidden dialog runs no exit
    // handler.
    if (!isVisible() || !now || now->window() != this)
        return;
    const auto inside = [](QWidget* w, QWidget* container) {
        return w && (w == container || container->isAncestorOf(w));
    };
    // The box that lost focus runs its exit step: the barcode lookup, or refiguring the purchase
    // price or the discount.
    if (old == ui->DBEdit13)
        DBEdit13Exit();
    else if (old == ui->DBEdit5)
        DBEdit5Exit();
    else if (old == ui->DBEdit7)
        DBEdit7Exit();
    // Leaving the grid saves it. Entering the quantity box also saves, so that box shows the
    // current total.
    if (inside(old, ui->DBGridEh2) && !inside(now, ui->DBGridEh2))
        saveGrid();
    else if (now == ui->DBEdit6 && old != ui->DBEdit6)
        saveGrid();
}

bool TfrmAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so it never reaches a push button or the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on as the shop types the form
            const QList<QPair<QObject*, QWidget*>> next = {
                {ui->DBEdit6, ui->DBEdit8}, {ui->DBEdit8, ui->DBEdit5}, {ui->DBEdit5, ui->DBEdit7}, {ui->DBEdit7, ui->DBEdit11},
                {ui->DBEdit11, ui->DBEdit9}, {ui->DBEdit9, ui->DBEdit10}, {ui->DBEdit10, ui->DBMemo1}, {ui->DBEdit12, ui->DBMemo1},
                {ui->DBEdit4, ui->DBEdit5}, {ui->DBEdit13, ui->DBComboBox1}};
            // Enter in the goods code box searches stock instead of moving on.
            if (watched == ui->DBEdit1) {
                Button2Click();
                return true;
            }
            for (const auto& [from, to] : next) {
                if (from == watched) {
                    to->setFocus();
                    return true;
                }
            }
        }
    }
    // Other keys and events pass on to QDialog unchanged.
    return QDialog::eventFilter(watched, event);
}
