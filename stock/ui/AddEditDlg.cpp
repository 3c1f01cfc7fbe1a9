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
#include "stock/Barcode.h"
#include "stock/GoodsPicture.h"
#include "stock/GoodsLookup.h"
#include "stock/PurchaseSave.h"
#include "stock/SizeEntry.h"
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
std::function<void(const QString&)> TfrmAddEdit::ShowPicture;

namespace {

constexpr int kColourWidth = 60;
constexpr int kSlotWidth = 50;

QString fieldText(const qm::DataSet& data, const QString& field)
{
    const int f = data.fieldIndex(field);
    if (!data.isActive() || f < 0 || data.recNo() < 0)
        return {};
    const QVariant v = data.currentValue(f);
    return v.isNull() ? QString() : v.toString();
}

QString recordText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : v.toString();
}

QString numberText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : qm::shortestText(v.toDouble());
}

QString moneyText(const QSqlQuery& q, const QString& field)
{
    const QVariant v = q.value(field);
    return v.isNull() ? QString() : qm::Money::fromVariant(v).toString();
}

// The lists of the combo boxes hold the dictionary names in the order the query gives.
QStringList dictionary(const QString& sql, const QString& column, bool skipEmpty = false)
{
    QStringList out;
    QSqlQuery q = qm::db().select(sql);
    while (q.next()) {
        const QString v = recordText(q, column);
        if (!(skipEmpty && v.isEmpty()))
            out << v;
    }
    return out;
}

void fill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setCurrentText(QString());
}

void setCombo(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text));
    if (box->isEditable())
        box->setCurrentText(text);
}

QString photoPath(const QString& fileName)
{
    return qm::homePath(u"photo/"_s + fileName);
}

