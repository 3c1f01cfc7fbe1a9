#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/Report.h"

#include <QDialog>
#include <QString>


namespace Ui {
class TfrmSetPrt;
}

namespace qm {
class DataSet;
class ReportPreview;
} // namespace qm

// "设置零售结账票据": the shop's own retail receipt template report/chkreport.frf,
// previewed over the first rows of the receipt work table, printed through the print
// dialog and changed in the report designer. The wholesale twin differs only in its
// template and captions (Tfrmsetprtpf).
class TfrmSetPrt : public qm::FormWindow<QDialog, Ui::TfrmSetPrt> {
    Q_OBJECT
public:
    explicit TfrmSetPrt(QWidget* parent = nullptr);
    ~TfrmSetPrt() override;

    // The template under report/ this window shows.
    const QString& templateName() const { return m_template; }

    qm::DataSet* ADOQuery4 = nullptr;   // the rows the receipts run over
    qm::Report frReport1;

    void FormShow() override;
    // Loads the template afresh and shows it in the pane; false when it could not.
    bool Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    // kind: "零售" or "批发", as the captions name the receipt.
    TfrmSetPrt(const QString& templateName, const QString& caption, const QString& kind,
               QWidget* parent);

private:
    bool loadAndPrepare();

    QString m_template;
};

extern TfrmSetPrt* frmSetPrt;
