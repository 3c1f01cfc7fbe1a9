/*
 * Turns a report template's JSON text into a ReportTemplate, checking every member, and writes a
 * template back as JSON text. parseReportTemplate turns JSON syntax errors into a line, a column
 * and a hint; readTemplate then walks the page, the font, the variables and the bands through
 * Reader. The first bad member throws a TemplateFault, which parseReportTemplate catches and turns
 * into the error string. variableOrder scans the raw bytes a second time to recover the order in
 * which the variables were written. Writing emits only the values that differ from the defaults.
 * Each item's ownFont bits record which font properties the item sets itself, so those properties
 * are kept when writing and inheritFont leaves them alone.
 */
#include "core/platform/ReportTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

namespace {

// A fault found while reading the template, with the place it was found.
struct TemplateFault {
    // Already carries the label of the place that failed, so the catcher only adds the template's
    // name in front of it.
    QString message;
};

// NoError and any code not listed here fall through to the generic message at the end.
QString jsonErrorText(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject: return u"花括号 { } 没有配对，或缺少逗号 ,"_s;
    case QJsonParseError::MissingNameSeparator: return u"属性名后缺少冒号 :"_s;
    case QJsonParseError::UnterminatedArray: return u"方括号 [ ] 没有配对，或缺少逗号 ,"_s;
    case QJsonParseError::MissingValueSeparator: return u"缺少逗号 ,"_s;
    case QJsonParseError::IllegalValue: return u"不认识的值（文字要用英文双引号 \" 括起来，真假写 true 或 false）"_s;
    case QJsonParseError::TerminationByNumber: return u"文件在数字处意外结束"_s;
    case QJsonParseError::IllegalNumber: return u"数字写法有误"_s;
    case QJsonParseError::IllegalEscapeSequence: return u"反斜杠 \\ 后的字符有误（路径请用 / 分隔）"_s;
    case QJsonParseError::IllegalUTF8String: return u"文件不是 UTF-8 编码"_s;
    case QJsonParseError::UnterminatedString: return u"文字缺少结束的英文双引号 \""_s;
    case QJsonParseError::MissingObject: return u"模板应当以 { 开头、以 } 结尾"_s;
    case QJsonParseError::DeepNesting: return u"括号嵌套太深"_s;
    case QJsonParseError::DocumentTooLarge: return u"文件太大"_s;
    case QJsonParseError::GarbageAtEnd: return u"最后的 } 之后还有多余的内容"_s;
    case QJsonParseError::NoError: break;
    }
    return u"格式有误"_s;
}

// Line and column (1-based, counted in characters) of a byte offset.
QPair<int, int> lineAndColumn(const QByteArray& source, qsizetype offset)
{
    // Clamping keeps left() inside the buffer whatever offset the parser reports.
    offset = std::clamp<qsizetype>(offset, 0, source.size());
    const QByteArray before = source.left(offset);
    const int line = int(before.count('\n')) + 1;
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const int column = int(QString::fromUtf8(before.mid(lineStart)).size()) + 1;
    return {line, column};
}

// Reads the members of one JSON object, refusing names it does not know, so that a
// misspelt property is reported instead of silently ignored.
class Reader {
public:
    // Checking in the constructor means an unknown key throws before any value is read, so a typo
    // is never silently dropped; the first unknown key met in the object's iteration order is the
    // one reported.
    Reader(const QJsonObject& o, QString where, QStringList known)
        : m_o(o), m_where(std::move(where))
    {
        for (auto it = m_o.begin(); it != m_o.end(); ++it) {
            if (!known.contains(it.key()))
                throw TemplateFault{m_where + u"：不认识的属性“"_s + it.key() + u"”"_s};
        }
    }

    bool has(const QString& key) const { return m_o.contains(key); }

