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
    ComboBox1 = ui->ComboBox1;
    Edit1 = ui->Edit1;
    DateTimePicker1 = ui->DateTimePicker1;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    ComboBox1->addItems(qm::orderQueryFields());
    ComboBox1->setCurrentIndex(-1);
    DateTimePicker1->hide();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TfrmCusydfind::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCusydfind::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCusydfind::BitBtn2Click);
}

TfrmCusydfind::~TfrmCusydfind() = default;

// The field keeps its last choice.
void TfrmCusydfind::FormShow()
{
    Edit1->show();
    Edit1->clear();
    DateTimePicker1->hide();
    DateTimePicker1->setDate(qm::Clock::today());
}

void TfrmCusydfind::ComboBox1Change()
{
    const bool byDay = ComboBox1->currentText() == u"订货日期";
    DateTimePicker1->setVisible(byDay);
    Edit1->setVisible(!byDay);
    if (!byDay)
        Edit1->setFocus();
}

// 确定
void TfrmCusydfind::BitBtn1Click()
{
    const std::optional<qm::SqlStatement> s =
        qm::orderQueryStatement(ComboBox1->currentText(), Edit1->text(), DateTimePicker1->date());
    if (ComboBox1->currentIndex() < 0 || !s) {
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
