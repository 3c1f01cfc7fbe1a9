/*
 * The wholesale receipt window, the shared one over chkreportpf.frf.
 */
#include "sales/ui/setprtpfdlg.h"

using namespace Qt::StringLiterals;

Tfrmsetprtpf* frmsetprtpf = nullptr;

Tfrmsetprtpf::Tfrmsetprtpf(QWidget* parent)
    : TfrmSetPrt(u"chkreportpf.frf"_s, u"设置批发结账票据"_s, u"批发"_s, parent)
{
}
