/*
 * Holds the template under design and routes every edit through one undoable path. Each edit
 * method copies m_template, changes the copy, rounds its lengths to 0.01 mm and hands it to
 * change(). change() drops no-op edits and refuses a template that would not parse back after
 * being written. Otherwise it pushes a TemplateStep, and QUndoStack::push calls its redo(), which
 * is apply(). m_template therefore changes only inside apply(), and each change, undo or redo
 * emits changed(). pictureInDataFolder() stands apart: it brings a picture file under the data
 * folder and returns its relative name.
 */
#include "core/ui/designer/ReportDesignDocument.h"

#include "core/base/FileSave.h"
#include "core/base/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace qm {

// std::round rounds halves away from zero: 12.345 mm gives 1234.5, then 1235, then 12.35 mm.
double roundMm(double mm)
{
    return std::round(mm * 100) / 100;
}

// One change: the whole template before and after. Templates are a few kilobytes, so a
// step that keeps both is simpler and safer than undoing each kind of edit by hand.
class TemplateStep : public QUndoCommand {
public:
    TemplateStep(ReportDesignDocument* doc, ReportTemplate before, ReportTemplate after, const QString& what)
        : QUndoCommand(what), m_doc(doc), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    // Undo and redo go through apply(), not change(), so they neither validate again nor push new
    // steps.
    void undo() override { m_doc->apply(m_before); }
    void redo() override { m_doc->apply(m_after); }

private:
    ReportDesignDocument* m_doc;
    ReportTemplate m_before;
    ReportTemplate m_after;
};

// The stack is a child of the document, so Qt deletes it along with the document.
ReportDesignDocument::ReportDesignDocument(QObject* parent) : QObject(parent), m_undo(new QUndoStack(this)) {}

ReportDesignDocument::~ReportDesignDocument() = default;

// Clearing the stack first means no undo can return to the template that was open before.
void ReportDesignDocument::reset(const ReportTemplate& t)
{
    m_undo->clear();
    apply(t);
}

void ReportDesignDocument::apply(const ReportTemplate& t)
{
    m_template = t;
    Q_EMIT changed();
}

// An edit that leaves the template equal, such as a drag dropped back at its start, returns true
// and pushes no empty step.
bool ReportDesignDocument::change(const ReportTemplate& after, const QString& what)
{
    if (after == m_template)
        return true;
    QString fault;
    // The write-then-parse round trip is the only check. On failure refused() carries the parser's
    // message, and m_template stays as it was.
    if (!parseReportTemplate(writeReportTemplate(after), QString(), &fault)) {
        Q_EMIT refused(fault);
        return false;
    }
    // push() runs redo() at once, so m_template holds `after` and changed() has fired before this
    // returns.
    m_undo->push(new TemplateStep(this, m_template, after, what));
    return true;
}

namespace {
// Both indexes must fall inside the lists; every item edit returns early without a step when they
// do not.
bool validItem(const ReportTemplate& t, int band, int item)
{
    return band >= 0 && band < t.bands.size() && item >= 0 && item < t.bands.at(band).items.size();
}
} // namespace

// Negative positions clamp to 0 before rounding: x = -3.2 becomes 0, and y = 7.456 becomes 7.46.
void ReportDesignDocument::moveItem(int band, int item, double x, double y)
{
    if (!validItem(m_template, band, item))
        return;
    ReportTemplate t = m_template;
    ReportItem& it = t.bands[band].items[item];
    it.x = roundMm(std::max(0.0, x));
    it.y = roundMm(std::max(0.0, y));
    change(t, u"移动"_s);
}

// A box narrower than 0.5 mm in either direction is widened to 0.5 mm. A line may be 0 in one
// direction, but when both are 0 its width becomes 1 mm, so it never shrinks to a point.
void ReportDesignDocument::setItemRect(int band, int item, const QRectF& rect)
{
    if (!validItem(m_template, band, item))
        return;
    ReportTemplate t = m_template;
    ReportItem& it = t.bands[band].items[item];
    it.x = roundMm(std::max(0.0, rect.x()));
    it.y = roundMm(std::max(0.0, rect.y()));
    // A line keeps one of its lengths at 0; a box needs both.
    const double least = it.kind == ReportItemKind::Line ? 0.0 : 0.5;
    it.w = roundMm(std::max(least, rect.width()));
    it.h = roundMm(std::max(least, rect.height()));
    if (it.kind == ReportItemKind::Line && it.w <= 0 && it.h <= 0)
        it.w = 1;
    change(t, u"改变大小"_s);
}