int slotOfColumn(const QString& column)
{
    if (!column.startsWith(u"尺码"))
        return 0;
    return column.mid(2).toInt();
}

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
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit3 = ui->DBEdit3;
    DBComboBox2 = ui->DBComboBox2;
    DBComboBox5 = ui->DBComboBox5;
    dxDBDateEdit1 = ui->dxDBDateEdit1;
    DBComboBox7 = ui->DBComboBox7;
    DBComboBox10 = ui->DBComboBox10;
    DBComboBox11 = ui->DBComboBox11;
    DBComboBox13 = ui->DBComboBox13;
    DBComboBox1 = ui->DBComboBox1;
    DBEdit13 = ui->DBEdit13;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    DBEdit6 = ui->DBEdit6;
    DBEdit7 = ui->DBEdit7;
    DBEdit8 = ui->DBEdit8;
    DBEdit4 = ui->DBEdit4;
    DBEdit9 = ui->DBEdit9;
    DBEdit10 = ui->DBEdit10;
    DBEdit5 = ui->DBEdit5;
    DBMemo1 = ui->DBMemo1;
    DBEdit11 = ui->DBEdit11;
    DBComboBox6 = ui->DBComboBox6;
    Panel4 = ui->Panel4;
    Image1 = ui->Image1;
    DBEdit12 = ui->DBEdit12;
    SpeedButton7 = ui->SpeedButton7;
    SpeedButton8 = ui->SpeedButton8;
    SpeedButton9 = ui->SpeedButton9;
    Panel1 = ui->Panel1;
    DBComboBox3 = ui->DBComboBox3;
    DBComboBox4 = ui->DBComboBox4;
    DBComboBox8 = ui->DBComboBox8;
    DBComboBox9 = ui->DBComboBox9;
    DBComboBox12 = ui->DBComboBox12;
    DBComboBox14 = ui->DBComboBox14;
    DBComboBox15 = ui->DBComboBox15;
    Panel5 = ui->Panel5;
    DBGridEh1 = ui->DBGridEh1;
    DBGridEh2 = ui->DBGridEh2;
    DBGridEh2Footer = ui->DBGridEh2Footer;
    SpeedButton4 = ui->SpeedButton4;
    SpeedButton5 = ui->SpeedButton5;
    SpeedButton6 = ui->SpeedButton6;
    BitBtn1 = ui->BitBtn1;
    SpeedButton1 = ui->SpeedButton1;
    SpeedButton3 = ui->SpeedButton3;
    BitBtn2 = ui->BitBtn2;
    CheckBox1 = ui->CheckBox1;
    Panel2 = ui->Panel2;
    Panel3 = ui->Panel3;

    // The boxes the entry fills in by itself, kept out of sight.
    for (QWidget* hidden : std::initializer_list<QWidget*>{DBEdit3, DBEdit4, ui->Label17, DBComboBox6,
                                                           DBEdit12, DBComboBox12, DBComboBox14,
                                                           DBComboBox15, DBGridEh1})
        hidden->hide();
    Panel1->hide();
    Panel3->hide();
    DBComboBox1->addItems(qm::matrixModeTexts());
    DBComboBox1->setCurrentIndex(-1);
    DBComboBox6->addItem(u"正常"_s);
    dxDBDateEdit1->setDate(qm::Clock::today());
    Image1->setAutoFillBackground(true);

    ADOQuery5 = new qm::DataSet(this);
    ADOQuery5->setObjectName(u"ADOQuery5"_s);

    m_entry = new qm::PurchaseEntryModel(this);
    m_titleModel = new qm::ColourRowsModel(this);
    m_footerModel = new qm::ColourRowsModel(this);
    DBGridEh2->setModel(m_entry);
    prepareTitleGrid(DBGridEh1, m_titleModel);
    prepareTitleGrid(DBGridEh2Footer, m_footerModel);
    DBGridEh2->setColumnWidth(0, kColourWidth);
    for (int c = 1; c <= qm::kSizeSlots; ++c)
        DBGridEh2->setColumnWidth(c, kSlotWidth);
    DBGridEh2Footer->horizontalHeader()->hide();
    DBGridEh2Footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh2Footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh2Footer->setFocusPolicy(Qt::NoFocus);
    DBGridEh2Footer->setSelectionMode(QAbstractItemView::NoSelection);
    DBGridEh2Footer->setFixedHeight(DBGridEh2Footer->verticalHeader()->defaultSectionSize()
                                    + 2 * DBGridEh2Footer->frameWidth());
    connect(DBGridEh2->horizontalHeader(), &QHeaderView::sectionResized, DBGridEh2Footer,
            [this](int section, int, int size) { DBGridEh2Footer->setColumnWidth(section, size); });
    connect(DBGridEh2->horizontalScrollBar(), &QScrollBar::valueChanged,
            DBGridEh2Footer->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_entry, &qm::PurchaseEntryModel::quantitiesChanged, this, &TfrmAddEdit::updateFooter);
    connect(m_entry, &QAbstractItemModel::modelReset, this, &TfrmAddEdit::updateFooter);
    connect(DBGridEh2, &qm::PurchaseEntryView::enterPressed, this, &TfrmAddEdit::DBGridEh2Enter);
    updateFooter();

    // Enter moves on as the shop types: every push button is clicked, never defaulted.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The tool buttons take no focus, so that pressing one (删除数据 on the current row)
    // does not first leave the grid.
    for (QPushButton* b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
                           SpeedButton7, SpeedButton8, SpeedButton9})
        b->setFocusPolicy(Qt::NoFocus);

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

    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton4, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAddEdit::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmAddEdit::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmAddEdit::Button2Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton8Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TfrmAddEdit::SpeedButton9Click);
    connect(DBComboBox1, &QComboBox::activated, this, &TfrmAddEdit::DBComboBox1Change);
    connect(DBEdit2, &QLineEdit::textChanged, this, &TfrmAddEdit::DBEdit2Change);
    connect(DBEdit5, &QLineEdit::textEdited, this, &TfrmAddEdit::DBEdit5Change);
    for (QComboBox* box : {DBComboBox10, DBComboBox7, DBComboBox13, DBComboBox3, DBComboBox8,
                           DBComboBox4, DBComboBox9, DBComboBox5, DBComboBox2, DBComboBox11}) {
        connect(box, &QComboBox::activated, this, [this, box] { ComboSelect(box); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit13, DBEdit6, DBEdit8, DBEdit5,
                                                      DBEdit7, DBEdit11, DBEdit9, DBEdit10,
                                                      DBEdit12, DBEdit4})
        w->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TfrmAddEdit::onFocusChanged);
}

TfrmAddEdit::~TfrmAddEdit() = default;