    // An absent key returns def without checking it against min. A present value must be a finite
    // JSON number no smaller than min; a quoted "5" is refused.
    double number(const QString& key, double def, double min = 0) const
    {
        if (!m_o.contains(key))
            return def;
        const QJsonValue v = m_o.value(key);
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是一个数字"_s};
        if (v.toDouble() < min)
            throw TemplateFault{m_where + u"：“"_s + key + u"”不能小于 "_s + QString::number(min)};
        return v.toDouble();
    }
    // The value goes through number(), so an absent key still gives def. Fractions and anything
    // above 1000 are refused with the same message, e.g. columns 2.5 or 5000.
    int integer(const QString& key, int def, int min) const
    {
        const double d = number(key, def, min);
        if (d != std::floor(d) || d > 1000)
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是一个整数"_s};
        return int(d);
    }
    bool boolean(const QString& key, bool def) const
    {
        if (!m_o.contains(key))
            return def;
        const QJsonValue v = m_o.value(key);
        if (!v.isBool())
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是 true 或 false"_s};
        return v.toBool();
    }
    // An unquoted number is printed with up to 15 significant digits, so 12 reads as "12" and 0.1
    // as "0.1". A barcode's content typed without quotes therefore still loads.
    QString text(const QString& key, const QString& def = {}) const
    {
        if (!m_o.contains(key))
            return def;
        const QJsonValue v = m_o.value(key);
        if (v.isDouble())   // a number typed without quotes is taken as its text
            return QString::number(v.toDouble(), 'g', 15);
        if (!v.isString())
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是用双引号括起来的文字"_s};
        return v.toString();
    }
    // Matching ignores case and the first match in the list wins. The value is read through
    // text(), so a number is compared as its printed form. On failure every allowed name is
    // listed, in list order.
    template <class E>
    E choice(const QString& key, E def, const QList<QPair<QString, E>>& choices) const
    {
        if (!m_o.contains(key))
            return def;
        const QString t = text(key);
        QStringList names;
        for (const auto& [name, value] : choices) {
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return value;
            names << name;
        }
        throw TemplateFault{m_where + u"：“"_s + key + u"”只能是 "_s + names.join(u"、"_s) + u"，不能是“"_s + t
                            + u"”"_s};
    }
    // Presence is not checked here: a missing key gives an undefined value, which fails the type
    // test, so callers test has() first when the member is optional.
    QJsonObject object(const QString& key) const
    {
        const QJsonValue v = m_o.value(key);
        if (!v.isObject())
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是用 { } 括起来的一组属性"_s};
        return v.toObject();
    }
    QJsonArray array(const QString& key) const
    {
        const QJsonValue v = m_o.value(key);
        if (!v.isArray())
            throw TemplateFault{m_where + u"：“"_s + key + u"”应当是用 [ ] 括起来的列表"_s};
        return v.toArray();
    }
    const QString& where() const { return m_where; }

private:
    QJsonObject m_o;
    QString m_where;
};

// When own is given, it records as FontFamily/FontSize/FontBold/FontItalic bits which properties
// this object states itself; every other property is taken from base. Items name the family
// "font", while the root font object calls it "name", hence familyKey. A size must be at least 1.
ReportFontSpec readFont(const Reader& r, const ReportFontSpec& base, const QString& familyKey, int* own = nullptr)
{
    if (own) {
        *own = (r.has(familyKey) ? FontFamily : 0) | (r.has(u"size"_s) ? FontSize : 0)
             | (r.has(u"bold"_s) ? FontBold : 0) | (r.has(u"italic"_s) ? FontItalic : 0);
    }
    ReportFontSpec f = base;
    f.family = r.text(familyKey, base.family);
    f.size = r.number(u"size"_s, base.size, 1);
    f.bold = r.boolean(u"bold"_s, base.bold);
    f.italic = r.boolean(u"italic"_s, base.italic);
    return f;
}

ReportPage readPage(const QJsonObject& o)
{
    const Reader r(o, u"页面（page）"_s,
                   {u"paper"_s, u"landscape"_s, u"width"_s, u"height"_s, u"margins"_s, u"columns"_s, u"columnGap"_s});
    // With no paper given, the default is A4 portrait in millimetres, before any landscape swap.
    ReportPage p;
    QList<QPair<QString, QString>> paperNames;
    for (const auto& [name, size] : reportPapers())
        paperNames.append({name, name});
    QSizeF size(210, 297);
    if (r.has(u"paper"_s)) {
        // Because choice returns the value stored in the list, "a5" comes back as "A5", and the
        // exact == in the next loop finds its size.
        p.paper = r.choice(u"paper"_s, QString(), paperNames);
        for (const auto& [name, paperSize] : reportPapers()) {
            if (name == p.paper)
                size = paperSize;
        }
        // A paper already fixes the size, so an explicit width or height alongside it is refused
        // rather than silently overriding it.
        if (r.has(u"width"_s) || r.has(u"height"_s))
            throw TemplateFault{r.where() + u"：写了纸张（paper）就不要再写宽度和高度"_s};
    }
    p.landscape = r.boolean(u"landscape"_s, false);
    // The swap happens before width and height are read, so "landscape": true alone yields
    // 297×210, and an explicit width still wins.
    if (p.landscape)
        size.transpose();
    // The width must be at least 10, but the height only has to be at least 0.
    p.width = r.number(u"width"_s, size.width(), 10);
    p.height = r.number(u"height"_s, size.height(), 0);
    // Accepts one non-negative number for all four edges, or exactly four in left, top, right,
    // bottom order. A negative single number, any other count or a string throws; when absent, the
    // margins keep ReportPage's own default.
    if (r.has(u"margins"_s)) {
        const QJsonValue m = o.value(u"margins"_s);
        if (m.isDouble() && m.toDouble() >= 0) {
            const double v = m.toDouble();
            p.margins = QMarginsF(v, v, v, v);
        } else if (m.isArray() && m.toArray().size() == 4) {
            double v[4];
            for (int i = 0; i < 4; ++i) {
                const QJsonValue e = m.toArray().at(i);
                if (!e.isDouble() || e.toDouble() < 0)
                    throw TemplateFault{r.where() + u"：页边距（margins）应当是不小于 0 的数字"_s};
                v[i] = e.toDouble();
            }
            p.margins = QMarginsF(v[0], v[1], v[2], v[3]);
        } else {
            throw TemplateFault{r.where()
                                + u"：页边距（margins）写一个数字，或按 左、上、右、下 写四个数字，如 [10, 10, 10, 10]"_s};
        }
    }
    p.columns = r.integer(u"columns"_s, 1, 1);
    p.columnGap = r.number(u"columnGap"_s, 0);
    // These checks run only after every field has been read, so the reported fault is the first of
    // them to fail in this order. The height check is skipped when isRoll() holds.
    if (p.contentWidth() <= 0)
        throw TemplateFault{r.where() + u"：左右页边距之和超过了纸张宽度"_s};
    if (!p.isRoll() && p.height - p.margins.top() - p.margins.bottom() <= 0)
        throw TemplateFault{r.where() + u"：上下页边距之和超过了纸张高度"_s};
    if (p.columnWidth() <= 0)
        throw TemplateFault{r.where() + u"：分栏（columns）太多，每栏已没有宽度"_s};
    return p;
}

