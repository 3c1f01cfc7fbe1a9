#pragma once

#include "core/platform/FormWindow.h"
#include "sales/PointsExchange.h"

#include <QDialog>

#include <optional>


namespace Ui {
class TfrmSelDh;
}
namespace qm {
class DataSet;
class ListGrid;
} // namespace qm

// 选择兑换商品: gathers catalogue items in the operator's exchange basket and books them
// for the member of the exchange window.
class TfrmSelDh : public qm::FormWindow<QDialog, Ui::TfrmSelDh> {
    Q_OBJECT
public:
    explicit TfrmSelDh(QWidget* parent = nullptr);
    ~TfrmSelDh() override;

    // The member with the balances the exchange window shows; set before each show.
    qm::ExchangeMember Member;
    // What the last 确定保存 booked; reset by the exchange window before each show.
    std::optional<qm::ExchangeResult> Booked;

    qm::DataSet* ADOQuery1 = nullptr;   // the catalogue
    qm::DataSet* ADOQuery2 = nullptr;   // the basket

    void FormShow() override;
    void Edit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void openBasket();
};

extern TfrmSelDh* frmSelDh;
