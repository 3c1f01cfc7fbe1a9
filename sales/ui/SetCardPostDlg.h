#pragma once

#include "core/platform/FormWindow.h"

#include <QDialog>
#include <QList>

class QRadioButton;

namespace Ui {
class TfrmSetCardPost;
}

// "读卡器端口设置": the COM port of the member card reader. A port is stored only after
// the reader answered on it; the reader then stays open on that port.
class TfrmSetCardPost : public qm::FormWindow<QDialog, Ui::TfrmSetCardPost> {
    Q_OBJECT
public:
    explicit TfrmSetCardPost(QWidget* parent = nullptr);
    ~TfrmSetCardPost() override;


    void FormShow() override;
    void Button1Click();

private:
    QList<QRadioButton*> ports() const;
};

extern TfrmSetCardPost* frmSetCardPost;