ReportItem readItem(const QJsonValue& value, const ReportFontSpec& font, const QString& where)
{
    if (!value.isObject())
        throw TemplateFault{where + u"：应当是用 { } 括起来的一组属性"_s};
    const QJsonObject o = value.toObject();
    // Checked before any Reader is built, so a missing type gets a message that lists the allowed
    // types instead of a generic one.
    if (!o.contains(u"type"_s))
        throw TemplateFault{where + u"：缺少类型（type），可写 text、line、rect、picture 或 barcode"_s};
    // The type alone goes through a one-member Reader so that choice's case-insensitive match and
    // error message apply. The item's list of known names depends on the type, so the full Reader
    // can only be built afterwards.
    const Reader kindReader(QJsonObject{{u"type"_s, o.value(u"type"_s)}}, where, {u"type"_s});
    ReportItem it;
    it.where = where;
    it.kind = kindReader.choice(u"type"_s, ReportItemKind::Text,
                                QList<QPair<QString, ReportItemKind>>{{u"text"_s, ReportItemKind::Text},
                                                                      {u"line"_s, ReportItemKind::Line},
                                                                      {u"rect"_s, ReportItemKind::Frame},
                                                                      {u"picture"_s, ReportItemKind::Picture},
                                                                      {u"barcode"_s, ReportItemKind::Barcode}});
    // Each kind adds only its own names, so e.g. "align" on a line item is refused as an unknown
    // property.
    QStringList known{u"type"_s, u"x"_s, u"y"_s, u"w"_s, u"h"_s};
    switch (it.kind) {
    case ReportItemKind::Text:
        known << u"text"_s << u"font"_s << u"size"_s << u"bold"_s << u"italic"_s << u"align"_s << u"valign"_s
              << u"wrap"_s << u"border"_s << u"lineWidth"_s;
        break;
    case ReportItemKind::Line:
    case ReportItemKind::Frame:
        known << u"lineWidth"_s << u"style"_s;
        break;
    case ReportItemKind::Picture:
        known << u"file"_s << u"keepAspect"_s;
        break;
    case ReportItemKind::Barcode:
        known << u"text"_s << u"symbology"_s << u"showText"_s << u"font"_s << u"size"_s;
        break;
    }
    const Reader r(o, where, known);
    it.x = r.number(u"x"_s, 0);
    it.y = r.number(u"y"_s, 0);
    it.w = r.number(u"w"_s, 0);
    it.h = r.number(u"h"_s, 0);
    // Read for every kind, with a default of 0.2 and a minimum of 0.05. Only kinds whose known
    // list includes lineWidth can change it; the others keep 0.2.
    it.penWidth = r.number(u"lineWidth"_s, 0.2, 0.05);
    // A line needs only one positive extent (a horizontal line has h 0); every other kind needs a
    // box with both sides positive.
    const bool needsBox = it.kind != ReportItemKind::Line;
    if (needsBox && (it.w <= 0 || it.h <= 0))
        throw TemplateFault{where + u"：宽度（w）和高度（h）都要大于 0"_s};
    if (it.kind == ReportItemKind::Line && it.w <= 0 && it.h <= 0)
        throw TemplateFault{where + u"：线条的宽度（w）或高度（h）要大于 0"_s};

    switch (it.kind) {
    case ReportItemKind::Text:
        it.text = r.text(u"text"_s);
        // The base is the root font read so far, which is why readTemplate reads "font" before the
        // bands.
        it.font = readFont(r, font, u"font"_s, &it.ownFont);
        it.align = r.choice(u"align"_s, ReportAlign::Left,
                            QList<QPair<QString, ReportAlign>>{{u"left"_s, ReportAlign::Left},
                                                               {u"center"_s, ReportAlign::Center},
                                                               {u"right"_s, ReportAlign::Right}});
        it.valign = r.choice(u"valign"_s, ReportVAlign::Top,
                             QList<QPair<QString, ReportVAlign>>{{u"top"_s, ReportVAlign::Top},
                                                                 {u"middle"_s, ReportVAlign::Middle},
                                                                 {u"bottom"_s, ReportVAlign::Bottom}});
        it.wrap = r.boolean(u"wrap"_s, false);
        it.border = r.boolean(u"border"_s, false);
        break;
    case ReportItemKind::Line:
    case ReportItemKind::Frame:
        it.penStyle = r.choice(u"style"_s, ReportPenStyle::Solid,
                               QList<QPair<QString, ReportPenStyle>>{{u"solid"_s, ReportPenStyle::Solid},
                                                                    {u"dash"_s, ReportPenStyle::Dash},
                                                                    {u"dot"_s, ReportPenStyle::Dot}});
        break;
    case ReportItemKind::Picture:
        // A picture keeps its file name in the text field, so the same field check below applies
        // to it.
        it.text = r.text(u"file"_s);
        if (it.text.trimmed().isEmpty())
            throw TemplateFault{where + u"：图片要写文件名（file）"_s};
        it.keepAspect = r.boolean(u"keepAspect"_s, true);
        break;
    case ReportItemKind::Barcode:
        it.text = r.text(u"text"_s);
        it.symbology = r.choice(u"symbology"_s, BarcodeSymbology::Code128,
                                QList<QPair<QString, BarcodeSymbology>>{{u"code128"_s, BarcodeSymbology::Code128},
                                                                        {u"ean13"_s, BarcodeSymbology::Ean13},
                                                                        {u"code39"_s, BarcodeSymbology::Code39},
                                                                        {u"qrcode"_s, BarcodeSymbology::QrCode}});
        it.showText = r.boolean(u"showText"_s, true);
        it.font = readFont(r, font, u"font"_s, &it.ownFont);
        break;
    }
    // Checks the [field] syntax at load so that a broken field is reported with the item's place;
    // the split parts themselves are discarded. Empty text passes.
    if (it.kind == ReportItemKind::Text || it.kind == ReportItemKind::Barcode
        || it.kind == ReportItemKind::Picture) {
        QString err;
        if (!splitReportText(it.text, &err))
            throw TemplateFault{where + u"："_s + err};
    }
    return it;
}

