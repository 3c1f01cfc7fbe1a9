/*
 * Edits the column layout rows of [商品资料_界面] through ColumnLayoutModel, which keeps every row in
 * memory. ReloadLayout fills the model with load. The grid changes only the width and the shown
 * flag, and these changes stay in the model's list. 保存 writes all rows back with save, and the
 * dialog accepts only when that save succeeds. FormShow resets Accepted but does not reload, so
 * the caller calls ReloadLayout to drop unsaved edits.
 */
#include "stock/ui/jm_jhDlg.h"

#include "core/base/DbError.h"
#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/data/DataModule.h"
#include "core/schema/SchemaModel.h"
#include "ui_TfrmJm_jh.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

TfrmJm_jh* frmJm_jh = nullptr;

namespace qm {

// The layout rows as the grid edits them: 列名 read-only, 宽度 a whole number, 显示 a
// check box. Nothing reaches the table before save().
class ColumnLayoutModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // key holds the hidden-key value and is the only way save finds the table row again; name is
    // shown but never written back.
    struct Row {
        qint64 key = 0;
        QString name;
        int width = 0;
        bool shown = false;
    };

    void load()
    {
        QList<Row> rows;
        // Values are read by position, so the select must keep the order key, name, width, shown.
        QSqlQuery q = db().select(u"select ["_s + kHiddenKey + u"],[列名],[宽度],[显示] from [商品资料_界面] order by ["_s
                                  + kHiddenKey + u']');
        while (q.next())
            rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toBool()});
        // Rows are gathered in a local list first, so the model is reset once, only after every
        // row has been read.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

    void save() const
    {
        // Every row is written, changed or not, and one commit at the end covers them all.
        Transaction tx(db());
        for (const Row& r : m_rows)
            db().exec(u"update [商品资料_界面] set [宽度]=?,[显示]=? where ["_s + kHiddenKey + u"]=?"_s,
                      {r.width, r.shown, r.key});
        tx.commit();
    }

    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Row& r = m_rows.at(index.row());
        // Column 2 answers only the check-state role, so only a check box appears there, with no
        // text beside it.
        if (index.column() == 2)
            return role == Qt::CheckStateRole ? QVariant(r.shown ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return index.column() == 0 ? QVariant(r.name) : QVariant(r.width);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // value returns an empty string for a section outside the three titles.
        static const QStringList titles{u"列名"_s, u"宽度"_s, u"是否显示"_s};
        return titles.value(section);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only the width can be edited; the name column stays read-only, and column 2 can only be
        // checked or unchecked.
        if (index.column() == 1)
            f |= Qt::ItemIsEditable;
        if (index.column() == 2)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    // A width must be a whole number of pixels, from 0 to a width wider than any screen.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid())
            return false;
        Row& r = m_rows[index.row()];
        if (index.column() == 1 && role == Qt::EditRole) {
            // Text that is not a whole number, or that is past limits::kColumnWidth, gives no
            // value. Examples: "120" becomes 120, while "12.5" and "abc" are refused and the old
            // width stays.
            const std::optional<int> width = parseInteger(value.toString(), limits::kColumnWidth);
            if (!width || *width < 0)
                return false;
            r.width = *width;
        } else if (index.column() == 2 && role == Qt::CheckStateRole) {
            // Only Qt::Checked counts as shown, so a partly checked state hides the column.
            r.shown = value.toInt() == Qt::Checked;
        } else {
            return false;
        }
        // The grid is told that only this cell changed, so it repaints just that cell.
        Q_EMIT dataChanged(index, index);
        return true;
    }

private:
    QList<Row> m_rows;
};

} // namespace qm

TfrmJm_jh::TfrmJm_jh(QWidget* parent) : FormWindow(parent)
{
    m_model = new qm::ColumnLayoutModel(this);
    ui->DBGridEh1->setModel(m_model);
    ui->DBGridEh1->verticalHeader()->hide();
    ui->DBGridEh1->setColumnWidth(0, 100);
    ui->DBGridEh1->setColumnWidth(1, 70);
    ui->DBGridEh1->setColumnWidth(2, 80);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmJm_jh::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmJm_jh::BitBtn2Click);
}

TfrmJm_jh::~TfrmJm_jh() = default;

void TfrmJm_jh::FormShow()
{
    // The layout is not reloaded here, so edits left from an earlier show stay until ReloadLayout
    // is called.
    Accepted = false;
}

void TfrmJm_jh::ReloadLayout()
{
    qm::guarded([&] {
        m_model->load();
    });
}

// 保存: every change at once.
void TfrmJm_jh::BitBtn1Click()
{
    // When the save fails, the dialog stays open with Accepted false, and the edits are still in
    // the model for another try.
    if (!qm::guarded([&] { m_model->save(); }))
        return;
    Accepted = true;
    accept();
}

// 取消
void TfrmJm_jh::BitBtn2Click()
{
    Accepted = false;
    reject();
}
