#include "sales/ui/PosOpeners.h"

#include "core/platform/Forms.h"
#include "sales/ui/ExchangeOpeners.h"
#include "sales/ui/PosSettingsOpeners.h"
#include "sales/ui/SaleQueryOpeners.h"
#include "sales/ui/SellManDlg.h"
#include "sales/ui/WholesaleOpeners.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

QHash<QString, Opener>& posOpeners()
{
    static QHash<QString, Opener> table;
    return table;
}

} // namespace

void registerPosOpener(const QString& buttonName, Opener open)
{
    if (open)
        posOpeners().insert(buttonName, std::move(open));
    else
        posOpeners().remove(buttonName);
}

Opener posOpener(const QString& buttonName)
{
    return posOpeners().value(buttonName);
}

QString posButtonMenuItem(const QString& buttonName)
{
    // Only the buttons whose window the main menu opens in exactly the same way.
    static const QHash<QString, QString> items{
        {u"SpeedButton5"_s, u"N72"_s},    // stock query table
        {u"SpeedButton7"_s, u"N92"_s},    // a new member card
        {u"SpeedButton8"_s, u"N93"_s},    // member recharge
        {u"SpeedButton9"_s, u"N125"_s},   // member query
        {u"SpeedButton12"_s, u"N80"_s},   // purchase entry
        {u"SpeedButton17"_s, u"N99"_s},   // receipt reprint
        {u"SpeedButton18"_s, u"N78"_s},   // sale and points settings
        {u"SpeedButton19"_s, u"N77"_s},   // receipt printer settings
        {u"SpeedButton20"_s, u"N89"_s},   // receipt text settings
        {u"SpeedButton21"_s, u"N118"_s},  // retail receipt template
    };
    return items.value(buttonName);
}

bool runPosOpener(const QString& buttonName)
{
    // a copy: the opener may register others while it runs
    if (const Opener open = posOpener(buttonName)) {
        open();
        return true;
    }
    const QString item = posButtonMenuItem(buttonName);
    return !item.isEmpty() && runOpener(item);
}

void registerSalesOpeners()
{
    registerOpener(u"POS1"_s, [] {
        TfrmSellMan* pos = ensureForm(frmSellMan);
        pos->showMaximized();
        pos->raise();
        pos->activateWindow();
    });
    registerPosSettingsOpeners();
    // The customer return and exchange bring a sold line into the POS window's own bill.
    registerPosOpener(u"SpeedButton13"_s, [] {
        if (frmSellMan)
            frmSellMan->SpeedButton13Click();
    });
    registerPosOpener(u"SpeedButton15"_s, [] {
        if (frmSellMan)
            frmSellMan->SpeedButton15Click();
    });
    registerExchangeOpeners();
    registerWholesaleOpeners();
    registerSaleQueryOpeners();
}

} // namespace qm