const QList<QPair<QString, BandKind>>& bandNames()
{
    // Reading (through choice) and writing (through bandKindName) share this one list, so a band's
    // JSON name is the same in both directions.
    static const QList<QPair<QString, BandKind>> names{{u"title"_s, BandKind::Title},
                                                        {u"pageHeader"_s, BandKind::PageHeader},
                                                        {u"data"_s, BandKind::Data},
                                                        {u"summary"_s, BandKind::Summary},
                                                        {u"pageFooter"_s, BandKind::PageFooter}};
    return names;
}

// The names of the root's "variables" object in the order the text gives them, which
// QJsonObject forgets. The text has already been read as JSON, so only strings and
// nesting need following here.
QStringList variableOrder(const QByteArray& source)
{
    // A lightweight scanner over text already known to be valid JSON. It tracks only open
    // containers, string boundaries and the previous token, which is enough to tell keys from
    // values and to know the current depth.
    QStringList names;
    QByteArray stack;          // '{' or '[' for each open container
    char previous = 0;         // the last structural character, 's' after a string
    QString rootKey;
    bool inVariables = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char c = source.at(i);
        if (c == '"') {
            // Skips to the closing quote, stepping two bytes past each backslash so that an
            // escaped \" does not end the string.
            qsizetype j = i + 1;
            while (j < source.size() && source.at(j) != '"')
                j += source.at(j) == '\\' ? 2 : 1;
            // A string is a key only directly inside an object and after { or ,; value strings
            // come after ':' and array elements come after [ or ,.
            const bool isKey = !stack.isEmpty() && stack.back() == '{' && (previous == '{' || previous == ',');
            if (isKey) {
                // Wrapping the raw key in [ ] and parsing it resolves escapes exactly as the main
                // parse did, so the names match QJsonObject's keys.
                const QString key = QJsonDocument::fromJson('[' + source.mid(i, j - i + 1) + ']').array().at(0).toString();
                // At depth 1 the key is a root member; at depth 2 inside variables it is a
                // variable name. Deeper keys are ignored.
                if (stack.size() == 1)
                    rootKey = key;
                else if (inVariables && stack.size() == 2)
                    names << key;
            }
            previous = 's';
            i = j;
        } else if (c == '{' || c == '[') {
            // Variables begin only where an object opens as the value of the root key "variables".
            // For {"variables": {"b": "1", "a": "2"}} this yields ["b", "a"], the written order.
            if (c == '{' && stack.size() == 1 && previous == ':' && rootKey == u"variables"_s)
                inVariables = true;
            stack.append(c);
            previous = c;
        } else if (c == '}' || c == ']') {
            stack.chop(1);
            // Closing back to the root's level or above ends the variables object.
            if (stack.size() <= 1)
                inVariables = false;
            previous = c;
        } else if (c == ',' || c == ':') {
            previous = c;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            // Any other non-blank byte (digits, true, null) counts as a value token, so a string
            // right after it is not taken for a key.
            previous = 'v';
        }
    }
    // A key written twice keeps the position of its first appearance.
    names.removeDuplicates();
    return names;
}

