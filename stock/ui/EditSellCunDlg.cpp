/*
 * Edits one stock item. editItem loads the record, fills the dictionary combo boxes and shows the
 * fields; for items whose matrix mode keeps colour rows, it also shows an editable colour/size
 * grid with a one-row footer of slot sums. Combo boxes linked by name and code keep each other in
 * step through database lookups, the discount recomputes the purchase price, and the picture
 * buttons manage a file in the photo folder. SpeedButton2Click (also F3) reads and checks the
 * boxes, saves the record with the edited and deleted colour rows, sets Saved and closes;
 * cancelling writes nothing.
 */
#include "stock/ui/EditSellCunDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/base/ShownNumber.h"
#include "core/data/DataModule.h"
#include "core/data/Database.h"
#include "core/data/DictionaryNames.h"
#include "stock/GoodsPicture.h"
#include "stock/ui/BarcodeBoxes.h"
#include "stock/ui/ColourRowsModel.h"
#include "stock/ui/PurchaseEntryGrid.h"
#include "stock/ui/StockColourRowsModel.h"
#include "stock/ui/showpicDlg.h"
#include "ui_TfrmEditSellCun.h"

#include <tuple>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

using namespace Qt::StringLiterals;

TfrmEditSellCun* frmEditSellCun = nullptr;

