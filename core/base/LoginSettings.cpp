/*
 * Builds the paths of the two settings files under the data folder and reads named keys from a
 * given IniFile into plain structs or strings, each with a fallback. The caller chooses which file
 * is read, and nothing is cached here.
 */
#include "core/base/LoginSettings.h"

#include "core/base/IniFile.h"
#include "core/base/Paths.h"

using namespace Qt::StringLiterals;

namespace qm {

QString initIniPath()
{
    return homePath(u"setini/init_ini.ini"_s);
}

QString paraIniPath()
{
    return homePath(u"setini/para.ini"_s);
}

LoginSettings readLoginSettings(const IniFile& ini)
{
    // A default-built LoginSettings supplies each key's fallback, so the defaults live only in the
    // struct's member initialisers (58MM, 10CM, zero, false).
    const LoginSettings d;
    LoginSettings s;
    s.PrintTitle = ini.readString(u"SetPrint"_s, u"PrintTitle"_s, d.PrintTitle);
    s.PrintEnd1 = ini.readString(u"SetPrint"_s, u"PrintEnd1"_s, d.PrintEnd1);
    s.PrintEnd2 = ini.readString(u"SetPrint"_s, u"PrintEnd2"_s, d.PrintEnd2);
    s.PrintPost = ini.readString(u"SetPrint"_s, u"PrintPost"_s, d.PrintPost);
    s.PrintToPort = ini.readBool(u"SelPrint"_s, u"pos"_s, d.PrintToPort);
    s.PrintToPrinter = ini.readBool(u"SelPrint"_s, u"nor"_s, d.PrintToPrinter);
    s.PrinterIndex = ini.readInteger(u"SelPrint"_s, u"num"_s, d.PrinterIndex);
    // selPrint reaches the same section as SelPrint above, since IniFile compares section names
    // without regard to case.
    s.PortPaperWidth = ini.readString(u"selPrint"_s, u"poswid"_s, d.PortPaperWidth);
    s.PrinterLayout = ini.readString(u"selPrint"_s, u"norwid"_s, d.PrinterLayout);
    s.CardPort = ini.readInteger(u"SetCard"_s, u"ComPost"_s, d.CardPort);
    s.CardReaderOn = ini.readBool(u"OpenCard"_s, u"IsOpenCard"_s, d.CardReaderOn);
    return s;
}

PosSwitches readPosSwitches(const IniFile& ini)
{
    PosSwitches s;
    s.PrintReceipt = ini.readBool(u"setpos"_s, u"ispos"_s, false);
    s.OpenDrawer = ini.readBool(u"setpos"_s, u"isbox"_s, false);
    s.IsSong = ini.readBool(u"setpos"_s, u"issong"_s, false);
    return s;
}

QString readMoneyConfirm(const IniFile& ini)
{
    return ini.readString(u"SetMoney"_s, u"MoneyConfir"_s, u"0"_s);
}

QString readCommissionShare(const IniFile& ini)
{
    return ini.readString(u"SetUserInfo"_s, u"tc"_s, u"0"_s);
}

QString readOperationPassword(const IniFile& paraIni)
{
    return paraIni.readString(u"ips"_s, u"ps"_s, QString());
}

} // namespace qm