ReportTemplate readTemplate(const QJsonObject& root, const QStringList& variableNames)
{
    const Reader r(root, u"模板"_s, {u"title"_s, u"page"_s, u"font"_s, u"variables"_s, u"bands"_s});
    ReportTemplate t;
    t.title = r.text(u"title"_s);
    // The page is read before the bands so that band heights are checked against this page's
    // margins rather than the default page's.
    if (r.has(u"page"_s))
        t.page = readPage(r.object(u"page"_s));
    if (r.has(u"font"_s)) {
        const Reader f(r.object(u"font"_s), u"字体（font）"_s, {u"name"_s, u"size"_s, u"bold"_s, u"italic"_s});
        // The root font starts from ReportFontSpec's defaults and records no own bits, since there
        // is nothing above it to inherit from.
        t.font = readFont(f, ReportFontSpec{}, u"name"_s);
    }
    if (r.has(u"variables"_s)) {
        const QJsonObject vars = r.object(u"variables"_s);
        // The names as written come first, then any key the byte scan did not find, so each member
        // of vars is handled exactly once.
        QStringList order = variableNames;
        for (auto it = vars.begin(); it != vars.end(); ++it) {
            if (!order.contains(it.key()))
                order << it.key();
        }
        for (const QString& name : std::as_const(order)) {
            const auto it = vars.find(name);
            if (it == vars.end())
                continue;
            const QJsonValue v = it.value();
            // A number is accepted and kept as text with up to 15 significant digits, e.g. 3
            // becomes "3"; true, null, arrays and objects are refused.
            if (!v.isString() && !v.isDouble())
                throw TemplateFault{u"变量（variables）：“"_s + it.key() + u"”的默认值应当是用双引号括起来的文字"_s};
            // [ ] and : delimit fields and formats in splitReportText, so a name containing them
            // could not be written inside a field.
            if (it.key().trimmed().isEmpty() || it.key().contains(u'[') || it.key().contains(u']')
                || it.key().contains(u':'))
                throw TemplateFault{u"变量（variables）：变量名“"_s + it.key() + u"”不能为空，也不能含有 [ ] :"_s};
            t.variables.append({it.key(), v.isString() ? v.toString() : QString::number(v.toDouble(), 'g', 15)});
        }
    }
    if (!r.has(u"bands"_s))
        throw TemplateFault{u"模板缺少区段列表（bands）"_s};
    const QJsonArray bands = r.array(u"bands"_s);
    QSet<BandKind> seen;
    for (int b = 0; b < bands.size(); ++b) {
        const QString where = u"第%1个区段"_s.arg(b + 1);
        if (!bands.at(b).isObject())
            throw TemplateFault{where + u"：应当是用 { } 括起来的一组属性"_s};
        const Reader br(bands.at(b).toObject(), where, {u"type"_s, u"height"_s, u"items"_s});
        if (!br.has(u"type"_s))
            throw TemplateFault{where + u"：缺少类型（type），可写 title、pageHeader、data、summary 或 pageFooter"_s};
        ReportBand band;
        band.kind = br.choice(u"type"_s, BandKind::Data, bandNames());
        const QString bandWhere = where + u"（"_s + bandKindName(band.kind) + u"）"_s;
        // Each band kind may appear at most once, which is why band() can return the first match.
        if (seen.contains(band.kind))
            throw TemplateFault{bandWhere + u"：同一类区段只能有一个"_s};
        seen.insert(band.kind);
        // The default is 0 and is refused just below, so in effect every band must give its
        // height.
        band.height = br.number(u"height"_s, 0);
        if (band.height <= 0)
            throw TemplateFault{bandWhere + u"：高度（height）要大于 0"_s};
        // Each band alone must fit the printable height when isRoll() is false; when it is true,
        // this check is skipped.
        if (!t.page.isRoll()) {
            const double room = t.page.height - t.page.margins.top() - t.page.margins.bottom();
            if (band.height > room)
                throw TemplateFault{bandWhere + u"：高度超过了一页能放下的高度"_s};
        }
        if (br.has(u"items"_s)) {
            const QJsonArray items = br.array(u"items"_s);
            for (int i = 0; i < items.size(); ++i)
                band.items.append(readItem(items.at(i), t.font, bandWhere + u"的第%1个项目"_s.arg(i + 1)));
        }
        t.bands.append(band);
    }
    // The page header, page footer and data band must fit together; title and summary are not
    // counted here. With a 297 mm page and 10 mm top and bottom margins, the room is 277 mm, so a
    // 20 mm header, a 15 mm footer and a 250 mm data band (285 mm) are refused.
    if (!t.page.isRoll()) {
        double fixed = 0;
        for (const ReportBand& band : t.bands) {
            if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)
                fixed += band.height;
        }
        const ReportBand* data = t.band(BandKind::Data);
        const double room = t.page.height - t.page.margins.top() - t.page.margins.bottom();
        if (data && fixed + data->height > room)
            throw TemplateFault{u"页眉、页脚和数据区段合起来超过了一页的高度"_s};
    }
    return t;
}

} // namespace

