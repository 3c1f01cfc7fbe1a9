#pragma once

#include "core/ui/designer/ReportDesignDocument.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace qm {

// The page being designed, drawn at scale: the bands stacked in layout order, each
// item where it prints (texts show their [名称] as written). With the mouse an item is
// picked, moved (by its body) or sized (by the square at its lower right corner), and a
// band's height follows its lower edge; every drag ends on the millimetre grid and is
// one step in the document. Names dropped from the field and variable lists are handed
// on with the band and place they fell on.
class ReportDesignView : public QWidget {
    Q_OBJECT
public:
    explicit ReportDesignView(QWidget* parent = nullptr);

    void setDocument(ReportDesignDocument* doc);
    const DesignSelection& selection() const { return m_selection; }
    void setSelection(const DesignSelection& selection);

    // Pixels per millimetre on screen.
    double scale() const { return m_scale; }
    void setScale(double pxPerMm);

    // Page millimetres to widget pixels and back.
    QPointF toPixels(const QPointF& mm) const;
    QPointF toMm(const QPointF& px) const;
    QRectF toPixels(const QRectF& mm) const;
    // The grip that sizes the selected item, in widget pixels.
    QRectF sizeGrip() const;

    // Where the band names stand left of the page, in band order, in widget pixels: none
    // covers another, however low the bands are. A click on one picks its band.
    QList<QRectF> bandCaptionRects() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged(const qm::DesignSelection& selection);
    // A "[名称]" text dropped on a band, at `mm` from the band's corner.
    void nameDropped(const QString& name, int band, const QPointF& mm);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag { None, Move, Size, BandEdge };
    struct Hit {
        Drag drag = Drag::None;
        DesignSelection selection;
    };
    Hit hitTest(const QPointF& px) const;
    int bandAt(const QPointF& mm, QPointF* inBand) const;
    // The item's or band's box while a drag is under way, else as the document has it.
    QRectF draggedItemRect() const;
    void documentChanged();

    ReportDesignDocument* m_doc = nullptr;
    DesignSelection m_selection;
    double m_scale = 4;
    Drag m_drag = Drag::None;
    QPointF m_pressMm;
    QPointF m_deltaMm;
    QRectF m_startRect;   // the dragged item's box in the band, or the band's (mm)
};

// Grid the mouse snaps to: whole millimetres.
double snapMm(double mm);

} // namespace qm
