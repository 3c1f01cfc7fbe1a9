/*
 * Builds a stock-change query from a change type, a direction and a date range. The direction list
 * is filled once. Each show clears both choices, sets both dates to today and rereads the change
 * types from the 变动类型 dictionary. 确定 hands the texts and dates to stockChangeQuery. A refusal from
 * it keeps the dialog open; otherwise the statement goes into SqlText and Accepted is set.
 */
#include "stock/ui/kcbdIfDlg.h"

#include "core/base/Clock.h"
#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DictionaryNames.h"
#include "stock/StockChange.h"
#include "ui_Tfrmkcbdif.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmkcbdif* frmkcbdif = nullptr;

Tfrmkcbdif::Tfrmkcbdif(QWidget* parent) : FormWindow(parent)
{
    // The window has only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->ComboBox2->addItems({qm::kStockOut, qm::kStockIn});

    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tfrmkcbdif::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tfrmkcbdif::BitBtn2Click);
}

Tfrmkcbdif::~Tfrmkcbdif() = default;

void Tfrmkcbdif::FormShow()
{
    // Index -1 plus an empty edit text leaves currentText empty, which is how "no direction
    // chosen" reaches stockChangeQuery.
    ui->ComboBox2->setCurrentIndex(-1);
    ui->ComboBox2->setEditText(QString());
    const QDate today = qm::Clock::today();
    ui->DateTimePicker1->setDate(today);
    ui->DateTimePicker2->setDate(today);
    Accepted = false;
    ui->ComboBox1->clear();
    qm::guarded([&] { ui->ComboBox1->addItems(qm::dictionaryNames(u"变动类型"_s, u"名称"_s)); });
    ui->ComboBox1->setCurrentIndex(-1);
    ui->ComboBox1->setEditText(QString());
}

// 确定
void Tfrmkcbdif::BitBtn1Click()
{
    const qm::StockChangeQuery q = qm::stockChangeQuery(ui->ComboBox1->currentText(), ui->ComboBox2->currentText(),
                                                        ui->DateTimePicker1->date(), ui->DateTimePicker2->date());
    // A non-empty refusal means the choices were rejected; the dialog stays open, and SqlText and
    // Accepted are left as they were.
    if (!q.refusal.isEmpty()) {
        qm::services().messageBox(q.refusal, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        return;
    }
    SqlText = q.statement;
    Accepted = true;
    accept();
}

// 取消
void Tfrmkcbdif::BitBtn2Click()
{
    reject();
}

// Esc also ends in reject, so leaving by any of these routes clears Accepted.
void Tfrmkcbdif::reject()
{
    Accepted = false;
    QDialog::reject();
}