const ReportBand* ReportTemplate::band(BandKind kind) const
{
    // Returns a pointer into bands, which stays valid only while bands is not changed. Null when
    // no band has that kind.
    for (const ReportBand& b : bands) {
        if (b.kind == kind)
            return &b;
    }
    return nullptr;
}

std::optional<QString> ReportTemplate::variable(const QString& name) const
{
    // Names match case-insensitively, and the first match wins. nullopt means the template has no
    // such variable, which is not the same as a variable whose default is empty.
    for (const auto& [n, v] : variables) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return std::nullopt;
}

QString bandKindName(BandKind kind)
{
    // Gives an empty string for a kind missing from bandNames().
    for (const auto& [name, k] : bandNames()) {
        if (k == kind)
            return name;
    }
    return {};
}

QStringList reportBuiltInNames()
{
    return {u"PAGE#"_s, u"TOTALPAGES"_s, u"LINE#"_s, u"COUNT"_s, u"DATE"_s, u"TIME"_s};
}

std::optional<ReportTemplate> parseReportTemplate(const QByteArray& source, const QString& origin,
                                                  QString* error)
{
    // The origin (e.g. a file name) is put into every message; when it is empty, a generic label
    // is used instead.
    const QString prefix = origin.isEmpty() ? u"报表模板"_s : u"报表模板 "_s + origin;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(source, &pe);
    if (pe.error != QJsonParseError::NoError) {
        // Gives messages such as "报表模板 x.json 第 3 行第 5 列：缺少逗号 ,".
        const auto [line, column] = lineAndColumn(source, pe.offset);
        if (error)
            *error = prefix + u" 第 %1 行第 %2 列："_s.arg(line).arg(column) + jsonErrorText(pe.error);
        return std::nullopt;
    }
    // Covers text that is valid JSON but has an array or a scalar at the root.
    if (!doc.isObject()) {
        if (error)
            *error = prefix + u"："_s + jsonErrorText(QJsonParseError::MissingObject);
        return std::nullopt;
    }
    // Any TemplateFault thrown while reading ends up here. When error is null, the caller gets
    // only nullopt.
    try {
        return readTemplate(doc.object(), variableOrder(source));
    } catch (const TemplateFault& f) {
        if (error)
            *error = prefix + u"，"_s + f.message;
        return std::nullopt;
    }
}

std::optional<QList<ReportTextPart>> splitReportText(const QString& text, QString* error)
{
    // A format is 0 or 0 followed by a point and one or more zeros: "0", "0.0" and "0.00" pass,
    // while "0." and "#.00" fail.
    static const QRegularExpression numberFormat(u"^0(\\.0+)?$"_s);
    QList<ReportTextPart> parts;
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            parts.append({false, literal, {}});
        literal.clear();
    };
    // "[[" yields a literal "[", while a lone "]" outside a field stays literal text. For "合计
    // [total:0.00] 元", the parts are the literal "合计 ", the field total with format "0.00", and
    // the literal " 元".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'[') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'[') {
            literal += u'[';
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0) {
            if (error)
                *error = u"文字“"_s + text + u"”中的 [ 没有对应的 ]（要印出 [ 请写 [[）"_s;
            return std::nullopt;
        }
        QString inner = text.mid(i + 1, close - i - 1);
        QString format;
        // The last colon separates the format, so in "[a:b:0]" the name is "a:b" and the format is
        // "0". In "[x:]" the empty format fails the pattern.
        const qsizetype colon = inner.lastIndexOf(u':');
        if (colon >= 0) {
            format = inner.mid(colon + 1).trimmed();
            inner = inner.left(colon);
            if (!numberFormat.match(format).hasMatch()) {
                if (error)
                    *error = u"格式“"_s + format + u"”不对，只能写 0、0.0、0.00 这样的小数位数"_s;
                return std::nullopt;
            }
        }
        // Spaces around the name are dropped, so "[ ]" and "[:0]" are both reported as empty
        // fields.
        inner = inner.trimmed();
        if (inner.isEmpty()) {
            if (error)
                *error = u"文字“"_s + text + u"”中有空的 [ ]"_s;
            return std::nullopt;
        }
        // The pending literal is flushed first so that the parts keep the order of the text.
        flush();
        parts.append({true, inner, format});
        i = close;
    }
    flush();
    return parts;
}

// ---------------------------------------------------------------- writing

