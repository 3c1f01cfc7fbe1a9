/*
 * Print-options dialog built entirely in code from three buttons in a row. 直接打印 loads the Mode's
 * template into the caller's Report, prepares it, opens the printer at the session's PrinterIndex
 * and prints, reporting the first failure; it then accepts in every case. 打印预览 loads the template
 * and previews it, leaving the dialog open. 关闭打印 rejects.
 */
#include "sales/ui/dyDlg.h"

#include "core/base/Services.h"
#include "core/base/Session.h"
#include "core/platform/Report.h"
#include "core/ui/dialogs/yulandlg.h"
#include "sales/ui/CustPrinter.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>

using namespace Qt::StringLiterals;

Tfrmdy* frmdy = nullptr;

Tfrmdy::Tfrmdy(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmdy"_s);
    setWindowTitle(u"选项"_s);
    auto* layout = new QHBoxLayout(this);
    const auto button = [&](const char16_t* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf16(name));
        // Auto-default is switched off for all three buttons, so only BitBtn1, made default below,
        // answers Enter.
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    };
    BitBtn1 = button(u"BitBtn1", u"直接打印"_s);
    BitBtn2 = button(u"BitBtn2", u"打印预览"_s);
    BitBtn3 = button(u"BitBtn3", u"关闭打印"_s);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmdy::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmdy::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmdy::BitBtn3Click);
}

Tfrmdy::~Tfrmdy() = default;

QString Tfrmdy::templateName(const QString& mode)
{
    // Only the exact text 批发 picks the wholesale template; 零售, an empty Mode or any other text
    // picks chkreport.frf.
    return mode == u"批发" ? u"chkreportpf.frf"_s : u"chkreport.frf"_s;
}

bool Tfrmdy::loadTemplate()
{
    // With no report set, nothing is loaded; BitBtn1Click then simply closes and BitBtn2Click does
    // nothing.
    if (!Report)
        return false;
    if (!Report->loadTemplate(templateName(Mode))) {
        qm::showReportFailure(*Report);
        return false;
    }
    return true;
}

void Tfrmdy::BitBtn1Click()
{
    // Whatever happens, the choice is made: the window closes.
    if (loadTemplate()) {
        // The printer is opened only after the report has loaded and prepared, so a bad template
        // never claims a printer.
        if (!Report->prepare()) {
            qm::showReportFailure(*Report);
        } else {
            QString error;
            std::unique_ptr<QPrinter> printer =
                qm::openPrinter(qm::loginSession().PrinterIndex, &error);
            if (!printer)
                qm::showError(error);
            else if (!Report->print(*printer))
                qm::showReportFailure(*Report);
        }
    }
    accept();
}

void Tfrmdy::BitBtn2Click()
{
    if (loadTemplate())
        showReportPreview(*Report);
}

void Tfrmdy::BitBtn3Click()
{
    reject();
}
