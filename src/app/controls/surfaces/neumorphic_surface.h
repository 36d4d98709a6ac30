#pragma once
// A lit rounded rectangle that holds other widgets: its geometry is the visible face, its padding is
// its contents margins, raised ones cast their shadows through a companion SurfaceShadow.

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "surface_shadow.h"

class GlobalRectTracking;


class NeumorphicSurface : public QWidget {
    Q_OBJECT
public:
    enum class Relief { raised, inset };
    static constexpr qreal kFaceStrength = 0.035;

    NeumorphicSurface(Relief relief, qreal depth, qreal radius, QColor color, QMargins padding,
                      QWidget *parent = nullptr);
    ~NeumorphicSurface() override;

    void setColor(QColor color);
    void setCornerRadius(qreal radius);
    void setDepth(qreal depth);
    void setFaceStrength(qreal strength);

    Relief relief() const { return _relief; }
    QColor color() const { return _color; }
    qreal cornerRadius() const { return _radius; }
    qreal depth() const { return _depth; }
    // Where the face was last measured in its window (empty before the first measurement).
    QRectF globalRect() const;
    // The companion that paints a raised surface's shadows (null for insets and parentless surfaces).
    SurfaceShadow *shadow() const { return _shadow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void _inputsChanged();

    Relief _relief;
    qreal _depth;
    qreal _radius;
    QColor _color;
    qreal _strength = kFaceStrength;
    GlobalRectTracking *_tracking;
    QPointer<SurfaceShadow> _shadow;
};
