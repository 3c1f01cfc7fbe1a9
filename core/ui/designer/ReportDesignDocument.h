#pragma once

#include "core/platform/ReportTemplate.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>

class QUndoStack;

namespace qm {

// What the person has picked in the design view: an item, a band, or nothing.
struct DesignSelection {
    int band = -1;
    int item = -1;
    bool isItem() const { return band >= 0 && item >= 0; }
    bool isBand() const { return band >= 0 && item < 0; }
    bool operator==(const DesignSelection&) const = default;
};

// Where a band sits on the design page (mm from the paper's corner).
struct DesignBandPlace {
    int band = -1;       // index in the template's band list
    QRectF rect;
};

// The template being designed and every change made to it, each one a step that can be
// undone. Edits keep lengths to a hundredth of a millimetre, so the written text reads
// back as the same template.
class ReportDesignDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDesignDocument(QObject* parent = nullptr);
    ~ReportDesignDocument() override;

    const ReportTemplate& reportTemplate() const { return m_template; }
    // A template opened or read from the source: no step before it.
    void reset(const ReportTemplate& t);
    QUndoStack* undoStack() const { return m_undo; }

    // The one entry for every change: `what` names the step ("移动", "删除"...). A change
    // whose template would not read back (a band taller than the page, margins wider than
    // the paper...) is refused with the reader's message: false, and refused() says why.
    bool change(const ReportTemplate& after, const QString& what);

    // Items, by band and place in the band's list (the painting order).
    void moveItem(int band, int item, double x, double y);
    void setItemRect(int band, int item, const QRectF& rect);
    void replaceItem(int band, int item, const ReportItem& changed, const QString& what);
    // Adds at the end of the band (on top), with the template's font where the item has
    // none of its own; returns its place. `declare` names a variable the item uses that
    // is declared in the same step unless the template has it.
    int addItem(int band, ReportItem item, const QString& declare = {});
    void removeItem(int band, int item);
    // A copy a little down and to the right, on top; returns its place.
    int copyItem(int band, int item);
    // One place up (painted later) or down the band's list; returns the new place.
    int raiseItem(int band, int item);
    int lowerItem(int band, int item);

    void setBandHeight(int band, double height);
    // False, changing nothing, when another band already has the kind.
    bool setBandKind(int band, BandKind kind);
    // The band of that kind, added at its place in the layout order when missing.
    int ensureBand(BandKind kind, double height);
    bool setPage(const ReportPage& page);
    // Declares the variable with an empty default unless the template has it.
    void declareVariable(const QString& name);

    // The bands stacked as the design view shows them: layout order, each at its height,
    // the data band one column wide. The page's height is the paper's, or for a roll the
    // bands' with the margins.
    QList<DesignBandPlace> bandPlaces() const;
    QSizeF pageSize() const;
    // An item's box on the page (mm).
    QRectF itemRect(int band, int item) const;

Q_SIGNALS:
    void changed();
    void refused(const QString& message);

private:
    friend class TemplateStep;
    void apply(const ReportTemplate& t);

    ReportTemplate m_template;
    QUndoStack* m_undo;
};

// Lengths as edits keep them: a hundredth of a millimetre.
double roundMm(double mm);

// A picture for a template: one inside the data folder is taken where it is; one outside
// is copied into the data folder (under a new name when a different file already has
// its name). Returns the path from the data folder, or nullopt and a message.
std::optional<QString> pictureInDataFolder(const QString& path, QString* error);

} // namespace qm