// The replacement's lengths are rounded but not clamped, unlike moveItem and setItemRect.
void ReportDesignDocument::replaceItem(int band, int item, const ReportItem& changed, const QString& what)
{
    if (!validItem(m_template, band, item))
        return;
    ReportTemplate t = m_template;
    ReportItem it = changed;
    it.x = roundMm(it.x);
    it.y = roundMm(it.y);
    it.w = roundMm(it.w);
    it.h = roundMm(it.h);
    t.bands[band].items[item] = it;
    change(t, what);
}

// The item is appended and inheritFont() runs on the copy, all before the round-trip check, so one
// undo step covers the item, its font and any declared variable. The returned place is read from
// m_template after push() has applied the change. -1 means a bad band or a refused template.
int ReportDesignDocument::addItem(int band, ReportItem item, const QString& declare)
{
    if (band < 0 || band >= m_template.bands.size())
        return -1;
    ReportTemplate t = m_template;
    item.x = roundMm(item.x);
    item.y = roundMm(item.y);
    item.w = roundMm(item.w);
    item.h = roundMm(item.h);
    t.bands[band].items.append(item);
    t.inheritFont();
    if (!declare.isEmpty() && !t.variable(declare))
        t.variables.append({declare, QString()});
    if (!change(t, u"添加"_s))
        return -1;
    return int(m_template.bands.at(band).items.size()) - 1;
}

void ReportDesignDocument::removeItem(int band, int item)
{
    if (!validItem(m_template, band, item))
        return;
    ReportTemplate t = m_template;
    t.bands[band].items.removeAt(item);
    change(t, u"删除"_s);
}

// The copy is shifted 2 mm right and down, for example from (10, 5) to (12, 7). It is appended, so
// it paints on top of the original.
int ReportDesignDocument::copyItem(int band, int item)
{
    if (!validItem(m_template, band, item))
        return -1;
    ReportItem copy = m_template.bands.at(band).items.at(item);
    copy.x += 2;
    copy.y += 2;
    ReportTemplate t = m_template;
    t.bands[band].items.append(copy);
    if (!change(t, u"复制"_s))
        return -1;
    return int(t.bands.at(band).items.size()) - 1;
}

// The last item cannot go higher and is returned unchanged with no step. Otherwise the item swaps
// with the one after it and is painted later.
int ReportDesignDocument::raiseItem(int band, int item)
{
    if (!validItem(m_template, band, item))
        return item;
    if (item + 1 >= m_template.bands.at(band).items.size())
        return item;
    ReportTemplate t = m_template;
    t.bands[band].items.swapItemsAt(item, item + 1);
    change(t, u"上移一层"_s);
    return item + 1;
}

// Item 0 is already at the bottom of the painting order, so it comes back unchanged.
int ReportDesignDocument::lowerItem(int band, int item)
{
    if (!validItem(m_template, band, item) || item == 0)
        return item;
    ReportTemplate t = m_template;
    t.bands[band].items.swapItemsAt(item, item - 1);
    change(t, u"下移一层"_s);
    return item - 1;
}

// Heights below 1 mm become 1 mm. The design view's band-edge drag previews the same minimum.
void ReportDesignDocument::setBandHeight(int band, double height)
{
    if (band < 0 || band >= m_template.bands.size())
        return;
    ReportTemplate t = m_template;
    t.bands[band].height = roundMm(std::max(1.0, height));
    change(t, u"区段高度"_s);
}

// Kinds stay unique across bands: a kind held by any other band refuses without a step. A band
// given its own kind returns true without a step, by change()'s equality check.
bool ReportDesignDocument::setBandKind(int band, BandKind kind)
{
    if (band < 0 || band >= m_template.bands.size())
        return false;
    for (int i = 0; i < m_template.bands.size(); ++i) {
        if (i != band && m_template.bands.at(i).kind == kind)
            return false;
    }
    ReportTemplate t = m_template;
    t.bands[band].kind = kind;
    return change(t, u"区段类型"_s);
}

