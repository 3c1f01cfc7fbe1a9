#pragma once

// Each subsystem tells the main window which of its menu items open which window. The
// programs and the menu index's test register the same list through this one function.
#include "core/ui/dictionaries/DictionaryOpeners.h"
#include "core/ui/maintenance/MaintenanceOpeners.h"
#include "finance/ui/FundOpeners.h"
#include "finance/ui/ProfitOpeners.h"
#include "finance/ui/SettlementOpeners.h"
#include "finance/ui/StatisticsOpeners.h"
#include "sales/ui/MemberOpeners.h"
#include "sales/ui/PosOpeners.h"
#include "stock/ui/AnalysisOpeners.h"
#include "stock/ui/CatalogueOpeners.h"
#include "stock/ui/PurchaseOpeners.h"
#include "stock/ui/StockOpeners.h"
#include "stock/ui/TransferOpeners.h"

namespace qm {

inline void registerProgramOpeners()
{
    registerDictionaryOpeners();
    registerStockOpeners();
    registerGoodsPictureViewer();
    registerPurchaseOpeners();
    registerStockAnalysisOpeners();
    registerSalesOpeners();
    registerTransferOpeners();
    registerMaintenanceOpeners();
    registerMemberOpeners();
    registerCatalogueOpeners();
    registerStatisticsOpeners();
    registerSettlementOpeners();
    registerFundOpeners();
    registerProfitOpeners();
}

} // namespace qm
