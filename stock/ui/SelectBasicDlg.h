#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>

class QTreeWidgetItem;

namespace Ui {
class TfrmSelectBasic;
}

namespace qm {
class DataSet;
class ListGrid;
class MatrixPanel;
struct GridColumn;
} // namespace qm

// The goods picker ("选择商品"): stock items listed by a condition the caller gives, by
// a goods type clicked in the tree, or by the stock query dialog (高级查询), with the
// picture and the colour-size matrix of the current item. 选中 hands back the item's id.
//
// It lives with the stock windows because it shows the stock matrix panel and opens the
// stock query dialog, both of them stock windows.
class TfrmSelectBasic : public qm::FormWindow<QDialog, Ui::TfrmSelectBasic> {
    Q_OBJECT
public:
    explicit TfrmSelectBasic(QWidget* parent = nullptr);
    ~TfrmSelectBasic() override;

    static QList<qm::GridColumn> gridColumns();

    // Input: the condition on [销售库存] that fills the list at the show (an empty one
    // lists every item), e.g. SqlCondition().andContains(u"[服装编码]", typed).
    qm::SqlCondition SqlText;
    // Results: false at every show; true after 选中 on a list that is not empty, and
    // then GoodsId is the chosen stock item's [ID].
    bool Accepted = false;
    qint64 GoodsId = 0;

    qm::DataSet* ADOQuery1 = nullptr;      // the goods list

    void FormShow() override;
    void TreeView1Click(QTreeWidgetItem* node);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    // The current row changed: its picture, note and matrix.
    void DataSource1DataChange();

private:
    void fillTree();
    void openGoods(const QString& sql, const QVariantList& values);
    void showPicture(const QString& file);
};

extern TfrmSelectBasic* frmSelectBasic;
