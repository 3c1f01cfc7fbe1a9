#pragma once

#include <QString>

namespace qm {

// The login state every window reads: the user, the shop, the receipt and card reader
// settings and the rights. The login window fills it on showing and on a successful login;
// everything else only reads it (tests set it directly).
struct LoginSession {
    // Read each time the login window is shown.
    QString ShopName;
    int ReceiptCopies = 0;
    QString PrintTitle;
    QString PrintEnd1;
    QString PrintEnd2;
    QString PrintPost;
    bool PrintToPort = false;
    bool PrintToPrinter = false;
    int PrinterIndex = 0;
    QString PortPaperWidth;
    QString PrinterLayout;
    int CardPort = 0;
    bool CardReaderOn = false;

    // Set by a successful login.
    QString OperatorName;
    // The user's row in [管理员]: the user stays "the one logged in" through a rename,
    // which the administrator window carries into OperatorName.
    qint64 OperatorKey = 0;
    // The department the user sells from; every department until someone logs in.
    QString SaleStore = QStringLiteral("全部");
    bool CanQueryStock = false;   // also cleared each time the login window is shown
    bool CanQueryMembers = false;
    bool CanRegisterPurchase = false;
    bool CanDiscount = false;
    bool CanRoundOff = false;
    bool CanOpenMember = false;
    bool CanRecharge = false;
    bool CanGiveGifts = false;
    bool CanSetUp = false;
};

// The one session of the program.
LoginSession& loginSession();

} // namespace qm
