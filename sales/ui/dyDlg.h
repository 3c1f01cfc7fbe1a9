#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace qm {
class Report;
}

// "选项": how a receipt printed through the shop's own template comes out. The caller
// fills its report object (the rows and the variables of the bill), sets Mode and the
// report, and shows the window modally. Printing straight away closes it; a preview
// leaves it open, so that the receipt can still be printed or the choice abandoned.
class Tfrmdy : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmdy(QWidget* parent = nullptr);
    ~Tfrmdy() override;

    // "零售" (the POS receipt) or "批发" (the wholesale receipt); it chooses the template.
    QString Mode;
    // The caller's report object (not owned); the template is loaded into it here.
    qm::Report* Report = nullptr;

    QPushButton* BitBtn1 = nullptr;   // 直接打印 (the default button)
    QPushButton* BitBtn2 = nullptr;   // 打印预览
    QPushButton* BitBtn3 = nullptr;   // 关闭打印 (Esc)

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // report/chkreport.frf for "零售", report/chkreportpf.frf for "批发".
    static QString templateName(const QString& mode);

private:
    bool loadTemplate();
};

extern Tfrmdy* frmdy;
