#pragma once

#include "core/platform/FormWindow.h"
#include "stock/ColourSizeMatrix.h"
#include "stock/TransferSave.h"

#include <QDialog>
#include <QList>
#include <QString>

class QTreeWidgetItem;

namespace Ui {
class TfrmDiaoNum;
}

namespace qm {
class ColourRowsModel;
class MatrixPanel;
class PurchaseEntryModel;
class PurchaseEntryView;
} // namespace qm

// The transfer quantity dialog ("输入调拨数量"): for one goods code the person chooses the
// source and target departments and types the quantities per colour and size (or one
// quantity for goods without a matrix). 确认 checks them and hands back the transfer
// lines; the new-transfer window adds them to its list. Created at start-up and kept.
class TfrmDiaoNum : public qm::FormWindow<QDialog, Ui::TfrmDiaoNum> {
    Q_OBJECT
public:
    explicit TfrmDiaoNum(QWidget* parent = nullptr);
    ~TfrmDiaoNum() override;

    // Input: the goods code; the goods boxes are set with it (PrepareGoods).
    QString GoodsCode;
    // Results: false at every show; true after 确认 made lines.
    bool Accepted = false;
    QList<qm::TransferLine> Lines;

    // The source item as last loaded (0 when the source department holds none).
    qint64 SourceId = 0;
    QString SizeSetName;
    QString MatrixMode;
    double SourceTotal = 0;   // rounded to whole pieces


    qm::PurchaseEntryModel* entryModel() const { return m_entry; }

    // The goods search's preparation: the goods boxes and code, both department lists
    // refilled, both grids emptied.
    void PrepareGoods(const QString& goodsCode, const QString& name, const QString& type,
                      const QString& price);

    void FormShow() override;
    void ComboBox1Change();
    void ListView1Click(QTreeWidgetItem* item);
    void showData();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void clearGrids();
    void showLabels(const qm::SizeLabels& labels, bool shown);
    void updateFooter();
    void enterInGrid();
    bool addMatrixLines();
    bool addPlainLine();
    qm::TransferLine lineTemplate() const;
    void warn(const QString& text, const QString& caption = QStringLiteral("提示"));

    qm::PurchaseEntryModel* m_entry = nullptr;
    qm::ColourRowsModel* m_footerModel = nullptr;
    qm::SizeLabels m_labels;
    QString m_barcode;
    QString m_goodsName;
    QString m_goodsType;
    qm::Money m_price;
};

extern TfrmDiaoNum* frmDiaoNum;