QString TfrmAddEdit::mode() const
{
    return DBComboBox1->currentIndex() < 0 ? QString() : DBComboBox1->currentText();
}

void TfrmAddEdit::fillLists()
{
    fill(DBComboBox13, dictionary(u"select * from [季节]"_s, u"季节名称"_s));
    fill(DBComboBox4, dictionary(u"select * from [尺码]"_s, u"尺码名称"_s));
    fill(DBComboBox9, dictionary(u"select * from [尺码]"_s, u"代码"_s, true));
    fill(DBComboBox2, dictionary(u"select * from [部门设置]"_s, u"部门名称"_s));
    const QStringList colours = dictionary(u"select * from [服装颜色]"_s, u"颜色名称"_s);
    DBGridEh2->setColourChoices(colours);
    fill(DBComboBox3, colours);
    fill(DBComboBox8, dictionary(u"select * from [服装颜色]"_s, u"代码"_s, true));
    fill(DBComboBox5, dictionary(u"select * from [供应商]"_s, u"供应商名称"_s));
    fill(DBComboBox7, dictionary(u"select * from [品牌]"_s, u"品牌名称"_s));
    fill(DBComboBox10, dictionary(u"select * from [商品类型]"_s, u"类别名称"_s));
    fill(DBComboBox11, dictionary(u"select * from [计量单位]"_s, u"计量单位名称"_s));
}

// Every show starts a fresh entry on the default size set, with the operator's work rows
// emptied.
void TfrmAddEdit::FormShow()
{
    m_mnemonicFailed = false;
    qm::guarded([&] {
        DBGridEh2->setColourChoices({});
        hidePicture();
        fillLists();
        qm::clearSizeEntry(qm::db(), qm::loginSession().OperatorName);
        openSizeSets(u"select * from [服装尺码] where [默认]=true"_s);
        writeTitleRow(currentSizeSetLabels());
        reloadEntryRows();
    });
    startEntry(QString(), nullptr);
    setModeControls(QString(), false);
    DBEdit1->setFocus();
}

void TfrmAddEdit::openSizeSets(const QString& sql, const QVariantList& values)
{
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
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        labels[slot - 1] = fieldText(*ADOQuery5, qm::sizeSlotColumn(slot));
    return labels;
}

void TfrmAddEdit::writeTitleRow(const qm::SizeLabels& labels)
{
    qm::BuildSizeTitleRow(qm::db(), qm::loginSession().OperatorName, labels);
    m_title = labels;
    showGrid();
}

void TfrmAddEdit::reloadTitle()
{
    m_title = qm::readSizeTitleRow(qm::db(), qm::loginSession().OperatorName).value_or(qm::SizeLabels{});
    showGrid();
}

void TfrmAddEdit::reloadEntryRows()
{
    m_entry->setRows(qm::readEntryRows(qm::db(), qm::loginSession().OperatorName));
}

void TfrmAddEdit::showGrid()
{
    m_entry->setLabels(m_title);
    m_titleModel->setLabels(m_title);
    m_footerModel->setLabels(m_title);
    for (QTableView* view : {static_cast<QTableView*>(DBGridEh2), DBGridEh1, DBGridEh2Footer}) {
        for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
            view->setColumnHidden(slot, m_title[slot - 1].isEmpty());
    }
}

void TfrmAddEdit::updateFooter()
{
    qm::ColourRow sums;
    sums.colour = u"合计"_s;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot)
        sums.setQuantity(slot, m_entry->slotSum(slot));
    m_footerModel->setRows({sums});
}

