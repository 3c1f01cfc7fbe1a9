/*
 * Fills five boxes from the catalogue data set's current row when shown and remembers them in
 * m_shown. On 保存 the typed texts go through checkExchangeGoods. A row the list appended is filled
 * and posted. A row the list put in Edit state is written through updateExchangeGoods against the
 * remembered texts; the pending edit is then cancelled and the list read again. 取消 cancels the
 * pending row. The dialog is accepted only after a success message.
 */
#include "stock/ui/AddeditdhspDlg.h"

#include "core/base/Guarded.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "stock/ExchangeGoods.h"
#include "ui_TfrmAddeditdhsp.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Empty when the field is missing, when there is no current row (recNo below 0) or when the value
// is null; otherwise the field's display text, so a number shows as the field formats it.
QString textOf(const qm::DataSet& data, const QString& field)
{
    const int f = data.fieldIndex(field);
    if (f < 0 || data.recNo() < 0)
        return {};
    const QVariant v = data.currentValue(f);
    return v.isNull() ? QString() : qm::Field(&data, f).displayText();
}

// Empty text is stored as '', never as null.
QString stored(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

} // namespace

TfrmAddeditdhsp::TfrmAddeditdhsp(qm::DataSet* catalogue, QWidget* parent) : FormWindow(parent), m_data(catalogue)
{
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TfrmAddeditdhsp::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TfrmAddeditdhsp::BitBtn2Click);
}

TfrmAddeditdhsp::~TfrmAddeditdhsp() = default;

void TfrmAddeditdhsp::FormShow()
{
    ui->Edit1->setText(textOf(*m_data, u"商品编号"_s));
    ui->Edit2->setText(textOf(*m_data, u"商品名称"_s));
    ui->Edit3->setText(textOf(*m_data, u"库存总量"_s));
    ui->Edit4->setText(textOf(*m_data, u"兑换积分"_s));
    ui->Edit5->setText(textOf(*m_data, u"兑换金额"_s));
    // These texts are what an edit is checked and written against, rather than whatever the list
    // holds when 保存 is pressed.
    m_shown = {ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->Edit4->text(), ui->Edit5->text()};
    ui->Edit1->setFocus();
}

// 保存
void TfrmAddeditdhsp::BitBtn1Click()
{
    const qm::ExchangeGoodsTexts texts{ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->Edit4->text(), ui->Edit5->text()};
    qm::ExchangeGoodsValues values;
    // Edit state means an existing row is being changed; any other state is treated as a new row
    // to post. Only an edit hands the shown texts to the check.
    const bool editing = m_data->state() == qm::DataSet::State::Edit;
    if (const auto refusal = qm::checkExchangeGoods(texts, &values, editing ? &m_shown : nullptr)) {
        qm::showError(refusal->message);
        // The refusal's field name picks the box to focus; any other field name, the name box's
        // included, falls back to Edit1.
        QLineEdit* box = refusal->field == u"库存总量" ? ui->Edit3
                         : refusal->field == u"兑换积分" ? ui->Edit4
                         : refusal->field == u"兑换金额" ? ui->Edit5
                                                         : ui->Edit1;
        box->setFocus();
        return;
    }
    if (editing) {
        saveEdited(texts, values);
        return;
    }
    const bool posted = qm::guarded([&] {
        m_data->setFieldValue(u"商品编号"_s, stored(texts.code));
        m_data->setFieldValue(u"商品名称"_s, stored(texts.name));
        m_data->setFieldValue(u"库存总量"_s, values.quantity);
        m_data->setFieldValue(u"兑换积分"_s, values.points);
        m_data->setFieldValue(u"兑换金额"_s, values.amount);
        m_data->post();
    });
    // When guarded reports a failure, the dialog stays open with the row unposted and no success
    // message.
    if (!posted)
        return;
    qm::showInfo(u"操作成功！"_s);
    accept();
}

// The list may have been read long before: the till exchanges items meanwhile, so the
// row is not posted back as the list holds it, and the list is read again afterwards.
void TfrmAddeditdhsp::saveEdited(const qm::ExchangeGoodsTexts& texts, const qm::ExchangeGoodsValues& values)
{
    bool kept = false;
    if (!qm::guarded([&] {
            // The row's id locates it in the database; kept comes back false when no row was
            // written, which leads to the not-found message below.
            const qint64 id = m_data->currentValue(m_data->fieldIndex(u"id"_s)).toLongLong();
            kept = qm::updateExchangeGoods(m_data->database(), id, m_shown, texts, values);
        }))
        return;
    // The edit is cancelled rather than posted, so the list's possibly stale values are never
    // written back; the requery then shows what the database holds.
    m_data->cancel();
    // The requery's result is not checked, so a fault there still lets the outcome message and
    // close follow.
    qm::guarded([&] { m_data->requery(); });
    if (!kept) {
        qm::showError(u"没有找到要修改的商品，它可能已被删除！"_s);
        reject();
        return;
    }
    qm::showInfo(u"操作成功！"_s);
    accept();
}

// 取消
void TfrmAddeditdhsp::BitBtn2Click()
{
    m_data->cancel();
    reject();
}
