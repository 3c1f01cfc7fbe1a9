#include "sales/ui/cusdhfindifDlg.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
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
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Edit3 = ui->Edit3;
    Edit4 = ui->Edit4;
    Edit5 = ui->Edit5;
    Edit6 = ui->Edit6;
    Edit7 = ui->Edit7;
    CheckBox1 = ui->CheckBox1;
    DateTimePicker1 = ui->DateTimePicker1;
    DateTimePicker2 = ui->DateTimePicker2;
    BitBtn1 = ui->BitBtn1;
    BitBtn2 = ui->BitBtn2;
    BitBtn3 = ui->BitBtn3;
    // Esc is 取消's key; the close box leaves Accepted as it was
    auto* cancelKey = new QAction(this);
    cancelKey->setObjectName(u"Action1"_s);
    cancelKey->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelKey->setShortcutContext(Qt::WindowShortcut);
    connect(cancelKey, &QAction::triggered, this, &Tcusdhfindif::BitBtn3Click);
    addAction(cancelKey);
    connect(BitBtn1, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tcusdhfindif::BitBtn3Click);
}

Tcusdhfindif::~Tcusdhfindif() = default;

void Tcusdhfindif::FormShow()
{
    BitBtn2Click();
}

// 查询
void Tcusdhfindif::BitBtn1Click()
{
    const qm::ExchangeQueryTexts q{Edit1->text(),     Edit2->text(),         Edit3->text(),
                                   Edit4->text(),     Edit5->text(),         Edit6->text(),
                                   Edit7->text(),     CheckBox1->isChecked(), DateTimePicker1->date(),
                                   DateTimePicker2->date()};
    QString notANumber;
    const std::optional<qm::SqlStatement> s = qm::exchangeQueryStatement(q, &notANumber);
    if (!s) {
        qm::showError(qm::notANumberMessage(notANumber));
        return;
    }
    SqlText = *s;
    Accepted = true;
    accept();
}

// 清空: the dates stay enabled; they count only while 兑换日期 is ticked.
void Tcusdhfindif::BitBtn2Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        e->clear();
    CheckBox1->setChecked(false);
    DateTimePicker1->setDate(qm::Clock::today());
    DateTimePicker2->setDate(qm::Clock::today());
}

// 取消
void Tcusdhfindif::BitBtn3Click()
{
    Accepted = false;
    reject();
}
