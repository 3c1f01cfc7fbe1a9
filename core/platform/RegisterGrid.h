#pragma once

#include "core/platform/ListGrid.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace qm {

// The editable grid of the registers a person keeps by hand: a list grid whose cells take
// typed text (an editable drop-down where the column has a pick list), new rows that start
// with the window's values, and Enter walking through the columns and, from the last, into
// a new row (unless turned off). A row is saved when it is left (or by postRow); a refused
// row stays current. A window saves the row being edited before it replaces the list
// (postRow) and as it closes (postOrDropRow), so that no typed change is dropped silently.
// The data set must be in memory (no large-result mode) and name its table's key.
class RegisterGrid : public ListGrid {
    Q_OBJECT
public:
    explicit RegisterGrid(QWidget* parent = nullptr);
    ~RegisterGrid() override;

    void setPickList(const QString& field, const QStringList& items);
    QStringList pickList(const QString& field) const { return m_picks.value(field.toLower()); }

    // The values a new row starts with, asked for at every new row.
    using NewRowValues = std::function<QList<QPair<QString, QVariant>>()>;
    void setNewRowValues(NewRowValues values) { m_newRow = std::move(values); }

    // Turns a field's typed text into the value stored, or refuses it with a message (set
    // *refusal). Without one, text is stored as typed.
    using CellCheck = std::function<std::optional<QVariant>(const QString& field, const QString& text,
                                                            QString* refusal)>;
    void setCellCheck(CellCheck check) { m_check = std::move(check); }

    // Off, Enter only stores the typed text and stays on the cell: for a register whose
    // rows are added elsewhere. On by default.
    void setEnterWalks(bool walks) { m_enterWalks = walks; }
    bool enterWalks() const { return m_enterWalks; }

    // Appends a row with the new-row values and makes its first column current.
    bool appendRow();
    // What typing into a cell does; false when refused (the refusal is shown).
    bool setCellText(int row, int column, const QString& text);
    // Saves the row being edited; false when the database refused it (shown) and it stays
    // pending. A row another desk deleted meanwhile is refused (shown) and pending no more.
    bool postRow();
    // Saves the row being edited, or drops it when the database refuses it (the refusal is
    // shown): for a window that closes and so cannot keep the row on show.
    void postOrDropRow();
    // Enter on the current cell: the next shown column, or a new row from the last.
    void enterPressed();

    // The shown columns in the order they stand.
    QList<int> shownColumns() const;
    int currentColumn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCurrentCell(int row, int column);

    QHash<QString, QStringList> m_picks;   // by field, lower case
    NewRowValues m_newRow;
    CellCheck m_check;
    bool m_enterWalks = true;
};

} // namespace qm
