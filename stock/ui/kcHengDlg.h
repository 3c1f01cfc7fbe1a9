#pragma once

#include "core/data/SqlText.h"
#include "core/platform/FormWindow.h"
#include "core/platform/GridColumns.h"

#include <QDialog>
#include <QList>

#include <array>

class QMenu;

namespace Ui {
class TfrmKcHeng;
}

namespace qm {
class DataSet;
class ListGrid;
struct SizesAcrossTitles;
} // namespace qm

// Stock with the sizes across ("库存管理|尺码横向显示"): one row per stock item and colour
// with the 25 size slots side by side, each slot titled by its label in every size set
// ("尺码|36|x"). The titles are rebuilt at every show; the list stays as last opened.
// "全部列" and "精简列" show and hide the eleven attribute columns.
class TfrmKcHeng : public qm::FormWindow<QDialog, Ui::TfrmKcHeng> {
    Q_OBJECT
public:
    explicit TfrmKcHeng(QWidget* parent = nullptr);
    ~TfrmKcHeng() override;

    // The grid's columns, the slots under the given titles.
    static QList<qm::GridColumn> gridColumns(const qm::SizesAcrossTitles& titles);
    // The attribute columns "全部列" shows and "精简列" hides, 计量单位 to 提成金额.
    static const QStringList& attributeFields();

    qm::DataSet* ADOQuery1 = nullptr;
    QMenu* PopupMenu1 = nullptr;          // the export kinds under 导出数据

    void FormShow() override;
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton7Click();

private:
    void setAttributesVisible(bool visible);
};

extern TfrmKcHeng* frmKcHeng;
