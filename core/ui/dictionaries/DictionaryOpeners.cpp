/*
 * Binds each menu key to a function that shows one dictionary window modally. The address of a
 * global window pointer is captured instead of its value, so the pointer is read when the item is
 * chosen rather than when registration runs, at which point it may still be null.
 */
#include "core/ui/dictionaries/DictionaryOpeners.h"

#include "core/base/Services.h"
#include "core/platform/Forms.h"
#include "core/ui/dictionaries/BasicTypeDlg.h"
#include "core/ui/dictionaries/DanWeiDlg.h"
#include "core/ui/dictionaries/DepSetDlg.h"
#include "core/ui/dictionaries/GhsDlg.h"
#include "core/ui/dictionaries/KuanShiDlg.h"
#include "core/ui/dictionaries/PinPaiDlg.h"
#include "core/ui/dictionaries/SetAreaDlg.h"
#include "core/ui/dictionaries/SetPostionDlg.h"
#include "core/ui/dictionaries/SetProvider.h"
#include "core/ui/dictionaries/TuiXiaoYuanDlg.h"
#include "core/ui/dictionaries/TypeDlg.h"
#include "core/ui/login/WindowRegistry.h"
#include "core/ui/dictionaries/bdTypeDlg.h"
#include "core/ui/dictionaries/pfsDlg.h"
#include "core/ui/dictionaries/settxmDlg.h"
#include "core/ui/dictionaries/szTypedlg.h"

using namespace Qt::StringLiterals;

namespace qm {
namespace {

// T is deduced from the global's type, so one template serves every window class; the lambda holds
// only the T** and stays valid for as long as the globals exist.
template <class T>
Opener showDictionary(T** global)
{
    return [global] { services().showModal(ensureForm(*global)); };
}

} // namespace

void registerDictionaryOpeners()
{
    // Each call pairs one key with one window pointer; nothing in this function depends on the
    // order of the calls.
    registerOpener(u"N48"_s, showDictionary(&frmSetDep));
    registerOpener(u"N152"_s, showDictionary(&frmType));
    registerOpener(u"N57"_s, showDictionary(&frmSetPostion));
    registerOpener(u"N140"_s, showDictionary(&frmPinpai));
    registerOpener(u"N49"_s, showDictionary(&frmBasicType));
    registerOpener(u"N153"_s, showDictionary(&frmDanwei));
    registerOpener(u"N138"_s, showDictionary(&frmKuanshi));
    registerOpener(u"N56"_s, showDictionary(&frmSetArea));
    registerOpener(u"N102"_s, showDictionary(&frmSettxm));
    registerOpener(u"N97"_s, showDictionary(&frmSztype));
    registerOpener(u"N62"_s, showDictionary(&frmSetZh));
    registerOpener(u"N11"_s, showDictionary(&frmpfs));
    registerOpener(u"N59"_s, showDictionary(&frmGhs));
    registerOpener(u"N142"_s, showDictionary(&frTuixiaoyuan));
    registerOpener(u"N103"_s, showDictionary(&frmbdType));
}

} // namespace qm
