/*
 * Turns a report template and a table of rows into prepared pages measured in millimetres, then
 * paints them on a printer or any painter. Report holds the loaded template, the rows (read from a
 * data set at prepare time or set directly), the variables and the last failure. prepare checks
 * every reference, then runs Layout twice, the first pass only counting pages for [TOTALPAGES].
 * Layout places the title, page header, data rows in columns, summary and page footer, resolving
 * texts and encoding barcodes; any Fault thrown stops the report and becomes its error.
 * printReport sets the paper from the first page, refuses barcodes the printer's dots cannot hold,
 * then paints each page.
 */
#include "core/platform/Report.h"

#include "core/base/Clock.h"
#include "core/base/Format.h"
#include "core/base/Paths.h"
#include "core/base/Services.h"
#include "core/data/DataSet.h"
#include "core/platform/GridModel.h"
#include "core/platform/ReportBarcode.h"
#include "core/schema/SchemaModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPaintDevice>
#include <QPen>
#include <QPrinter>

#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

// The shipped templates are compiled into the platform library; a static library's
// resources are registered only when something refers to them.
static void registerShippedReports()
{
    // The static initialiser makes the registration run once, on first use.
    static const bool done = [] {
        Q_INIT_RESOURCE(report);
        return true;
    }();
    Q_UNUSED(done);
}

namespace qm {

namespace {

// One typographic point is 1/72 inch, about 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// The readable text under a barcode: a line of its font and a little air.
double barcodeTextHeight(const ReportFontSpec& font)
{
    // Example: a 10 pt font gives 10 × 0.3528 × 1.3 ≈ 4.59 mm.
    return font.size * kMmPerPoint * 1.3;
}

int indexOf(const QStringList& names, const QString& name)
{
    // Compares without case, so "qty" finds "QTY"; the first match wins.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// "SUM(库存总量)" -> "库存总量"; empty when the name is no sum.
QString sumField(const QString& name)
{
    // Example: "sum( 数量 )" gives "数量": mid(4, size − 5) drops "SUM(" and ")", then the spaces are
    // trimmed.
    if (!name.startsWith(u"SUM("_s, Qt::CaseInsensitive) || !name.endsWith(u')'))
        return {};
    return name.mid(4, name.size() - 5).trimmed();
}

int decimalsOf(const QString& format)
{
    const qsizetype dot = format.indexOf(u'.');
    // Example: "0.00" gives 2 and "#,##0.000" gives 3 decimals; a format without a dot gives 0.
    return dot < 0 ? 0 : int(format.size() - dot - 1);
}

std::optional<double> numberOf(const QVariant& v)
{
    // A null value is no number, so a format on it falls back to the grid's text.
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toDouble();
    default:
        // Strings and other types go through parseNumber, which may refuse them.
        return parseNumber(v.toString());
    }
}

// Thrown anywhere inside Layout and caught by Report::prepare, which turns it into the report's
// error, barcode failure and details.
struct Fault {
    explicit Fault(QString message, std::optional<Report::BarcodeFailure> barcode = std::nullopt,
                   QString details = {})
        : message(std::move(message)), barcode(std::move(barcode)), details(std::move(details))
    {
    }
    QString message;
    std::optional<Report::BarcodeFailure> barcode;
    QString details;   // a library's own text behind it
};

// Lays the bands out page after page and resolves the texts.
class Layout {
public:
    Layout(const ReportTemplate& t, const ReportRows& rows, const QList<QPair<QString, QString>>& vars,
           double dpi)
        : m_t(t), m_rows(rows), m_vars(vars), m_dpi(dpi)
    {
    }

    // Every reference of every text must name something, whether or not rows come.
    void check() const
    {
        for (const ReportBand& band : m_t.bands) {
            for (const ReportItem& item : band.items) {
                // Lines and frames carry no text to check.
                if (item.kind == ReportItemKind::Line || item.kind == ReportItemKind::Frame)
                    continue;
                QString err;
                const auto parts = splitReportText(item.text, &err);
                if (!parts)
                    throw Fault{item.where + u"："_s + err};
                for (const ReportTextPart& p : *parts) {
                    // A name is known as a variable, a field, a built-in name or SUM of a field.
                    if (p.reference && !knows(p.text))
                        throw Fault{item.where + u"：没有名为“"_s + p.text + u"”的字段或变量"_s};
                }
            }
        }
    }