namespace {

QString number(double v)
{
    // Writes the shortest text that reads back to the same double, e.g. 0.2 as "0.2" and 10 as
    // "10", with no trailing zeros.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString quoted(const QString& text)
{
    QString out = u"\""_s;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += u"\\\""_s; break;
        case u'\\': out += u"\\\\"_s; break;
        case u'\n': out += u"\\n"_s; break;
        case u'\r': out += u"\\r"_s; break;
        case u'\t': out += u"\\t"_s; break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

// "key": value pairs of one line, joined as the shipped files write them.
class Members {
public:
    // The value must already be JSON text; text(), num() and flag() format it first.
    void add(const QString& key, const QString& value) { m_parts << quoted(key) + u": "_s + value; }
    void text(const QString& key, const QString& value) { add(key, quoted(value)); }
    void num(const QString& key, double value) { add(key, number(value)); }
    void flag(const QString& key, bool value) { add(key, value ? u"true"_s : u"false"_s); }
    bool isEmpty() const { return m_parts.isEmpty(); }
    QString object() const { return u'{' + m_parts.join(u", "_s) + u'}'; }
    // Gives the members without braces, so a band's head can have its items array appended inside
    // the same object.
    QString joined() const { return m_parts.join(u", "_s); }

private:
    QStringList m_parts;
};

template <class E>
QString nameOf(E value, std::initializer_list<std::pair<E, const char16_t*>> names)
{
    for (const auto& [v, n] : names) {
        if (v == value)
            return QString::fromUtf16(n);
    }
    return {};
}

QString itemLine(const ReportItem& it)
{
    // Type, x, y, w and h are always written; the other members are written only when they differ
    // from a default-constructed ReportItem, which keeps each item to a single short line.
    Members m;
    m.text(u"type"_s, nameOf(it.kind, {std::pair{ReportItemKind::Text, u"text"}, {ReportItemKind::Line, u"line"},
                                       {ReportItemKind::Frame, u"rect"}, {ReportItemKind::Picture, u"picture"},
                                       {ReportItemKind::Barcode, u"barcode"}}));
    m.num(u"x"_s, it.x);
    m.num(u"y"_s, it.y);
    m.num(u"w"_s, it.w);
    m.num(u"h"_s, it.h);
    const ReportItem def;
    // Only the properties the item set itself are written, so inherited ones are inherited again
    // after a reread. Barcodes pass false because the barcode reader refuses bold and italic as
    // unknown.
    const auto font = [&](bool boldItalic) {
        if (it.ownFont & FontFamily)
            m.text(u"font"_s, it.font.family);
        if (it.ownFont & FontSize)
            m.num(u"size"_s, it.font.size);
        if (boldItalic && (it.ownFont & FontBold))
            m.flag(u"bold"_s, it.font.bold);
        if (boldItalic && (it.ownFont & FontItalic))
            m.flag(u"italic"_s, it.font.italic);
    };
    switch (it.kind) {
    case ReportItemKind::Text:
        if (!it.text.isEmpty())
            m.text(u"text"_s, it.text);
        font(true);
        if (it.align != def.align)
            m.text(u"align"_s, nameOf(it.align, {std::pair{ReportAlign::Left, u"left"}, {ReportAlign::Center, u"center"},
                                                 {ReportAlign::Right, u"right"}}));
        if (it.valign != def.valign)
            m.text(u"valign"_s, nameOf(it.valign, {std::pair{ReportVAlign::Top, u"top"},
                                                   {ReportVAlign::Middle, u"middle"},
                                                   {ReportVAlign::Bottom, u"bottom"}}));
        if (it.wrap)
            m.flag(u"wrap"_s, true);
        if (it.border)
            m.flag(u"border"_s, true);
        if (it.penWidth != def.penWidth)
            m.num(u"lineWidth"_s, it.penWidth);
        break;
    case ReportItemKind::Line:
    case ReportItemKind::Frame:
        if (it.penWidth != def.penWidth)
            m.num(u"lineWidth"_s, it.penWidth);
        if (it.penStyle != def.penStyle)
            m.text(u"style"_s, nameOf(it.penStyle, {std::pair{ReportPenStyle::Solid, u"solid"},
                                                    {ReportPenStyle::Dash, u"dash"}, {ReportPenStyle::Dot, u"dot"}}));
        break;
    case ReportItemKind::Picture:
        // Always written, since readItem refuses a picture that has no file name.
        m.text(u"file"_s, it.text);
        if (!it.keepAspect)
            m.flag(u"keepAspect"_s, false);
        break;
    case ReportItemKind::Barcode:
        if (!it.text.isEmpty())
            m.text(u"text"_s, it.text);
        if (it.symbology != def.symbology)
            m.text(u"symbology"_s, nameOf(it.symbology, {std::pair{BarcodeSymbology::Code128, u"code128"},
                                                         {BarcodeSymbology::Ean13, u"ean13"},
                                                         {BarcodeSymbology::Code39, u"code39"},
                                                         {BarcodeSymbology::QrCode, u"qrcode"}}));
        if (!it.showText)
            m.flag(u"showText"_s, false);
        font(false);
        break;
    }
    return m.object();
}

QString pageObject(const ReportPage& p)
{
    Members m;
    // The default page here matches readPage's A4 portrait, so the sizes are compared on the same
    // basis.
    QSizeF size(210, 297);
    if (!p.paper.isEmpty())
        m.text(u"paper"_s, p.paper);
    if (p.landscape) {
        m.flag(u"landscape"_s, true);
        size.transpose();
    }
    // Width and height are written only when there is no named paper, since readPage refuses a
    // paper together with a width or height.
    if (p.paper.isEmpty()) {
        if (p.width != size.width())
            m.num(u"width"_s, p.width);
        if (p.height != size.height())
            m.num(u"height"_s, p.height);
    }
    const QMarginsF& g = p.margins;
    // Four equal margins are written as one number and left out entirely when they are 10; unequal
    // ones are written as [left, top, right, bottom], the order readPage expects.
    if (g.left() == g.top() && g.top() == g.right() && g.right() == g.bottom()) {
        if (g.left() != 10)
            m.num(u"margins"_s, g.left());
    } else {
        m.add(u"margins"_s, u"[%1, %2, %3, %4]"_s.arg(number(g.left()), number(g.top()), number(g.right()),
                                                      number(g.bottom())));
    }
    if (p.columns != 1)
        m.num(u"columns"_s, p.columns);
    if (p.columnGap != 0)
        m.num(u"columnGap"_s, p.columnGap);
    // An empty result makes the caller leave "page" out of the file altogether.
    return m.isEmpty() ? QString() : m.object();
}

} // namespace

// Lays the file out by hand: two-space indented root members, one line per variable and per band,
// and one line per item at six spaces. Variables are written in list order, so the written order
// recovered by variableOrder survives a save.
QByteArray writeReportTemplate(const ReportTemplate& t)
{
    QStringList top;
    if (!t.title.isEmpty())
        top << u"  \"title\": "_s + quoted(t.title);
    const QString page = pageObject(t.page);
    if (!page.isEmpty())
        top << u"  \"page\": "_s + page;
    Members font;
    const ReportFontSpec def;
    if (!t.font.family.isEmpty())
        font.text(u"name"_s, t.font.family);
    // Name, bold and italic are written only when set, and size only when it differs from
    // ReportFontSpec's default; the font object is left out when nothing is written.
    if (t.font.size != def.size)
        font.num(u"size"_s, t.font.size);
    if (t.font.bold)
        font.flag(u"bold"_s, true);
    if (t.font.italic)
        font.flag(u"italic"_s, true);
    if (!font.isEmpty())
        top << u"  \"font\": "_s + font.object();
    if (!t.variables.isEmpty()) {
        QStringList vars;
        for (const auto& [name, value] : t.variables)
            vars << u"    "_s + quoted(name) + u": "_s + quoted(value);
        top << u"  \"variables\": {\n"_s + vars.join(u",\n"_s) + u"\n  }"_s;
    }
    QStringList bands;
    for (const ReportBand& band : t.bands) {
        Members head;
        head.text(u"type"_s, bandKindName(band.kind));
        head.num(u"height"_s, band.height);
        if (band.items.isEmpty()) {
            // A band with no items becomes a one-line object holding just its type and height.
            bands << u"    "_s + head.object();
            continue;
        }
        QStringList items;
        for (const ReportItem& item : band.items)
            items << u"      "_s + itemLine(item);
        bands << u"    {"_s + head.joined() + u", \"items\": [\n"_s + items.join(u",\n"_s) + u"\n    ]}"_s;
    }
    // "bands" is written even when empty, because readTemplate refuses a template without it.
    top << (bands.isEmpty() ? u"  \"bands\": []"_s : u"  \"bands\": [\n"_s + bands.join(u",\n"_s) + u"\n  ]"_s);
    return (u"{\n"_s + top.join(u",\n"_s) + u"\n}\n"_s).toUtf8();
}

QList<QPair<QString, QSizeF>> reportPapers()
{
    // Sizes in millimetres, portrait. readPage matches paper names against this list and takes the
    // size from it.
    return {{u"A4"_s, {210, 297}}, {u"A5"_s, {148, 210}}, {u"A3"_s, {297, 420}}, {u"B5"_s, {176, 250}}};
}

bool ReportItem::operator==(const ReportItem& o) const
{
    // ownFont is compared too, so two items that draw alike but differ in which font properties
    // they set themselves are not equal. The where label is not compared.
    return kind == o.kind && x == o.x && y == o.y && w == o.w && h == o.h && text == o.text && font == o.font
        && align == o.align && valign == o.valign && wrap == o.wrap && border == o.border && penWidth == o.penWidth
        && penStyle == o.penStyle && keepAspect == o.keepAspect && symbology == o.symbology
        && showText == o.showText && ownFont == o.ownFont;
}

void ReportTemplate::inheritFont()
{
    // Copies the root font into each text or barcode item's properties whose own bit is unset;
    // properties the item sets itself are left unchanged. Other kinds of item are skipped.
    for (ReportBand& band : bands) {
        for (ReportItem& item : band.items) {
            if (item.kind != ReportItemKind::Text && item.kind != ReportItemKind::Barcode)
                continue;
            if (!(item.ownFont & FontFamily))
                item.font.family = font.family;
            if (!(item.ownFont & FontSize))
                item.font.size = font.size;
            if (!(item.ownFont & FontBold))
                item.font.bold = font.bold;
            if (!(item.ownFont & FontItalic))
                item.font.italic = font.italic;
        }
    }
}

} // namespace qm
