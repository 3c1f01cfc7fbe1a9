/*
 * Condition dialog for customer orders. ComboBox1 picks one field from qm::orderQueryFields, and
 * the value is typed into Edit1; for 订货日期 it is taken from a date box shown in Edit1's place. 确定
 * asks qm::orderQueryStatement for the SQL. With no field chosen or no statement, it warns and
 * stays open; otherwise it stores SqlText, sets Accepted and accepts. 取消 clears Accepted and
 * rejects.
 */
#include "sales/ui/cusydfindDlg.h"

#include "core/base/Clock.h"
#include "core/base/Services.h"
#include "sales/CustomerOrder.h"
#include "ui_TfrmCusydfind.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmCusydfind* frmCusydfind = nullptr;

TfrmCusydfind::TfrmCusydfind(QWidget* parent) : FormWindow(parent)
{
    ui->ComboBox1->addItems(qm::orderQueryFields());
    // Index -1 leaves no field chosen until the user picks one, and 确定 refuses that state.
    ui->ComboBox1->setCurrentIndex(-1);
    ui->DateTimePicker1->hide();
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCusydfind::ComboBox1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmCusydfind::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmCusydfind::BitBtn2Click);
}

TfrmCusydfind::~TfrmCusydfind() = default;

// The field keeps its last choice.
void TfrmCusydfind::FormShow()
{
    ui->Edit1->show();
    ui->Edit1->clear();
    ui->DateTimePicker1->hide();
    ui->DateTimePicker1->setDate(qm::Clock::today());
}

void TfrmCusydfind::ComboBox1Change()
{
    // The choice is made on the visible item text, so only the exact text 订货日期 switches to the
    // date box.
    const bool byDay = ui->ComboBox1->currentText() == u"订货日期";
    ui->DateTimePicker1->setVisible(byDay);
    ui->Edit1->setVisible(!byDay);
    if (!byDay)
        ui->Edit1->setFocus();
}

// 确定
void TfrmCusydfind::BitBtn1Click()
{
    const std::optional<qm::SqlStatement> s =
        qm::orderQueryStatement(ui->ComboBox1->currentText(), ui->Edit1->text(), ui->DateTimePicker1->date());
    // The statement is built first; both a missing field and a refused statement give the same
    // warning and keep SqlText and Accepted as they were.
    if (ui->ComboBox1->currentIndex() < 0 || !s) {
        qm::showWarning(u"请选择查询条件!"_s);
        return;
    }
    SqlText = *s;
    Accepted = true;
    accept();
}

// 取消
void TfrmCusydfind::BitBtn2Click()
{
    Accepted = false;
    reject();
}
