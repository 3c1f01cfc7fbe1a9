#pragma once

#include "core/platform/FormWindow.h"
#include "core/platform/Report.h"

#include <QDialog>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QTimer;
class QToolBar;

namespace Ui {
class ReportDesigner;
}

namespace qm {

class DataSet;
class ReportDesignDocument;
class ReportDesignView;
class ReportPreview;
class ReportPropertyPanel;
struct DesignSelection;

// The run-time report designer ("报表设计") that the design buttons open. The 设计 tab
// shows the page at scale, where the mouse picks, moves and sizes items and bands; the
// tool bar adds, removes, copies and re-stacks items and undoes and redoes every step;
// the property panel edits what is picked. The data's fields and the report's variables
// are listed to be dragged onto the page as "[名称]" texts. The 源文件 tab holds the
// template's text: a design step rewrites it in the documented form, and text typed
// there reaches the design once it reads (a fault is shown, the design stays on the last
// good text). Beside them a live preview over the window's data. 保存 writes
// report/<name> in the data folder, where the program reads it from then on.
class ReportDesigner : public qm::FormWindow<QDialog, Ui::ReportDesigner> {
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
    // True when written, and the message line says where.
    bool save();
    // What the title carries while there are changes not saved.
    static QString unsavedMark();

    ReportDesignDocument* document() const { return m_doc; }

    QToolBar* ToolBar = nullptr;
    QAction* AddTextAct = nullptr;        // 文字
    QAction* AddFieldAct = nullptr;       // 字段: the field picked in the list
    QAction* AddVariableAct = nullptr;    // 变量: the variable picked in the list
    QAction* AddLineAct = nullptr;
    QAction* AddRectAct = nullptr;
    QAction* AddPictureAct = nullptr;
    QAction* AddBarcodeAct = nullptr;
    QAction* DeleteAct = nullptr;
    QAction* CopyAct = nullptr;
    QAction* RaiseAct = nullptr;          // 上移一层: painted later
    QAction* LowerAct = nullptr;
    QAction* UndoAct = nullptr;
    QAction* RedoAct = nullptr;
    QAction* PageAct = nullptr;           // 页面设置

    // 关闭, Esc and the close box: unsaved changes are offered for saving first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

    // A "[名称]" text at `mm` in the band; a name that is neither a field nor a built-in
    // value is declared as a variable.
    void addName(const QString& name, int band, const QPointF& mm);

private:
    bool mayClose();
    void dataChanged();
    // The message line: a fault in red, a note of what was done in green.
    void showFault(const QString& text);
    void showNote(const QString& text);
    void fillLists();
    void insertName(QListWidgetItem* item);
    void updateTitle();
    void buildToolBar();
    void designChanged();
    void selectionChanged(const DesignSelection& selection);
    void updateActions();
    // The band new items go to: the picked one, else the data band, else a new data band.
    int targetBand();
    void addItem(ReportItem item);
    void addListed(QListWidget* list);
    void addPicture();
    void choosePictureFile();
    std::optional<QString> choosePicture();
    void pageSettings();
    void fitScale();

    Report m_report;
    // The window's data set, when the preview runs over one.
    QPointer<const DataSet> m_data;
    bool m_overData = false;
    QString m_name;
    bool m_modified = false;
    bool m_loading = false;
    bool m_fromSource = false;
    ReportDesignDocument* m_doc = nullptr;
    QTimer* m_refreshTimer = nullptr;
};

// "【报表设计】" and the other design buttons: the designer on report/<name> over the
// window's data set, shown modally and freed after.
void designReport(const QString& name, const DataSet* data,
                  const QList<QPair<QString, QString>>& variables = {});

} // namespace qm
