#pragma once
// One primary of the analog colour matrix as a wheel: its label in the primary's own colour, the
// opponent-axis disc at the primary's grey-axis gain z with the dangerous region hatched and the
// in-range outline drawn over it, the primary as a dot, z on the arc around the disc, and the
// primary's three gains below. A drag on the disc moves the primary's chroma, a drag that starts on
// the arc moves only its z; the owner decides what the matrix becomes.

#include "colour/opponent_wheel_cache.h"
#include "colour/wheel_coords.h"
#include "video/danger_zone_image.h"
#include "video/primary_wheel_geometry.h"

#include <QPolygonF>
#include <QWidget>

#include <array>

class PrimaryWheel : public QWidget {
    Q_OBJECT
public:
    enum class DragMode { none, disc, arc };

    PrimaryWheel(int index, QString label, QWidget *parent = nullptr);

    int index() const { return _index; }
    // The matrix's three primaries and this primary's z (kept apart: a primary's gains carry z, but
    // the owner decides it).
    void setPrimaries(const std::array<Gains, 3> &primaries, double z);
    const Gains &primary() const { return _primaries[std::size_t(_index)]; }
    double z() const { return _z; }
    DragMode dragMode() const { return _mode; }
    PrimaryWheelGeometry geometry() const { return _geometry; }
    // Where the wheel's square sits in the widget, and the disc's centre.
    QRectF wheelRect() const;
    QPointF discCentre() const { return wheelRect().center(); }
    // Where a primary of these gains is drawn (its chroma on the disc).
    QPointF positionOf(const Gains &gains) const;
    // The gains read out below the wheel, as shown.
    QStringList gainTexts() const;
    int dangerZoneGenerations() const { return _danger.generations(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The primary the pointer makes, on the press and every move of a drag; pointer in this widget.
    void dragged(const Gains &gains, DragMode mode, QPointF pointer);
    // Release, or the drag was lost (the wheel hidden).
    void dragEnded();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _applyTokens();
    void _dragTo(QPointF pointer);
    void _endDrag();
    double _labelHeight() const;
    double _gainsHeight() const;
    const QPolygonF &_outline();

    int _index;
    QString _label;
    std::array<Gains, 3> _primaries{};
    double _z = 0;
    DragMode _mode = DragMode::none;
    PrimaryWheelGeometry _geometry;
    double _textPx = 12;
    OpponentWheelCache _disc;
    DangerZoneImage _danger;
    QPolygonF _outlineCache;
    double _outlineZ = 0;
    double _outlineRadius = -1;
};