    // Runs the layout; pass 1 counts the pages for [TOTALPAGES].
    PreparedReport run(int totalPages)
    {
        m_totalPages = totalPages;
        // Each run starts from an empty output, so the counting pass leaves nothing behind for the
        // second.
        m_out = PreparedReport{m_t.title, {}};
        const ReportPage& pg = m_t.page;
        const ReportBand* footer = m_t.band(BandKind::PageFooter);
        const ReportBand* data = m_t.band(BandKind::Data);
        const ReportBand* summary = m_t.band(BandKind::Summary);
        // fits keeps the footer's height free at the bottom of every page.
        m_footerHeight = footer ? footer->height : 0;

        m_row = 0;
        // On an empty output startPage only opens the first page, with the title and page header.
        startPage();
        if (data && !m_rows.rows.isEmpty()) {
            // column counts the page's columns: rows fill from left to right before m_y moves
            // down.
            int column = 0;
            for (int r = 0; r < m_rows.rows.size(); ++r) {
                // The footer of a full page reads its own last row, the header of the
                // next page its first.
                if (column == 0 && !fits(data->height)) {
                    finishPage();
                    m_row = r;
                    openPage();
                }
                m_row = r;
                // Example: a left margin of 10 mm, columns 60 mm wide and a 5 mm gap put the third
                // column (column 2) at 10 + 2 × 65 = 140 mm.
                const double x = pg.margins.left() + column * (pg.columnWidth() + pg.columnGap);
                // Data rows are numbered from 1 for [LINE#].
                place(*data, x, m_y, r + 1);
                m_fresh = false;
                // m_y moves down after the last column or the last row, so a part-filled line
                // still takes the band's height.
                if (++column == pg.columns || r == m_rows.rows.size() - 1) {
                    column = 0;
                    m_y += data->height;
                }
            }
        }
        // The summary and footer read the last row; with no rows m_row is 0 and fields resolve to
        // empty text.
        m_row = std::max(0, int(m_rows.rows.size()) - 1);
        if (summary) {
            // startPage finishes the current page, footer included, before opening the next.
            if (!fits(summary->height))
                startPage();
            place(*summary, pg.margins.left(), m_y, 0);
            m_y += summary->height;
        }
        // The last page always gets its footer, even when it holds only headers.
        finishPage();
        return m_out;
    }

private:
    bool fits(double height) const
    {
        // A roll has no bottom, and a fresh page takes a band even if it is too tall, so a band
        // taller than the page cannot make layout loop.
        if (m_t.page.isRoll() || m_fresh)
            return true;
        const double bottom = m_t.page.height - m_t.page.margins.bottom() - m_footerHeight;
        // The 1e-9 allows for rounding in the sums of millimetres.
        return m_y + height <= bottom + 1e-9;
    }

    void startPage()
    {
        if (!m_out.pages.isEmpty())
            finishPage();
        openPage();
    }

    void openPage()
    {
        m_out.pages.append(PreparedPage{QSizeF(m_t.page.width, m_t.page.height), {}});
        m_y = m_t.page.margins.top();
        // The title band goes on the first page only.
        if (m_out.pages.size() == 1) {
            if (const ReportBand* title = m_t.band(BandKind::Title)) {
                place(*title, m_t.page.margins.left(), m_y, 0);
                m_y += title->height;
            }
        }
        if (const ReportBand* header = m_t.band(BandKind::PageHeader)) {
            place(*header, m_t.page.margins.left(), m_y, 0);
            m_y += header->height;
        }
        m_fresh = true;
    }