namespace {

// The date box's lowest date stands for "no date": it shows as blank.
const QDate kNoDate(1900, 1, 1);

void fill(QComboBox* box, const QString& table, const QString& column)
{
    // Clearing first means that refilling on every editItem replaces the list instead of appending
    // to it.
    box->clear();
    box->addItems(qm::dictionaryNames(table, column));
}

void setText(QComboBox* box, const QString& text)
{
    // An editable box keeps a stored value that is not in its list. A non-editable box whose text
    // is not found is left with no selection.
    box->setCurrentIndex(box->findText(text));
    box->setCurrentText(text);
}

QString numberText(const std::optional<double>& v)
{
    return v ? qm::shortestText(*v) : QString();
}

// A dictionary value looked up by another column; nullopt when there is none. A
// failing lookup is not worth a message: the box keeps its text.
std::optional<QString> lookUp(const QString& table, const QString& wanted, const QString& by,
                              const QString& value)
{
    QVariant v;
    qm::quietly([&] {
        // Only the table and column names are joined into the statement text; the looked-up value
        // goes in as a bound parameter.
        v = qm::db().scalar(u"select top 1 ["_s + wanted + u"] from ["_s + table + u"] where ["_s + by + u"]=?"_s,
                            {value});
    });
    // An invalid or null result, including a failed lookup that left v unset, means no value, so
    // the caller leaves its box as it is.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

// A box still showing the stored figure counts as that figure, unchecked; one the person
// changed is read as the save reads it, within the box's size.
std::optional<double> boxNumber(const QLineEdit* box, const std::optional<double>& stored, double limit)
{
    const qm::ShownNumber shown{numberText(stored), stored ? QVariant(*stored) : QVariant()};
    return shown.value(box->text(), limit);
}

// Purchase price = sale price x discount, or 0 when either is not a number.
void computeBuyPrice(TfrmEditSellCun* w, const qm::StockItemRecord& shown)
{
    const double amount = qm::limits::kAmountPerBox.toDouble();
    const std::optional<double> price = boxNumber(w->ui->DBEdit8, shown.salePrice, amount);
    const std::optional<double> discount = boxNumber(w->ui->DBEdit5, shown.discount, qm::limits::kDiscount);
    // For example, a sale price of 200 and a discount of 0.6 give 120.00, written with two
    // decimals.
    w->ui->DBEdit7->setText(price && discount ? qm::formatFixed(*price * *discount, 2) : u"0"_s);
}

} // namespace

TfrmEditSellCun::TfrmEditSellCun(QWidget* parent)
    : FormWindow(parent)
{
    // DBEdit12 holds the picture file name and is never shown; the picture buttons read, set and
    // clear it.
    ui->DBEdit12->hide();
    ui->Panel4->hide();   // the hidden code boxes
    // The matrix-mode choices come from qm::matrixModeTexts, and showRecord selects the stored
    // mode by its text.
    ui->DBComboBox1->addItems(qm::matrixModeTexts());
    // Setting kNoDate as the minimum with a blank special-value text makes that date display as
    // empty; recordFromBoxes turns it back into an empty date string.
    ui->dxDBDateEdit1->setMinimumDate(kNoDate);
    ui->dxDBDateEdit1->setSpecialValueText(u" "_s);

    // m_rows is the editable grid model. m_footer is a plain read-only model holding one row of
    // sums, shown in a header-less view below the grid.
    m_rows = new qm::StockColourRowsModel(this);
    ui->DBGridEh2->setModel(m_rows);
    m_footer = new qm::ColourRowsModel(this);
    ui->DBGridEh2Footer->setModel(m_footer);
    ui->DBGridEh2Footer->horizontalHeader()->hide();
    ui->DBGridEh2Footer->verticalHeader()->hide();
    ui->DBGridEh2Footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh2Footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->DBGridEh2Footer->setFocusPolicy(Qt::NoFocus);
    ui->DBGridEh2Footer->setSelectionMode(QAbstractItemView::NoSelection);
    ui->DBGridEh2Footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The footer view is sized to exactly one row plus its frame, so it reads as a single line of
    // sums.
    ui->DBGridEh2Footer->setFixedHeight(ui->DBGridEh2Footer->verticalHeader()->defaultSectionSize()
                                    + 2 * ui->DBGridEh2Footer->frameWidth());
    // Both views start with the same widths so the footer sums sit under their columns; the two
    // connections below then keep widths and horizontal scrolling in step.
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh2), ui->DBGridEh2Footer}) {
        view->setColumnWidth(0, 70);
        for (int c = 1; c <= qm::kSizeSlots; ++c)
            view->setColumnWidth(c, 50);
    }
    connect(ui->DBGridEh2->horizontalHeader(), &QHeaderView::sectionResized, ui->DBGridEh2Footer,
            [this](int section, int, int size) { ui->DBGridEh2Footer->setColumnWidth(section, size); });
    connect(ui->DBGridEh2->horizontalScrollBar(), &QScrollBar::valueChanged, ui->DBGridEh2Footer->horizontalScrollBar(),
            &QScrollBar::setValue);
    // Any quantity change in the grid recomputes the footer.
    connect(m_rows, &qm::PurchaseEntryModel::quantitiesChanged, this, &TfrmEditSellCun::updateFooter);
    connect(ui->DBGridEh2, &qm::PurchaseEntryView::enterPressed, this, &TfrmEditSellCun::moveRight);

    // F3 and F5 act anywhere in the window and call the same handlers as the save and barcode
    // buttons.
    SaveAction = new QAction(this);
    SaveAction->setObjectName(u"SaveAction"_s);
    SaveAction->setShortcut(Qt::Key_F3);
    SaveAction->setShortcutContext(Qt::WindowShortcut);
    addAction(SaveAction);
    BarcodeAction = new QAction(this);
    BarcodeAction->setObjectName(u"BarcodeAction"_s);
    BarcodeAction->setShortcut(Qt::Key_F5);
    BarcodeAction->setShortcutContext(Qt::WindowShortcut);
    addAction(BarcodeAction);
    connect(SaveAction, &QAction::triggered, this, &TfrmEditSellCun::SpeedButton2Click);
    connect(BarcodeAction, &QAction::triggered, this, &TfrmEditSellCun::Button1Click);

    // activated fires only when the person makes a choice, not when showRecord sets the text, so
    // loading a record does not start the code lookups.
    connect(ui->DBComboBox5, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox5Click);
    // editingFinished fires on Enter or when focus leaves the box, so the purchase price is
    // recomputed from the new discount.
    connect(ui->DBEdit5, &QLineEdit::editingFinished, this, &TfrmEditSellCun::DBEdit5Exit);
    connect(ui->DBComboBox10, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox10Click);
    connect(ui->DBComboBox7, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox7Click);
    connect(ui->DBComboBox13, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox13Click);
    connect(ui->DBComboBox3, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox3Click);
    connect(ui->DBComboBox8, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox8Click);
    connect(ui->DBComboBox4, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox4Click);
    connect(ui->DBComboBox9, &QComboBox::activated, this, &TfrmEditSellCun::DBComboBox9Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmEditSellCun::Button1Click);
    connect(ui->SpeedButton7, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton7Click);
    connect(ui->SpeedButton9, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton9Click);
    connect(ui->SpeedButton8, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton8Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton6Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton2Click);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TfrmEditSellCun::SpeedButton3Click);
}

