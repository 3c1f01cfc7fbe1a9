#pragma once

#include "core/platform/FormWindow.h"
#include "sales/PointsExchange.h"

#include <QDialog>


namespace Ui {
class Tfrmdh;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 兑换商品: the member's balances as the till showed them and the member's past exchanges;
// 新增兑换 starts an exchange in TfrmSelDh.
class Tfrmdh : public qm::FormWindow<QDialog, Ui::Tfrmdh> {
    Q_OBJECT
public:
    explicit Tfrmdh(QWidget* parent = nullptr);
    ~Tfrmdh() override;

    // The member, set by the opener before each show; an exchange lowers its points and
    // spend as booked.
    qm::ExchangeMember Member;

    qm::DataSet* ADOQuery1 = nullptr;   // the member's exchanges

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    // After an exchange booked from here: the balances shown go down by it and the list
    // shows it.
    void exchangeBooked(const qm::ExchangeResult& booked);

private:
    void showMember();
    void openList();
};

extern Tfrmdh* frmdh;