    void finishPage()
    {
        PreparedPage& page = m_out.pages.last();
        double footerTop = m_t.page.height - m_t.page.margins.bottom() - m_footerHeight;
        // On a roll the page ends where its content ends. Example: m_y at 80 mm, a 10 mm footer
        // and a 5 mm bottom margin make a page 95 mm tall, with the footer at 80 mm.
        if (m_t.page.isRoll()) {
            footerTop = m_y;
            page.size.setHeight(m_y + m_footerHeight + m_t.page.margins.bottom());
        }
        if (const ReportBand* footer = m_t.band(BandKind::PageFooter))
            place(*footer, m_t.page.margins.left(), footerTop, 0);
    }

    void place(const ReportBand& band, double x0, double y0, int line)
    {
        // [LINE#] reads m_line; bands other than data rows pass 0, which prints it empty.
        m_line = line;
        PreparedPage& page = m_out.pages.last();
        for (const ReportItem& item : band.items) {
            PreparedItem p;
            p.kind = item.kind;
            // Item positions are relative to the band's origin on the page.
            p.rect = QRectF(x0 + item.x, y0 + item.y, item.w, item.h);
            p.font = item.font;
            p.align = item.align;
            p.valign = item.valign;
            p.wrap = item.wrap;
            p.border = item.border;
            p.penWidth = item.penWidth;
            p.penStyle = item.penStyle;
            p.keepAspect = item.keepAspect;
            switch (item.kind) {
            case ReportItemKind::Line:
            case ReportItemKind::Frame:
                break;
            case ReportItemKind::Text:
                p.text = resolve(item);
                break;
            case ReportItemKind::Picture: {
                p.text = resolve(item);
                // A relative path is taken through homePath.
                const QString file = QDir::isAbsolutePath(p.text) ? p.text : homePath(p.text);
                // A picture that is not there is left out, as a goods picture is hidden.
                if (!p.image.load(file))
                    continue;
                break;
            }
            case ReportItemKind::Barcode: {
                const QString content = resolve(item);
                if (content.isEmpty())
                    continue;   // nothing to encode: no bars
                QString err;
                const std::optional<EncodedBarcode> code = encodeBarcode(item.symbology, content, &err);
                if (!code) {
                    // The reason is the text after the first full-width colon; with none, indexOf
                    // gives -1 and the whole text is kept.
                    const QString reason = err.mid(err.indexOf(u'：') + 1);
                    throw Fault{item.where + u"："_s + err, Report::BarcodeFailure{content, reason, false}};
                }
                if (!layoutBarcode(p, *code, item.showText)) {
                    // tooWide marks a code that encoded but whose bars cannot be set on the
                    // printer's dots in this box.
                    const QString reason = barcodeTooWideReason(*code, p.barsRect, m_dpi);
                    throw Fault{item.where + u"：条码“"_s + content + u"”"_s + reason,
                                Report::BarcodeFailure{content, reason, true}};
                }
                break;
            }
            }
            page.items.append(p);
        }
    }