// An existing band of that kind is returned without a step. Otherwise the scan stops at the first
// band whose kind is not lower, and the new band is inserted there. The new place comes back, or
// -1 when the template is refused.
int ReportDesignDocument::ensureBand(BandKind kind, double height)
{
    for (int i = 0; i < m_template.bands.size(); ++i) {
        if (m_template.bands.at(i).kind == kind)
            return i;
    }
    ReportTemplate t = m_template;
    int at = 0;
    while (at < t.bands.size() && t.bands.at(at).kind < kind)
        ++at;
    ReportBand band;
    band.kind = kind;
    band.height = roundMm(height);
    t.bands.insert(at, band);
    return change(t, u"添加区段"_s) ? at : -1;
}

bool ReportDesignDocument::setPage(const ReportPage& page)
{
    ReportTemplate t = m_template;
    t.page = page;
    return change(t, u"页面设置"_s);
}

void ReportDesignDocument::declareVariable(const QString& name)
{
    if (m_template.variable(name))
        return;
    ReportTemplate t = m_template;
    t.variables.append({name, QString()});
    change(t, u"声明变量"_s);
}

// The stable sort orders band indexes by kind and keeps list order between equal kinds. Each band
// starts where the previous one ended: with a top margin of 10 and heights 20 and 30, the rects
// sit at y 10 and y 30. All start at the left margin.
QList<DesignBandPlace> ReportDesignDocument::bandPlaces() const
{
    const ReportPage& page = m_template.page;
    QList<int> order;
    for (int i = 0; i < m_template.bands.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_template.bands.at(a).kind < m_template.bands.at(b).kind;
    });
    QList<DesignBandPlace> out;
    double y = page.margins.top();
    for (int i : order) {
        const ReportBand& band = m_template.bands.at(i);
        const double width = band.kind == BandKind::Data ? page.columnWidth() : page.contentWidth();
        out.append({i, QRectF(page.margins.left(), y, width, band.height)});
        y += band.height;
    }
    return out;
}

// For a roll, the height is the margins plus every band's height: 5 + 5 + 20 + 30 gives 60 mm.
QSizeF ReportDesignDocument::pageSize() const
{
    const ReportPage& page = m_template.page;
    if (!page.isRoll())
        return {page.width, page.height};
    double height = page.margins.top() + page.margins.bottom();
    for (const ReportBand& band : m_template.bands)
        height += band.height;
    return {page.width, height};
}

// The item's band-relative position is shifted by its band's place on the page. The result is an
// empty rect for a bad index.
QRectF ReportDesignDocument::itemRect(int band, int item) const
{
    if (!validItem(m_template, band, item))
        return {};
    for (const DesignBandPlace& place : bandPlaces()) {
        if (place.band == band) {
            const ReportItem& it = m_template.bands.at(band).items.at(item);
            return {place.rect.x() + it.x, place.rect.y() + it.y, it.w, it.h};
        }
    }
    return {};
}

// relativeFilePath yields a "../" path for a file outside the data folder, and an absolute path
// when no relative one exists, such as on another drive. Either way the file gets copied. Names
// are tried as the original, then base(2).ext, base(3).ext and so on, so logo.png taken by
// different bytes leads to logo(2).png. A file with identical bytes is reused without writing
// anything.
std::optional<QString> pictureInDataFolder(const QString& path, QString* error)
{
    const QDir home(QDir(homeDir()).absolutePath());
    const QFileInfo source(path);
    const QString relative = home.relativeFilePath(source.absoluteFilePath());
    if (!relative.startsWith(u"../"_s) && !QDir::isAbsolutePath(relative))
        return relative;
    QFile in(source.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"无法读取图片 "_s + QDir::toNativeSeparators(path);
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    QString name = source.fileName();
    for (int n = 2;; ++n) {
        QFile existing(home.filePath(name));
        if (!existing.exists())
            break;
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return name;   // the same picture is there already
        name = source.completeBaseName() + u"(%1)"_s.arg(n)
             + (source.suffix().isEmpty() ? QString() : u'.' + source.suffix());
    }
    if (!saveFileWhole(home.filePath(name), bytes, error))
        return std::nullopt;
    return name;
}

} // namespace qm
