#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

class QMenu;

namespace Ui {
class TfrmYybb;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// The daily sales report ("销售报表") of the period picked in TfrmSelDate: the sums of
// sales and returns, every line, and one row per goods. Computed anew at every show.
class TfrmYybb : public qm::FormWindow<QDialog, Ui::TfrmYybb> {
    Q_OBJECT
public:
    explicit TfrmYybb(QWidget* parent = nullptr);
    ~TfrmYybb() override;

    qm::DataSet* ADOQuery1 = nullptr;     // the lines
    qm::DataSet* ADOQuery2 = nullptr;     // one row per goods
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton4Click();
};

extern TfrmYybb* frmYybb;