    // False when the report has a printer's resolution and the code does not fit its box
    // there.
    bool layoutBarcode(PreparedItem& p, const EncodedBarcode& code, bool showText) const
    {
        const QRectF box = p.rect;
        double barsHeight = box.height();
        if (showText) {
            // The text line takes at most half the box. Example: a 12 mm box with a 9 pt font
            // gives 9 × 0.3528 × 1.3 ≈ 4.13 mm of text and 7.87 mm of bars.
            const double textHeight = std::min(barcodeTextHeight(p.font), box.height() / 2);
            barsHeight = box.height() - textHeight;
            p.textRect = QRectF(box.left(), box.top() + barsHeight, box.width(), textHeight);
        }
        p.text = code.text;
        p.symbol = code;
        p.barsRect = QRectF(box.left(), box.top(), box.width(), barsHeight);
        // A code with no size has nothing to scale and counts as fitting.
        if (code.size.width() <= 0 || code.size.height() <= 0)
            return true;
        // With a known resolution the bars are laid on whole device dots, and the layout fails
        // when they cannot fit.
        if (m_dpi > 0) {
            const std::optional<QList<QRectF>> bars = barcodeBarsAt(code, p.barsRect, m_dpi);
            if (!bars)
                return false;
            p.bars = *bars;
            return true;
        }
        // Without a resolution the bars are stretched to the box in proportion.
        double sx = box.width() / code.size.width();
        double sy = barsHeight / code.size.height();
        double left = box.left();
        if (code.twoDimensional) {
            // Two-dimensional codes keep square modules and are centred across the box,
            // top-aligned.
            sx = sy = std::min(sx, sy);
            left += (box.width() - code.size.width() * sx) / 2;
        }
        for (const QRectF& bar : code.bars)
            p.bars.append(QRectF(left + bar.x() * sx, box.top() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
        return true;
    }

    bool knows(const QString& name) const
    {
        if (variable(name) || indexOf(m_rows.fields, name) >= 0 || indexOf(reportBuiltInNames(), name) >= 0)
            return true;
        const QString sum = sumField(name);
        return !sum.isEmpty() && indexOf(m_rows.fields, sum) >= 0;
    }

    std::optional<QString> variable(const QString& name) const
    {
        // Values set on the Report come before the template's own, matched by name without case.
        for (const auto& [n, v] : m_vars) {
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        }
        return m_t.variable(name);
    }

    QString resolve(const ReportItem& item) const
    {
        QString err;
        const auto parts = splitReportText(item.text, &err);
        if (!parts)
            throw Fault{item.where + u"："_s + err};
        QString out;
        for (const ReportTextPart& p : *parts)
            out += p.reference ? valueText(p.text, p.format, item) : p.text;
        return out;
    }

    QString valueText(const QString& name, const QString& format, const ReportItem& item) const
    {
        // Variables come first, then fields, then the built-in names, then SUM, so a field named
        // like a built-in name hides it.
        if (const std::optional<QString> v = variable(name))
            return formatted(QVariant(*v), format);
        const int field = indexOf(m_rows.fields, name);
        if (field >= 0) {
            // With no rows a field prints empty rather than failing.
            if (m_rows.rows.isEmpty())
                return {};
            return formatted(m_rows.rows.at(m_row).value(field), format);
        }
        const QString upper = name.toUpper();
        if (upper == u"PAGE#"_s)
            return QString::number(m_out.pages.size());
        if (upper == u"TOTALPAGES"_s)
            return QString::number(m_totalPages);
        if (upper == u"LINE#"_s)
            return m_line > 0 ? QString::number(m_line) : QString();
        if (upper == u"COUNT"_s)
            return QString::number(m_rows.rows.size());
        if (upper == u"DATE"_s)
            return Clock::today().toString(u"yyyy-MM-dd"_s);
        if (upper == u"TIME"_s)
            return Clock::timeOfDay().toString(u"hh:mm:ss"_s);
        const QString sum = sumField(name);
        const int sumIndex = indexOf(m_rows.fields, sum);
        if (!sum.isEmpty() && sumIndex >= 0) {
            double total = 0;
            for (const QVariantList& row : m_rows.rows) {
                const QVariant v = row.value(sumIndex);
                // Null and blank cells are skipped, neither counted as zero nor refused.
                if (v.isNull() || v.toString().trimmed().isEmpty())
                    continue;
                const std::optional<double> n = numberOf(v);
                if (!n)
                    throw Fault{item.where + u"：字段“"_s + sum + u"”中有不是数字的值“"_s + v.toString()
                                + u"”，不能合计"_s};
                total += *n;
            }
            // Example: the values 2, a blank and 3.5 total 5.5, shown with the decimals the format
            // asks for.
            return formatted(QVariant(total), format);
        }
        throw Fault{item.where + u"：没有名为“"_s + name + u"”的字段或变量"_s};
    }

    static QString formatted(const QVariant& v, const QString& format)
    {
        if (!format.isEmpty()) {
            // A format only fixes the number of decimals; a value that is not a number ignores it
            // and shows as the grid would.
            if (const std::optional<double> n = numberOf(v))
                return formatFixed(*n, decimalsOf(format));
        }
        return gridValueText(v);
    }

    // References, not copies: the template, rows and variables must outlive the Layout, as they do
    // inside prepare.
    const ReportTemplate& m_t;
    const ReportRows& m_rows;
    const QList<QPair<QString, QString>>& m_vars;
    const double m_dpi;
    PreparedReport m_out;
    int m_totalPages = 0;
    // m_row is the row whose fields texts read, m_line the [LINE#] of the band being placed, and
    // m_fresh says nothing has been placed below the page header yet.
    int m_row = 0;
    int m_line = 0;
    double m_y = 0;
    double m_footerHeight = 0;
    bool m_fresh = true;
};

QFont fontOf(const ReportFontSpec& spec)
{
    // Starts from the application font, so an empty family keeps its family and the other settings
    // keep their defaults.
    QFont f = QGuiApplication::font();
    if (!spec.family.isEmpty())
        f.setFamilies({spec.family});
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    return f;
}

Qt::PenStyle penStyleOf(ReportPenStyle s)
{
    switch (s) {
    case ReportPenStyle::Dash: return Qt::DashLine;
    case ReportPenStyle::Dot: return Qt::DotLine;
    case ReportPenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

// ---------------------------------------------------------------- rows

namespace {

// The columns a report shows: all but a table's hidden key.
QList<int> reportColumnsOf(const DataSet& data)
{
    QList<int> columns;
    for (int c = 0; c < data.fieldCount(); ++c) {
        if (!isHiddenColumn(data.fieldNames().at(c)))
            columns.append(c);
    }
    return columns;
}

} // namespace

// Copies the shown columns of every record into memory in field order, so the result no longer
// depends on the data set.
ReportRows reportRowsOf(const DataSet& data)
{
    ReportRows out;
    const QList<int> columns = reportColumnsOf(data);
    for (const int c : columns)
        out.fields.append(data.fieldNames().at(c));
    out.rows.reserve(data.recordCount());
    for (int r = 0; r < data.recordCount(); ++r) {
        QVariantList row;
        row.reserve(columns.size());
        for (const int c : columns)
            row.append(data.value(r, c));
        out.rows.append(row);
    }
    return out;
}

// ---------------------------------------------------------------- Report

Report::Report() = default;
Report::~Report() = default;

// The shop's report folder is searched before the shipped templates, as reportTemplatePath
// decides.
bool Report::loadTemplate(const QString& name)
{
    const QString path = reportTemplatePath(name);
    if (path.isEmpty()) {
        m_error = u"找不到报表模板 report/"_s + name;
        m_errorDetails.clear();
        // Not a template fault: finding or reading the file failed, so failureText shows this
        // message plainly.
        m_templateFault = false;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = u"报表模板 report/"_s + name + u" 无法读取"_s;
        m_errorDetails = file.errorString();
        m_templateFault = false;
        return false;
    }
    // loadFromText clears m_fileName, so the path is set only after it succeeds.
    if (!loadFromText(file.readAll(), name))
        return false;
    m_fileName = path;
    return true;
}

bool Report::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = u"报表模板 "_s + QDir::toNativeSeparators(path) + u" 无法打开"_s;
        m_errorDetails = file.errorString();
        m_templateFault = false;
        return false;
    }
    // Only the file name, not its folder, names the template in later errors.
    if (!loadFromText(file.readAll(), QFileInfo(path).fileName()))
        return false;
    m_fileName = path;
    return true;
}

bool Report::loadFromText(const QByteArray& source, const QString& origin)
{
    QString error;
    std::optional<ReportTemplate> t = parseReportTemplate(source, origin, &error);
    // A parse failure keeps the template loaded before, and m_loaded, as they were.
    if (!t) {
        m_error = error;
        m_errorDetails.clear();
        m_barcodeFailure.reset();
        m_templateFault = true;
        m_faultOrigin = origin;
        return false;
    }
    m_template = std::move(*t);
    m_loaded = true;
    m_origin = origin;
    m_fileName.clear();
    m_error.clear();
    m_errorDetails.clear();
    return true;
}

void Report::setDataSet(const DataSet* data)
{
    // Only the pointer is kept and read at prepare time: the data set must stay alive until then,
    // and rows added meanwhile are included.
    m_dataSet = data;
    m_useDataSet = true;
}

void Report::setRows(ReportRows rows)
{
    m_rows = std::move(rows);
    // Setting rows drops any data set given before.
    m_dataSet = nullptr;
    m_useDataSet = false;
}

ReportRows Report::currentRows() const
{
    // A null data set gives no fields and no rows.
    if (m_useDataSet)
        return m_dataSet ? reportRowsOf(*m_dataSet) : ReportRows{};
    return m_rows;
}

QStringList Report::fieldNames() const
{
    if (!m_useDataSet)
        return m_rows.fields;
    QStringList names;
    if (m_dataSet) {
        for (const int c : reportColumnsOf(*m_dataSet))
            names.append(m_dataSet->fieldNames().at(c));
    }
    return names;
}

// Collects the field names the template's texts refer to, with SUM wrappers removed and built-ins,
// variables and repeats left out, in the order they first appear.
QStringList Report::dataNames() const
{
    const QStringList variables = variableNames();
    QStringList names;
    for (const ReportBand& band : m_template.bands) {
        for (const ReportItem& item : band.items) {
            if (item.kind == ReportItemKind::Line || item.kind == ReportItemKind::Frame)
                continue;
            // Text that cannot be split is skipped here; prepare reports it.
            const auto parts = splitReportText(item.text, nullptr);
            if (!parts)
                continue;
            for (const ReportTextPart& p : *parts) {
                if (!p.reference)
                    continue;
                const QString sum = sumField(p.text);
                const QString name = sum.isEmpty() ? p.text : sum;
                if (name.isEmpty() || indexOf(reportBuiltInNames(), name) >= 0 || indexOf(variables, name) >= 0
                    || indexOf(names, name) >= 0)
                    continue;
                names.append(name);
            }
        }
    }
    return names;
}

void Report::setVariable(const QString& name, const QString& value)
{
    // Matched without case: setting "Shop" after "SHOP" replaces the value and keeps the first
    // spelling.
    for (auto& [n, v] : m_variables) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_variables.append({name, value});
}

void Report::clearVariables()
{
    m_variables.clear();
}

// The template's variables come first, then those set on the Report that the template does not
// name.
QStringList Report::variableNames() const
{
    QStringList names;
    for (const auto& [n, v] : m_template.variables)
        names.append(n);
    for (const auto& [n, v] : m_variables) {
        if (indexOf(names, n) < 0)
            names.append(n);
    }
    return names;
}

bool Report::prepare()
{
    if (!m_loaded) {
        // A template that could not be loaded is what stops the report: its failure stays.
        if (m_error.isEmpty()) {
            m_error = u"没有载入报表模板"_s;
            m_errorDetails.clear();
            m_templateFault = false;
        }
        return false;
    }
    // The rows are taken once, so both layout passes see the same table.
    const ReportRows rows = currentRows();
    const QString prefix = m_origin.isEmpty() ? u"报表模板"_s : u"报表模板 "_s + m_origin;
    m_barcodeFailure.reset();
    try {
        // m_variables are handed to Layout, which consults them before the template's own
        // variables.
        Layout layout(m_template, rows, m_variables, m_resolution);
        // Checking first makes an unknown name fail even when there are no rows to place.
        layout.check();
        // The counting pass gives the total that the second pass prints for [TOTALPAGES]; texts do
        // not change band heights, so both passes break pages alike.
        const int pages = int(layout.run(0).pages.size());
        m_prepared = layout.run(pages);
    } catch (const Fault& f) {
        m_error = prefix + u"，"_s + f.message;
        m_barcodeFailure = f.barcode;
        m_errorDetails = f.details;
        m_templateFault = true;
        m_faultOrigin = m_origin;
        // A failure leaves no prepared pages, so a later print fails with its own message instead
        // of printing stale pages.
        m_prepared = {};
        return false;
    }
    m_error.clear();
    m_errorDetails.clear();
    return true;
}

bool Report::print(QPrinter& printer)
{
    // A print failure is the printer's, not the template's, so failureText shows m_error plainly.
    m_errorDetails.clear();
    m_templateFault = false;
    return printReport(m_prepared, printer, &m_error);
}

FailureText Report::failureText() const
{
    if (!m_templateFault)
        return qm::failureText(m_error, m_errorDetails);
    // The details carry the full error text and, below it, any library text.
    QString details = m_error;
    if (!m_errorDetails.isEmpty())
        details += u'\n' + m_errorDetails;
    // " chkreport.frf " between the words, or nothing for a template without a name
    const QString name = m_faultOrigin.isEmpty() ? QString() : u' ' + m_faultOrigin + u' ';
    // A barcode too wide for the printer's dots asks for a wider barcode rather than a corrected
    // template.
    if (m_barcodeFailure && m_barcodeFailure->tooWide)
        return {u"条码“%1”太长，这台打印机印不下，报表%2没有打印。请用“报表设计”把条码放宽。"_s.arg(
                    typedEcho(m_barcodeFailure->content), name),
                details};
    if (m_barcodeFailure)
        return {u"条码“%1”不能打印：%2。报表%3没有打印。"_s.arg(typedEcho(m_barcodeFailure->content),
                                                                m_barcodeFailure->reason, name),
                details};
    return {u"报表模板%1有错误，没有打印。请用“报表设计”改正它。"_s.arg(name), details};
}

void showReportFailure(const Report& report)
{
    const FailureText f = report.failureText();
    // The plain message is shown, with the full error behind it as the box's expandable details.
    services().messageDlgWithDetails(f.text, f.details, MsgIcon::Error, MsgButtons::Ok);
}

// ---------------------------------------------------------------- files

QString shopReportPath(const QString& name)
{
    // The shop's own copy of a template, under the home folder's report folder.
    return homePath(u"report/"_s + name);
}

QString shippedReportPath(const QString& name)
{
    // A shipped template, read from the compiled-in resources.
    return u":/report/"_s + name;
}

QString reportTemplatePath(const QString& name)
{
    // Registers the shipped templates before their resource path is looked up.
    registerShippedReports();
    if (name.isEmpty())
        return {};
    const QString shop = shopReportPath(name);
    // A shop's copy wins over the shipped template of the same name.
    if (QFileInfo(shop).isFile())
        return shop;
    const QString shipped = shippedReportPath(name);
    if (QFileInfo(shipped).isFile())
        return shipped;
    return {};
}

QByteArray readReportSource(const QString& name)
{
    QFile file(reportTemplatePath(name));
    // An empty path means no template was found; empty bytes are returned, as for a file that
    // cannot be read.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// ---------------------------------------------------------------- painting

QPageLayout reportPageLayout(const PreparedPage& page)
{
    // Example: a page 297 × 210 mm is wider than tall, so it becomes a 210 × 297 mm paper in
    // landscape; the margins are zero, as items carry their own positions.
    QSizeF size = page.size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (size.width() > size.height()) {
        size.transpose();
        orientation = QPageLayout::Landscape;
    }
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void paintReportPage(QPainter& painter, const PreparedPage& page)
{
    QPaintDevice* device = painter.device();
    // Millimetres to device units per axis: at 600 dpi one millimetre is about 23.6 dots; with no
    // device the units stay millimetres.
    const double dx = device ? device->logicalDpiX() / 25.4 : 1.0;
    const double dy = device ? device->logicalDpiY() / 25.4 : 1.0;
    const auto px = [dx, dy](const QRectF& mm) {
        return QRectF(mm.x() * dx, mm.y() * dy, mm.width() * dx, mm.height() * dy);
    };
    painter.save();
    // Antialiasing off keeps bars and lines on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PreparedItem& item : page.items) {
        const QRectF r = px(item.rect);
        QPen pen(Qt::black);
        // At least one device unit wide, so a thin line never vanishes.
        pen.setWidthF(std::max(1.0, item.penWidth * dx));
        pen.setStyle(penStyleOf(item.penStyle));
        switch (item.kind) {
        case ReportItemKind::Text: {
            painter.save();
            painter.setFont(fontOf(item.font));
            painter.setPen(Qt::black);
            int flags = item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            flags |= item.align == ReportAlign::Center ? Qt::AlignHCenter
                   : item.align == ReportAlign::Right  ? Qt::AlignRight
                                                       : Qt::AlignLeft;
            flags |= item.valign == ReportVAlign::Middle ? Qt::AlignVCenter
                   : item.valign == ReportVAlign::Bottom ? Qt::AlignBottom
                                                         : Qt::AlignTop;
            // The clip keeps text that runs long inside its box.
            painter.setClipRect(r);
            painter.drawText(r, flags, item.text);
            painter.restore();
            if (item.border) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
            }
            break;
        }
        case ReportItemKind::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportItemKind::Frame:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        case ReportItemKind::Picture: {
            if (item.image.isNull())
                break;
            QRectF target = r;
            if (item.keepAspect) {
                QSizeF s = item.image.size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                // The image is scaled to fit the box without distortion and centred in it.
                target = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
            }
            painter.drawImage(target, item.image);
            break;
        }
        case ReportItemKind::Barcode: {
            // on the device's own dots where they hold the code; a screen too coarse for
            // it gets the bars in proportion
            const bool squareDots = std::abs(dx - dy) < 1e-9;
            const std::optional<QList<QRect>> dots = item.symbol.bars.isEmpty() || !squareDots
                                                         ? std::nullopt
                                                         : barcodeDots(item.symbol, item.barsRect, dx * 25.4);
            if (dots) {
                for (const QRect& bar : *dots)
                    painter.fillRect(bar, Qt::black);
            } else {
                // Without dots the proportional bars laid out in millimetres are scaled to the
                // device.
                for (const QRectF& bar : item.bars)
                    painter.fillRect(px(bar), Qt::black);
            }
            if (!item.textRect.isEmpty()) {
                painter.save();
                painter.setFont(fontOf(item.font));
                painter.setPen(Qt::black);
                painter.drawText(px(item.textRect), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                                 item.text);
                painter.restore();
            }
            break;
        }
        }
    }
    painter.restore();
}

void paintReport(const PreparedReport& report, QPrinter& printer)
{
    QPainter painter(&printer);
    // A printer that cannot start painting prints nothing, and no error is reported from here.
    if (!painter.isActive())
        return;
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintReportPage(painter, report.pages.at(i));
    }
}

bool barcodesFit(const PreparedReport& report, double dpi, QString* error)
{
    for (const PreparedPage& page : report.pages) {
        for (const PreparedItem& item : page.items) {
            // Codes without bars and codes whose bars fit the dots pass; the first that does not
            // fit stops the check and names its text.
            if (item.kind != ReportItemKind::Barcode || item.symbol.bars.isEmpty()
                || barcodeDots(item.symbol, item.barsRect, dpi))
                continue;
            if (error)
                *error = u"条码“"_s + item.text + u"”"_s + barcodeTooWideReason(item.symbol, item.barsRect, dpi)
                         + u"。没有打印：请换分辨率更高的打印机，或在报表设计中把条码放宽。"_s;
            return false;
        }
    }
    return true;
}

bool printReport(const PreparedReport& report, QPrinter& printer, QString* error)
{
    if (report.pages.isEmpty()) {
        if (error)
            *error = u"报表还没有准备好，没有可打印的页"_s;
        return false;
    }
    // Full page with zero margins, so item positions are measured from the paper's edge.
    printer.setFullPage(true);
    // The first page's size sets the paper for every page; on a roll this is the height measured
    // for it.
    printer.setPageLayout(reportPageLayout(report.pages.first()));
    // Checked before painting begins, so no paper is used for a report with a barcode the printer
    // cannot hold.
    if (!barcodesFit(report, printer.resolution(), error))
        return false;
    if (!report.title.isEmpty())
        printer.setDocName(report.title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = u"打印机无法开始打印，请检查打印机设置"_s;
        return false;
    }
    for (int i = 0; i < report.pages.size(); ++i) {
        // When newPage fails the painter is ended before returning, so the job is closed.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            if (error)
                *error = u"打印第 %1 页时打印机出错"_s.arg(i + 1);
            return false;
        }
        paintReportPage(painter, report.pages.at(i));
    }
    // end() reports whether the printer finished the job; a failure there still counts as not
    // printed.
    if (!painter.end()) {
        if (error)
            *error = u"打印机未能完成打印"_s;
        return false;
    }
    return true;
}

} // namespace qm