TfrmEditSellCun::~TfrmEditSellCun() = default;

void TfrmEditSellCun::editItem(qint64 id)
{
    // Saved goes false before loading, so a caller sees false if the load throws or the person
    // cancels.
    Saved = false;
    std::optional<qm::StockItemRecord> item = qm::loadStockItem(qm::db(), id);
    // The throw comes before anything is assigned, so the window keeps its previous item.
    if (!item)
        throw qm::DbError(u"没有找到当前库存商品！"_s);
    m_item = *item;
    fillChoices();
    showRecord();

    const bool matrix = qm::keepsColourRows(m_item.matrixMode);
    setMatrixForm(matrix);
    const std::optional<qm::SizeSet> set = qm::loadSizeSet(qm::db(), m_item.sizeSetName);
    // m_labels is reset so that an item without a size set does not keep the previous item's
    // labels; it then stays empty when passed to saveStockItem.
    m_labels.reset();
    if (set)
        m_labels = set->labels;
    // With no size set, all labels are empty and every slot column is hidden below.
    const qm::SizeLabels labels = m_labels.value_or(qm::SizeLabels{});
    m_rows->setLabels(labels);
    m_footer->setLabels(labels);
    // Stored colour rows are loaded only when the item has a size set and is a matrix item;
    // otherwise the grid starts empty.
    m_rows->setEditedRows(set && matrix ? qm::loadEditedColourRows(qm::db(), id) : QList<qm::EditedColourRow>{});
    for (QTableView* view : {static_cast<QTableView*>(ui->DBGridEh2), ui->DBGridEh2Footer}) {
        view->setColumnHidden(0, !qm::showsColourColumn(m_item.matrixMode));
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            view->setColumnHidden(slot, labels[slot - 1].isEmpty());
    }
    updateFooter();

    // The window is centred on the primary screen's available area each time an item is opened.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmEditSellCun::fillChoices()
{
    fill(ui->DBComboBox13, u"季节"_s, u"季节名称"_s);
    fill(ui->DBComboBox4, u"尺码"_s, u"尺码名称"_s);
    // Sizes and colours each fill two boxes, one of names and one of codes, which the Click
    // handlers below keep in step.
    fill(ui->DBComboBox9, u"尺码"_s, u"代码"_s);
    fill(ui->DBComboBox2, u"部门设置"_s, u"部门名称"_s);
    // The colour names are read once and used both for the grid's colour choices and for
    // DBComboBox3.
    const QStringList colours = qm::dictionaryNames(u"服装颜色"_s, u"颜色名称"_s);
    ui->DBGridEh2->setColourChoices(colours);
    ui->DBComboBox3->clear();
    ui->DBComboBox3->addItems(colours);
    fill(ui->DBComboBox8, u"服装颜色"_s, u"代码"_s);
    fill(ui->DBComboBox5, u"供应商"_s, u"供应商名称"_s);
    fill(ui->DBComboBox7, u"品牌"_s, u"品牌名称"_s);
    fill(ui->DBComboBox10, u"商品类型"_s, u"类别名称"_s);
    fill(ui->DBComboBox11, u"计量单位"_s, u"计量单位名称"_s);
}

void TfrmEditSellCun::showRecord()
{
    const qm::StockItemRecord& r = m_item;
    ui->DBEdit1->setText(r.code);
    ui->DBEdit2->setText(r.name);
    setText(ui->DBComboBox2, r.department);
    setText(ui->DBComboBox5, r.supplier);
    // A stored date that does not parse as yyyy-MM-dd, including an empty one, shows as blank
    // through kNoDate.
    const QDate date = QDate::fromString(r.purchaseDate, u"yyyy-MM-dd"_s);
    ui->dxDBDateEdit1->setDate(date.isValid() ? date : kNoDate);
    setText(ui->DBComboBox7, r.brand);
    setText(ui->DBComboBox14, r.brandCode);
    setText(ui->DBComboBox10, r.type);
    setText(ui->DBComboBox12, r.typeCode);
    setText(ui->DBComboBox11, r.unit);
    setText(ui->DBComboBox13, r.season);
    setText(ui->DBComboBox15, r.seasonCode);
    // findText gives -1 for a mode that is not listed, which leaves no mode selected.
    ui->DBComboBox1->setCurrentIndex(ui->DBComboBox1->findText(r.matrixMode));
    ui->DBEdit13->setText(r.barcode);
    ui->DBEdit6->setText(numberText(r.total));
    ui->DBEdit7->setText(numberText(r.buyPrice));
    ui->DBEdit8->setText(numberText(r.salePrice));
    ui->DBEdit9->setText(numberText(r.upperLimit));
    ui->DBEdit10->setText(numberText(r.lowerLimit));
    ui->DBEdit5->setText(numberText(r.discount));
    ui->DBMemo1->setPlainText(r.remark);
    ui->DBEdit11->setText(numberText(r.commission));
    ui->DBEdit12->setText(r.picture);
    setText(ui->DBComboBox3, r.colourName);
    setText(ui->DBComboBox8, r.colourCode);
    setText(ui->DBComboBox4, r.sizeName);
    setText(ui->DBComboBox9, r.sizeCode);
    showPicture(r.picture);
}

// A matrix item gets the grid and a read-only total; any other item shows Panel1 and lets the
// total be typed into DBEdit6.
void TfrmEditSellCun::setMatrixForm(bool matrix)
{
    ui->DBGridEh2->setVisible(matrix);
    ui->DBGridEh2Footer->setVisible(matrix);
    ui->Panel1->setVisible(!matrix);
    ui->DBEdit6->setReadOnly(matrix);
}

void TfrmEditSellCun::showPicture(const QString& picture)
{
    // An empty name or a file that does not load gives a null pixmap, and the image label is
    // hidden rather than left blank.
    const QPixmap pixmap = picture.isEmpty() ? QPixmap() : QPixmap(qm::photoPath(picture));
    ui->Image1->setPixmap(pixmap);
    ui->Image1->setVisible(!pixmap.isNull());
}

void TfrmEditSellCun::updateFooter()
{
    // The footer row carries 合计 in the colour column and, for each slot, the sum over all grid
    // rows; for example, rows with 2 and 3 in slot 1 give 5.
    qm::ColourRow sums;
    sums.colour = u"合计"_s;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        sums.setQuantity(slot, m_rows->slotSum(slot));
    m_footer->setRows({sums});
}

// Enter in the matrix moves one column to the right, but not past the last one.
void TfrmEditSellCun::moveRight()
{
    const QModelIndex at = ui->DBGridEh2->currentIndex();
    if (!at.isValid())
        return;
    // Hidden columns are skipped, so from column 2 with columns 3 and 4 hidden, Enter jumps to
    // column 5; at the last visible column nothing moves.
    for (int c = at.column() + 1; c < m_rows->columnCount(); ++c) {
        if (!ui->DBGridEh2->isColumnHidden(c)) {
            ui->DBGridEh2->setCurrentIndex(m_rows->index(at.row(), c));
            return;
        }
    }
}

void TfrmEditSellCun::DBComboBox5Click()
{
    // The supplier's stored discount is shown in shortest form when it parses as a number and as
    // stored otherwise; either way the purchase price is recomputed.
    if (const auto discount = lookUp(u"供应商"_s, u"进货折扣"_s, u"供应商名称"_s, ui->DBComboBox5->currentText())) {
        const std::optional<double> n = qm::parseNumber(*discount);
        ui->DBEdit5->setText(n ? qm::shortestText(*n) : *discount);
    }
    computeBuyPrice(this, m_item);
}

void TfrmEditSellCun::DBEdit5Exit()
{
    computeBuyPrice(this, m_item);
}

void TfrmEditSellCun::DBComboBox10Click()
{
    // The type's code goes into DBComboBox12, and focus moves on to the department box.
    if (const auto code = lookUp(u"商品类型"_s, u"代码"_s, u"类别名称"_s, ui->DBComboBox10->currentText()))
        setText(ui->DBComboBox12, *code);
    ui->DBComboBox2->setFocus();
}

void TfrmEditSellCun::DBComboBox7Click()
{
    if (const auto code = lookUp(u"品牌"_s, u"代码"_s, u"品牌名称"_s, ui->DBComboBox7->currentText()))
        setText(ui->DBComboBox14, *code);
    ui->DBComboBox5->setFocus();
}

void TfrmEditSellCun::DBComboBox13Click()
{
    if (const auto code = lookUp(u"季节"_s, u"代码"_s, u"季节名称"_s, ui->DBComboBox13->currentText()))
        setText(ui->DBComboBox15, *code);
}

void TfrmEditSellCun::DBComboBox3Click()
{
    if (const auto code = lookUp(u"服装颜色"_s, u"代码"_s, u"颜色名称"_s, ui->DBComboBox3->currentText()))
        setText(ui->DBComboBox8, *code);
}

void TfrmEditSellCun::DBComboBox8Click()
{
    // Colour and size pairs work both ways: choosing a name sets its code, and choosing a code
    // sets its name.
    if (const auto name = lookUp(u"服装颜色"_s, u"颜色名称"_s, u"代码"_s, ui->DBComboBox8->currentText()))
        setText(ui->DBComboBox3, *name);
}

void TfrmEditSellCun::DBComboBox4Click()
{
    if (const auto code = lookUp(u"尺码"_s, u"代码"_s, u"尺码名称"_s, ui->DBComboBox4->currentText()))
        setText(ui->DBComboBox9, *code);
}

void TfrmEditSellCun::DBComboBox9Click()
{
    if (const auto name = lookUp(u"尺码"_s, u"尺码名称"_s, u"代码"_s, ui->DBComboBox9->currentText()))
        setText(ui->DBComboBox4, *name);
}

// 生成条码【F5】: the barcode from the item's codes after the shop's layout.
void TfrmEditSellCun::Button1Click()
{
    qm::composeBarcodeInto({ui->DBEdit1, ui->DBComboBox12, ui->DBComboBox8, ui->DBComboBox9, ui->DBComboBox15,
                            ui->DBComboBox14, ui->DBEdit13});
}

// 选择图片
void TfrmEditSellCun::SpeedButton7Click()
{
    const QString chosen = qm::services().openFileName(u"选择图片"_s, qm::photoDir(),
                                                       u"图片文件 (*.jpg *.jpeg *.bmp *.png)"_s);
    // Cancelling the file dialog changes nothing.
    if (chosen.isEmpty())
        return;
    // The chosen file is copied into the photo folder and only the copy's name is kept in
    // DBEdit12; the item itself is not written until it is saved.
    const std::optional<QString> name = qm::copyIntoPhotoDir(chosen);
    if (!name) {
        qm::showError(u"图片不能保存到【"_s + qm::photoDir() + u"】！"_s);
        return;
    }
    ui->DBEdit12->setText(*name);
    showPicture(*name);
}

// 放大图片
void TfrmEditSellCun::SpeedButton9Click()
{
    if (!ui->DBEdit12->text().isEmpty())
        showGoodsPicture(ui->DBEdit12->text());
}

// 取消图片: the file stays in photo/.
void TfrmEditSellCun::SpeedButton8Click()
{
    // With DBEdit12 cleared, the saved record gets an empty picture name.
    ui->DBEdit12->clear();
    showPicture({});
}

// 删除数据: the last colour row stays; its quantities can only be changed.
void TfrmEditSellCun::SpeedButton6Click()
{
    // A cell still being edited is committed first, so the row count and the current row reflect
    // what the person typed.
    ui->DBGridEh2->commitPending();
    const int count = m_rows->rowCount();
    if (count == 0)
        return;
    if (count == 1) {
        qm::services().messageBox(u"还有一条颜色尺码数据，不能删除，只能修改数量！"_s, u"警告"_s,
                                  qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    if (qm::services().messageDlg(u"是否确定删除当前颜色、尺码数据？"_s, qm::MsgIcon::Warning,
                                  qm::MsgButtons::YesNo)
        != qm::MsgAnswer::Yes)
        return;
    const QModelIndex at = ui->DBGridEh2->currentIndex();
    // With no current cell, the first row is deleted.
    m_rows->deleteRow(at.isValid() ? at.row() : 0);
}

std::optional<qm::StockItemRecord> TfrmEditSellCun::recordFromBoxes()
{
    // Starting from the loaded record keeps the fields that no box edits, such as the matrix mode.
    qm::StockItemRecord r = m_item;
    r.code = ui->DBEdit1->text();
    r.name = ui->DBEdit2->text();
    r.department = ui->DBComboBox2->currentText();
    r.supplier = ui->DBComboBox5->currentText();
    r.purchaseDate = ui->dxDBDateEdit1->date() == kNoDate ? QString() : ui->dxDBDateEdit1->date().toString(u"yyyy-MM-dd"_s);
    r.brand = ui->DBComboBox7->currentText();
    r.brandCode = ui->DBComboBox14->currentText();
    r.type = ui->DBComboBox10->currentText();
    r.typeCode = ui->DBComboBox12->currentText();
    r.unit = ui->DBComboBox11->currentText();
    r.season = ui->DBComboBox13->currentText();
    r.seasonCode = ui->DBComboBox15->currentText();
    r.barcode = ui->DBEdit13->text();
    r.remark = ui->DBMemo1->toPlainText();
    r.picture = ui->DBEdit12->text();
    r.colourName = ui->DBComboBox3->currentText();
    r.colourCode = ui->DBComboBox8->currentText();
    r.sizeName = ui->DBComboBox4->currentText();
    r.sizeCode = ui->DBComboBox9->currentText();
    // A number box holds a number or nothing; anything else is refused before saving. A box
    // left as it was shown keeps its stored value unchecked: a figure stored beyond a box's
    // limit (data carried over) must not stop a save that changes something else.
    // A price, cost or commission typed below 0 would pay money out for goods, however
    // large the figure. The purchase price is figured from 销售价格 and the discount, so
    // both come before it: the refusal names the box typed wrong.
    const double amount = qm::limits::kAmountPerBox.toDouble(), quantity = qm::limits::kQuantityPerLine;
    // Each entry holds a box, the field it fills, its upper limit and, for money boxes, the name
    // used in the below-zero message; an empty name skips that check.
    const std::tuple<QLineEdit*, std::optional<double>*, double, QString> numbers[] = {
        {ui->DBEdit6, &r.total, quantity, {}},
        {ui->DBEdit8, &r.salePrice, amount, u"销售价格"_s},
        {ui->DBEdit5, &r.discount, qm::limits::kDiscount, {}},
        {ui->DBEdit7, &r.buyPrice, amount, u"进货价格"_s},
        {ui->DBEdit9, &r.upperLimit, quantity, {}},
        {ui->DBEdit10, &r.lowerLimit, quantity, {}},
        {ui->DBEdit11, &r.commission, amount, u"提成金额"_s},
    };
    for (const auto& [box, value, limit, price] : numbers) {
        // A box whose text still matches the stored value's text is skipped, so that field stays
        // exactly as loaded.
        if (qm::leftAsShown(numberText(*value), box->text()))
            continue;
        const QString text = box->text().trimmed();
        // An emptied box clears the field rather than storing 0.
        if (text.isEmpty()) {
            value->reset();
            continue;
        }
        // the purchase price is figured from the discount: below 0 it would be negative
        if (box == ui->DBEdit5 && qm::isDiscountBelowZero(text)) {
            qm::showWarning(u"进货折扣不能小于0！"_s);
            box->setFocus();
            return std::nullopt;
        }
        if (!price.isEmpty() && qm::isBelowZero(text)) {
            qm::showWarning(qm::belowZeroMessage(price));
            box->setFocus();
            return std::nullopt;
        }
        // For text that fails here, isTooLarge chooses between the limit message and the
        // not-a-number message, and the typed text is quoted in 【】.
        const std::optional<double> n = qm::parseQuantity(text, limit);
        if (!n) {
            const QString quoted = u"【"_s + qm::typedEcho(text) + u"】"_s;
            qm::showWarning(qm::isTooLarge(text, limit) ? qm::limitMessage(quoted, limit) : quoted + u"不是正确的数字！"_s);
            box->setFocus();
            return std::nullopt;
        }
        *value = *n;
    }
    return r;
}

// 保存信息【F3】
void TfrmEditSellCun::SpeedButton2Click()
{
    // Pending grid edits are committed so that the saved rows include the cell being typed in.
    ui->DBGridEh2->commitPending();
    const std::optional<qm::StockItemRecord> record = recordFromBoxes();
    if (!record)
        return;
    qm::StockItemSaveResult result;
    // When the guarded save fails, the handler stops here with m_item and Saved unchanged.
    if (!qm::guarded([&] {
            result = qm::saveStockItem(qm::db(), m_item, *record, m_rows->editedRows(), m_rows->deletedKeys(),
                                       m_labels);
        }))
        return;
    using Refusal = qm::StockItemSaveResult::Refusal;
    if (!result.saved()) {
        qm::showWarning(result.message);
        // Each refusal puts focus on the box it concerns; any other refusal goes to the colour
        // grid.
        switch (result.refusal) {
        case Refusal::NoCode: ui->DBEdit1->setFocus(); break;
        case Refusal::NoName: ui->DBEdit2->setFocus(); break;
        case Refusal::NoDate: ui->dxDBDateEdit1->setFocus(); break;
        case Refusal::SalePriceBelowZero: ui->DBEdit8->setFocus(); break;
        case Refusal::BuyPriceBelowZero: ui->DBEdit7->setFocus(); break;
        case Refusal::CommissionBelowZero: ui->DBEdit11->setFocus(); break;
        default: ui->DBGridEh2->setFocus(); break;
        }
        return;
    }
    // From now on, the window's record and the total shown are the ones the save produced, not the
    // typed total.
    m_item = *record;
    m_item.total = result.total;
    ui->DBEdit6->setText(qm::shortestText(result.total));
    Saved = true;
    qm::showInfo(u"修改成功！"_s);
    // QDialog::accept is called directly, which closes the modal dialog with Saved true for the
    // caller.
    QDialog::accept();
}

// 取消退出, and so the close box and Esc: nothing is written, and the next editing reads
// the item afresh, so no change is left pending anywhere.
void TfrmEditSellCun::SpeedButton3Click()
{
    reject();
}
