#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>

#include <memory>

class TCustPrinter;

namespace Ui {
class Tfrmbd;
}
namespace qm {
class DataSet;
class ListGrid;
class Report;
struct ReprintReceiptData;
} // namespace qm

// The receipt reprint ("补打票据"): sale lines found through the sale-line condition
// dialog; 补打票据 prints the current line's bill again from its stored lines on the
// receipt outputs and narrows the list to that bill.
class Tfrmbd : public qm::FormWindow<QDialog, Ui::Tfrmbd> {
    Q_OBJECT
public:
    explicit Tfrmbd(QWidget* parent = nullptr);
    ~Tfrmbd() override;

    qm::DataSet* ADOQuery1 = nullptr;
    TCustPrinter* CustPrinter1 = nullptr;
    std::unique_ptr<qm::Report> frReport1;

    void FormShow() override;
    void ToolButton5Click();
    void ToolButton9Click();
    void ToolButton11Click();

private:
    bool printOnPrinter(const qm::ReprintReceiptData& bill);
    void printThroughTemplate(const qm::ReprintReceiptData& bill);
};

extern Tfrmbd* frmbd;
