#pragma once

#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

// A report template (.frf under report/): JSON text that a shop owner can read and edit.
// Lengths are millimetres from the top left corner of the band (items) or of the paper
// (page); font sizes are points. docs/report-templates.md describes the format for
// shop owners; this header is the format as the code sees it.
//
// The page holds bands that are laid out from the top: a title once, a page header on
// every page, the data band once per row of the report's data (across the page in
// columns for label sheets), a summary after the last row and a page footer at the
// bottom of every page. A page of height 0 is a receipt roll: one page as long as its
// content.

enum class BandKind { Title, PageHeader, Data, Summary, PageFooter };

struct ReportFontSpec {
    QString family;       // empty: the program's font
    double size = 9;      // points
    bool bold = false;
    bool italic = false;
    bool operator==(const ReportFontSpec&) const = default;
};

// The font properties an item sets itself; the others follow the template's font, so a
// new default font reaches every item that did not choose its own.
enum ReportFontPart { FontFamily = 1, FontSize = 2, FontBold = 4, FontItalic = 8 };

enum class ReportItemKind { Text, Line, Frame, Picture, Barcode };
enum class ReportAlign { Left, Center, Right };
enum class ReportVAlign { Top, Middle, Bottom };
enum class ReportPenStyle { Solid, Dash, Dot };
enum class BarcodeSymbology { Code128, Ean13, Code39, QrCode };

struct ReportItem {
    ReportItemKind kind = ReportItemKind::Text;
    double x = 0, y = 0, w = 0, h = 0;
    // Text: what is printed, with [名称] for fields and variables; barcode: the content;
    // picture: the file (relative paths start in the data folder).
    QString text;
    ReportFontSpec font;
    ReportAlign align = ReportAlign::Left;
    ReportVAlign valign = ReportVAlign::Top;
    bool wrap = false;
    bool border = false;
    double penWidth = 0.2;   // mm, lines, frames and text borders
    ReportPenStyle penStyle = ReportPenStyle::Solid;
    bool keepAspect = true;  // pictures
    BarcodeSymbology symbology = BarcodeSymbology::Code128;
    bool showText = true;    // barcodes: the content printed under the bars
    int ownFont = 0;         // ReportFontPart flags: what `font` holds of the item's own
    QString where;           // "第2个区段（data）的第3个项目", for messages

    // Equal as printed and as written; `where` only follows the item's place in the file.
    bool operator==(const ReportItem& other) const;
};

struct ReportBand {
    BandKind kind = BandKind::Data;
    double height = 0;
    QList<ReportItem> items;
    bool operator==(const ReportBand&) const = default;
};

struct ReportPage {
    QString paper;          // "A4", "A5", "A3", "B5" as written; empty: width and height written
    bool landscape = false; // as written; width and height are already turned
    double width = 210;     // mm
    double height = 297;    // mm; 0: a roll as long as its content
    QMarginsF margins{10, 10, 10, 10};
    int columns = 1;        // data rows across the page (label sheets)
    double columnGap = 0;   // mm between columns
    bool isRoll() const { return height <= 0; }
    double contentWidth() const { return width - margins.left() - margins.right(); }
    double columnWidth() const { return (contentWidth() - columnGap * (columns - 1)) / columns; }
    bool operator==(const ReportPage&) const = default;
};

struct ReportTemplate {
    QString title;
    ReportPage page;
    ReportFontSpec font;                              // default for every text
    QList<QPair<QString, QString>> variables;         // declared variables and their defaults, in file order
    QList<ReportBand> bands;                          // as written, at most one of each kind

    const ReportBand* band(BandKind kind) const;
    // Gives the items the template's font where they do not set their own.
    void inheritFont();
    bool operator==(const ReportTemplate&) const = default;
    // The declared default, or nullopt when the template does not declare the name
    // (names compared without case).
    std::optional<QString> variable(const QString& name) const;
};

// Reads a template from its text. On failure returns nullopt and a message in Chinese
// that says where the fault is (line and column for a syntax error, the band and item
// for a wrong value); `origin` (the file name) begins the message.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray& source, const QString& origin,
                                                  QString* error);

// The template as text in the documented form: keys in the documented order, values
// equal to their defaults left out, one band header and one item per line. Parsing the
// text gives the same template again.
QByteArray writeReportTemplate(const ReportTemplate& t);

// The standard papers a page may name, upright (width, height in mm).
QList<QPair<QString, QSizeF>> reportPapers();

// One piece of a text: literal text, or a [reference] with its optional :format.
struct ReportTextPart {
    bool reference = false;
    QString text;     // the literal, or the name (SUM(字段) included) of the reference
    QString format;   // "0.00" style, empty when none
};
// Splits "单号：[dyDh]" into its parts; "[[" stands for a literal "[". nullopt and a
// message for an unclosed bracket, an empty name or a format that is not "0", "0.0"...
std::optional<QList<ReportTextPart>> splitReportText(const QString& text, QString* error);

// The names of the page-number and other built-in values the texts may use.
QStringList reportBuiltInNames();
QString bandKindName(BandKind kind);

} // namespace qm
