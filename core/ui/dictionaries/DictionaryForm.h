#pragma once

#include "core/base/DbError.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/ui/dictionaries/DictionaryGridModel.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QPushButton;
class QTableView;

namespace qm {

class DataSet;
class DictionaryGridDelegate;

// How an entry control's text reaches its field: as typed, or as a number read in C++
// (SQLite would store any text in a number column) by the parsers every number box uses.
enum class FieldKind { Text, Number, Integer };

// The editing window of one reference table: a grid over the table's rows, entry
// controls for the current row and the tool bar 添加 修改 删除 保存 取消 and a closing
// button, switched between browsing and editing by ButtonFlag. Each window sets up its
// statement, grid columns, controls, checks and messages and overrides the hooks where
// it differs.
class DictionaryForm : public QDialog {
    Q_OBJECT
public:
    ~DictionaryForm() override;

    // The table being kept, and a second query for look-ups.
    DataSet* ADOQuery1 = nullptr;
    DataSet* ADOQuery2 = nullptr;

    // true: browse state (添加 修改 删除 work); false: edit state (保存 取消 work).
    void ButtonFlag(bool browse);
    bool isBrowsing() const { return m_browsing; }
    // Browse state, then the statement read again; runs whenever the window is shown.
    void FormShow();

    void BitBtn1Click();   // 添加
    void BitBtn2Click();   // 修改
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 保存
    void BitBtn5Click();   // 取消
    void BitBtn6Click();   // 退出 / 关闭

    QTableView* grid() const { return m_grid; }
    DictionaryGridModel* gridModel() const { return m_model; }

protected:
    explicit DictionaryForm(QWidget* parent = nullptr);

    struct ToolBar {
        QPushButton* add;
        QPushButton* edit;
        QPushButton* remove;
        QPushButton* save;
        QPushButton* cancel;
        QPushButton* close;
    };
    // Called once by each window after its layout is set up.
    void setUpDictionary(const QString& statement, QTableView* grid, const QList<DictionaryColumn>& columns,
                         const ToolBar& bar);
    // Entry controls (QLineEdit, QComboBox, QPlainTextEdit), loaded in the order bound.
    void bindControl(QWidget* control, const QString& field);
    // A box that takes a number, at most `limit` in size (core/base/NumberLimits.h): a
    // figure the rest of the shop cannot use is refused before it is stored.
    void bindControl(QWidget* control, const QString& field, FieldKind kind, double limit);
    // A check of 保存, run in the order added: the text must not be empty once blanks at
    // both ends (and NULs, which no engine stores) are taken out; else the warning, with
    // the focus on the control. A name of blanks only is no name in any dictionary.
    void requireText(QWidget* control, const QString& message);
    // Two values required (as requireText) with one error message for either; the focus
    // goes to the first when it is empty, else to the second.
    static bool requireBoth(QWidget* first, QWidget* second, const QString& message);
    // The control's text as a number at most `limit` in size; when it is none (an exponent
    // included), shows why, focuses the control and gives nullopt.
    static std::optional<double> numberIn(QWidget* control, double limit);
    // A discount factor: from 0 (all off) to 1 (no discount). A figure below 0 is refused
    // with tooLowMessage, one above 1 with tooHighMessage where the window keeps that rule
    // (empty: the box's size bounds it), however large either is; a warning, with the focus
    // on the control. Whether the text is a number at all, the save says as for any box.
    static bool checkDiscount(QWidget* control, const QString& tooHighMessage, const QString& tooLowMessage);
    // Closes and runs the window's statement again; a pending change is dropped.
    void reopen();
    // The print preview of the list with every column of the table, without a title.
    void printDictionary();

    // Messages of the window; an empty text shows nothing.
    QString m_savedMessage;
    MsgIcon m_savedIcon = MsgIcon::Information;
    QString m_deleteQuestion;
    MsgIcon m_deleteIcon = MsgIcon::Question;
    // 修改 moves the focus to the first entry control.
    bool m_focusOnEdit = true;
    // Entry controls stay enabled and are read-only while browsing, instead of disabled.
    bool m_readOnlyWhileBrowsing = false;
    // Enter in the grid moves to the next column of the row, wrapping to the first.
    bool m_enterMovesAcross = false;

    // Hooks
    // The checks of 保存, on the texts of the controls; false after showing a message.
    virtual bool validate();
    // Values a new row starts with.
    virtual void rowAppended() {}
    // Refuses a delete (after showing why); runs before the confirmation.
    virtual bool mayDelete() { return true; }
    // Deletes the current row once the person said Yes (a window whose rows carry others
    // with them deletes those in the same transaction).
    virtual void removeCurrentRow();
    // Posts the pending row once the checks passed (a window whose rows others name
    // carries a change of that name to them in the same transaction).
    virtual void postCurrentRow();
    virtual void buttonFlagChanged(bool browse) {}
    // The current row or its data changed and the controls show it.
    virtual void rowShown() {}
    virtual void beforeShow() {}
    virtual QWidget* firstEntryControl() const;
    // A value of a key the database keeps unique is taken by another row.
    virtual void reportDuplicate(const QString& field, const QString& value);
    // The database refused the post for another reason.
    virtual void reportPostFailure(const DbError& error);

    static QString controlText(const QWidget* control);
    static void setControlText(QWidget* control, const QString& text);
    bool isEditing() const;
    QWidget* controlFor(const QString& field) const;
    // Runs a handler's body; a database failure is shown as an error.
    template <class F>
    void guarded(F&& body);
    void showDbError(const DbError& error);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QPointer<QWidget> control;
        QString field;
        FieldKind kind;
        double limit;
    };
    struct TextCheck {
        QPointer<QWidget> control;
        QString message;
    };

    void loadControls();
    bool writeControls();
    // The field of a unique key whose pending value another row holds; empty when none.
    QString duplicateKeyField(QString* value) const;
    void syncGridToData();
    void gridRowChosen(int row);
    void moveToNextColumn();

    QString m_statement;
    QTableView* m_grid = nullptr;
    DictionaryGridModel* m_model = nullptr;
    DictionaryGridDelegate* m_delegate = nullptr;
    ToolBar m_bar{};
    QList<Binding> m_bindings;
    QList<TextCheck> m_checks;
    bool m_browsing = true;
    bool m_syncing = false;   // the grid follows the data, not the other way round
    bool m_writing = false;   // the controls are being written to the row
};

template <class F>
void DictionaryForm::guarded(F&& body)
{
    qm::guarded(std::forward<F>(body));
}

} // namespace qm