void TfrmAddEdit::startEntry(const QString& modeText, const qm::PurchaseEntry* keep)
{
    DBEdit1->clear();
    DBEdit13->clear();
    DBEdit2->setText(keep ? keep->goodsName : QString());
    if (!keep)
        DBEdit3->clear();
    setCombo(DBComboBox2, keep ? keep->department : QString());
    setCombo(DBComboBox7, keep ? keep->brand : QString());
    setCombo(DBComboBox10, keep ? keep->goodsType : QString());
    setCombo(DBComboBox11, keep ? keep->unit : QString());
    setCombo(DBComboBox5, keep ? keep->supplier : QString());
    setCombo(DBComboBox13, keep ? keep->season : QString());
    setCombo(DBComboBox12, keep ? keep->typeCode : QString());
    setCombo(DBComboBox14, keep ? keep->brandCode : QString());
    setCombo(DBComboBox15, keep ? keep->seasonCode : QString());
    setCombo(DBComboBox3, keep ? keep->colourName : QString());
    setCombo(DBComboBox8, keep ? keep->colourCode : QString());
    setCombo(DBComboBox4, keep ? keep->sizeName : QString());
    setCombo(DBComboBox9, keep ? keep->sizeCode : QString());
    DBComboBox1->setCurrentIndex(DBComboBox1->findText(modeText));
    DBMemo1->clear();
    DBEdit12->clear();
    dxDBDateEdit1->setDate(qm::Clock::today());
    setCombo(DBComboBox6, u"正常"_s);
    DBEdit7->setText(u"0"_s);
    DBEdit5->setText(u"1"_s);
    DBEdit8->setText(u"0"_s);
    DBEdit6->setText(u"0"_s);
    DBEdit9->setText(u"1"_s);
    DBEdit10->setText(u"1"_s);
    DBEdit4->setText(u"0"_s);
    DBEdit11->setText(u"0"_s);
}

void TfrmAddEdit::setModeControls(const QString& modeText, bool focusGrid)
{
    const bool noMatrix = modeText == qm::matrixModeText(qm::MatrixMode::NoMatrix);
    Panel5->setVisible(!noMatrix);
    DBGridEh2->setEnabled(true);
    Panel1->setVisible(noMatrix);
    DBEdit6->setReadOnly(!noMatrix);
    if (noMatrix)
        return;
    const bool colours = qm::showsColourColumn(modeText);
    for (QTableView* view : {static_cast<QTableView*>(DBGridEh2), DBGridEh1, DBGridEh2Footer})
        view->setColumnHidden(0, !colours);
    if (focusGrid)
        DBGridEh2->setFocus();
}

