/*
 * Condition dialog for the exchange records. Seven text boxes, a 兑换日期 tick box and two dates are
 * turned into one SQL statement by qm::exchangeQueryStatement. On 查询, a usable statement is stored
 * in SqlText, Accepted is set and the dialog accepts. A refused condition shows its refusal text
 * and keeps the dialog open. 取消 and Esc clear Accepted and reject, and each show resets every box
 * through BitBtn2Click.
 */
#include "sales/ui/cusdhfindifDlg.h"

#include "core/base/Clock.h"
#include "core/base/Services.h"
#include "sales/PointsExchange.h"
#include "ui_Tcusdhfindif.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tcusdhfindif* cusdhfindif = nullptr;

Tcusdhfindif::Tcusdhfindif(QWidget* parent) : FormWindow(parent)
{
    // The dialog has a fixed size and no maximise button.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    // Esc is 取消's key; the close box leaves Accepted as it was
    auto* cancelKey = new QAction(this);
    cancelKey->setObjectName(u"Action1"_s);
    cancelKey->setShortcut(QKeySequence(Qt::Key_Escape));
    // WindowShortcut makes Esc reach BitBtn3Click from any focused control in the dialog, so Esc
    // clears Accepted the same way 取消 does.
    cancelKey->setShortcutContext(Qt::WindowShortcut);
    connect(cancelKey, &QAction::triggered, this, &Tcusdhfindif::BitBtn3Click);
    addAction(cancelKey);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn3Click);
}

Tcusdhfindif::~Tcusdhfindif() = default;

void Tcusdhfindif::FormShow()
{
    // Every show starts from empty conditions, not from the last query's values.
    BitBtn2Click();
}

// 查询
void Tcusdhfindif::BitBtn1Click()
{
    // Aggregate initialisation is positional: the order here must match the member order of
    // qm::ExchangeQueryTexts, or values land in the wrong conditions.
    const qm::ExchangeQueryTexts q{ui->Edit1->text(),     ui->Edit2->text(),         ui->Edit3->text(),
                                   ui->Edit4->text(),     ui->Edit5->text(),         ui->Edit6->text(),
                                   ui->Edit7->text(),     ui->CheckBox1->isChecked(), ui->DateTimePicker1->date(),
                                   ui->DateTimePicker2->date()};
    QString refusal;
    const std::optional<qm::SqlStatement> s = qm::exchangeQueryStatement(q, &refusal);
    // When no statement comes back, SqlText and Accepted keep their previous values and the dialog
    // stays open for correction.
    if (!s) {
        qm::showError(refusal);
        return;
    }
    SqlText = *s;
    Accepted = true;
    accept();
}

// 清空: the dates stay enabled; they count only while 兑换日期 is ticked.
void Tcusdhfindif::BitBtn2Click()
{
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7})
        e->clear();
    ui->CheckBox1->setChecked(false);
    ui->DateTimePicker1->setDate(qm::Clock::today());
    ui->DateTimePicker2->setDate(qm::Clock::today());
}

// 取消
void Tcusdhfindif::BitBtn3Click()
{
    // Accepted is cleared before rejecting, so the opener does not re-run the SqlText left by an
    // earlier 查询.
    Accepted = false;
    reject();
}
