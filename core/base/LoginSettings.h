#pragma once

#include <QString>

namespace qm {

class IniFile;

// The settings files of the data folder.
QString initIniPath();   // setini/init_ini.ini: per-PC settings
QString paraIniPath();   // setini/para.ini: the operation password

// The receipt and card reader keys of setini/init_ini.ini that the login window reads
// into the login state each time it is shown, with the defaults of a missing key or an
// unreadable number.
struct LoginSettings {
    QString PrintTitle;                  // [SetPrint] PrintTitle
    QString PrintEnd1;                   // [SetPrint] PrintEnd1
    QString PrintEnd2;                   // [SetPrint] PrintEnd2
    QString PrintPost;                   // [SetPrint] PrintPost: receipt printer / drawer port
    bool PrintToPort = false;            // [SelPrint] pos
    bool PrintToPrinter = false;         // [SelPrint] nor
    int PrinterIndex = 0;                // [SelPrint] num
    QString PortPaperWidth = QStringLiteral("58MM");   // [SelPrint] poswid: "58MM" or "76MM"
    QString PrinterLayout = QStringLiteral("10CM");    // [SelPrint] norwid: "58MM" or "自定义"
    int CardPort = 0;                    // [SetCard] ComPost: 1-4, 0 when never chosen
    bool CardReaderOn = false;           // [OpenCard] IsOpenCard
};
LoginSettings readLoginSettings(const IniFile& ini);

// The other keys of setini/init_ini.ini read by the windows, with their defaults.
struct PosSwitches {
    bool PrintReceipt = false;   // [setpos] ispos
    bool OpenDrawer = false;     // [setpos] isbox
    bool IsSong = false;         // [setpos] issong: a further POS check box
};
PosSwitches readPosSwitches(const IniFile& ini);
// [SetMoney] MoneyConfir, default "0".
QString readMoneyConfirm(const IniFile& ini);
// [SetUserInfo] tc: the salesmen's commission share as stored, default "0".
QString readCommissionShare(const IniFile& ini);
// [ips] ps of setini/para.ini: the stored hash of the operation password, default empty.
QString readOperationPassword(const IniFile& paraIni);

} // namespace qm
