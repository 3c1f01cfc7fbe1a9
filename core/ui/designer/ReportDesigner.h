#pragma once

#include "core/platform/Report.h"

#include <QDialog>
#include <QPair>
#include <QString>

#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace Ui {
class ReportDesigner;
}

namespace qm {

class DataSet;
class ReportPreview;

// The run-time report designer ("报表设计") that the design buttons open: the template's
// text in an editor beside a live preview over the window's data, with the data's fields
// and the report's variables listed (a double click inserts one at the cursor). A
// template with a fault shows its message instead of pages. 保存 writes report/<name>
// in the data folder, where the program reads it from then on.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    explicit ReportDesigner(QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The template report/<name>: the shop's copy, or the shipped one as a start.
    void openTemplate(const QString& name);
    const QString& templateName() const { return m_name; }

    // What the preview runs over and the variables the window fills (for the preview
    // and the variable list; the values are not saved).
    void setDataSet(const DataSet* data);
    void setRows(ReportRows rows);
    void setVariable(const QString& name, const QString& value);

    QString source() const;
    void setSource(const QString& text);
    bool isModified() const { return m_modified; }

    // Prepares the text in the editor: pages in the preview, or the fault in the message
    // line (the last good pages stay). True when it prepared.
    bool refreshPreview();
    // Writes the template; a text with a fault is written only when the person says so.
    // True when written.
    bool save();

    QPlainTextEdit* SourceEdit = nullptr;
    ReportPreview* PreviewPane = nullptr;
    QListWidget* FieldList = nullptr;
    QListWidget* VariableList = nullptr;
    QLabel* MessageLabel = nullptr;
    QPushButton* RefreshBtn = nullptr;   // 刷新预览
    QPushButton* SaveBtn = nullptr;      // 保存
    QPushButton* CloseBtn = nullptr;     // 关闭

    // 关闭, Esc and the close box: unsaved changes are offered for saving first.
    void reject() override;

private:
    bool mayClose();
    void fillLists();
    void insertName(QListWidgetItem* item);
    void updateTitle();

    std::unique_ptr<Ui::ReportDesigner> ui;
    Report m_report;
    QString m_name;
    bool m_modified = false;
    bool m_loading = false;
    QTimer* m_refreshTimer = nullptr;
};

// "【报表设计】" and the other design buttons: the designer on report/<name> over the
// window's data set, shown modally and freed after.
void designReport(const QString& name, const DataSet* data,
                  const QList<QPair<QString, QString>>& variables = {});

} // namespace qm
