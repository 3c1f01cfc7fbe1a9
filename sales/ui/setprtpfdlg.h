#pragma once

#include "sales/ui/setprtDlg.h"

// "设置批发结账票据": the wholesale receipt template report/chkreportpf.frf, kept the
// same way as the retail one.
class Tfrmsetprtpf : public TfrmSetPrt {
    Q_OBJECT
public:
    explicit Tfrmsetprtpf(QWidget* parent = nullptr);
};

extern Tfrmsetprtpf* frmsetprtpf;
