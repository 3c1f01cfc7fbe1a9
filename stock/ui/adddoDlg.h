#pragma once

#include "core/platform/FormWindow.h"
#include "stock/TransferSave.h"

#include <QDialog>
#include <QList>

class QTreeWidgetItem;

namespace Ui {
class TfrmAddDo;
}

// The new-transfer window ("添加调拨"): find goods by part of their code, gather transfer
// lines through the quantity dialog, and book them all at once. The lines stay listed
// until they are booked, removed one by one, or the window is shown again; a transfer
// that is refused or fails keeps every line.
class TfrmAddDo : public qm::FormWindow<QDialog, Ui::TfrmAddDo> {
    Q_OBJECT
public:
    explicit TfrmAddDo(QWidget* parent = nullptr);
    ~TfrmAddDo() override;

    // The lines as listed, in order.
    const QList<qm::TransferLine>& Lines() const { return m_lines; }
    void AddLines(const QList<qm::TransferLine>& lines);
    void RemoveLine(int row);


    void FormShow() override;
    void SpeedButton1Click();
    void ListView1DblClick(QTreeWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearLines();

    QList<qm::TransferLine> m_lines;
};

extern TfrmAddDo* frmAddDo;