// 颜色尺码 chosen: the grid follows the mode and starts with one new row. Goods with
// colours and sizes (or sizes only) are titled by the entry's size set, which is the set
// the save will keep them under.
void TfrmAddEdit::DBComboBox1Change()
{
    const QString m = mode();
    const std::optional<qm::MatrixMode> matrix = qm::matrixModeFromText(m);
    if (!matrix)
        return;
    const QString op = qm::loginSession().OperatorName;
    qm::guarded([&] {
        switch (*matrix) {
        case qm::MatrixMode::ColourAndSize:
        case qm::MatrixMode::SizeOnly:
            qm::clearEntryRows(qm::db(), op);
            writeTitleRow(currentSizeSetLabels());
            reloadEntryRows();
            setModeControls(m, false);
            SpeedButton5Click();
            break;
        case qm::MatrixMode::ColourOnly:
            openSizeSets(u"select * from [服装尺码] where [尺码名称]=?"_s, {qm::kNoneName});
            qm::clearSizeEntry(qm::db(), op);
            writeTitleRow(currentSizeSetLabels());
            reloadEntryRows();
            setModeControls(m, false);
            SpeedButton5Click();
            break;
        case qm::MatrixMode::NoMatrix:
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
    const QString before = currentSizeSetName();
    qm::guarded([&] {
        openSizeSets(TfrmSelCm::sizeSetSql());
        qm::ensureForm(frmSelCm);
        frmSelCm->SizeSets = ADOQuery5;
        qm::services().showModal(frmSelCm);
        if (!frmSelCm->Accepted) {
            openSizeSets(u"select * from [服装尺码] where [尺码名称]=?"_s, {before});
            return;
        }
        DBEdit6->setText(u"0"_s);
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
    m_entry->appendRow(sizesOnly ? qm::kNoneName : QString());
    const int row = m_entry->rowCount() - 1;
    DBGridEh2->setCurrentIndex(m_entry->index(row, DBGridEh2->firstVisibleColumn()));
}

// 删除数据
void TfrmAddEdit::SpeedButton6Click()
{
    DBGridEh2->commitPending();
    const QModelIndex current = DBGridEh2->currentIndex();
    if (!current.isValid() || current.row() >= m_entry->rowCount())
        return;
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
    const QModelIndex current = DBGridEh2->currentIndex();
    if (!current.isValid() || m_entry->rowCount() == 0) {
        SpeedButton5Click();
        return;
    }
    if (current.column() < getfCount() - 1)
        DBGridEh2->setCurrentIndex(m_entry->index(current.row(), current.column() + 1));
    else
        SpeedButton5Click();
}

bool TfrmAddEdit::saveGrid()
{
    if (mode() == qm::matrixModeText(qm::MatrixMode::NoMatrix) || m_inSaveGrid)
        return true;
    m_inSaveGrid = true;
    DBGridEh2->commitPending();
    const QModelIndex current = DBGridEh2->currentIndex();
    const QString op = qm::loginSession().OperatorName;
    const bool written = qm::quietly([&] {
        qm::writeEntryRows(qm::db(), op, m_entry->typedRows());
        reloadEntryRows();
        // the cursor stays where it was, as far as the rows read back reach
        if (current.isValid() && m_entry->rowCount() > 0)
            DBGridEh2->setCurrentIndex(
                m_entry->index(qMin(current.row(), m_entry->rowCount() - 1), current.column()));
    });
    m_inSaveGrid = false;
    if (!written) {
        qm::services().messageBox(u"请输入颜色！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return false;
    }
    double total = 0;
    for (int slot = 1; slot <= qm::kSizeSlots; ++slot) {
        if (!m_title[slot - 1].isEmpty())
            total += getFieldCount(qm::sizeSlotColumn(slot));
    }
    DBEdit6->setText(qm::shortestText(total));
    return true;
}

double TfrmAddEdit::getFieldCount(const QString& column) const
{
    double sum = 0;
    qm::quietly([&] { sum = qm::entrySlotSum(qm::db(), qm::loginSession().OperatorName, slotOfColumn(column)); });
    return sum;
}

int TfrmAddEdit::getfCount() const
{
    return qm::firstUnlabelledSlot(m_title);
}

void TfrmAddEdit::DBEdit2Change()
{
    const std::optional<QString> codes = qm::spellCodes(DBEdit2->text(), 3);
    if (codes) {
        DBEdit3->setText(*codes);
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
    const std::optional<double> discount = qm::parseNumber(DBEdit5->text());
    if (discount && *discount > 1) {
        qm::services().messageBox(u"进货折扣不能大于1"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        DBEdit5->setText(u"1"_s);
        DBEdit5->setFocus();
    }
}

// The purchase price from the sale price and the discount.
void TfrmAddEdit::DBEdit5Exit()
{
    const std::optional<double> sale = qm::parseNumber(DBEdit8->text());
    const std::optional<double> discount = qm::parseNumber(DBEdit5->text());
    DBEdit7->setText(sale && discount ? qm::formatFixed(*sale * *discount, 2) : u"0"_s);
}

// The discount from the purchase price and the sale price.
void TfrmAddEdit::DBEdit7Exit()
{
    const std::optional<double> price = qm::parseNumber(DBEdit7->text());
    const std::optional<double> sale = qm::parseNumber(DBEdit8->text());
    DBEdit5->setText(price && sale && *sale != 0 ? qm::formatFixed(*price / *sale, 2) : u"0"_s);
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
        {DBComboBox10, u"商品类型"_s, u"类别名称"_s, u"代码"_s, DBComboBox12},
        {DBComboBox7, u"品牌"_s, u"品牌名称"_s, u"代码"_s, DBComboBox14},
        {DBComboBox13, u"季节"_s, u"季节名称"_s, u"代码"_s, DBComboBox15},
        {DBComboBox3, u"服装颜色"_s, u"颜色名称"_s, u"代码"_s, DBComboBox8},
        {DBComboBox8, u"服装颜色"_s, u"代码"_s, u"颜色名称"_s, DBComboBox3},
        {DBComboBox4, u"尺码"_s, u"尺码名称"_s, u"代码"_s, DBComboBox9},
        {DBComboBox9, u"尺码"_s, u"代码"_s, u"尺码名称"_s, DBComboBox4},
    };
    qm::guarded([&] {
        for (const Lookup& l : lookups) {
            if (l.from != box)
                continue;
            const QVariant v = qm::db().scalar(u"select top 1 ["_s + l.result + u"] from ["_s + l.table
                                                   + u"] where ["_s + l.key + u"]=?"_s,
                                               {box->currentText()});
            if (v.isValid() && !v.isNull())
                setCombo(l.to, v.toString());
        }
        if (box == DBComboBox5) {
            const QVariant d = qm::db().scalar(
                u"select top 1 [进货折扣] from [供应商] where [供应商名称]=?"_s, {box->currentText()});
            if (d.isValid() && !d.isNull())
                DBEdit5->setText(qm::shortestText(d.toDouble()));
            DBEdit5Exit();
        }
    });

    // choosing moves on: 商品类型 → 所属部门 → 品牌 → 供应商 → 计量单位 → 季节
    const QList<QPair<QComboBox*, QComboBox*>> next = {
        {DBComboBox10, DBComboBox2}, {DBComboBox2, DBComboBox7}, {DBComboBox7, DBComboBox5},
        {DBComboBox5, DBComboBox11}, {DBComboBox11, DBComboBox13}};
    for (const auto& [from, to] : next) {
        if (from == box)
            to->setFocus();
    }
}

// 生成条码【F5】
void TfrmAddEdit::Button1Click()
{
    qm::BarcodeCodes codes;
    codes.goodsCode = DBEdit1->text();
    codes.typeCode = DBComboBox12->currentText();
    codes.colourCode = DBComboBox8->currentText();
    codes.sizeCode = DBComboBox9->currentText();
    codes.seasonCode = DBComboBox15->currentText();
    codes.brandCode = DBComboBox14->currentText();
    qm::guarded([&] {
        if (const std::optional<QString> barcode = qm::ComposeBarcode(qm::db(), codes))
            DBEdit13->setText(*barcode);
    });
}

std::optional<qint64> TfrmAddEdit::pickGoods(const qm::SqlCondition& where)
{
    QList<qint64> ids;
    {
        QSqlQuery q = qm::db().select(u"select top 2 [ID] from [销售库存]"_s + where.whereClause()
                                          + u" order by [ID]"_s,
                                      where.values());
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    if (ids.size() < 2)
        return ids.isEmpty() ? std::nullopt : std::optional<qint64>(ids.first());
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
    const qm::SqlCondition where = qm::goodsCondition(qm::GoodsMatch::CodeContains, DBEdit1->text());
    qm::guarded([&] {
        const std::optional<qint64> id = pickGoods(where);
        if (!id) {
            DBEdit2->setFocus();
            return;
        }
        loadGoods(*id, true);
    });
}

// 条形码 left: the goods of exactly that barcode; nothing found says nothing.
void TfrmAddEdit::DBEdit13Exit()
{
    const QString barcode = DBEdit13->text();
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
    if (!q.next())
        return;
    if (copyBarcode)
        DBEdit13->setText(recordText(q, u"条形码"_s));
    DBEdit1->setText(recordText(q, u"服装编码"_s));
    DBEdit2->setText(recordText(q, u"服装名称"_s));
    setCombo(DBComboBox2, recordText(q, u"所属部门"_s));
    setCombo(DBComboBox7, recordText(q, u"品牌"_s));
    setCombo(DBComboBox10, recordText(q, u"商品类型"_s));
    setCombo(DBComboBox11, recordText(q, u"计量单位"_s));
    setCombo(DBComboBox5, recordText(q, u"厂家"_s));
    setCombo(DBComboBox13, recordText(q, u"季节"_s));
    DBEdit7->setText(moneyText(q, u"进货价格"_s));
    DBEdit8->setText(moneyText(q, u"销售价格"_s));
    DBEdit9->setText(numberText(q, u"库存上限"_s));
    DBEdit10->setText(numberText(q, u"库存下限"_s));
    DBEdit4->setText(moneyText(q, u"会员价格"_s));
    DBEdit5->setText(numberText(q, u"进货折扣"_s));
    const QString modeText = recordText(q, u"颜色尺码设置"_s);
    DBComboBox1->setCurrentIndex(DBComboBox1->findText(modeText));
    DBEdit11->setText(moneyText(q, u"提成金额"_s));
    setCombo(DBComboBox12, recordText(q, u"类型代码"_s));
    setCombo(DBComboBox14, recordText(q, u"品牌代码"_s));
    setCombo(DBComboBox15, recordText(q, u"季节代码"_s));
    setCombo(DBComboBox3, recordText(q, u"颜色名"_s));
    setCombo(DBComboBox8, recordText(q, u"颜色代码"_s));
    setCombo(DBComboBox4, recordText(q, u"尺码名"_s));
    setCombo(DBComboBox9, recordText(q, u"尺码代码"_s));
    const QString picture = recordText(q, u"图片"_s);
    DBEdit12->setText(picture);
    showPicture(picture);

    const QString op = qm::loginSession().OperatorName;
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
    setModeControls(modeText, bothNeeded);
}

void TfrmAddEdit::showPicture(const QString& fileName)
{
    const QPixmap picture = fileName.isEmpty() ? QPixmap() : QPixmap(photoPath(fileName));
    if (picture.isNull()) {
        hidePicture();
        return;
    }
    Image1->setPixmap(picture.scaled(Panel4->contentsRect().size().boundedTo(picture.size()),
                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->show();
    ui->Label21->hide();
}

void TfrmAddEdit::hidePicture()
{
    Image1->clear();
    Image1->hide();
    ui->Label21->show();
}

// 选择图片: the picture is copied into photo/ (under a new name when another goods'
// picture already has its name) and the goods keep that name.
void TfrmAddEdit::SpeedButton7Click()
{
    const QString photoDir = qm::photoDir();
    const QString chosen = qm::services().openFileName(
        u"选择图片"_s, photoDir, u"图片文件 (*.jpg *.jpeg *.bmp *.png)"_s);
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    const QString target = QDir(photoDir).filePath(name);
    QDir().mkpath(photoDir);
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // A picture of that name is replaced, but only by a whole copy.
        QFile in(chosen);
        if (!in.open(QIODevice::ReadOnly) || !qm::saveFileWhole(target, in.readAll())) {
            qm::showError(u"图片不能保存到【"_s + target + u"】！"_s);
            return;
        }
    }
    DBEdit12->setText(name);
    showPicture(name);
}

// 取消图片
void TfrmAddEdit::SpeedButton8Click()
{
    DBEdit12->clear();
    hidePicture();
}

// 放大图片
void TfrmAddEdit::SpeedButton9Click()
{
    if (!DBEdit12->text().isEmpty() && ShowPicture)
        ShowPicture(DBEdit12->text());
}

std::optional<double> TfrmAddEdit::numberIn(QLineEdit* box, const QString& caption, double limit,
                                            bool emptyIsZero)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty() && emptyIsZero)
        return 0.0;
    if (const std::optional<double> v = qm::parseQuantity(text, limit))
        return v;
    qm::showWarning(qm::isTooLarge(text, limit) ? qm::limitMessage(caption, limit) : caption + u"必须是数字！"_s);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

qm::PurchaseEntry TfrmAddEdit::currentEntry() const
{
    const auto number = [](const QLineEdit* box) { return qm::parseNumber(box->text()).value_or(0.0); };
    const auto money = [](const QLineEdit* box) { return qm::Money::parse(box->text()).value_or(qm::Money()); };
    qm::PurchaseEntry e;
    e.goodsCode = DBEdit1->text();
    e.goodsName = DBEdit2->text();
    e.mnemonic = DBEdit3->text();
    e.department = DBComboBox2->currentText();
    e.supplier = DBComboBox5->currentText();
    e.purchaseDate = dxDBDateEdit1->date();
    e.brand = DBComboBox7->currentText();
    e.goodsType = DBComboBox10->currentText();
    e.unit = DBComboBox11->currentText();
    e.season = DBComboBox13->currentText();
    e.matrixMode = mode();
    e.sizeSetName = currentSizeSetName();
    e.barcode = DBEdit13->text();
    e.quantity = number(DBEdit6);
    e.purchasePrice = money(DBEdit7);
    e.discount = number(DBEdit5);
    e.salePrice = money(DBEdit8);
    e.memberPrice = money(DBEdit4);
    e.stockMax = number(DBEdit9);
    e.stockMin = number(DBEdit10);
    e.commission = money(DBEdit11);
    e.status = DBComboBox6->currentText();
    e.remark = DBMemo1->toPlainText();
    e.picture = DBEdit12->text();
    e.colourName = DBComboBox3->currentText();
    e.colourCode = DBComboBox8->currentText();
    e.sizeName = DBComboBox4->currentText();
    e.sizeCode = DBComboBox9->currentText();
    e.typeCode = DBComboBox12->currentText();
    e.brandCode = DBComboBox14->currentText();
    e.seasonCode = DBComboBox15->currentText();
    return e;
}

// 保存继续【F3】: the checks, the save, and the next entry in the same window.
void TfrmAddEdit::SpeedButton1Click()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        qm::showWarning(text);
        focus->setFocus();
    };
    if (DBEdit1->text().trimmed().isEmpty())
        return refuse(u"产品编码不能为空！"_s, DBEdit1);
    if (DBEdit2->text().trimmed().isEmpty())
        return refuse(u"产品名称不能为空！"_s, DBEdit2);
    if (!dxDBDateEdit1->date().isValid() || dxDBDateEdit1->text().trimmed().isEmpty())
        return refuse(u"进货日期不能为空！"_s, dxDBDateEdit1);
    if (mode().isEmpty())
        return refuse(u"选择颜色尺码设置！"_s, DBComboBox1);

    // Quantities still open in the grid count: they are written before anything is asked.
    const bool matrix = mode() != qm::matrixModeText(qm::MatrixMode::NoMatrix);
    if (matrix && !saveGrid())
        return;
    // Every number is checked here, before the question, so that a save that was
    // confirmed is not refused afterwards.
    const double amounts = qm::limits::kAmountPerBox.toDouble();
    const double quantities = qm::limits::kQuantityPerLine;
    const std::tuple<QLineEdit*, QString, double> numbers[] = {
        {DBEdit7, u"进货价格"_s, amounts}, {DBEdit8, u"销售价格"_s, amounts}, {DBEdit5, u"进货折扣"_s, qm::limits::kDiscount},
        {DBEdit11, u"提成金额"_s, amounts}, {DBEdit9, u"库存上限"_s, quantities}, {DBEdit10, u"库存下限"_s, quantities},
        {DBEdit4, u"会员价格"_s, amounts}};
    if (!numberIn(DBEdit6, u"进货数量"_s, quantities, true))
        return;
    for (const auto& [box, caption, limit] : numbers) {
        if (!numberIn(box, caption, limit))
            return;
    }

    const QString quantity = DBEdit6->text();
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

    const qm::PurchaseEntry entry = currentEntry();
    const QString op = qm::loginSession().OperatorName;
    qm::PurchaseResult saved;
    // on failure nothing was written: the entry stays as it is, to be saved again
    if (!qm::guarded([&] {
            const QList<qm::ColourRow> rows = matrix ? qm::readEntryRows(qm::db(), op) : QList<qm::ColourRow>{};
            saved = qm::savePurchase(qm::db(), entry, rows);
        }))
        return;

    qm::guarded([&] {
        qm::clearSizeEntry(qm::db(), op);
        hidePicture();
        startEntry(entry.matrixMode, CheckBox1->isChecked() ? &entry : nullptr);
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
    DBEdit1->setFocus();
    if (frmBasciMan)
        frmBasciMan->PurchaseSaved(saved.purchaseId);
}

void TfrmAddEdit::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!isVisible() || !now || now->window() != this)
        return;
    const auto inside = [](QWidget* w, QWidget* container) {
        return w && (w == container || container->isAncestorOf(w));
    };
    if (old == DBEdit13)
        DBEdit13Exit();
    else if (old == DBEdit5)
        DBEdit5Exit();
    else if (old == DBEdit7)
        DBEdit7Exit();
    if (inside(old, DBGridEh2) && !inside(now, DBGridEh2))
        saveGrid();
    else if (now == DBEdit6 && old != DBEdit6)
        saveGrid();
}

bool TfrmAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on as the shop types the form
            const QList<QPair<QObject*, QWidget*>> next = {
                {DBEdit6, DBEdit8}, {DBEdit8, DBEdit5}, {DBEdit5, DBEdit7}, {DBEdit7, DBEdit11},
                {DBEdit11, DBEdit9}, {DBEdit9, DBEdit10}, {DBEdit10, DBMemo1}, {DBEdit12, DBMemo1},
                {DBEdit4, DBEdit5}, {DBEdit13, DBComboBox1}};
            if (watched == DBEdit1) {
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
    return QDialog::eventFilter(watched, event);
}
