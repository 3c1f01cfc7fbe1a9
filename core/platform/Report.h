#pragma once

#include "core/base/FailureText.h"
#include "core/platform/ReportBarcode.h"
#include "core/platform/ReportTemplate.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QPainter;
class QPrinter;

namespace qm {

class DataSet;

// The rows a report runs over: field names and values, as a data set holds them.
struct ReportRows {
    QStringList fields;
    QList<QVariantList> rows;
};
// Every row of the data set, in its current order, without the hidden key.
ReportRows reportRowsOf(const DataSet& data);

// One thing printed on a prepared page, with its place on the paper (mm from the top
// left corner) and its texts resolved.
struct PreparedItem {
    ReportItemKind kind = ReportItemKind::Text;
    QRectF rect;
    QString text;                 // the text; a barcode's readable text; a picture's file
    ReportFontSpec font;
    ReportAlign align = ReportAlign::Left;
    ReportVAlign valign = ReportVAlign::Top;
    bool wrap = false;
    bool border = false;
    double penWidth = 0.2;
    ReportPenStyle penStyle = ReportPenStyle::Solid;
    QImage image;                 // pictures
    bool keepAspect = true;
    QList<QRectF> bars;           // barcodes: the dark modules, mm on the paper
    QRectF textRect;              // barcodes: where the readable text goes; empty: none
    // Barcodes: the symbol and the part of the box its bars fill, so that a printer lays
    // the bars on its own dots (bars then only stand for a preview's idea of them).
    EncodedBarcode symbol;
    QRectF barsRect;
};

struct PreparedPage {
    QSizeF size;                  // mm
    QList<PreparedItem> items;
};

struct PreparedReport {
    QString title;
    QList<PreparedPage> pages;
};

// A report: a template, the rows it runs over and the values of its variables; prepared
// into pages of positioned items, which are then previewed or printed. Loading and
// preparing never throw: a fault leaves a message in errorString() for the window to
// show, and a failed load keeps the template loaded before.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // report/<name> in the data folder, or the copy shipped with the program when the
    // shop has none there.
    bool loadTemplate(const QString& name);
    bool loadFromFile(const QString& path);
    // `origin` names the template in messages.
    bool loadFromText(const QByteArray& source, const QString& origin = {});
    bool isLoaded() const { return m_loaded; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    // The file the template came from (a ":/report/..." resource for a shipped copy).
    const QString& fileName() const { return m_fileName; }

    // The data set is read when the report is prepared (not owned).
    void setDataSet(const DataSet* data);
    void setRows(ReportRows rows);
    // The field names of the data the report runs over.
    QStringList fieldNames() const;
    // The names the template's texts take from the data: every reference that is neither
    // a variable nor a built-in value, a sum by the field it adds up; each once, in the
    // order the bands and items give.
    QStringList dataNames() const;

    // Values the window fills in before printing (the receipt's bill number, the
    // cashier...); they replace the template's defaults of the same name.
    void setVariable(const QString& name, const QString& value);
    void clearVariables();
    // The template's variables and those set, each once, in that order.
    QStringList variableNames() const;

    // The resolution of the printer the report is meant for (dots per inch): prepare()
    // then lays every barcode's bars on whole dots of it and refuses a code that does not
    // fit its box there. 0 (the default): no printer in view, bars in proportion.
    void setResolution(double dpi) { m_resolution = dpi; }
    double resolution() const { return m_resolution; }

    // Lays the template out over the rows. False, with a message, when a text names a
    // field or variable that does not exist, a barcode cannot be encoded or does not fit
    // its box at the resolution, or no template is loaded.
    bool prepare();
    const PreparedReport& prepared() const { return m_prepared; }
    const QString& errorString() const { return m_error; }
    // The barcode that stopped the last prepare(), for a window that names it in its own
    // words: what was to be encoded and why it cannot be printed.
    struct BarcodeFailure {
        QString content;
        QString reason;
        // The code is valid but its bars do not fit its box at the resolution: a wider box
        // (or a finer printer) prints it, where a code that cannot be encoded never prints.
        bool tooWide = false;
    };
    const std::optional<BarcodeFailure>& barcodeFailure() const { return m_barcodeFailure; }
    // The library's own text behind errorString() (a file that cannot be read, a barcode
    // the symbol library refuses), for the details part of the message; often empty.
    const QString& errorDetails() const { return m_errorDetails; }
    // What a window tells the person of the last failure. Where the template is at fault
    // (its text is no template, a text names what the data does not hold, a barcode cannot
    // be printed), errorString() is the template engine's account of where: the sentence
    // then says what did not print and what the shop can do, and that account goes to the
    // details with the library's text. Otherwise errorString() is the sentence.
    FailureText failureText() const;

    // Prints the prepared pages; false with a message when the printer cannot start.
    bool print(QPrinter& printer);

private:
    ReportRows currentRows() const;

    ReportTemplate m_template;
    bool m_loaded = false;
    QString m_fileName;
    QString m_origin;
    QPointer<const DataSet> m_dataSet;
    bool m_useDataSet = false;
    ReportRows m_rows;
    QList<QPair<QString, QString>> m_variables;
    PreparedReport m_prepared;
    QString m_error;
    double m_resolution = 0;
    std::optional<BarcodeFailure> m_barcodeFailure;
    QString m_errorDetails;
    // The last failure is the template's, and the template it names in messages.
    bool m_templateFault = false;
    QString m_faultOrigin;
};

// The error dialog of a report's last failure (Report::failureText).
void showReportFailure(const Report& report);

// Where templates live: the shop's copy under the data folder, and the one shipped with
// the program. reportTemplatePath gives the shop's when it exists, otherwise the shipped
// one when there is one, otherwise an empty text.
QString shopReportPath(const QString& name);
QString shippedReportPath(const QString& name);
QString reportTemplatePath(const QString& name);
// The template's text as the designer edits it; empty when there is none.
QByteArray readReportSource(const QString& name);

// Paper of one page for a printer: the page's size, no margins (positions are taken
// from the paper's corner).
QPageLayout reportPageLayout(const PreparedPage& page);
// Paints a page on a painter whose device is the paper (a printer in full-page mode,
// a preview page): millimetres are turned into the device's dots.
void paintReportPage(QPainter& painter, const PreparedPage& page);
// Whether every barcode of the pages can be printed at `dpi` (each module on whole
// dots, with its quiet zones, inside its box); otherwise false and the first one that
// cannot, in the shop's words.
bool barcodesFit(const PreparedReport& report, double dpi, QString* error);
// Prints all pages on the printer; the first page's paper is set on it. A barcode that
// would not scan at the printer's resolution (barcodesFit) refuses the print before a
// page is started.
bool printReport(const PreparedReport& report, QPrinter& printer, QString* error);
// Paints the pages on a printer whose paper is already chosen (the preview's, after the
// person set it up), one page after the other.
void paintReport(const PreparedReport& report, QPrinter& printer);

} // namespace qm
