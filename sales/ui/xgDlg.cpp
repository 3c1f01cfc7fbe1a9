#include "sales/ui/xgDlg.h"

#include "core/base/Format.h"
#include "core/base/Guarded.h"
#include "core/base/Money.h"
#include "core/base/NumberLimits.h"
#include "core/base/Services.h"
#include "core/base/Session.h"
#include "sales/LinePricing.h"
#include "sales/SaleLine.h"
#include "ui_TfrmXg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmXg* frmXg = nullptr;

TfrmXg::TfrmXg(QWidget* parent) : FormWindow(parent)
{
    ui->BitBtn2->setAutoDefault(false);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmXg::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmXg::BitBtn2Click);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TfrmXg::recomputeTotal);
    connect(ui->EDIT8, &QComboBox::currentTextChanged, this, &TfrmXg::recomputeTotal);
}

TfrmXg::~TfrmXg() = default;

void TfrmXg::LoadLine(const QStringList& f)
{
    const auto field = [&](int i) { return f.value(i); };
    ui->Label2->setText(field(qm::SaleLine::GoodsCode));
    ui->Label4->setText(field(qm::SaleLine::GoodsName));
    ui->Label6->setText(field(qm::SaleLine::Colour));
    ui->Label8->setText(field(qm::SaleLine::Size));
    ui->Edit1->setText(field(qm::SaleLine::Price));
    ui->Edit2->setText(field(qm::SaleLine::Quantity));
    ui->EDIT8->setEditText(field(qm::SaleLine::Discount));
    ui->Edit3->setText(field(qm::SaleLine::Amount));
}

void TfrmXg::recomputeTotal()
{
    const std::optional<qm::Money> price = qm::Money::parse(ui->Edit1->text());
    const std::optional<double> quantity = qm::parseQuantity(ui->Edit2->text(), qm::limits::kQuantityPerLine);
    const std::optional<double> discount = qm::parseQuantity(ui->EDIT8->currentText(), qm::limits::kDiscount);
    // a factor below 0 prices nothing: 确定 refuses it
    if (!price || !quantity || !discount || qm::isDiscountBelowZero(ui->EDIT8->currentText()))
        return;
    // a product beyond Money leaves no total: 确定 then asks for one
    if (!qm::quietly([&] { ui->Edit3->setText(qm::editedLineAmount(*price, *quantity, *discount).toString()); }))
        ui->Edit3->clear();
}

void TfrmXg::FormShow()
{
    Accepted = false;
    ui->EDIT8->setEnabled(qm::loginSession().CanDiscount);
    ui->Edit3->setReadOnly(!qm::loginSession().CanRoundOff);
    ui->Edit2->setFocus();
    ui->Edit2->selectAll();
}

void TfrmXg::BitBtn1Click()
{
    struct Box {
        QWidget* widget;
        QString text;
        const char16_t* empty;
        const char16_t* notANumber;
        bool money;
        double limit = 0;   // of a box that is not a money box
        // of a factor: every price it touches would come out negative below 0
        const char16_t* belowZero = nullptr;
        double* parsed = nullptr;   // where the number of a box that is not a money box goes
    };
    double quantity = 0;
    const Box boxes[] = {
        {ui->Edit2, ui->Edit2->text(), u"数量不能为空！", u"数量输入错误！请检查！", false, qm::limits::kQuantityPerLine,
         nullptr, &quantity},
        {ui->EDIT8, ui->EDIT8->currentText(), u"折扣不能为空！", u"折扣输入错误！请检查！", false, qm::limits::kDiscount,
         u"折扣不能小于0！"},
        {ui->Edit3, ui->Edit3->text(), u"合计不能为空！", u"合计输入错误！请检查！", true},
    };
    for (const Box& b : boxes) {
        // A line must keep numbers where numbers go: the bill sums and saves them.
        const bool blank = b.text.trimmed().isEmpty();
        const std::optional<double> plain = b.money ? std::nullopt : qm::parseQuantity(b.text, b.limit);
        const bool number = b.money ? qm::Money::parse(b.text, qm::limits::kAmountPerBox).has_value()
                                    : plain.has_value();
        const char16_t* refusal = nullptr;
        if (blank)
            refusal = b.empty;
        else if (b.belowZero && qm::isDiscountBelowZero(b.text))   // however large
            refusal = b.belowZero;
        else if (!number)
            refusal = b.notANumber;
        if (refusal) {
            qm::services().messageBox(QString::fromUtf16(refusal), u"警告"_s, qm::MsgIcon::Warning,
                                      qm::MsgButtons::Ok);
            b.widget->setFocus();
            return;
        }
        if (b.parsed && plain)
            *b.parsed = *plain;
    }
    // A total rounded off below 0 would pay the customer for the goods: refused as the
    // discount below 0 is. A return line keeps its refund.
    if (qm::isTotalBelowZero(quantity, Amount())) {
        qm::services().messageBox(u"合计不能小于0！"_s, u"警告"_s, qm::MsgIcon::Warning, qm::MsgButtons::Ok);
        ui->Edit3->setFocus();
        return;
    }
    Accepted = true;
    accept();
}

// As typed: the line shows and prints what the cashier wrote ("1.50"); the checks on
// 确定 have made sure both are numbers.
QString TfrmXg::QuantityText() const
{
    return ui->Edit2->text().trimmed();
}

QString TfrmXg::DiscountText() const
{
    return ui->EDIT8->currentText().trimmed();
}

QString TfrmXg::AmountText() const
{
    return Amount().toString();
}

qm::Money TfrmXg::Amount() const
{
    return qm::Money::parse(ui->Edit3->text()).value_or(qm::Money());
}

void TfrmXg::BitBtn2Click()
{
    Accepted = false;
    QDialog::reject();
}

void TfrmXg::reject()
{
    BitBtn2Click();
}
